#!/usr/bin/env python3
"""The web build as a phone's browser shows and uses it, in headless Chromium at a phone's size:
the page's loading picture until the game's first frame; no pull-to-refresh, double-tap zoom or
selection, the status bar in the art's colour, persistent storage asked for; the audio resumed by the first touch; the
vibration call on a pour that finishes a tube; the store link opened as an https address; the
remote configuration fetched from another origin (a loopback host that allows it by CORS) and its
push schedule delivered as the notification banner; and hiding the page saves, so a tab killed
after it reopens at the level.
Exits 77 (skipped) only when Chromium cannot start."""
import json
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test  # noqa: E402  (also puts app/web on the path)
import cdp  # noqa: E402
import static_host  # noqa: E402

TOAST_TITLE = "Tubes are waiting"
# Before the page's own scripts: the remote configuration's place, and the calls the page makes
# of the browser recorded (the vibration, opened windows), as a phone would make them.
BEFORE_PAGE = """
window.tintroveRemoteConfig = %s;
window.tintroveCalls = {vibrate: [], open: [], persist: 0, loadingShownAtStart: null};
navigator.storage.persist = () => { tintroveCalls.persist++; return Promise.resolve(true); };
navigator.vibrate = (pattern) => { tintroveCalls.vibrate.push(pattern); return true; };
window.open = (url, target) => { tintroveCalls.open.push(url); return null; };
document.addEventListener("DOMContentLoaded", () => {
  tintroveCalls.loadingShownAtStart = !document.getElementById("loading").hidden;
});
"""


def remote_config(folder):
    """A configuration whose push schedule has one push due a few seconds after it is set up."""
    schedule = {"Version": 1, "pushData": [{"id": 1, "title": TOAST_TITLE, "body": "Come back and sort them",
                                            "deliveryHour": 3 / 3600}]}
    with open(os.path.join(folder, "config.json"), "w") as out:
        json.dump({"push_day": json.dumps(schedule)}, out)


def midday_zone():
    """A time zone where it is now early afternoon, so the packaged quiet hours (22:00-08:00) never
    hold the push back, whatever the hour the test runs at."""
    offset = (13 - time.gmtime().tm_hour + 12) % 24 - 12  # UTC+offset is 13:xx, offset in -12..11
    return f"Etc/GMT{'-' if offset >= 0 else '+'}{abs(offset)}"  # the sign of Etc/ names is reversed


def check_page(page):
    style = page.evaluate("(() => { const s = getComputedStyle(document.body);"
                          " return [s.overscrollBehaviorY, s.touchAction, s.userSelect || s.webkitUserSelect]; })()")
    assert style == ["none", "none", "none"], f"the page scrolls, zooms or selects: {style}"
    viewport = page.evaluate("document.querySelector('meta[name=viewport]').content")
    assert "user-scalable=no" in viewport and "viewport-fit=cover" in viewport, viewport
    theme = page.evaluate("document.querySelector('meta[name=theme-color]').content")
    manifest = page.evaluate("fetch('manifest.webmanifest').then((r) => r.json())")
    assert theme == manifest["theme_color"], f"the status bar colour {theme} is not the app's {manifest['theme_color']}"
    assert page.evaluate("tintroveCalls.loadingShownAtStart") is True, "no loading picture at the start"
    assert page.evaluate("tintroveCalls.persist") == 1, "the page did not ask to keep its storage"
    assert page.evaluate("document.getElementById('loading').hidden") is True, "the loading picture stayed"


# (the page's script may not have run yet: no Module at all)
AUDIO_STATE = "typeof Module !== 'undefined' && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"


def hold_audio(page):
    """A phone's browser holds the audio until the first touch; headless Chromium does not, so the
    test holds it as a phone would have it at the start, before any touch (the consent answers are
    the first)."""
    deadline = time.monotonic() + browser_test.BOARD_TIMEOUT
    while page.evaluate(AUDIO_STATE) in ("none", ""):
        assert time.monotonic() < deadline, "the page made no audio"
        time.sleep(0.05)
    page.evaluate("Module.SDL2.audioContext.suspend()")
    assert page.evaluate(AUDIO_STATE) == "suspended", "the audio cannot be held before the first touch"


def check_first_touch(page, game):
    game.tap([5, 300])  # away from every button
    game.tap([5, 300])  # twice: a double tap that must not zoom
    deadline = time.monotonic() + browser_test.POUR_TIMEOUT
    while page.evaluate(AUDIO_STATE) != "running":
        assert time.monotonic() < deadline, f"the first touch did not resume the audio: {page.evaluate(AUDIO_STATE)}"
        time.sleep(0.1)
    assert page.evaluate("visualViewport.scale") == 1, "a double tap zoomed the page"


def check_link(page, game):
    game.tap(game.state()["menu"])
    options = game.wait(lambda s: s.get("rate"), "the options menu", browser_test.POUR_TIMEOUT)
    time.sleep(0.6)  # the menu's entrance
    game.tap(game.state()["rate"])
    deadline = time.monotonic() + browser_test.POUR_TIMEOUT
    while not page.evaluate("tintroveCalls.open.length"):
        assert time.monotonic() < deadline, f"the store link opened nothing: {options}"
        time.sleep(0.1)
    opened = page.evaluate("tintroveCalls.open")
    assert len(opened) == 1 and opened[0].startswith("https://"), f"not one https address opened: {opened}"
    return opened[0]


def check_saved_when_hidden_and_killed(devtools, page, game, url):
    level = game.wait_for_board()["level"]
    browser_test.save_by_hiding(page, browser_test.VISIBILITY_HIDDEN)
    page.crash()
    reopened = cdp.Page(devtools, new=True)
    try:
        browser_test.open_phone(reopened, url, 390, 844, 3)
        board = browser_test.Game(reopened).wait_for_board()
        assert board["level"] == level, f"level {level} was not saved when the page was hidden: {board['level']}"
    finally:
        reopened.close()
    return level


def run(args):
    with tempfile.TemporaryDirectory(prefix="tintrove-config-") as config_folder, \
            static_host.Host(args.web_dir) as host, static_host.Host(config_folder, cors=True) as config, \
            cdp.chromium() as devtools:
        remote_config(config_folder)
        page = cdp.Page(devtools)
        page.send("Emulation.setTimezoneOverride", timezoneId=midday_zone())
        page.send("Page.addScriptToEvaluateOnNewDocument", source=BEFORE_PAGE % json.dumps(config.url + "config.json"))
        game = browser_test.Game(page)
        browser_test.open_phone(page, host.url, 390, 844, 3)
        hold_audio(page)
        board = game.wait_for_board()
        check_page(page)
        game.wait(lambda s: s.get("toast") == TOAST_TITLE, "the push's banner", browser_test.BOARD_TIMEOUT)
        assert "/config.json" in config.requests, f"the remote configuration was not fetched: {config.requests}"
        print("phone: the remote configuration came from another origin, and its push showed as the banner")
        check_first_touch(page, game)
        print("phone: loading picture until the first frame, no scrolling, zoom or selection, status bar in the "
              "app's colour, audio resumed by the first touch")
        link = check_link(page, game)
        print(f"phone: the store link opened {link}")
        # (the level's win may bring an interstitial ad, which would cover the menu)
        browser_test.finish_level(game, board["level"], game.wait_for_board()["solution"])
        assert page.evaluate("tintroveCalls.vibrate.length") > 0, "no vibration when a pour finished a tube"
        print("phone: a vibration when a pour finished a tube")
        level = check_saved_when_hidden_and_killed(devtools, page, game, host.url)
        print(f"phone: hidden, the tab killed and opened again: level {level + 1} was kept")


def main():
    return browser_test.run_test("phone", __doc__, run)


if __name__ == "__main__":
    sys.exit(main())

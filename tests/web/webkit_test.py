#!/usr/bin/env python3
"""The browser test's play path in WebKit (Debian's WebKitGTK, the engine family of every iPhone
browser) through its WebDriver: pours with the driver's touch actions (the mouse where it refuses
them), wins the level, taps Next, lets the page hide (which saves), reloads, and checks the level
came back; then opens Settings, drags their list with the mouse until "Import progress" shows and
checks that the file input lies over the row, and is gone once the row is dragged away.
Exits 77 (skipped) only when WebKitWebDriver or its browser cannot start."""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test  # noqa: E402  (also puts app/web on the path)
import static_host  # noqa: E402
import webdriver  # noqa: E402


class WebKitGame(browser_test.Game):
    """The game in a WebDriver session: taps with a finger, or the mouse where there is no touch."""

    pointer = "touch"
    # WebKitGTK draws WebGL in software under Xvfb: its first start on a machine is slower.
    board_timeout = 3 * browser_test.BOARD_TIMEOUT

    def tap(self, point):
        try:
            self.page.tap(point, self.pointer)
        except webdriver.Unsupported:
            WebKitGame.pointer = "mouse"
            self.page.tap(point, self.pointer)


PICKER = "tintrove-file-picker"


def drag_list(session, game, dy):
    """Drags the settings' list by dy CSS pixels with the mouse; their state once it is at rest."""
    x, y = (round(v) for v in game.state()["settings"]["list"])
    session.command("POST", "/actions", {"actions": [{
        "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
        "actions": [{"type": "pointerMove", "duration": 0, "origin": "viewport", "x": x, "y": y},
                    {"type": "pointerDown", "button": 0},
                    {"type": "pointerMove", "duration": 400, "origin": "viewport", "x": x, "y": y + dy},
                    {"type": "pointerUp", "button": 0}]}]})
    session.command("DELETE", "/actions")
    time.sleep(0.6)  # the list comes to rest
    return game.state()["settings"]


def check_import_picker(session, game, board):
    game.tap(board["menu"])
    game.tap(game.wait(lambda s: s.get("setting"), "the options menu", browser_test.POUR_TIMEOUT)["setting"])
    settings = game.wait(lambda s: s.get("settings") and s["settings"]["import"], "the settings' import row",
                         browser_test.POUR_TIMEOUT)["settings"]
    for _ in range(10):
        if settings["import"]["inView"]:
            break
        settings = drag_list(session, game, -250)
    at = settings["import"]["at"]
    assert settings["import"]["inView"], f"the import row never came into view: {settings}"
    on_row = session.evaluate(f"(document.elementFromPoint({at[0]}, {at[1]}) || {{}}).id")
    assert on_row == PICKER, f"the file input is not over the import row: {on_row!r} is at {at}"
    for _ in range(3):
        settings = drag_list(session, game, 300)
    shown = session.evaluate(f"document.getElementById('{PICKER}').getClientRects().length")
    assert not settings["import"]["inView"] and shown == 0, f"the file input stays with the row dragged away: {settings}"
    print("webkit: the file input lies over the shown import row, and goes with it")


def play_and_reload(session, url):
    game = WebKitGame(session)
    session.navigate(url)
    board = game.wait_for_board()
    session.evaluate("(window.tintroveTouches = 0, document.addEventListener('touchstart', () => tintroveTouches++, true))")
    level = board["level"]
    source, target = board["solution"][0]
    before = [sum(layer >= 0 for layer in tube["layers"]) for tube in board["tubes"]]
    after = game.pour(source, target)
    filled = [sum(layer >= 0 for layer in tube["layers"]) for tube in after["tubes"]]
    moved = before[source] - filled[source]
    assert moved > 0 and moved == filled[target] - before[target], f"the taps did not pour: {board['tubes']} -> {after['tubes']}"
    # WebKitGTK's driver takes touch actions but may deliver them as mouse events: say which came.
    touches = session.evaluate("tintroveTouches")
    way = "touch" if touches else "mouse events (the driver's taps arrive as the mouse)"
    browser_test.finish_level(game, level, board["solution"][1:])
    browser_test.save_by_hiding(session)
    session.refresh()
    time.sleep(0.5)
    reloaded = game.wait_for_board()
    assert reloaded["level"] == level + 1, f"saved level {level + 2} did not come back: {reloaded['level'] + 1}"
    print(f"webkit: {session.evaluate('navigator.userAgent')}")
    print(f"webkit: poured {moved} layer(s) by {way}, won level {level + 1}, "
          f"level {level + 2} came back after a reload")
    check_import_picker(session, game, reloaded)


def run(args):
    with static_host.Host(args.web_dir) as host, webdriver.webkit() as session:
        play_and_reload(session, host.url)


def main():
    return browser_test.run_test("WebKit", __doc__, run, unavailable=webdriver.DriverUnavailable,
                                 needs="a WebKitWebDriver that starts")


if __name__ == "__main__":
    sys.exit(main())

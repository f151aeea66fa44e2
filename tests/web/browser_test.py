#!/usr/bin/env python3
"""The web build on a phone-sized headless Chromium: checks the game takes the touch screen for a
phone's and follows safe-area changes and turns while running, taps two tubes with touch events
and checks the pour, wins the level, lets the page hide (which saves), reloads, and checks the
level came back; then a second tab of the page says the game is open elsewhere and does not start
until the first is closed. With --screenshots DIR it also writes the board at two phone sizes.
Exits 77 (skipped) only when Chromium cannot start."""
import argparse
import base64
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "web"))
import cdp  # noqa: E402
import static_host  # noqa: E402

SKIPPED = 77


def run_test(name, description, body, screenshots=False, unavailable=cdp.BrowserUnavailable, needs="a Chromium that starts"):
    """The command line every browser test shares: the web build's folder (and --screenshots DIR),
    and a skip (77) where the browser cannot start. body(args) raises on a failed check."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("web_dir", help="the folder with index.html")
    if screenshots:
        parser.add_argument("--screenshots", metavar="DIR")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "index.html")):
        print(f"{name}: no web build in {args.web_dir} (scripts/web --build-only makes it)", file=sys.stderr)
        return 1
    try:
        body(args)
    except unavailable as problem:
        print(f"SKIPPED: the {name} test needs {needs}: {problem}")
        return SKIPPED
    return 0
BOARD_TIMEOUT = 30  # software WebGL on a busy machine is slow to start
POUR_TIMEOUT = 20
PHONES = {"390x844x3": (390, 844, 3), "412x915x2.6": (412, 915, 2.6)}
STATE = ("typeof Module !== 'undefined' && Module.calledRun"
         " ? Module.UTF8ToString(Module._tintrove_test_state()) : ''")


class Game:
    board_timeout = BOARD_TIMEOUT

    def __init__(self, page):
        self.page = page

    def state(self):
        text = evaluate_across_loads(self.page, STATE)
        return json.loads(text) if text else {}

    def wait(self, condition, what, timeout):
        deadline = time.monotonic() + timeout
        while True:
            state = self.state()
            if condition(state):
                return state
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; last state: {json.dumps(state)[:400]}\n"
                                     "page console:\n" + "\n".join(console_lines(self.page)[-30:]))
            time.sleep(0.1)

    def wait_for_board(self):
        """The board once it takes taps; a first start's consent questions are answered on the way."""
        self.answer_consent()
        return self.wait(lambda s: s.get("idle") and s.get("tubes"), "the board", self.board_timeout)

    def answer_consent(self):
        """A first start asks before any ad or usage data: personalised ads, no usage data. A later
        start, the answers kept, asks nothing. True when it asked."""
        state = self.wait(lambda s: s.get("consent") or (s.get("idle") and s.get("tubes")), "the consent questions or the board",
                          self.board_timeout)
        if not state.get("consent"):
            return False
        self.tap(state["consent"]["ads"])
        state = self.wait(lambda s: "ads" not in s.get("consent", {}), "the ads answer", POUR_TIMEOUT)
        self.tap(state["consent"]["usage"])
        self.wait(lambda s: not s.get("consent"), "the consent dialog to close", POUR_TIMEOUT)
        return True

    def tap(self, point):
        touch = [{"x": point[0], "y": point[1], "id": 1}]
        self.page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=touch)
        self.page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pour(self, source, target):
        """Taps source then target; returns the board once the pour has ended."""
        before = self.state()
        self.tap(before["tubes"][source]["at"])
        self.tap(before["tubes"][target]["at"])
        return self.wait(lambda s: s.get("idle") and s["tubes"] != before["tubes"], "a pour to finish", POUR_TIMEOUT)


def evaluate_across_loads(page, expression):
    """The expression's value, or None while the page is between two documents (a reload)."""
    try:
        return page.evaluate(expression)
    except RuntimeError as problem:
        if "context" in str(problem).lower() or "navigat" in str(problem).lower():
            return None
        raise


def console_lines(page):
    lines = []
    for event in getattr(page, "events", []):  # a WebDriver session keeps none
        if event["method"] == "Runtime.consoleAPICalled":
            lines.append(" ".join(str(arg.get("value", arg.get("description", ""))) for arg in event["params"]["args"]))
        elif event["method"] == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            lines.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
    return lines


PAGE_HIDE = "window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}))"
# What the browser does when the tab goes to the background.
VISIBILITY_HIDDEN = ("(Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true}),"
                     " document.dispatchEvent(new Event('visibilitychange')))")


def save_by_hiding(page, hide=PAGE_HIDE):
    """Hiding the page saves at once and starts copying the store to IndexedDB; waits for the copy."""
    stored = page.evaluate(f"{hide} && Module.tintroveStored")
    assert stored is False, "hiding the page wrote nothing to the store"
    deadline = time.monotonic() + POUR_TIMEOUT
    while page.evaluate("Module.tintroveStored") is not True:
        assert time.monotonic() < deadline, "the store was never written back after the page was hidden"
        time.sleep(0.1)


def finish_level(game, level, pours):
    """Pours the rest of the level's solution, waits for the win and taps Next; returns the next board."""
    for source, target in pours:
        game.pour(source, target)
    game.wait(lambda s: s.get("won"), "the win popup", POUR_TIMEOUT)
    time.sleep(0.6)  # the next button slides in
    game.tap(game.state()["next"])
    return game.wait(lambda s: s.get("level") == level + 1 and s.get("idle") and s.get("tubes"),
                     "the next level", POUR_TIMEOUT)


def win_level(game):
    board = game.wait_for_board()
    return finish_level(game, board["level"], board["solution"])


def open_phone(page, url, width, height, scale):
    page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale, mobile=True)
    page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.send("Page.enable")
    page.send("Runtime.enable")
    page.send("Page.navigate", url=url)


def near(values, expected):
    return values is not None and all(abs(a - b) < 0.002 for a, b in zip(values, expected))


def check_screen(page, game):
    """The phone's screen as the game sees it while running: a notch and a home bar appear (as
    the insets of a turn would), the page turns to landscape and back."""
    state = game.state()
    assert state.get("mobile") is True, f"a touch screen was not taken for a phone's: {state}"
    width, height = 390, 844
    top, bottom = 47, 34
    page.evaluate(f"document.getElementById('safe-area-probe').style.padding = '{top}px 0px {bottom}px 0px';"
                  " window.dispatchEvent(new Event('resize'))")
    fitted = [0, bottom / height, 1, 1 - top / height]
    game.wait(lambda s: near(s.get("safeAnchors"), fitted), f"the safe area to be fitted to {fitted}", POUR_TIMEOUT)
    page.evaluate("document.getElementById('safe-area-probe').style.padding = '';"
                  " window.dispatchEvent(new Event('resize'))")
    game.wait(lambda s: near(s.get("safeAnchors"), [0, 0, 1, 1]), "the whole screen to be safe again", POUR_TIMEOUT)

    page.send("Emulation.setDeviceMetricsOverride", width=height, height=width, deviceScaleFactor=3, mobile=True,
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    game.wait(lambda s: s.get("landscape") is True, "the game to turn to landscape", POUR_TIMEOUT)
    page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=3, mobile=True,
              screenOrientation={"type": "portraitPrimary", "angle": 0})
    game.wait(lambda s: s.get("landscape") is False and s.get("idle"), "the game to turn back to portrait", POUR_TIMEOUT)
    assert page.evaluate("[canvas.width, canvas.height].join('x')") == "1170x2532", "canvas not back at device pixels"


def play_and_reload(page, url):
    game = Game(page)
    open_phone(page, url, 390, 844, 3)
    assert game.answer_consent(), "a first start did not ask for consent"
    board = game.wait_for_board()
    assert page.evaluate("[canvas.width, canvas.height].join('x')") == "1170x2532", "canvas not at device pixels"
    # The host sent the precompressed copy, and the browser read it.
    sizes = page.evaluate("performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.wasm'))"
                          ".map((e) => [e.encodedBodySize, e.decodedBodySize])[0]")
    assert sizes and 0 < sizes[0] < sizes[1] / 2, f"the wasm did not come compressed: {sizes}"
    check_screen(page, game)
    board = game.wait_for_board()
    level = board["level"]
    solution = board["solution"]
    assert solution, f"no way to win the first board: {board}"

    # The first pour: the source loses its top layers, the target gains them.
    source, target = solution[0]
    after = game.pour(source, target)
    moved = sum(layer >= 0 for layer in board["tubes"][source]["layers"]) - \
        sum(layer >= 0 for layer in after["tubes"][source]["layers"])
    gained = sum(layer >= 0 for layer in after["tubes"][target]["layers"]) - \
        sum(layer >= 0 for layer in board["tubes"][target]["layers"])
    assert moved > 0 and moved == gained, f"the taps did not pour: {board['tubes']} -> {after['tubes']}"

    finish_level(game, level, solution[1:])

    save_by_hiding(page)
    page.send("Page.reload", ignoreCache=True)
    time.sleep(0.5)
    reloaded = game.wait_for_board()
    assert reloaded["level"] == level + 1, f"saved level {level + 1} did not come back: {reloaded['level']}"
    print(f"browser: a phone's screen, safe area and turns followed; poured {moved} layer(s) by touch, won level {level + 1}, level {level + 2} came back after a reload")


def check_second_tab(devtools, url, first):
    """A second tab of the origin does not start the game while the first holds it, and says so."""
    second = cdp.Page(devtools, new=True)
    try:
        game = Game(second)
        open_phone(second, url, 390, 844, 3)
        shown = "(document.getElementById('open-elsewhere') || {hidden: true}).hidden === false"
        deadline = time.monotonic() + BOARD_TIMEOUT
        while second.evaluate(shown) is not True:
            assert time.monotonic() < deadline, "the second tab never said the game is open elsewhere"
            time.sleep(0.1)
        assert second.evaluate("Module.calledRun") is True and game.state() == {}, \
            f"the second tab started the game: {game.state()}"
        first.send("Page.close")
        game.wait_for_board()
        assert second.evaluate(shown) is False, "the notice stayed over the game"
    finally:
        second.close()
    print("browser: a second tab said the game is open elsewhere, and started once the first was closed")


def screenshots(devtools, url, folder):
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, scale) in PHONES.items():
        page = cdp.Page(devtools)
        try:
            open_phone(page, url, width, height, scale)
            game = Game(page)
            game.answer_consent()
            game.wait_for_board()
            time.sleep(1.0)  # let the board's entrance finish
            shot = page.send("Page.captureScreenshot", format="png")
            path = os.path.join(folder, f"web-{name}.png")
            with open(path, "wb") as out:
                out.write(base64.b64decode(shot["data"]))
            print(f"browser: wrote {path}")
        finally:
            page.close()


def run(args):
    with static_host.Host(args.web_dir) as host, cdp.chromium() as devtools:
        url = host.url
        page = cdp.Page(devtools)
        try:
            play_and_reload(page, url)
            check_second_tab(devtools, url, page)
        finally:
            page.close()
        if args.screenshots:
            screenshots(devtools, url, args.screenshots)


def main():
    return run_test("browser", __doc__, run, screenshots=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The browser test's play path in WebKit (Debian's WebKitGTK, the engine family of every iPhone
browser) through its WebDriver: pours with the driver's touch actions (the mouse where it refuses
them), wins the level, taps Next, lets the page hide (which saves), reloads, and checks the level
came back.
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


def run(args):
    with static_host.Host(args.web_dir) as host, webdriver.webkit() as session:
        play_and_reload(session, host.url)


def main():
    return browser_test.run_test("WebKit", __doc__, run, unavailable=webdriver.DriverUnavailable,
                                 needs="a WebKitWebDriver that starts")


if __name__ == "__main__":
    sys.exit(main())

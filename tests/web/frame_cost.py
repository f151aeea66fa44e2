#!/usr/bin/env python3
"""Benchmark: the script time of a frame during a pour, in headless Chromium at a phone's size, for
one or more web builds measured in turn (so that a change of build settings is compared in one run).
Every frame callback the page asks for is timed; the frames from the first tap of a pour to the
board at rest are kept. Prints the mean and median milliseconds a frame for each build.
Usage: frame_cost.py WEB_DIR [WEB_DIR...] [--rounds N]"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import cdp  # noqa: E402
import static_host  # noqa: E402

TIME_FRAMES = """(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.tintroveFrameTimes = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try { callback(time); } finally { window.tintroveFrameTimes.push(performance.now() - start); }
  });
})();"""


def pour_frames(devtools, url):
    """The frame times of every pour that wins the first level."""
    page = cdp.Page(devtools, new=True)
    try:
        page.send("Page.addScriptToEvaluateOnNewDocument", source=TIME_FRAMES)
        browser_test.open_phone(page, url, 390, 844, 3)
        game = browser_test.Game(page)
        board = game.wait_for_board()
        times = []
        for source, target in board["solution"]:
            page.evaluate("window.tintroveFrameTimes.length = 0")
            game.pour(source, target)
            times += page.evaluate("window.tintroveFrameTimes")
        return times
    finally:
        page.send("Page.close")
        page.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("web_dirs", nargs="+")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    frames = {folder: [] for folder in args.web_dirs}
    with cdp.chromium() as devtools:
        hosts = [static_host.Host(folder).start() for folder in args.web_dirs]
        try:
            for _ in range(args.rounds):  # the builds in turn, so a busy moment hits them alike
                for host in hosts:
                    frames[host.folder] += pour_frames(devtools, host.url)
        finally:
            for host in hosts:
                host.stop()
    for folder, times in frames.items():
        print(f"frame_cost: {folder}: {len(times)} pour frames, mean {statistics.mean(times):.3f} ms,"
              f" median {statistics.median(times):.3f} ms")


if __name__ == "__main__":
    main()

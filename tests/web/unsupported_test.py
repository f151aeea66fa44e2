#!/usr/bin/env python3
"""Browsers that cannot run the game, in headless Chromium: without WebGL (Chromium with its 3D
APIs off), without WebAssembly, without WebAssembly's exception handling, with a wasm that does
not compile, and with the game's script missing. Each time the page says plainly that the game
cannot run here, and why, in place of its loading picture, and the game does not start.
With --screenshots DIR it writes the page without WebGL there.
Exits 77 (skipped) only when Chromium cannot start."""
import base64
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test  # noqa: E402  (also puts app/web on the path)
import cdp  # noqa: E402
import static_host  # noqa: E402

NOTICE = "(() => { const n = document.getElementById('cannot-run'); return n && !n.hidden ? n.textContent : null; })()"
# (name, script run before the page's own, how the site is damaged, what the notice says)
CASES = [
    ("no WebAssembly", "delete window.WebAssembly;", None, "it has no WebAssembly"),
    ("no exception handling", "WebAssembly.validate = () => false;", None, "no exception handling"),
    ("a wasm that does not compile", None, "wasm", "could not start here (CompileError"),
    ("the game's script missing", None, "js", "could not load its files"),
]


def damaged_copy(web_dir, folder, suffix):
    """The site with its .SUFFIX file cut short (and no compressed copy of it to serve instead)."""
    shutil.copytree(web_dir, folder)
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if name.endswith(f".{suffix}.br") or name.endswith(f".{suffix}.gz"):
            os.remove(path)
        elif name.endswith(f".{suffix}"):
            if suffix == "js":
                os.remove(path)
            else:
                with open(path, "r+b") as wasm:
                    wasm.truncate(os.path.getsize(path) // 2)
    return folder


def wait_for_notice(page, what):
    deadline = time.monotonic() + browser_test.BOARD_TIMEOUT
    while True:
        notice = browser_test.evaluate_across_loads(page, NOTICE)
        if notice:
            break
        assert time.monotonic() < deadline, f"{what}: the page never said the game cannot run; console:\n" + \
            "\n".join(browser_test.console_lines(page)[-20:])
        time.sleep(0.1)
    assert page.evaluate("document.getElementById('loading').hidden") is True, f"{what}: the loading picture stayed"
    assert browser_test.Game(page).state() == {}, f"{what}: the game started anyway"
    return notice


def check(devtools, url, what, before_page, expected):
    page = cdp.Page(devtools, new=True)
    try:
        if before_page:
            page.send("Page.addScriptToEvaluateOnNewDocument", source=before_page)
        browser_test.open_phone(page, url, 390, 844, 3)
        notice = wait_for_notice(page, what)
        assert expected in notice, f"{what}: the notice does not say why: {notice}"
        print(f"unsupported: {what}: \"{notice[:90]}...\"")
    finally:
        page.close()


def run(args):
    with tempfile.TemporaryDirectory(prefix="tintrove-unsupported-") as scratch:
        with static_host.Host(args.web_dir) as host, cdp.chromium(extra_args=["--disable-3d-apis"]) as devtools:
            page = cdp.Page(devtools)
            try:
                browser_test.open_phone(page, host.url, 390, 844, 3)
                notice = wait_for_notice(page, "no WebGL")
                assert "no WebGL" in notice, f"no WebGL: the notice does not say why: {notice}"
                print(f"unsupported: no WebGL: \"{notice[:90]}...\"")
                if args.screenshots:
                    os.makedirs(args.screenshots, exist_ok=True)
                    path = os.path.join(args.screenshots, "web-no-webgl-390x844x3.png")
                    with open(path, "wb") as out:
                        out.write(base64.b64decode(page.send("Page.captureScreenshot", format="png")["data"]))
                    print(f"unsupported: wrote {path}")
            finally:
                page.close()
        with cdp.chromium() as devtools:
            for what, before_page, damage, expected in CASES:
                folder = damaged_copy(args.web_dir, os.path.join(scratch, damage), damage) if damage else args.web_dir
                with static_host.Host(folder) as host:  # an origin of its own for each case
                    check(devtools, host.url, what, before_page, expected)


def main():
    return browser_test.run_test("unsupported", __doc__, run, screenshots=True)


if __name__ == "__main__":
    sys.exit(main())

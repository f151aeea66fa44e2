#!/usr/bin/env python3
"""The web build as an installed app, in headless Chromium at a phone's size: Chromium finds it
installable and its manifest sound; shown as a standalone app; requests to other origins are left
to the network; after one visit it starts and plays with the host stopped, and keeps what was won
offline; a newer build deployed installs while the old one plays on unchanged, runs from the next
start and keeps the level, its cache replacing the old one; and an older build deployed after it
reads the newer build's progress but never saves over it.
With --screenshots DIR it writes the standalone page and the offline start there.
Exits 77 (skipped) only when Chromium cannot start."""
import base64
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test  # noqa: E402  (also puts app/web on the path)
import cdp  # noqa: E402
import static_host  # noqa: E402

MAKE_SITE = os.path.join(HERE, "..", "..", "app", "web", "make_site.py")
WORKER_TIMEOUT = 60


def wait_for(page, expression, what, timeout=WORKER_TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = browser_test.evaluate_across_loads(page, expression)
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}; page console:\n" +
                                 "\n".join(browser_test.console_lines(page)[-30:]))
        time.sleep(0.2)


def screenshot(page, folder, name):
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        out.write(base64.b64decode(page.send("Page.captureScreenshot", format="png")["data"]))
    print(f"app: wrote {path}")


def deploy(web_dir, folder, build):
    """Another build of the same game, numbered `build`, as the build writes its folder."""
    game = os.path.dirname(os.path.abspath(web_dir))
    subprocess.run([sys.executable, MAKE_SITE, os.path.join(game, "web-link"), os.path.join(game, "web-icons"), folder,
                    "--build", str(build)], check=True, stdout=subprocess.DEVNULL)
    return folder


def running_build(page):
    return page.evaluate("build.version")


def start_and_wait(page, game):
    """A reload as a player's start: through the service worker, not past it."""
    page.send("Page.reload", ignoreCache=False)
    time.sleep(0.5)
    return game.wait_for_board()


def check_installable(page):
    wait_for(page, "navigator.serviceWorker.ready.then((r) => r.active && r.active.state === 'activated')",
             "the service worker to be active")
    manifest = page.send("Page.getAppManifest")
    assert not manifest.get("errors"), f"the manifest has errors: {manifest.get('errors')}"
    errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
    assert errors == [], f"Chromium does not find the app installable: {errors}"
    print("app: installable, its manifest without errors")


def check_standalone(url, folder):
    """The game in an app window of its own, as an installed app opens (display-mode: standalone)."""
    with cdp.chromium(first_page="--app=" + url) as devtools:
        page = cdp.Page(devtools)
        try:
            game = browser_test.Game(page)
            page.send("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
            page.send("Runtime.enable")
            assert page.evaluate("matchMedia('(display-mode: standalone)').matches") is True, "not shown standalone"
            game.wait_for_board()
            time.sleep(1.0)  # the board's entrance
            screenshot(page, folder, "app-standalone-390x844x3.png")
        finally:
            page.close()
    print("app: plays in a standalone app window")


def check_network_only(page, other):
    """With the worker in charge, a request to another origin (as the remote configuration and
    analytics are) reaches that origin every time, and fails once it is down: nothing kept."""
    assert page.evaluate("!!navigator.serviceWorker.controller"), "the worker does not control the page"
    fetch = f"fetch({other.url + 'config.json'!r}).then((r) => r.status, () => 'failed')"
    assert [page.evaluate(fetch), page.evaluate(fetch)] == [200, 200]
    assert other.requests.count("/config.json") == 2, f"not every request reached the other origin: {other.requests}"
    other.stop()
    assert page.evaluate(fetch) == "failed", "another origin's answer was kept"


def check_offline(page, game, host, folder):
    level = browser_test.win_level(game)["level"]
    browser_test.save_by_hiding(page)
    host.stop()
    # A file of the origin that is not the game's is not kept either.
    offline = page.evaluate("fetch('sw.js', {cache: 'no-store'}).then(() => 'served', () => 'offline')")
    assert offline == "offline", "the host still answers"
    board = start_and_wait(page, game)
    assert board["level"] == level, f"level {level} did not come back offline: {board['level']}"
    screenshot(page, folder, "app-offline-start-390x844x3.png")
    browser_test.win_level(game)
    browser_test.save_by_hiding(page)
    again = start_and_wait(page, game)
    assert again["level"] == level + 1, f"the level won offline was not kept: {again['level']}"
    print(f"app: started with the host stopped at level {level + 1}, won it offline, level {level + 2} kept")
    return again["level"]


# A worker that is being replaced may never answer: the question then ends unanswered after 2 s and
# the caller asks again, rather than the DevTools call waiting past its socket's timeout.
KEPT_VERSION = """navigator.serviceWorker.getRegistration().then((r) => !r || !r.active ? null : new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = (event) => resolve(event.data);
  setTimeout(() => resolve(null), 2000);
  r.active.postMessage("version", [channel.port2]);
}))"""


def take_over(page, game, host, folder):
    """Deploys folder; the next start finds the new build, which installs while the running game
    plays on unchanged; the start after runs it. Returns the board it starts with."""
    before = running_build(page)
    host.folder = folder
    start_and_wait(page, game)
    assert running_build(page) == before, "the new build's page came before its worker had installed"
    wait_for(page, f"{KEPT_VERSION}.then((kept) => kept && kept !== {before!r})", "the new build to install")
    assert running_build(page) == before and game.state().get("tubes"), "the running game changed with the update"
    start_and_wait(page, game)
    assert running_build(page) != before, "the next start was not the new build's"
    return game.wait_for_board()


def check_updates(page, game, host, web_dir, level, scratch):
    number = page.evaluate("build.number")
    newer = deploy(web_dir, os.path.join(scratch, "newer"), number + 1)
    host.start()  # the same port, so the same origin
    board = take_over(page, game, host, newer)
    assert board["level"] == level, f"the update lost the level: {board['level']} instead of {level}"
    caches = page.evaluate("caches.keys()")
    assert caches == ["tintrove-" + running_build(page)], f"the old build's cache was kept: {caches}"
    print(f"app: a newer build installed while the old one played on, ran from the next start, level {level + 1} kept")

    older = deploy(web_dir, os.path.join(scratch, "older"), number - 1)
    board = take_over(page, game, host, older)
    assert board["level"] == level, f"an older build did not read the newer build's level: {board['level']}"
    assert any("written by a newer build" in line for line in browser_test.console_lines(page)), \
        "the older build did not say it only reads"
    browser_test.win_level(game)
    browser_test.save_by_hiding(page)
    again = start_and_wait(page, game)
    assert again["level"] == level, f"an older build saved over a newer build's record: level {again['level']}"
    print(f"app: an older build read level {level + 1} and did not save over it")


def run(args):
    with tempfile.TemporaryDirectory(prefix="tintrove-app-") as scratch, \
            static_host.Host(args.web_dir) as host, cdp.chromium() as devtools:
        page = cdp.Page(devtools)
        try:
            game = browser_test.Game(page)
            browser_test.open_phone(page, host.url, 390, 844, 3)
            game.wait_for_board()
            check_installable(page)
            start_and_wait(page, game)  # now under the worker
            with tempfile.TemporaryDirectory(prefix="tintrove-other-") as other_folder:
                with open(os.path.join(other_folder, "config.json"), "w") as config:
                    config.write("{}")
                with static_host.Host(other_folder, cors=True) as other:
                    check_network_only(page, other)
            print("app: requests to another origin go to the network every time, never to the cache")
            level = check_offline(page, game, host, args.screenshots)
            check_updates(page, game, host, args.web_dir, level, scratch)
        finally:
            page.close()
        check_standalone(host.url, args.screenshots)


def main():
    return browser_test.run_test("app", __doc__, run, screenshots=True)


if __name__ == "__main__":
    sys.exit(main())

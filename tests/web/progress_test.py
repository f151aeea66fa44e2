#!/usr/bin/env python3
"""Moving progress in the web build, in headless Chromium at a phone's size: wins a level, taps
Settings' "Export progress" and checks the downloaded document holds the level won; taps "Import
progress" (the tap lands on the file input laid over the row, which opens the picker itself, and
nowhere else: not with the row scrolled away, nor with the settings closed), picks a document of
another level in the file picker and checks that level's board shows, with a notice, and comes back after a reload; then picks a damaged document and checks it
is refused with one line and a notice, and nothing changed, after a reload too.
Exits 77 (skipped) only when Chromium cannot start."""
import json
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402  (also puts app/web on the path)
import cdp  # noqa: E402
import static_host  # noqa: E402

TIMEOUT = browser_test.POUR_TIMEOUT
FILE_NAME = "tintrove-progress.json"
PICKER = "tintrove-file-picker"
IMPORTED_LEVEL = 7


def open_settings(game):
    """Menu, then Settings; the settings' state once they show."""
    game.tap(game.wait_for_board()["menu"])
    game.tap(game.wait(lambda s: s.get("setting"), "the options menu", TIMEOUT)["setting"])
    time.sleep(0.5)  # the dialog's entrance
    return game.wait(lambda s: s.get("settings"), "the settings", TIMEOUT)["settings"]


def drag_list(page, settings, dy):
    """Drags the settings' list by dy CSS pixels (up when negative) and lets it come to rest."""
    x, y = settings["list"]
    page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    for step in range(1, 11):
        page.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y + dy * step / 10, "id": 1}])
        time.sleep(0.02)  # frames to see the drag move
    page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.5)  # the list comes to rest


def show_row(page, game, name):
    """Opens the settings unless they show and drags their list up until the row shows; the row."""
    settings = game.state().get("settings") or open_settings(game)
    assert settings[name], f"the web build offers no {name} row: {settings}"
    for _ in range(10):
        if settings[name]["inView"]:
            return settings[name]
        drag_list(page, settings, -150)
        settings = game.state()["settings"]
    raise AssertionError(f"the {name} row never came into view: {settings}")


def element_at(page, point):
    return page.evaluate(f"(document.elementFromPoint({point[0]}, {point[1]}) || {{}}).id || ''")


def wait_for_element(page, point, wanted, what):
    """Waits until the element at `point` is (or, with wanted False, is not) the file input."""
    deadline = time.monotonic() + TIMEOUT
    while (element_at(page, point) == PICKER) != wanted:
        assert time.monotonic() < deadline, f"{what}: {element_at(page, point)!r} is at {point}"
        time.sleep(0.1)


def wait_for_event(page, method, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        for event in page.events:
            if event["method"] == method:
                page.events.remove(event)
                return event["params"]
        assert time.monotonic() < deadline, f"no {method}"
        page.evaluate("0")  # reads what arrived meanwhile
        time.sleep(0.1)


def export(page, game, folder):
    page.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
    game.tap(show_row(page, game, "export")["at"])
    path = os.path.join(folder, FILE_NAME)
    deadline = time.monotonic() + TIMEOUT
    while not os.path.isfile(path):
        assert time.monotonic() < deadline, f"no {FILE_NAME} was downloaded: {os.listdir(folder)}"
        time.sleep(0.1)
    with open(path) as downloaded:
        return json.load(downloaded)


def pick(page, game, path):
    """Taps "Import progress", which lands on the file input over the row, and picks `path` in the
    file picker that opens; the point tapped."""
    at = show_row(page, game, "import")["at"]
    wait_for_element(page, at, True, "the file input is not over the shown import row")
    game.tap(at)
    chooser = wait_for_event(page, "Page.fileChooserOpened")
    page.send("DOM.setFileInputFiles", files=[path], backendNodeId=chooser["backendNodeId"])
    return at


def check_input_leaves(page, game, at):
    """The file input is gone once the list is dragged back to its top, far from the import row:
    nowhere on the page, and not where the row was."""
    for _ in range(3):
        drag_list(page, game.state()["settings"], 300)
    settings = game.state()["settings"]
    assert not settings["import"]["inView"], f"the import row still shows: {settings}"
    deadline = time.monotonic() + TIMEOUT
    while page.evaluate(f"document.getElementById('{PICKER}').getClientRects().length") != 0:
        assert time.monotonic() < deadline, "the file input stays on the page with the import row scrolled away"
        time.sleep(0.1)
    assert element_at(page, at) != PICKER, f"the file input lies where the row was: {at}"


def record_level(document):
    found = re.search(r"<CurrentLevel>(\d+)</CurrentLevel>", document["record"])
    assert found, f"the document holds no level: {document['record'][:200]}"
    return int(found.group(1))


def reload(page, game):
    """A reload once IndexedDB holds every change so far."""
    deadline = time.monotonic() + TIMEOUT
    while page.evaluate("Module.tintroveStored") is not True:
        assert time.monotonic() < deadline, "the store was never written back"
        time.sleep(0.1)
    page.send("Page.reload", ignoreCache=True)
    time.sleep(0.5)
    return game.wait_for_board()


def check(page, url, folder):
    game = browser_test.Game(page)
    browser_test.open_phone(page, url, 390, 844, 3)
    won = browser_test.win_level(game)["level"]
    page.send("Page.setInterceptFileChooserDialog", enabled=True)

    document = export(page, game, folder)
    assert document["format"] == "tintrove-progress" and record_level(document) == won, \
        f"the download does not hold level {won}: {json.dumps(document)[:300]}"
    print(f"progress: exported level {won + 1} as {FILE_NAME}")

    document["record"] = re.sub(r"<CurrentLevel>\d+</CurrentLevel>", f"<CurrentLevel>{IMPORTED_LEVEL}</CurrentLevel>",
                                document["record"])
    other = os.path.join(folder, "other.json")
    with open(other, "w") as out:
        json.dump(document, out)
    check_input_leaves(page, game, show_row(page, game, "import")["at"])
    before = game.state()
    at = pick(page, game, other)
    board = game.wait(lambda s: s.get("level") == IMPORTED_LEVEL and s.get("idle") and s.get("tubes"),
                      "the imported level's board", TIMEOUT)
    assert "settings" not in board, "the import left the settings open"
    wait_for_element(page, at, False, "the file input outlived the settings")
    assert board["tubes"] != before["tubes"], "the board did not change with the level"
    assert board["notice"] == "Progress imported", f"no notice of the import: {board['notice']!r}"
    assert reload(page, game)["level"] == IMPORTED_LEVEL, "the imported level did not survive a reload"
    print(f"progress: imported level {IMPORTED_LEVEL + 1}, its board shown and kept after a reload")

    damaged = os.path.join(folder, "damaged.json")
    document["record"] = document["record"][:len(document["record"]) // 2]
    with open(damaged, "w") as out:
        json.dump(document, out)
    before = game.wait_for_board()
    pick(page, game, damaged)
    refused = game.wait(lambda s: s.get("notice"), "the notice of the refusal", TIMEOUT)
    assert refused["notice"].startswith("Progress not imported: record is unreadable"), refused["notice"]
    lines = [line for line in browser_test.console_lines(page) if "progress not imported" in line]
    assert len(lines) == 1 and "record is unreadable" in lines[0], f"not one line naming the fault: {lines}"
    assert refused["level"] == IMPORTED_LEVEL and refused["tubes"] == before["tubes"], "the refused document changed the game"
    assert reload(page, game)["level"] == IMPORTED_LEVEL, "the refused document changed the saved progress"
    print(f"progress: a damaged document was refused ({lines[0]}), nothing changed")


def run(args):
    with tempfile.TemporaryDirectory(prefix="tintrove-progress-") as folder, \
            static_host.Host(args.web_dir) as host, cdp.chromium() as devtools:
        page = cdp.Page(devtools)
        try:
            check(page, host.url, folder)
        finally:
            page.close()


def main():
    return browser_test.run_test("progress", __doc__, run)


if __name__ == "__main__":
    sys.exit(main())

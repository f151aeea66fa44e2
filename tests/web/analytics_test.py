#!/usr/bin/env python3
"""The web build's usage events in headless Chromium, sent to a collector on another origin (a
loopback http.server here, which answers the CORS preflight and undoes the gzip): with usage data
shared, a level played sends its events while the page runs, compressed by the browser, in batches
that arrive whole with their ids and every field; the events logged after them leave as the page
goes (navigated away); events that could not leave wait in the page's storage through a killed
tab and arrive after it opens again, a batch sent again counted once and a throttle's Retry-After
read; and with usage data not shared nothing reaches the collector.
Exits 77 (skipped) only when Chromium cannot start."""
import gzip
import http.server
import json
import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_test  # noqa: E402  (also puts app/web on the path)
import cdp  # noqa: E402
import static_host  # noqa: E402

FIELDS = ["event", "parameters", "time", "schema", "seq", "build", "session", "install"]
GAME_HEADERS = "Content-Type, Content-Encoding, X-Batch-Id, X-Dropped-Events"
BATCH_TIMEOUT = 75  # a batch leaves every 30 s of play, as the packaged settings have it
QUEUE_FILE = "/data/analytics-queue.ndjson"


class Collector:
    """Takes NDJSON batches by POST on 127.0.0.1 at a free port, counting each batch id once;
    answers `status` (200 until changed) with the CORS headers a browser needs to read it."""

    def __init__(self):
        self.lock = threading.Lock()
        self.batches, self.requests, self.status, self.retry_after = [], [], 200, None
        collector = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_OPTIONS(self):
                with collector.lock:
                    collector.requests.append("OPTIONS")
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Access-Control-Allow-Methods", "POST")
                self.send_header("Access-Control-Allow-Headers", GAME_HEADERS)
                self.end_headers()

            def do_GET(self):
                with collector.lock:
                    collector.requests.append("GET")
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                encoding = self.headers.get("Content-Encoding", "")
                with collector.lock:
                    collector.requests.append("POST")
                    status = collector.status
                    if status == 200:
                        collector.take(self.headers, encoding, gzip.decompress(body) if encoding == "gzip" else body)
                self.send_response(status)
                if collector.retry_after:
                    self.send_header("Retry-After", collector.retry_after)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Access-Control-Expose-Headers", "Retry-After")
                self.send_header("Content-Length", "0")
                self.end_headers()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/events"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def take(self, headers, encoding, body):
        batch_id = headers.get("X-Batch-Id", "")
        if any(batch["id"] == batch_id for batch in self.batches):
            return
        lines = [json.loads(line) for line in body.decode().split("\n") if line]
        self.batches.append({"id": batch_id, "dropped": headers.get("X-Dropped-Events"), "encoding": encoding,
                             "type": headers.get("Content-Type"), "lines": lines})

    def seen(self):
        with self.lock:
            return [dict(batch) for batch in self.batches], list(self.requests)

    def wait(self, condition, what, timeout=BATCH_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            batches, requests = self.seen()
            if condition(batches):
                return batches
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; requests {requests}, batches "
                                     f"{[(b['id'], b['encoding'], len(b['lines'])) for b in batches]}")
            time.sleep(0.2)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def events(batches):
    return [line for batch in batches for line in batch["lines"]]


def check_batches(batches):
    """Whole batches in order: each id names its install and its first and last sequence number,
    and the lines between, each with every field."""
    seqs = [line["seq"] for line in events(batches)]
    assert seqs == list(range(seqs[0], seqs[0] + len(seqs))), f"events missing or out of order: {seqs}"
    for batch in batches:
        lines = batch["lines"]
        install = lines[0]["install"]
        assert batch["id"] == f"{install}-{lines[0]['seq']}-{lines[-1]['seq']}", f"the id {batch['id']} is not the batch's"
        assert batch["type"] == "application/x-ndjson" and batch["dropped"] == "0", batch
        for line in lines:
            assert list(line) == FIELDS, f"not the fields of an event: {line}"
            assert line["install"] == install and line["schema"] == 1 and isinstance(line["parameters"], dict), line


def open_game(page, url, collector):
    page.send("Page.addScriptToEvaluateOnNewDocument", source=f"window.tintroveAnalyticsEndpoint = {json.dumps(collector.url)};")
    browser_test.open_phone(page, url, 390, 844, 3)
    return browser_test.Game(page)


def share_usage(game):
    """Answers the first start's questions: personalised ads, usage data shared."""
    state = game.wait(lambda s: s.get("consent", {}).get("ads"), "the consent questions", browser_test.BOARD_TIMEOUT)
    game.tap(state["consent"]["ads"])
    state = game.wait(lambda s: "ads" not in s.get("consent", {}), "the ads answer", browser_test.POUR_TIMEOUT)
    game.tap(state["consent"]["share"])
    game.wait(lambda s: not s.get("consent"), "the consent dialog to close", browser_test.POUR_TIMEOUT)
    return game.wait_for_board()


def stored_queue(page):
    """The queue as the page keeps it through a closed or killed tab."""
    return page.evaluate(f"localStorage.getItem({json.dumps('tintrove:' + QUEUE_FILE)})")


def check_shared(devtools, url, collector):
    page = cdp.Page(devtools)
    game = open_game(page, url, collector)
    board = share_usage(game)
    browser_test.finish_level(game, board["level"], board["solution"])
    played = collector.wait(lambda b: any(batch["encoding"] == "gzip" for batch in b), "a batch sent during play")
    check_batches(played)
    names = [line["event"] for line in events(played)]
    print(f"analytics: {len(played)} batch(es) during play, gzip-compressed by the browser, whole, with every field: "
          f"{len(names)} events from {names[0]} to {names[-1]}")

    # A level won after the last batch: its events are still on the page when it goes.
    browser_test.win_level(game)
    page.send("Page.navigate", url="about:blank")
    last_seq = events(played)[-1]["seq"]
    after = collector.wait(lambda b: len(b) > len(played) and b[-1]["encoding"] == "", "the batch sent as the page went")
    check_batches(after)
    left = [line for line in events(after) if line["seq"] > last_seq]
    assert left and left[0]["seq"] == last_seq + 1, f"the events after the last batch did not come: {left}"
    print(f"analytics: navigated away, the last {len(left)} event(s) came in one batch sent as it was "
          f"({', '.join(sorted({line['event'] for line in left}))})")
    return page, events(after)[-1]


def check_kept_through_a_kill(devtools, url, collector, page, last):
    """The collector throttling: the batch the page sent as it went and never saw answered goes
    again at the next start and is told to wait as the answer's Retry-After says; what the game
    logs waits in the page's storage, a killed tab keeps it, and it arrives once the game opens
    again with the collector back, that batch counted once."""
    collector.status, collector.retry_after = 429, "7"
    page.send("Page.navigate", url=url)
    game = browser_test.Game(page)
    game.wait_for_board()
    deadline = time.monotonic() + browser_test.BOARD_TIMEOUT
    while not any("the collector asks to wait 7 s" in line for line in browser_test.console_lines(page)):
        assert time.monotonic() < deadline, "the throttle's Retry-After was not read: " + "\n".join(
            browser_test.console_lines(page)[-20:])
        time.sleep(0.2)
    deadline = time.monotonic() + browser_test.BOARD_TIMEOUT
    while True:  # the queue is written a few seconds after the events
        stored = [json.loads(line) for line in (stored_queue(page) or "").split("\n") if line]
        waiting = [line["seq"] for line in stored if "seq" in line]
        if last["seq"] + 1 in waiting:
            break
        assert time.monotonic() < deadline, f"the events logged did not reach the page's storage: {waiting}"
        time.sleep(0.2)
    page.crash()
    collector.status, collector.retry_after = 200, None
    reopened = cdp.Page(devtools, new=True)
    try:
        open_game(reopened, url, collector)
        kept = collector.wait(lambda b: set(waiting) <= {line["seq"] for line in events(b) if line["install"] == last["install"]},
                              f"the events kept through the kill ({waiting[0]} to {waiting[-1]})")
    finally:
        reopened.close()
    check_batches(kept)
    print(f"analytics: a throttle's Retry-After read; the tab killed and opened again: the {len(waiting)} event(s) kept "
          "arrived, the batch sent twice counted once")


def check_not_shared(url):
    collector = Collector()
    try:
        with cdp.chromium() as devtools:
            page = cdp.Page(devtools)
            game = open_game(page, url, collector)
            board = game.wait_for_board()  # (usage data not shared)
            browser_test.finish_level(game, board["level"], board["solution"])
            browser_test.save_by_hiding(page)  # where every event waiting would leave
            assert stored_queue(page) is None, "events were kept without the player's yes"
            # The last request the game could have made is behind: a request of the page's own.
            page.evaluate(f"fetch({json.dumps(collector.url)}).catch(() => null)")
            batches, requests = collector.seen()
            assert requests == ["GET"] and not batches, f"usage data left without the player's yes: {requests}"
    finally:
        collector.close()
    print("analytics: usage data not shared: nothing reached the collector, nothing was kept")


def run(args):
    collector = Collector()
    try:
        with static_host.Host(args.web_dir) as host:
            with cdp.chromium() as devtools:
                page, last = check_shared(devtools, host.url, collector)
                check_kept_through_a_kill(devtools, host.url, collector, page, last)
            check_not_shared(host.url)
    finally:
        collector.close()


def main():
    return browser_test.run_test("analytics", __doc__, run)


if __name__ == "__main__":
    sys.exit(main())

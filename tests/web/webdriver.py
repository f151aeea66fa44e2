"""A small W3C WebDriver client, standard library only, for WebKitGTK: starts WebKitWebDriver (on
its own X server when there is no display) with Debian's MiniBrowser, and drives one session."""
import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class DriverUnavailable(Exception):
    """WebKitWebDriver or its browser is missing or cannot start on this machine."""


class Unsupported(Exception):
    """The driver does not offer what was asked (such as touch input)."""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Session:
    def __init__(self, address):
        self._address = address
        capabilities = {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": MINIBROWSER, "args": ["--automation", "--autoplay-policy=allow"]}}}}
        self.id = self._call("POST", "/session", capabilities)["sessionId"]

    def _call(self, method, path, body=None):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(self._address + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer).get("value")
        except urllib.error.HTTPError as problem:
            value = json.load(problem).get("value", {})
            # WebKitGTK's driver sometimes answers a touch action with a bare "unknown error".
            if value.get("error") in ("unsupported operation", "invalid argument", "unknown error") and "/actions" in path:
                raise Unsupported(value.get("message", "")) from problem
            raise RuntimeError(f"{method} {path}: {value.get('error')}: {value.get('message')}") from problem

    def command(self, method, path, body=None):
        return self._call(method, f"/session/{self.id}{path}", body)

    def navigate(self, url):
        self.command("POST", "/url", {"url": url})

    def refresh(self):
        self.command("POST", "/refresh")

    def evaluate(self, script):
        """The value of a JavaScript expression (a promise's once it settles)."""
        return self.command("POST", "/execute/async", {
            "script": "const done = arguments[arguments.length - 1];"
                      f" Promise.resolve().then(() => ({script})).then(done, (e) => done({{error: String(e)}}));",
            "args": []})

    def set_window(self, width, height):
        self.command("POST", "/window/rect", {"width": width, "height": height})

    def tap(self, point, pointer="touch"):
        """A press and release at point (CSS pixels of the viewport) with a finger, or the mouse."""
        x, y = round(point[0]), round(point[1])
        self.command("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger" if pointer == "touch" else "mouse",
            "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "duration": 0, "origin": "viewport", "x": x, "y": y},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 50},
                        {"type": "pointerUp", "button": 0}]}]})
        self.command("DELETE", "/actions")

    def close(self):
        with contextlib.suppress(Exception):
            self.command("DELETE", "")


@contextlib.contextmanager
def webkit(start_timeout=30):
    """Starts WebKitWebDriver; yields a Session of MiniBrowser."""
    driver = shutil.which("WebKitWebDriver")
    if not driver or not os.path.exists(MINIBROWSER):
        raise DriverUnavailable("WebKitWebDriver or MiniBrowser is missing (scripts/setup installs webkit2gtk-driver)")
    port = free_port()
    command = [driver, f"--port={port}"]
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        if not shutil.which("xvfb-run"):
            raise DriverUnavailable("no display and no xvfb-run")
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    log = tempfile.TemporaryFile()
    process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    address = f"http://127.0.0.1:{port}"
    session = None
    try:
        deadline = time.monotonic() + start_timeout
        while session is None:
            try:
                with urllib.request.urlopen(address + "/status", timeout=5) as answer:
                    ready = json.load(answer)["value"].get("ready")
            except (OSError, ValueError):
                ready = False
            if ready:
                try:
                    session = Session(address)
                except RuntimeError as problem:
                    raise DriverUnavailable(f"MiniBrowser did not start: {problem}") from problem
                break
            if process.poll() is not None or time.monotonic() > deadline:
                log.seek(0)
                raise DriverUnavailable(f"WebKitWebDriver did not start: {log.read().decode(errors='replace')[-500:]}")
            time.sleep(0.2)
        yield session
    finally:
        if session:
            session.close()
        # The driver, its X server and the browser run in one process group of their own.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, 15)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 9)
            process.wait()
        log.close()

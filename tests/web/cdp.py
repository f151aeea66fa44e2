"""A small client for Chromium's DevTools protocol, standard library only: starts a headless
Chromium and speaks JSON over the page's WebSocket."""
import base64
import contextlib
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request


class BrowserUnavailable(Exception):
    """Chromium is missing or cannot start on this machine."""


def find_chromium():
    configured = os.environ.get("TINTROVE_CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


@contextlib.contextmanager
def chromium(start_timeout=30, first_page="about:blank", extra_args=()):
    """Starts headless Chromium with remote debugging; yields the DevTools HTTP address."""
    binary = find_chromium()
    if not binary:
        raise BrowserUnavailable("no chromium on PATH (set TINTROVE_CHROMIUM to its path)")
    profile = tempfile.mkdtemp(prefix="tintrove-chromium-")
    args = [binary, "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={profile}",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
            "--autoplay-policy=user-gesture-required", *extra_args, first_page]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
    try:
        process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError as problem:
        shutil.rmtree(profile, ignore_errors=True)
        raise BrowserUnavailable(f"cannot run {binary}: {problem}") from problem
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.monotonic() + start_timeout
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if process.poll() is not None or time.monotonic() > deadline:
                raise BrowserUnavailable(f"{binary} did not start (exit status {process.poll()})")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        yield f"http://127.0.0.1:{port}"
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)


class Page:
    """One page target: send(method, **params) returns the result; events are kept by name. The
    first page Chromium shows, or with new=True a new one (another tab)."""

    def __init__(self, devtools, new=False):
        if new:
            request = urllib.request.Request(devtools + "/json/new?about:blank", method="PUT")
            pages = [json.load(urllib.request.urlopen(request))]
        deadline = time.monotonic() + 10
        while not new:
            targets = json.load(urllib.request.urlopen(devtools + "/json/list"))
            pages = [t for t in targets if t["type"] == "page"]
            if pages or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if not pages:
            raise RuntimeError("Chromium shows no page")
        self.id = pages[0]["id"]
        self._devtools = devtools
        address = pages[0]["webSocketDebuggerUrl"].split("/", 3)
        host, port = address[2].split(":")
        self._socket = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self._socket.sendall((f"GET /{address[3]} HTTP/1.1\r\nHost: {address[2]}\r\nUpgrade: websocket\r\n"
                              f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                              "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self._socket.recv(4096)
            if not chunk:
                raise RuntimeError("DevTools closed the connection")
            reply += chunk
        if b" 101 " not in reply.split(b"\r\n", 1)[0]:
            raise RuntimeError("DevTools refused the WebSocket: " + reply.split(b"\r\n", 1)[0].decode())
        self._buffer = reply.split(b"\r\n\r\n", 1)[1]
        self._next_id = 0
        self.events = []

    def close(self):
        self._socket.close()

    def crash(self):
        """Kills the page's renderer, as the system kills a tab (no handler of the page runs), and
        closes what is left of the tab."""
        self.post("Page.crash")
        self._socket.close()
        deadline = time.monotonic() + 10
        while any(t["id"] == self.id for t in json.load(urllib.request.urlopen(self._devtools + "/json/list"))):
            urllib.request.urlopen(self._devtools + "/json/close/" + self.id)
            if time.monotonic() > deadline:
                raise RuntimeError("the crashed page did not close")
            time.sleep(0.2)

    def post(self, method, **params):
        """Sends without waiting for the answer (for a call that ends the page, such as a crash)."""
        self._next_id += 1
        self._write(json.dumps({"id": self._next_id, "method": method, "params": params}).encode())

    def send(self, method, **params):
        self.post(method, **params)
        while True:
            message = json.loads(self._read())
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError(f"{expression}: {details.get('exception', {}).get('description', details.get('text'))}")
        return result["result"].get("value")

    def _write(self, payload):
        header = bytes([0x81])  # one text frame
        mask = os.urandom(4)
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        self._socket.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def _take(self, count):
        while len(self._buffer) < count:
            chunk = self._socket.recv(1 << 16)
            if not chunk:
                raise RuntimeError("DevTools closed the connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _read(self):
        message = b""
        while True:
            first, second = self._take(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._take(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._take(8))[0]
            payload = self._take(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise RuntimeError("DevTools closed the WebSocket")
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message

#!/usr/bin/env python3
"""A static host for the web app on loopback, sending what a real host should: the content type
of each file (application/wasm for the wasm), the precompressed .br or .gz copy where the browser
accepts it, and caching headers (the files whose names carry the build's version kept for a year,
every other file revalidated). Used by scripts/web and the browser tests, which can also stop it
and start it again on the same port, or point it at another folder (a new build deployed).
Usage: static_host.py FOLDER [--port P]"""
import argparse
import http.server
import pathlib
import re
import socket
import threading

CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
    ".json": "application/json", ".png": "image/png", ".svg": "image/svg+xml",
}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # preferred first
VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")  # index.<version>.wasm and the like


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        host = self.server.host
        host.requests.append(self.path)
        relative = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        root = pathlib.Path(host.folder).resolve()
        path = (root / relative).resolve()
        if root not in path.parents or not path.is_file() or path.suffix in (".br", ".gz"):
            self.send_error(404)
            return
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and path.with_name(path.name + suffix).is_file():
                encoding, served = name, path.with_name(path.name + suffix)
                break
        data = served.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", CONTENT_TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        immutable = VERSIONED.search(path.name)
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        if host.cors:
            self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        if body:
            self.wfile.write(data)


class Server(http.server.ThreadingHTTPServer):
    """Keeps the connections it accepted, so that stopping closes them too: a browser holds idle
    connections open (preconnected), and any of them would still be answered."""

    def __init__(self, address, host):
        super().__init__(address, Handler)
        self.host = host
        self.connections = set()

    def get_request(self):
        connection, address = super().get_request()
        self.connections.add(connection)
        return connection, address

    def shutdown_request(self, request):
        self.connections.discard(request)
        super().shutdown_request(request)

    def close_connections(self):
        for connection in list(self.connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()


class Host:
    """Serves folder on 127.0.0.1 (a free port unless given) from a thread: start(), stop(), and
    start() again on the same port. `folder` may be changed while it runs."""

    def __init__(self, folder, port=0, cors=False):
        self.folder = folder
        self.port = port
        self.cors = cors
        self.requests = []
        self._server = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def start(self):
        self._server = Server(("127.0.0.1", self.port), self)
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        return self

    def stop(self):
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._server.close_connections()
            self._server = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exception):
        self.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    with Host(args.folder, args.port) as host:
        print(f"web: serving {args.folder} on {host.url} (Ctrl-C stops)", flush=True)
        try:
            threading.Event().wait()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()

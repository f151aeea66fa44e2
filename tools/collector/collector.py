#!/usr/bin/env python3
"""A usage-event collector on loopback, for the game's tests and benchmarks.

collector.py --port-file FILE [--out FILE] [--status N] [--lifetime SECONDS]

Listens on 127.0.0.1 at a free port and writes the port to --port-file once it listens (renamed
into place, so a reader never sees half of it). Every POST gets --status (default 200); with a
2xx each event line of the batch (gzip or plain NDJSON) is appended to --out, as it came, whatever
its batch id: a batch sent twice shows twice. It ends by itself after --lifetime seconds (300).
"""
import argparse
import gzip
import http.server
import os
import threading


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--out")
    parser.add_argument("--status", type=int, default=200)
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            if 200 <= args.status < 300 and args.out:
                if self.headers.get("Content-Encoding") == "gzip":
                    body = gzip.decompress(body)
                lines = [line for line in body.split(b"\n") if line.strip()]
                with open(args.out, "ab") as out:
                    out.write(b"".join(line + b"\n" for line in lines))
            self.send_response(args.status)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def log_message(self, *_):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    temporary = args.port_file + ".tmp"
    with open(temporary, "w") as file:
        file.write(str(server.server_address[1]))
    os.rename(temporary, args.port_file)
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()

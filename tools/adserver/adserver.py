#!/usr/bin/env python3
"""A small local ad and tips server for the game (Python standard library only).

It answers the game's house-ad request with an ad description, serves the
ad's picture (a still PNG or an animated GIF drawn by huarong-adart, see
assets/), takes the click and close reports, and serves the tips page at
/ZelTips.php. Every request is logged, one line each. Test modes make it
answer the way a broken or hostile server would.

    tools/adserver/adserver.py [--port N] [--picture alternate|still|gif] ...

On start-up it prints one line "adserver: serving on http://HOST:PORT" to
stdout (and writes the port to --port-file when given), then serves until it
is stopped (SIGINT or SIGTERM).
"""

import argparse
import json
import os
import signal
import struct
import sys
import threading
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))

AD_PATH = "/api-server/api/dtb_ad/ad/"
REPORT_PATH = "/api-server/api/dtb_ad/adst/"
TIPS_PATH = "/ZelTips.php"
PICTURE_DIR = "/ads/"
LANDING_PATH = "/landing"

AD_MODES = {
    "ok": "a good description and picture",
    "err-code": 'err_code "1": the server has no ad',
    "missing-member": "the item has no img_url",
    "null-member": "link_url is null (rejected after img_url was read)",
    "number-member": "img_width is the JSON number 300, not a string",
    "empty-items": "items is an empty array",
    "garbage": "a body that is not JSON",
    "status-500": "a good description, but with status 500",
    "hang": "accept the ad request and never answer it",
    "picture-404": "a good description; the picture answers 404",
    "not-a-picture": "a good description; the picture is text",
    "oversized": "the picture is a small PNG that claims 100000 x 100000 pixels",
    "endless": "the picture streams without end (no Content-Length)",
    "hostile-sqlite": "the picture URL's last segment is huarong.sqlite",
    "hostile-settings": "the picture URL's last segment is stringRes.json",
    "dotdot": 'the picture URL ends in "/.." (the client fetches "/")',
    "query": 'the picture URL ends in "house-ad.png?v=2"',
}

TIPS_MODES = {
    "ok": "the tips text (--tips-text)",
    "empty": "an empty body",
    "html": "an HTML error page, with status 200",
    "status-500": "the tips text with status 500",
    "hang": "accept the tips request and never answer it",
    "hold-first": ("hold the first tips request until the second arrives, then answer both: "
                   '"Tips page 1" and "Tips page 2"'),
}

DEFAULT_TIPS = ("Tips from the server: move the pawns first, they free the most room. "
                "The big block leaves through the gate below the two middle columns.")

# Release of held answers when the server stops.
stopping = threading.Event()


def png_claiming(width, height):
    """A small, well-formed PNG whose header claims width x height pixels."""

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    rows = zlib.compress(b"\0" * 4096)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", rows) +
            chunk(b"IEND", b""))


class AdServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, options):
        super().__init__(address, Handler)
        self.options = options
        self.lock = threading.Lock()
        self.descriptions = 0
        self.tips_requests = 0
        self.tips_arrived = threading.Condition(threading.Lock())
        self.log_file = open(options.log, "a", buffering=1) if options.log else sys.stdout
        with open(os.path.join(options.assets, "house-ad.png"), "rb") as f:
            self.still = f.read()
        with open(os.path.join(options.assets, "house-ad.gif"), "rb") as f:
            self.animated = f.read()

    def base_url(self):
        host, port = self.server_address[:2]
        return "http://%s:%d" % (host, port)

    def log(self, text):
        with self.lock:
            self.log_file.write(text + "\n")
            self.log_file.flush()


class Handler(BaseHTTPRequestHandler):
    server_version = "huarong-adserver/1"

    def log_message(self, format, *args):  # the server logs its own lines
        pass

    def answer(self, status, body, content_type="text/plain; charset=utf-8", what=""):
        self.server.log("%s %s -> %d %s" % (self.command, self.path, status, what))
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def hold(self, what):
        """Accepts the request and never answers it (until the server stops)."""
        self.server.log("%s %s -> held, no answer %s" % (self.command, self.path, what))
        stopping.wait()
        self.close_connection = True

    def do_GET(self):
        path = self.path
        try:
            if path.startswith(AD_PATH):
                self.ad_description()
            elif path.startswith(REPORT_PATH):
                self.report()
            elif path == TIPS_PATH:
                self.tips()
            elif path.startswith(PICTURE_DIR) or (path == "/" and self.server.options.ad == "dotdot"):
                self.picture()
            elif path == LANDING_PATH:
                page = ("<html><body><h1>Huarong</h1><p>This is where the house ad's link leads.</p>"
                        "</body></html>").encode()
                self.answer(200, page, "text/html; charset=utf-8", "landing page")
            else:
                self.answer(404, b"not here", what="unknown path")
        except (BrokenPipeError, ConnectionResetError):
            self.server.log("note: the client left before the answer to %s %s was sent" % (self.command, path))

    def ad_description(self):
        server = self.server
        mode = server.options.ad
        if mode == "hang":
            return self.hold("(ad description)")
        with server.lock:
            server.descriptions += 1
            number = server.descriptions
        choice = server.options.picture
        if choice == "alternate":
            choice = "still" if number % 2 == 1 else "gif"
        base = server.base_url()
        name = "house-ad.png" if choice == "still" else "house-ad.gif"
        if mode == "hostile-sqlite":
            name = "huarong.sqlite"
        elif mode == "hostile-settings":
            name = "stringRes.json"
        elif mode == "dotdot":
            name = ".."
        elif mode == "query":
            name = "house-ad.png?v=2"
        item = {
            "title": "Huarong",
            "body": "Slide the big block out of the gate.",
            "img_url": base + PICTURE_DIR + name,
            "link_url": base + LANDING_PATH + "?ad=%d" % number,
            "img_width": "300",
            "img_height": "250",
        }
        if mode == "missing-member":
            del item["img_url"]
        elif mode == "null-member":
            item["link_url"] = None
        elif mode == "number-member":
            item["img_width"] = 300
        description = {
            "err_code": "1" if mode == "err-code" else "0",
            "data": {"uuid": "hr-%04d" % number, "items": [] if mode == "empty-items" else [item]},
        }
        body = json.dumps(description).encode()
        if mode == "garbage":
            body = b"<html>502 Bad Gateway</html>\x00{\"err_code\":"
        status = 500 if mode == "status-500" else 200
        self.answer(status, body, "application/json", "ad description %s (%s)" % (mode, choice))

    def picture(self):
        server = self.server
        mode = server.options.ad
        if mode == "picture-404":
            return self.answer(404, b"no such picture", what="picture missing")
        if mode == "not-a-picture":
            return self.answer(200, b"this is not a picture", what="picture (text)")
        if mode == "oversized":
            return self.answer(200, png_claiming(100000, 100000), "image/png", "picture claiming 100000x100000")
        if mode == "endless":
            server.log("%s %s -> 200 picture without end" % (self.command, self.path))
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Connection", "close")
            self.end_headers()
            block = server.still * (1 + (1 << 20) // len(server.still))
            try:
                while not stopping.is_set():
                    self.wfile.write(block)
            except (BrokenPipeError, ConnectionResetError):
                server.log("note: the client stopped reading the endless picture %s" % self.path)
            return None
        if self.path.endswith(".gif"):
            return self.answer(200, server.animated, "image/gif", "picture (gif)")
        return self.answer(200, server.still, "image/png", "picture (png)")

    def report(self):
        rest = self.path[len(REPORT_PATH):]
        fields = dict(part.split("=", 1) for part in rest.split("&") if "=" in part)
        kind = {"1": "click", "2": "close"}.get(fields.get("r", ""), "unknown")
        self.answer(200, b"ok", what="report %s uuid=%s r=%s" % (kind, fields.get("uuid", ""), fields.get("r", "")))

    def tips(self):
        server = self.server
        mode = server.options.tips
        if mode == "hang":
            return self.hold("(tips)")
        text = server.options.tips_text
        if mode == "hold-first":
            with server.tips_arrived:
                server.tips_requests += 1
                number = server.tips_requests
                server.tips_arrived.notify_all()
                if number == 1:
                    server.log("%s %s -> holding tips page 1 until the next tips request" %
                               (self.command, self.path))
                    while server.tips_requests < 2 and not stopping.is_set():
                        server.tips_arrived.wait(0.1)
            return self.answer(200, ("Tips page %d" % number).encode(), what="tips page %d" % number)
        if mode == "empty":
            return self.answer(200, b"", what="tips (empty)")
        if mode == "html":
            page = b"<html><head><title>503</title></head><body>Service Unavailable</body></html>"
            return self.answer(200, page, "text/html", "tips (error page)")
        status = 500 if mode == "status-500" else 200
        return self.answer(status, text.encode(), what="tips")


def mode_help(modes):
    return "; ".join("%s: %s" % (name, text) for name, text in modes.items())


def parse(argv):
    parser = argparse.ArgumentParser(
        prog="adserver.py",
        description="Local ad and tips server for the game: answers the house-ad request with an ad "
                    "description, serves the picture, takes the click (r=1) and close (r=2) reports and "
                    "serves the tips page at %s. Every request is logged." % TIPS_PATH,
        epilog="Start the game with --ad-server http://HOST:PORT (./run.sh does it). Paths: %s... (ad "
               "description), %s... (reports), %s<name> (pictures), %s, %s." %
               (AD_PATH, REPORT_PATH, PICTURE_DIR, TIPS_PATH, LANDING_PATH))
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1, loopback)")
    parser.add_argument("--port", type=int, default=0, help="port (default 0: a free one)")
    parser.add_argument("--port-file", help="write the port there once listening")
    parser.add_argument("--log", help="append the request log to this file (default stdout)")
    parser.add_argument("--assets", default=os.path.join(HERE, "assets"),
                        help="folder with house-ad.png and house-ad.gif (default: assets/ beside this script)")
    parser.add_argument("--picture", choices=["alternate", "still", "gif"], default="alternate",
                        help="picture of each ad: alternate (still first, then the GIF, and so on), still or gif")
    parser.add_argument("--ad", choices=list(AD_MODES), default="ok", metavar="MODE",
                        help="how the ad request and picture are answered: " + mode_help(AD_MODES))
    parser.add_argument("--tips", choices=list(TIPS_MODES), default="ok", metavar="MODE",
                        help="how the tips page is answered: " + mode_help(TIPS_MODES))
    parser.add_argument("--tips-text", default=DEFAULT_TIPS, help="the tips page's text")
    return parser.parse_args(argv)


def main(argv):
    options = parse(argv)
    server = AdServer((options.host, options.port), options)

    def stop(*_):
        stopping.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    port = server.server_address[1]
    if options.port_file:
        temporary = options.port_file + ".part"
        with open(temporary, "w") as f:
            f.write("%d\n" % port)
        os.replace(temporary, options.port_file)
    print("adserver: serving on %s (ad: %s, tips: %s, picture: %s)" %
          (server.base_url(), options.ad, options.tips, options.picture), flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        stopping.set()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

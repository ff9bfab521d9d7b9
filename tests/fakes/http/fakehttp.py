#!/usr/bin/env python3
"""Scriptable loopback HTTP server for network tests (standard library only).

Binds 127.0.0.1 on port 0, serves the routes a test describes, records every
request and exits by itself after a bounded lifetime. See README.md.

As a module:
    srv = FakeHttpServer(routes, log_path="requests.jsonl", lifetime=60)
    port = srv.start()
    ... srv.requests("/path") ...
    srv.stop()

As a command:
    fakehttp.py --routes routes.json [--log requests.jsonl] [--lifetime 60]
prints "PORT <n>" on stdout once it listens.
"""
import argparse
import base64
import hashlib
import json
import os
import socket
import socketserver
import struct
import sys
import threading
import time
import urllib.parse

MAX_HEADER_BYTES = 64 * 1024
MAX_BODY_BYTES = 64 * 1024 * 1024


class BadRequest(Exception):
    pass


class Request:
    def __init__(self, raw_head, method, target, version, headers, body):
        self.raw = raw_head + body
        self.method = method
        self.target = target
        self.version = version
        self.headers = headers  # list of (name, value) in wire order
        self.body = body
        parts = urllib.parse.urlsplit(target)
        self.path = parts.path
        self.query = parts.query
        self.args = dict(urllib.parse.parse_qsl(parts.query, keep_blank_values=True))

    def header(self, name, default=None):
        for k, v in self.headers:
            if k.lower() == name.lower():
                return v
        return default

    def to_json(self, seq):
        return {
            "seq": seq,
            "time": time.time(),
            "method": self.method,
            "target": self.target,
            "path": self.path,
            "query": self.query,
            "version": self.version,
            "headers": [[k, v] for k, v in self.headers],
            "body_b64": base64.b64encode(self.body).decode("ascii"),
            "raw_b64": base64.b64encode(self.raw).decode("ascii"),
        }


def read_request(rfile):
    """One request from the connection, or None when the peer closed."""
    head = b""
    while not head.endswith(b"\r\n\r\n"):
        line = rfile.readline(MAX_HEADER_BYTES + 1)
        if not line:
            if head:
                raise BadRequest("connection closed inside the header block")
            return None
        if head == b"" and line in (b"\r\n", b"\n"):
            continue  # stray line between requests
        head += line
        if len(head) > MAX_HEADER_BYTES:
            raise BadRequest("header block too long")
        if line == b"\n":
            break
    lines = head.decode("latin-1").split("\r\n")
    try:
        method, target, version = lines[0].split(" ", 2)
    except ValueError:
        raise BadRequest("bad request line")
    headers = []
    for l in lines[1:]:
        if not l:
            continue
        name, _, value = l.partition(":")
        headers.append((name.strip(), value.strip()))
    req = Request(head, method, target, version, headers, b"")
    body = b""
    if (req.header("Transfer-Encoding") or "").lower() == "chunked":
        while True:
            size_line = rfile.readline(1024)
            head += size_line
            try:
                size = int(size_line.split(b";")[0].strip() or b"0", 16)
            except ValueError:
                raise BadRequest("bad chunk size")
            if size == 0:
                trailer = rfile.readline(1024)
                head += trailer
                break
            chunk = rfile.read(size + 2)
            body += chunk[:size]
            if len(body) > MAX_BODY_BYTES:
                raise BadRequest("body too long")
    else:
        try:
            length = int(req.header("Content-Length", "0") or "0")
        except ValueError:
            raise BadRequest("bad Content-Length")
        if length < 0 or length > MAX_BODY_BYTES:
            raise BadRequest("bad Content-Length")
        body = rfile.read(length) if length else b""
    return Request(head, method, target, version, headers, body)


def route_body(route, req):
    if route.get("echo"):
        return req.raw
    if "body_hex" in route:
        return bytes.fromhex(route["body_hex"])
    if "body_b64" in route:
        return base64.b64decode(route["body_b64"])
    if "body_size" in route:
        byte = route.get("body_byte", "x").encode("latin-1")[:1] or b"x"
        return byte * int(route["body_size"])
    body = route.get("body", "")
    return body.encode(route.get("charset", "utf-8"))


def tracker_reply(route, req):
    """The tracker: checks key = md5(hash + salt) and answers the JSON shape."""
    spec = route["tracker"]
    args = dict(urllib.parse.parse_qsl(req.query, keep_blank_values=True, encoding="latin-1"))
    h = args.get("hash", "")
    want = hashlib.md5((h + spec.get("salt", "")).encode("latin-1")).hexdigest()
    if args.get("key") != want or args.get("cmd") != "4":
        return 200, json.dumps({"status": 0, "error": "key mismatch"}).encode()
    reply = spec.get("reply")
    if reply is None:
        return 200, json.dumps({"status": 0, "error": "unknown hash"}).encode()
    return 200, reply.encode("utf-8")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    block_on_close = False

    def __init__(self, owner):
        self.owner = owner
        super().__init__(("127.0.0.1", 0), Handler)


class Handler(socketserver.StreamRequestHandler):
    timeout = 120

    def handle(self):
        owner = self.server.owner
        while not owner.stopping.is_set():
            try:
                req = read_request(self.rfile)
            except (BadRequest, OSError, ValueError) as e:
                try:
                    self.wfile.write(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                except OSError:
                    pass
                return
            if req is None:
                return
            keep = owner.record(req)
            if not keep:
                return
            try:
                if req.path.startswith("/__fake/"):
                    if not self.control(req):
                        return
                elif not self.answer(req, owner.match(req)):
                    return
            except OSError:
                return  # the client went away
            if (req.header("Connection") or "").lower() == "close" or req.version == "HTTP/1.0":
                return

    def send(self, data):
        self.wfile.write(data)
        self.wfile.flush()

    def simple(self, status, body, ctype="text/plain", close=False):
        head = "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\n" % (
            status, "OK" if status == 200 else "Error", ctype, len(body))
        if close:
            head += "Connection: close\r\n"
        self.send(head.encode() + b"\r\n" + body)

    def control(self, req):
        owner = self.server.owner
        what = req.path[len("/__fake/"):]
        if what == "last":
            r = owner.last(req.args.get("path", ""))
            if r is None:
                self.simple(404, b"")
            else:
                self.simple(200, r.raw, "application/octet-stream")
        elif what == "count":
            self.simple(200, str(len(owner.requests(req.args.get("path", "")))).encode())
        elif what == "routes" and req.method == "POST":
            try:
                owner.add_routes(json.loads(req.body.decode("utf-8")))
                self.simple(200, b"ok")
            except (ValueError, TypeError, KeyError) as e:
                self.simple(400, str(e).encode())
        elif what == "quit":
            self.simple(200, b"bye", close=True)
            threading.Thread(target=owner.stop, daemon=True).start()
            return False
        else:
            self.simple(404, b"")
        return True

    def answer(self, req, route):
        """Writes the response; False when the connection must end."""
        if route is None:
            self.simple(404, b"no route")
            return True
        delay = float(route.get("delay", 0))
        if delay > 0 and self.server.owner.stopping.wait(delay):
            return False
        action = route.get("action")
        if action == "close":
            return False
        if action == "reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            return False
        if action == "hang":
            # No answer at all; wait for the peer to give up or the lifetime to end.
            self.connection.settimeout(0.2)
            while not self.server.owner.stopping.is_set():
                try:
                    if not self.connection.recv(4096):
                        break
                except socket.timeout:
                    continue
                except OSError:
                    break
            return False

        if "raw" in route or "raw_hex" in route:
            # A reply written as it stands (malformed on purpose), then closed.
            raw = bytes.fromhex(route["raw_hex"]) if "raw_hex" in route else route["raw"].encode("latin-1")
            self.send(raw)
            return False

        if "basic" in route:
            want = "Basic " + base64.b64encode(route["basic"].encode("utf-8")).decode("ascii")
            if req.header("Authorization") != want:
                self.send(b"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"fake\"\r\n"
                          b"Content-Length: 0\r\n\r\n")
                return True

        status = int(route.get("status", 302 if "redirect" in route else 200))
        if "tracker" in route:
            status, body = tracker_reply(route, req)
        else:
            body = route_body(route, req)
        headers = [tuple(h) for h in route.get("headers", [])]
        if "redirect" in route:
            headers.append(("Location", route["redirect"]))
        if route.get("ranges"):
            headers.append(("Accept-Ranges", "bytes"))
            status, body, extra = self.apply_range(req, status, body)
            headers += extra
        reason = route.get("reason") or {200: "OK", 206: "Partial Content", 301: "Moved Permanently",
                                          302: "Found", 303: "See Other", 307: "Temporary Redirect",
                                          404: "Not Found", 416: "Range Not Satisfiable",
                                          500: "Internal Server Error"}.get(status, "Status")
        head = "HTTP/1.1 %d %s\r\n" % (status, reason)
        for k, v in headers:
            head += "%s: %s\r\n" % (k, v)
        chunked = bool(route.get("chunked"))
        if chunked:
            head += "Transfer-Encoding: chunked\r\n"
        else:
            head += "Content-Length: %d\r\n" % len(body)
        cut = route.get("cut_short")
        if cut is not None:
            head += "Connection: close\r\n"
        head_bytes = head.encode("utf-8") + b"\r\n"
        if req.method == "HEAD":
            self.send(head_bytes)
            return True
        if "dribble" in route:
            return self.dribble(route, head_bytes, body)
        if cut is not None:
            self.send(head_bytes + body[:int(cut)])
            return False
        if chunked:
            self.send(head_bytes)
            size = int(route.get("chunk_size", 7))
            for i in range(0, len(body), size):
                part = body[i:i + size]
                self.send(b"%x\r\n" % len(part) + part + b"\r\n")
            self.send(b"0\r\n\r\n")
        elif route.get("trickle"):
            # [bytes, seconds]: the body in pieces of that size, one per interval.
            size, every = int(route["trickle"][0]), float(route["trickle"][1])
            self.send(head_bytes)
            for i in range(0, len(body), size):
                if i and self.server.owner.stopping.wait(every):
                    return False
                self.send(body[i:i + size])
        else:
            self.wfile.write(head_bytes)
            view = memoryview(body)
            for i in range(0, len(body), 1 << 20):
                self.wfile.write(view[i:i + (1 << 20)])
            self.wfile.flush()
        return True

    def dribble(self, route, head_bytes, body):
        """One byte per interval (the head at once with dribble_from "body"),
        then the connection ends."""
        data = head_bytes + body
        interval = float(route["dribble"])
        sent = len(head_bytes) if route.get("dribble_from") == "body" else 0
        if sent:
            self.send(data[:sent])
        stopping = self.server.owner.stopping
        while sent < len(data):
            if stopping.wait(interval):
                return False
            self.send(data[sent:sent + 1])
            sent += 1
        return False

    @staticmethod
    def apply_range(req, status, body):
        value = req.header("Range")
        if not value or not value.startswith("bytes="):
            return status, body, []
        start_s, _, end_s = value[6:].partition("-")
        try:
            if start_s == "":
                start = max(0, len(body) - int(end_s))
                end = len(body) - 1
            else:
                start = int(start_s)
                end = int(end_s) if end_s else len(body) - 1
        except ValueError:
            return 416, b"", [("Content-Range", "bytes */%d" % len(body))]
        if start >= len(body) or start > end:
            return 416, b"", [("Content-Range", "bytes */%d" % len(body))]
        end = min(end, len(body) - 1)
        return 206, body[start:end + 1], [("Content-Range", "bytes %d-%d/%d" % (start, end, len(body)))]


class FakeHttpServer:
    def __init__(self, routes=None, log_path=None, lifetime=60.0):
        self.routes = []
        self.log_path = log_path
        self.lifetime = float(lifetime)
        self.stopping = threading.Event()
        self.lock = threading.Lock()
        self.seen = []
        self.server = None
        self.thread = None
        if routes:
            self.add_routes(routes)
        if log_path:
            open(log_path, "w").close()

    def add_routes(self, routes):
        if isinstance(routes, dict):
            routes = routes.get("routes", [])
        with self.lock:
            for r in routes:
                if "path" not in r:
                    raise KeyError("route without path")
                # A later route for the same path and method replaces the earlier one.
                self.routes = [o for o in self.routes
                               if not (o["path"] == r["path"] and o.get("method") == r.get("method"))]
                self.routes.append(dict(r))

    def match(self, req):
        with self.lock:
            for r in reversed(self.routes):
                if r.get("method") and r["method"].upper() != req.method.upper():
                    continue
                if r["path"] == req.path or (r.get("prefix") and req.path.startswith(r["path"])):
                    return r
        return None

    def record(self, req):
        if req.path.startswith("/__fake/"):
            return True
        with self.lock:
            self.seen.append(req)
            seq = len(self.seen)
            if self.log_path:
                # Written before the answer, so a client that has its response
                # finds its request in the log.
                with open(self.log_path, "a", encoding="utf-8") as f:
                    f.write(json.dumps(req.to_json(seq)) + "\n")
        return True

    def requests(self, path=None):
        with self.lock:
            return [r for r in self.seen if not path or r.path == path]

    def last(self, path):
        found = self.requests(path)
        return found[-1] if found else None

    def start(self):
        self.server = Server(self)
        port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.1},
                                       daemon=True)
        self.thread.start()
        self.timer = threading.Timer(self.lifetime, self.stop)
        self.timer.daemon = True
        self.timer.start()
        return port

    def stop(self):
        if self.stopping.is_set():
            return
        self.stopping.set()
        self.timer.cancel()
        if self.server:
            self.server.shutdown()
            self.server.server_close()

    def wait(self):
        self.stopping.wait()


def main(argv=None):
    ap = argparse.ArgumentParser(description="Scriptable loopback HTTP server")
    ap.add_argument("--routes", help="JSON file: a list of routes or {\"routes\": [...]}")
    ap.add_argument("--log", help="request log, one JSON object per line")
    ap.add_argument("--lifetime", type=float, default=60.0, help="seconds before it exits by itself")
    args = ap.parse_args(argv)
    routes = []
    if args.routes:
        with open(args.routes, encoding="utf-8") as f:
            routes = json.load(f)
    srv = FakeHttpServer(routes, args.log, args.lifetime)
    port = srv.start()
    print("PORT %d" % port, flush=True)
    try:
        srv.wait()
    except KeyboardInterrupt:
        srv.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())

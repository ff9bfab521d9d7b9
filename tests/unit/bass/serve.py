#!/usr/bin/env python3
"""Loopback HTTP server for the URL stream tests: serves the fixtures folder
on 127.0.0.1 (port 0), then runs the given command with QUAVIO_BASS_HTTP_PORT
set, and stops when the command ends or the lifetime runs out.

Paths: /len/<file> with Content-Length and Range, /nolen/<file> without a
length (the body ends when the connection closes), /cut/<file> announces the
whole length but closes half-way, /drop/<file> closes after 20 KB of each
reply, /slow/<file> sends 4 KB every 50 ms, /gate/<file> sends the file's
first 16 KB (and a request for its last 4 KB) at once and the rest once
/open-gate was asked for, /html answers a page, /log lists the requests so
far as "<path> <range start>" lines."""
import http.server, os, subprocess, sys, threading, time

root, lifetime, cmd = sys.argv[1], float(sys.argv[2]), sys.argv[3:]

gate = threading.Event()
log = []

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def log_message(self, *a): pass
    def do_GET(self):
        parts = self.path.strip("/").split("/", 1)
        if parts[0] == "log":
            body = "".join("%s %d\n" % e for e in log).encode()
            self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
            self.wfile.write(body); return
        if parts[0] == "open-gate":
            gate.set()
            self.send_response(200); self.send_header("Content-Length", "0"); self.end_headers(); return
        if parts[0] == "html":
            body = b"<html><body>Not a song</body></html>"
            self.send_response(200); self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body))); self.end_headers(); self.wfile.write(body); return
        path = os.path.join(root, parts[1] if len(parts) > 1 else "")
        if not os.path.isfile(path):
            self.send_response(404); self.end_headers(); return
        data = open(path, "rb").read()
        start = 0
        rng = self.headers.get("Range")
        if rng and rng.startswith("bytes="):
            start = int(rng[6:].split("-")[0])
        log.append((self.path, start))
        body = data[start:]
        self.send_response(206 if start else 200)
        self.send_header("Content-Type", "audio/mpeg")
        if parts[0] in ("len", "cut", "gate", "drop", "slow"):
            self.send_header("Content-Length", str(len(body)))
        if start:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
        self.end_headers()
        try:
            if parts[0] == "gate" and start < len(data) - 4096:
                free = max(0, 16384 - start)
                self.wfile.write(body[:free]); self.wfile.flush()
                gate.wait(30)
                body = body[free:]
            if parts[0] == "slow":
                for i in range(0, len(body), 4096):
                    self.wfile.write(body[i:i + 4096]); self.wfile.flush()
                    time.sleep(0.05)
                return
            if parts[0] == "drop":
                self.wfile.write(body[:20000]); self.wfile.flush()
                self.connection.shutdown(2)
                return
            self.wfile.write(body[: len(body) // 2] if parts[0] == "cut" else body)
        except OSError:
            pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
env = dict(os.environ, QUAVIO_BASS_HTTP_PORT=str(server.server_address[1]))
try:
    rc = subprocess.run(cmd, env=env, timeout=lifetime).returncode
except subprocess.TimeoutExpired:
    rc = 124
server.shutdown()
sys.exit(rc)

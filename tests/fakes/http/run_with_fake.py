#!/usr/bin/env python3
"""Starts the fake HTTP server, runs a command with its address in the
environment, stops the server and returns the command's exit code.

    run_with_fake.py [--routes routes.json] [--log requests.jsonl]
                     [--lifetime 120] -- command [args...]

The command sees QUAVIO_FAKE_HTTP_PORT (the port on 127.0.0.1) and, with
--log, QUAVIO_FAKE_HTTP_LOG (the log path).
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fakehttp import FakeHttpServer  # noqa: E402


def main():
    argv = sys.argv[1:]
    if "--" not in argv:
        print("usage: run_with_fake.py [options] -- command [args...]", file=sys.stderr)
        return 2
    cut = argv.index("--")
    ap = argparse.ArgumentParser()
    ap.add_argument("--routes")
    ap.add_argument("--log")
    ap.add_argument("--lifetime", type=float, default=120.0)
    args = ap.parse_args(argv[:cut])
    command = argv[cut + 1:]
    routes = []
    if args.routes:
        with open(args.routes, encoding="utf-8") as f:
            routes = json.load(f)
    srv = FakeHttpServer(routes, args.log, args.lifetime)
    port = srv.start()
    env = dict(os.environ)
    env["QUAVIO_FAKE_HTTP_PORT"] = str(port)
    if args.log:
        env["QUAVIO_FAKE_HTTP_LOG"] = os.path.abspath(args.log)
    try:
        return subprocess.call(command, env=env, timeout=args.lifetime)
    except subprocess.TimeoutExpired:
        print("run_with_fake: command outlived the server's lifetime", file=sys.stderr)
        return 124
    finally:
        srv.stop()


if __name__ == "__main__":
    sys.exit(main())

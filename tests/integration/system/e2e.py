"""Pieces the end-to-end drivers share: failure collection, polling, the
playlist rows of a config.mdb, and re-running the driver inside a Wine
session."""
import os
import sqlite3
import sys
import time

failures = []


def in_session(root):
    """Re-runs the calling script under tools/wine-run --session, once."""
    if not os.environ.get("WINE_RUN_SESSION"):
        tool = os.path.join(root, "tools", "wine-run")
        os.execv(tool, [tool, "--session", sys.executable] + sys.argv)


def fail(text):
    print("FAIL: " + text, flush=True)
    failures.append(text)


def wait_for(what, check, seconds=15.0, step=0.1):
    """Polls check() until it returns something true, at most `seconds`."""
    end = time.monotonic() + seconds
    while True:
        got = check()
        if got:
            return got
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
            return None
        time.sleep(step)


def playlist_titles(db):
    """The 歌曲名字 of every stored row, [] while the file cannot be read."""
    if not os.path.exists(db):
        return []
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
    try:
        return [r[0] for r in con.execute("SELECT 歌曲名字 FROM 歌曲列表")]
    except sqlite3.Error:
        return []
    finally:
        con.close()


def exit_code():
    return 1 if failures else 0

"""Pieces the end-to-end drivers share: failure collection, polling, the
playlist rows of a config.mdb, the probe's window listing, screenshots, and
re-running the driver inside a Wine session."""
import os
import sqlite3
import subprocess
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


def window_list(listing):
    """The probe's "windows" listing as dicts, top of the z-order first."""
    out = []
    for line in listing.splitlines():
        f = line.split(" ", 9)
        if len(f) < 9:
            continue
        out.append(dict(hwnd=int(f[0]), cls=f[1], visible=f[2] == "1", topmost=f[3] == "1", owner=int(f[4]),
                        x=int(f[5]), y=int(f[6]), w=int(f[7]), h=int(f[8]), text=f[9] if len(f) > 9 else ""))
    return out


def screenshot(root, path):
    """The whole Wine desktop as a PNG at `path`."""
    subprocess.run([os.path.join(root, "tools", "wine-run"), "--screenshot", path], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return path


def exit_code():
    return 1 if failures else 0

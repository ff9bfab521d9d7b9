"""Pieces the end-to-end drivers share: failure collection, polling, the
playlist rows of a config.mdb, the probe's window listing, screenshots, test
songs, config.ini, quitting from the tray, and re-running the driver inside a
Wine session."""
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


def make_mp3(path, seconds):
    """A 440 Hz tone of `seconds` as an MP3 at `path`, made by sox and lame."""
    wav = path + ".wav"
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", str(seconds), "sine", "440"],
                   check=True, stderr=subprocess.DEVNULL)
    subprocess.run(["lame", "--quiet", "-b", "128", wav, path], check=True)
    os.remove(wav)
    return path


def write_config(work, lines):
    """<work>/data/config.ini from its lines, as the program writes it: GBK, CRLF."""
    os.makedirs(os.path.join(work, "data"), exist_ok=True)
    with open(os.path.join(work, "data", "config.ini"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


def quit_from_tray(probe, process, seconds=15):
    """退出 from the tray icon's menu: the exit code (not 0 is a failure), or
    None, a failure too, when the program has not ended in `seconds`."""
    probe("tray", "0x0205")
    probe("menu-pick", "3")
    try:
        rc = process.wait(seconds)
    except subprocess.TimeoutExpired:
        fail("the program did not end after 退出")
        return None
    if rc != 0:
        fail("exit code %d" % rc)
    return rc


def end_program(process, close=None):
    """Ends a program a test may have left running: first `close` (a command
    asking it to close, then up to 10 s to end), then a kill."""
    if process.poll() is not None:
        return
    if close:
        subprocess.run(close, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            process.wait(10)
            return
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    process.wait()


def exit_code():
    return 1 if failures else 0

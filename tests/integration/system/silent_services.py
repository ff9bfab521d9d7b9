"""The real Quavio.exe and its real modules against services that accept and
never answer: start-up does not wait for a silent update page, a double-click
on a playlist row holding a song hash whose tracker stays silent leaves the
window answering within 100 ms, a later row plays meanwhile (the newest
request wins), and the program exits promptly with 0 while those requests
still wait.

    silent_services.py <source dir> <build dir>
"""
import base64
import os
import shutil
import sqlite3
import subprocess
import sys
import time

ROOT, BUILD = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "fakes", "http"))
import e2e  # noqa: E402
from e2e import fail, wait_for  # noqa: E402
from fakehttp import FakeHttpServer  # noqa: E402

e2e.in_session(ROOT)
WORK = os.path.join(BUILD, "system-silent")
PROBE = os.path.join(BUILD, "testbin", "system_probe.exe")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")
HASH = "0123456789ABCDEF0123456789ABCDEF"
SILENT_TITLE, WEB_TITLE = "静默的歌", "网络的歌"


def probe(*args):
    out = subprocess.run(["wine", PROBE] + list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return out.decode("utf-8", "replace").replace("\r", "")


def window_texts():
    """Class and text of each top-level window of the program."""
    out = []
    for line in probe("windows").splitlines():
        f = line.split(" ", 9)
        if len(f) >= 9:
            out.append((f[1], f[9] if len(f) > 9 else ""))
    return out


def make_song():
    wav, mp3 = os.path.join(WORK, "tone.wav"), os.path.join(WORK, "song.mp3")
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "20", "sine", "440"],
                   check=True, stderr=subprocess.DEVNULL)
    subprocess.run(["lame", "--quiet", "-b", "128", wav, mp3], check=True)
    data = open(mp3, "rb").read()
    os.remove(wav)
    os.remove(mp3)
    return data


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    shutil.copytree(os.path.join(BUILD, "dist"), WORK)
    server = FakeHttpServer(None, os.path.join(WORK, "requests.jsonl"), lifetime=120)
    port = server.start()
    server.add_routes([
        {"path": "/t/i/", "action": "hang"},
        {"path": "/quavio/quavio.html", "action": "hang"},
        {"path": "/media/song.mp3", "body_b64": base64.b64encode(make_song()).decode(), "ranges": True,
         "headers": [["Content-Type", "audio/mpeg"]]},
    ])
    lines = ["[窗口]", "迷你模式=0", "退出程序=1", "[服务]", "更新主机=127.0.0.1:%d" % port,
             "跟踪地址=http://127.0.0.1:%d/t" % port]
    os.makedirs(os.path.join(WORK, "data"), exist_ok=True)
    with open(os.path.join(WORK, "data", "config.ini"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))
    con = sqlite3.connect(os.path.join(WORK, "config.mdb"))
    with con:
        con.execute("DELETE FROM 歌曲列表")
        for title, source in ((SILENT_TITLE, HASH), (WEB_TITLE, "http://127.0.0.1:%d/media/song.mp3" % port)):
            con.execute("INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址, 时长, 专辑) VALUES (?, '', ?, '', '')",
                        (title, source))
    con.close()

    def seen(path):
        return len(server.requests(path))

    start = time.monotonic()
    quavio = subprocess.Popen(["wine", "Quavio.exe"], cwd=WORK, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        if subprocess.run(["wine", WINCMD, "wait", "Quavio", "20000"], stdout=subprocess.DEVNULL).returncode:
            fail("main window did not appear")
            return
        wait_for("the update request", lambda: seen("/quavio/quavio.html"), 10)
        wait_for("the fade-in to end", lambda: probe("opacity").strip() == "255", 10)
        print("main window up after %.1f s while the update page stays silent" % (time.monotonic() - start),
              flush=True)

        time.sleep(2)  # the start-up's own drawing settles first
        sampler = subprocess.Popen(["wine", PROBE, "responsive", "6000"], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        probe("list-dblclick", "1")
        if not wait_for("the tracker request", lambda: seen("/t/i/"), 5):
            return
        time.sleep(1.5)
        probe("list-dblclick", "2")
        wait_for("the web song's stream", lambda: seen("/media/song.mp3"), 10)
        longest = int((sampler.communicate(timeout=30)[0].decode().strip() or "99999"))
        print("longest answer of the main window: %d ms" % longest, flush=True)
        if longest >= 100:
            fail("the main window took %d ms to answer" % longest)

        # The lyrics host's caption names the song that plays.
        def playing(title):
            return any(text.endswith(title) for cls, text in window_texts() if cls == "QuavioFormsWindow")
        wait_for("the web song to play", lambda: playing(WEB_TITLE), 10)
        if playing(SILENT_TITLE):
            fail("the superseded song shows")
        if seen("/t/i/") != 1:
            fail("tracker asked %d times" % seen("/t/i/"))

        # Exit while the tracker and the update page still keep their workers waiting.
        probe("tray", "0x0205")
        probe("menu-pick", "3")
        asked = time.monotonic()
        try:
            rc = quavio.wait(10)
        except subprocess.TimeoutExpired:
            fail("the program did not end after 退出")
            return
        print("ended %.1f s after 退出 with %d" % (time.monotonic() - asked, rc), flush=True)
        if rc != 0:
            fail("exit code %d" % rc)
    finally:
        e2e.end_program(quavio)
        server.stop()


main()
sys.exit(e2e.exit_code())

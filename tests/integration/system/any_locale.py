"""The system path under a given locale through the real Quavio.exe: the
program lives in a Chinese-named folder and is started with a song from a
Chinese-named folder; the playlist stores and plays it, its lyrics file is
read from lrc\\; a second song handed over to the running instance gets its
lyrics from a loopback lyrics service, written to lrc\\ under the song's
Chinese title; config.ini keeps its GBK keys. Run with en_US.UTF-8 (code page
1252) as well as zh_CN.UTF-8 (936): nothing may depend on the system's code
page.

    any_locale.py <source dir> <build dir> <LANG value> <expected code page>
"""
import base64
import json
import os
import shutil
import subprocess
import sys

from e2e import end_program, exit_code, fail, in_session, make_mp3, playlist_titles as titles_in, quit_from_tray, wait_for

ROOT, BUILD, LANG, WANT_CP = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
in_session(ROOT)
sys.path.insert(0, os.path.join(ROOT, "tests", "fakes", "http"))
from fakehttp import FakeHttpServer  # noqa: E402

BASE = os.path.join(BUILD, "locale-" + WANT_CP)
WORK = os.path.join(BASE, "播放器 程序")
MUSIC = os.path.join(BASE, "我的音乐")
PROBE = os.path.join(BUILD, "testbin", "system_probe.exe")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")
FIRST, SECOND = "晴天", "七里香"
FIRST_LINES = ["第%d行 晴天的歌词" % i for i in range(1, 9)]
SECOND_LINES = ["第%d行 七里香的歌词" % i for i in range(1, 9)]
ENV = dict(os.environ, LANG=LANG, LC_ALL=LANG)


def wine(*args, **kw):
    return subprocess.run(["wine"] + list(args), env=ENV, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, **kw)


def probe(*args):
    return wine(PROBE, *args).stdout.decode("utf-8", "replace").replace("\r", "")


def window_texts():
    return [line.split(" ", 9)[9] for line in probe("windows").splitlines() if len(line.split(" ", 9)) > 9]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def lrc(lines):
    return "".join("[00:%02d.00]%s\r\n" % (i, t) for i, t in enumerate(lines))


def playlist_titles():
    return titles_in(os.path.join(WORK, "config.mdb"))


def main():
    shutil.rmtree(BASE, ignore_errors=True)
    shutil.copytree(os.path.join(BUILD, "dist"), WORK)
    os.makedirs(MUSIC)
    make_mp3(os.path.join(MUSIC, FIRST + ".mp3"), 12)
    make_mp3(os.path.join(MUSIC, SECOND + ".mp3"), 12)
    os.makedirs(os.path.join(WORK, "lrc"))
    with open(os.path.join(WORK, "lrc", FIRST + ".lrc"), "wb") as f:
        f.write(lrc(FIRST_LINES).encode("gbk"))

    server = FakeHttpServer(None, os.path.join(BASE, "requests.jsonl"), lifetime=100)
    port = server.start()
    candidates = json.dumps({"status": 200, "info": "OK", "candidates": [
        {"nickname": "n", "accesskey": "KEY1", "duration": 12000, "uid": "1", "song": SECOND, "id": "501",
         "singer": "", "language": ""}]}, ensure_ascii=False, separators=(",", ":"))
    download = json.dumps({"status": 200, "fmt": "lrc", "content": base64.b64encode(
        lrc(SECOND_LINES).encode("utf-8")).decode()}, separators=(",", ":"))
    server.add_routes([{"path": "/search", "body": candidates}, {"path": "/download", "body": download}])
    os.makedirs(os.path.join(WORK, "data"))
    with open(os.path.join(WORK, "data", "config.ini"), "wb") as f:
        f.write(("[窗口]\r\n迷你模式=0\r\n音量=40\r\n退出程序=1\r\n[服务]\r\n歌词服务=http://127.0.0.1:%d\r\n" % port)
                .encode("gbk"))

    cp = probe("acp").strip()
    if cp != WANT_CP:
        fail("the Wine process runs under code page %r, expected %s" % (cp, WANT_CP))

    quavio = subprocess.Popen(["wine", "Quavio.exe", windows_path(os.path.join(MUSIC, FIRST + ".mp3"))], cwd=WORK,
                              env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if wine(WINCMD, "wait", "Quavio", "20000").returncode:
            fail("main window did not appear")
            return
        wait_for("the handed-over song in the playlist", lambda: FIRST in playlist_titles())
        wait_for("a line of the lyrics file on the desktop",
                 lambda: any(t in FIRST_LINES for t in window_texts()))

        # A second start hands its song over to the running instance.
        wine("Quavio.exe", windows_path(os.path.join(MUSIC, SECOND + ".mp3")), cwd=WORK, timeout=30)
        wait_for("the second song in the playlist", lambda: SECOND in playlist_titles())
        saved = os.path.join(WORK, "lrc", SECOND + ".lrc")
        if wait_for("the fetched lyrics saved under the Chinese title",
                    lambda: os.path.exists(saved) and os.path.getsize(saved) > 0):
            text = open(saved, "rb").read()
            if text.replace(b"\r", b"") != lrc(SECOND_LINES).encode("gbk").replace(b"\r", b""):
                fail("saved lyrics are not the GBK text: %r" % text[:60])
        wait_for("a line of the fetched lyrics", lambda: any(t in SECOND_LINES for t in window_texts()))

        if quit_from_tray(probe, quavio) is None:
            return
        ini = open(os.path.join(WORK, "data", "config.ini"), "rb").read()
        try:
            text = ini.decode("gbk")
        except UnicodeDecodeError:
            fail("config.ini is no longer GBK: %r" % ini[:80])
            return
        for want in ("[窗口]", "音量=40", "歌词服务=http://127.0.0.1:%d" % port, "窗口左边="):
            if want not in text:
                fail("config.ini lacks %r:\n%s" % (want, text))
    finally:
        end_program(quavio)
        server.stop()


main()
sys.exit(exit_code())

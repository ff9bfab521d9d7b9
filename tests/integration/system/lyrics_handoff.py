"""The real Quavio.exe with its real modules against a lyrics service that
accepts and never answers: a first song without lyrics starts the lookup;
a second song handed over by a second start plays at once with its own
lyrics file, and the program answers messages within 100 ms throughout.

    lyrics_handoff.py <source dir> <build dir>
"""
import os
import shutil
import subprocess
import sys
import threading
import time

from e2e import end_program, exit_code, fail, in_session, make_mp3, wait_for

ROOT, BUILD = sys.argv[1], sys.argv[2]
in_session(ROOT)
sys.path.insert(0, os.path.join(ROOT, "tests", "fakes", "http"))
from fakehttp import FakeHttpServer  # noqa: E402

WORK = os.path.join(BUILD, "system-lyrics-handoff")
PROBE = os.path.join(BUILD, "testbin", "system_probe.exe")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")
LINES = ["第%d行 交接的歌词" % i for i in range(1, 30)]


def probe(*args):
    out = subprocess.run(["wine", PROBE] + list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return out.decode("utf-8", "replace").replace("\r", "")


def lyric_texts():
    texts = []
    for line in probe("windows").splitlines():
        f = line.split(" ", 9)
        if len(f) > 9 and f[1] == "LumenLyricsWindow" and f[2] == "1":
            texts.append(f[9])
    return texts


def song(name, seconds):
    mp3 = make_mp3(os.path.join(WORK, name + ".mp3"), seconds)
    return subprocess.run(["winepath", "-w", mp3], stdout=subprocess.PIPE).stdout.decode().strip()


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    shutil.copytree(os.path.join(BUILD, "dist"), WORK)
    first, second = song("first", 30), song("second", 30)
    os.makedirs(os.path.join(WORK, "lrc"), exist_ok=True)
    with open(os.path.join(WORK, "lrc", "second.lrc"), "wb") as f:
        f.write("".join("[00:%02d.00]%s\r\n" % (i, t) for i, t in enumerate(LINES)).encode("gbk"))
    server = FakeHttpServer(None, os.path.join(WORK, "requests.jsonl"), lifetime=90)
    port = server.start()
    server.add_routes([{"path": "/search", "action": "hang"}, {"path": "/download", "action": "hang"}])
    os.makedirs(os.path.join(WORK, "data"), exist_ok=True)
    with open(os.path.join(WORK, "data", "config.ini"), "wb") as f:
        f.write(("[窗口]\r\n迷你模式=0\r\n退出程序=1\r\n[歌词]\r\n可视=1\r\n[服务]\r\n歌词服务=http://127.0.0.1:%d\r\n"
                 % port).encode("gbk"))
    quavio = subprocess.Popen(["wine", "Quavio.exe", first], cwd=WORK, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        if subprocess.run(["wine", WINCMD, "wait", "Quavio", "20000"], stdout=subprocess.DEVNULL).returncode:
            fail("main window did not appear")
            return
        wait_for("the lyrics lookup of the first song", lambda: server.requests("/search"), 10)
        # From here on the first song's lookup hangs: sample the answer time
        # from another process while everything below happens.
        answers = {}
        sampled_from = [time.monotonic()]
        sampler = threading.Thread(target=lambda: answers.update(out=probe("respond", "8")))
        sampler.start()
        time.sleep(1.0)
        t0 = time.monotonic()
        handoff_at = t0 - sampled_from[0]
        handoff = subprocess.run(["wine", "Quavio.exe", second], cwd=WORK, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, timeout=30)
        if handoff.returncode != 0:
            fail("the second start ended with %d" % handoff.returncode)
        shown = wait_for("the second song's lyrics", lambda: [t for t in lyric_texts() if t in LINES], 6, 0.05)
        print("second song's lyrics after %.1f s: %r" % (time.monotonic() - t0, shown), flush=True)
        moved = wait_for("its lyrics to move on", lambda: [t for t in lyric_texts() if t in LINES and t != LINES[0]
                                                           and t != LINES[1]], 6)
        if moved is None:
            print("windows: %r" % lyric_texts())
        sampler.join(20)
        fields = answers.get("out", "").split()
        if len(fields) != 3:
            fail("no answer-time figures: %r" % answers.get("out"))
        else:
            longest, samples, at = int(fields[0]), int(fields[1]), int(fields[2]) / 1000.0
            print("longest answer %d ms over %d samples, %.1f s in (the hand-off %.1f s in)"
                  % (longest, samples, at, handoff_at), flush=True)
            if samples < 50:
                fail("only %d samples" % samples)
            if longest > 100:
                fail("the program did not answer for %d ms" % longest)
    finally:
        end_program(quavio, close=["wine", WINCMD, "close", "Quavio"])
        server.stop()


main()
sys.exit(exit_code())

"""The real Quavio.exe with every real module, measured from outside as a task
manager shows it: the share of one core its process uses over a window of
time, after a settling time, in three phases, each a fresh start:

    sweeping  a song with its .lrc playing, desktop lyrics shown
    hidden    the same song playing, desktop lyrics hidden
    idle      nothing playing, desktop lyrics shown

Not a test: it prints figures.

    program.py <source dir> <build dir> [seconds (default 20)] [settle (default 5)]
"""
import os
import shutil
import subprocess
import sys
import time

ROOT, BUILD = sys.argv[1], sys.argv[2]
SECONDS = float(sys.argv[3]) if len(sys.argv) > 3 else 20.0
SETTLE = float(sys.argv[4]) if len(sys.argv) > 4 else 5.0
if not os.environ.get("WINE_RUN_SESSION"):
    os.execv(os.path.join(ROOT, "tools", "wine-run"), [os.path.join(ROOT, "tools", "wine-run"), "--session",
                                                       sys.executable] + sys.argv)

WORK = os.path.join(BUILD, "bench-program")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")
TICK = os.sysconf("SC_CLK_TCK")


def ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14, 15)


def pid_of(name, cwd=None):
    """The newest process of this Wine prefix whose command line holds name
    (other sessions on the machine run their own Quavio.exe); with cwd, only
    one started in that folder."""
    found = None
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                cmdline = f.read()
            if name.encode() not in cmdline:
                continue
            if cwd and os.path.realpath(os.readlink("/proc/%s/cwd" % entry)) != os.path.realpath(cwd):
                continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read()
        except OSError:
            continue
        if cwd or os.environ["WINEPREFIX"].encode() in environ:
            found = max(found or 0, int(entry))
    return found


def thread_ticks(pid):
    """Ticks of the process's window thread (the first thread) and of all its others."""
    first = rest = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        t = int(fields[11]) + int(fields[12])
        if int(tid) == pid:
            first += t
        else:
            rest += t
    return first, rest


def share(pids, seconds):
    t0, w0 = [ticks(p) for p in pids], time.monotonic()
    time.sleep(seconds)
    t1, w1 = [ticks(p) for p in pids], time.monotonic()
    return [(b - a) / TICK / (w1 - w0) * 100 for a, b in zip(t0, t1)]


def prepare():
    shutil.rmtree(WORK, ignore_errors=True)
    shutil.copytree(os.path.join(BUILD, "dist"), WORK)
    song = os.path.join(WORK, "song.mp3")
    wav = os.path.join(WORK, "song.wav")
    length = max(240, int(SETTLE + SECONDS + 30))  # a song of usual length
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", str(length), "sine", "440",
                    "sine", "660"], check=True, stderr=subprocess.DEVNULL)
    subprocess.run(["lame", "--quiet", "-b", "192", wav, song], check=True)
    os.remove(wav)
    os.makedirs(os.path.join(WORK, "lrc"), exist_ok=True)
    # Lines of 2.5 to 4 s, as songs have them.
    rows, t, i = [], 0.0, 0
    while t < length:
        rows.append("[%02d:%05.2f]第%d行 桌面歌词的一行文字 Lyrics line\r\n" % (t // 60, t % 60, i + 1))
        t += (2.5, 3.2, 4.0)[i % 3]
        i += 1
    with open(os.path.join(WORK, "lrc", "song.lrc"), "wb") as f:
        f.write(("[ti:song]\r\n" + "".join(rows)).encode("gbk"))
    return song


def write_ini(visible):
    lines = ["[窗口]", "迷你模式=0", "退出程序=1", "[歌词]", "可视=%d" % visible]
    os.makedirs(os.path.join(WORK, "data"), exist_ok=True)
    with open(os.path.join(WORK, "data", "config.ini"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


def phase(name, visible, song):
    write_ini(visible)
    if song:
        song = subprocess.run(["winepath", "-w", song], stdout=subprocess.PIPE).stdout.decode().strip()
    args = ["wine", "Quavio.exe"] + ([song] if song else [])
    quavio = subprocess.Popen(args, cwd=WORK, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if subprocess.run(["wine", WINCMD, "wait", "Quavio", "20000"], stdout=subprocess.DEVNULL).returncode:
            print("%-9s the main window did not appear" % name)
            return
        time.sleep(SETTLE)
        pids = [pid_of("Quavio.exe", WORK), pid_of("wineserver")]
        if not pids[0]:
            print("%-9s no Quavio.exe process" % name)
            return
        w0, o0 = thread_ticks(pids[0])
        program, server = share([p for p in pids if p], SECONDS) + [0.0] * (2 - len([p for p in pids if p]))
        w1, o1 = thread_ticks(pids[0])
        window = (w1 - w0) / TICK / SECONDS * 100
        others = (o1 - o0) / TICK / SECONDS * 100
        print("%-9s Quavio.exe %5.2f %% of one core (window thread %4.2f, other threads %4.2f)   wineserver %5.2f %%"
              % (name, program, window, others, server), flush=True)
    finally:
        subprocess.run(["wine", WINCMD, "close", "Quavio"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            quavio.wait(10)
        except subprocess.TimeoutExpired:
            quavio.kill()
            quavio.wait()


def main():
    song = prepare()
    print("%.0f s after %.0f s settling, each phase a fresh start" % (SECONDS, SETTLE), flush=True)
    phase("sweeping", 1, song)
    phase("hidden", 0, song)
    phase("idle", 1, None)


main()

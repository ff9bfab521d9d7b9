"""Where the real Quavio.exe keeps its data: beside the program when its
folder is writable, in %APPDATA%\\Quavio when it is not (a folder this test
makes unwritable for the Wine process), with the shipped config.mdb copied
there on first use and kept on the next start; songs handed over on the
command line land in that copy.

    data_root.py <source dir> <build dir>
"""
import os
import shutil
import subprocess
import sys
import time

from e2e import end_program, exit_code, fail, in_session, playlist_titles as titles

ROOT, BUILD = sys.argv[1], sys.argv[2]
in_session(ROOT)

BASE = os.path.join(BUILD, "data-root")
PROBE = os.path.join(BUILD, "testbin", "system_probe.exe")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")


def run(*args, **kw):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, **kw)


def appdata():
    out = run("wine", "cmd", "/c", "echo", "%APPDATA%").stdout.decode().strip()
    drive, rest = out[0].lower(), out[2:].replace("\\", "/").lstrip("/")
    return os.path.join(os.environ["WINEPREFIX"], "dosdevices", drive + ":", rest)


def lock(folder, on):
    """Root writes anywhere: the immutable flag stops it; others lose the write bit."""
    if os.geteuid() == 0:
        return run("chattr", "+i" if on else "-i", folder).returncode == 0
    os.chmod(folder, 0o555 if on else 0o755)
    return True


def run_program(folder, song):
    quavio = subprocess.Popen(["wine", "Quavio.exe", "Z:" + song.replace("/", "\\")], cwd=folder,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if run("wine", WINCMD, "wait", "Quavio", "20000").returncode:
            fail("main window did not appear in " + folder)
            return
        time.sleep(1.0)
        run("wine", PROBE, "tray", "0x0205")
        run("wine", PROBE, "menu-pick", "3")
        if quavio.wait(15) != 0:
            fail("exit code %d" % quavio.returncode)
    finally:
        end_program(quavio)


def main():
    for name in ("writable", "locked"):
        if os.path.exists(os.path.join(BASE, name)):
            lock(os.path.join(BASE, name), False)
    shutil.rmtree(BASE, ignore_errors=True)
    per_user = os.path.join(appdata(), "Quavio")
    shutil.rmtree(per_user, ignore_errors=True)
    os.makedirs(BASE)
    song = os.path.join(BASE, "晴天.wav")
    run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", song, "synth", "3", "sine", "440")
    shipped = open(os.path.join(BUILD, "dist", "config.mdb"), "rb").read()

    writable = os.path.join(BASE, "writable")
    shutil.copytree(os.path.join(BUILD, "dist"), writable)
    run_program(writable, song)
    if not os.path.exists(os.path.join(writable, "data", "config.ini")):
        fail("a writable program folder has no data\\config.ini beside the program")
    if "晴天" not in titles(os.path.join(writable, "config.mdb")):
        fail("the song is not in the program folder's config.mdb")
    if os.path.exists(per_user):
        fail("a writable program folder still wrote %s" % per_user)

    locked = os.path.join(BASE, "locked")
    shutil.copytree(os.path.join(BUILD, "dist"), locked)
    if not lock(locked, True):
        fail("could not make the program folder unwritable")
        return
    second = os.path.join(BASE, "七里香.wav")
    shutil.copy(song, second)
    try:
        run_program(locked, song)
        # The next start keeps the per-user copy: config.mdb is copied once.
        run_program(locked, second)
    finally:
        lock(locked, False)
    if os.path.exists(os.path.join(locked, "data")):
        fail("an unwritable program folder got a data folder")
    if not os.path.exists(os.path.join(per_user, "data", "config.ini")):
        fail("no data\\config.ini under %s" % per_user)
    stored = titles(os.path.join(per_user, "config.mdb"))
    if "晴天" not in stored or "七里香" not in stored:
        fail("the per-user config.mdb holds %r, expected both songs" % stored)
    if open(os.path.join(locked, "config.mdb"), "rb").read() != shipped:
        fail("the program folder's config.mdb changed")
    shutil.rmtree(per_user, ignore_errors=True)


main()
sys.exit(exit_code())

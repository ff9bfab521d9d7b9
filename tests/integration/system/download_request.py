"""Downloads through the real Quavio.exe and its real modules, against
loopback fakes of the search, tracker and media services: 下载列表 shows and
hides the list; a result row's download cell opens the quality choice next
to the mouse, a click on a quality resolves that hash and the song lands in
the download folder with the exact bytes served; Esc closes the choice
without a download; with 选择音质 = 0 the best quality is taken without
asking and a slow transfer shows its progress in the list; a hash the
tracker cannot resolve shows as a failed row. The list's cells are read
back from the window, and screenshots of the list go to
<build>/system-download-*.png.

    download_request.py <source dir> <build dir> [<LANG value> <expected code page>]

With a locale the program runs under it (en_US.UTF-8 gives code page 1252):
nothing of the download path may depend on the system's code page.
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import time

from e2e import (end_program, exit_code, fail, in_session, make_mp3, quit_from_tray, screenshot as e2e_screenshot, wait_for,
                 window_list, write_config)

ROOT, BUILD = sys.argv[1], sys.argv[2]
in_session(ROOT)
sys.path.insert(0, os.path.join(ROOT, "tests", "fakes", "http"))
from fakehttp import FakeHttpServer  # noqa: E402

LANG, WANT_CP = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else (None, None)
if LANG:
    os.environ["LANG"] = os.environ["LC_ALL"] = LANG  # for every Windows process started from here
WORK = os.path.join(BUILD, "system-download" + ("-" + WANT_CP if WANT_CP else ""))
FOLDER = os.path.join(WORK, "我的 下载")
PROBE = os.path.join(BUILD, "testbin", "system_probe.exe")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")
SALT = "dlsystem"
ARTIST = "测试歌手"
# One row per song: name, then the hashes of its addresses (lossless, high, low, video).
SONGS = [("晴天", "AAAA0001", "AAAA0002", "AAAA0003", "AAAA0004"),
         ("七里香", "BBBB0001", "BBBB0002", "BBBB0003", ""),
         ("稻香", "", "CCCC0002", "CCCC0003", "")]
LIST_TITLE = "下载列表"


def run(*args):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def probe(*args):
    return run("wine", PROBE, *args).decode("utf-8", "replace").replace("\r", "")


def hexed(text):
    return text.encode("utf-8").hex()


def windows():
    return window_list(probe("windows"))


def window(text):
    return next((w for w in windows() if w["text"] == text and w["visible"] and w["cls"] == "QuavioFormsWindow"), None)


def main_window():
    """The lyrics line windows can carry the text "Quavio" too."""
    return next((w for w in windows() if w["text"] == "Quavio" and w["visible"] and w["owner"] == 0
                 and w["cls"] == "QuavioFormsWindow"), None)


def grid():
    """The download list as it reads itself back: (visible, rows), a row
    being (progress, id, title, quality, progress text, state)."""
    lines = probe("grid", hexed(LIST_TITLE)).splitlines()
    if not lines or not lines[0].startswith("visible "):
        return None, []
    rows = []
    for line in lines[1:]:
        f = line.split("\t")
        if len(f) == 8 and f[0] == "row":
            rows.append((int(f[2]),) + tuple(f[3:8]))
    return lines[0] == "visible 1", rows


def rect(*args):
    out = probe(*args).split()
    return tuple(int(v) for v in out) if len(out) == 4 else None


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def screenshot(name, crop=None):
    if WANT_CP:
        name = name.replace(".png", "-%s.png" % WANT_CP)
    path = e2e_screenshot(ROOT, os.path.join(BUILD, name))
    if crop:
        x, y, w, h = crop
        subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", path])
    return path


def colour_count(path, box):
    x, y, w, h = box
    out = run("convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-format", "%k", "info:")
    return int(out.decode().strip() or 0)


def song_json(i, name, flac, sq, lq, video):
    keys = ["SongId", "SongName", "SubTitle", "Artist", "ArtistSubTitle", "AlbumId", "Album", "AlbumSubTitle",
            "AlbumArtist", "CollectName", "Length", "Size", "BitRate", "FlacUrl", "AacUrl", "SqUrl", "HqUrl",
            "LqUrl", "ListenUrl", "CopyUrl", "PicUrl", "LrcUrl", "KlokLrc", "MvId", "MvUrl", "VideoUrl",
            "Language", "Company", "Year", "Disc", "TrackNum", "Type"]
    v = {k: "" for k in keys}
    url = lambda h, ext: "http:\\/\\/m.test\\/x_%s.%s" % (h, ext) if h else ""  # noqa: E731
    v.update(SongId=str(200 + i), SongName=name, Artist=ARTIST, Album="专辑", Length="03:00", Size="1000",
             BitRate="320", FlacUrl=url(flac, "flac"), SqUrl=url(sq, "mp3"), LqUrl=url(lq, "mp3"),
             VideoUrl=url(video, "mp4"), Type="0")
    return "{" + ",".join('"%s":"%s"' % (k, v[k]) for k in keys) + "}"


def tracker_reply(url, ext):
    reply = json.dumps({"status": 1, "fileName": "x", "extName": ext, "url": url, "bitRate": 320},
                       separators=(",", ":"))
    return reply.replace("/", "\\/")


def make_song():
    mp3 = make_mp3(os.path.join(WORK, "tone.mp3"), 3)
    data = open(mp3, "rb").read()
    os.remove(mp3)
    return data


def write_ini(port, choose):
    lines = ["[窗口]", "迷你模式=0", "退出程序=1", "选择音质=%d" % choose,
             "下载目录=Z:" + FOLDER.replace("/", "\\"),
             "[服务]", "搜索主机=127.0.0.1:%d" % port, "搜索标识=SIGN",
             "跟踪地址=http://127.0.0.1:%d/t" % port, "跟踪密钥=" + SALT]
    write_config(WORK, lines)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    shutil.copytree(os.path.join(BUILD, "dist"), WORK)
    mp3 = make_song()
    flac = bytes((i * 7 + i // 251) % 256 for i in range(1200000))  # any bytes: the list never decodes them
    server = FakeHttpServer(None, os.path.join(WORK, "requests.jsonl"), lifetime=140)
    port = server.start()
    search = ('{"status":1,"total":3,"data":[' + ",".join(song_json(i, *s) for i, s in enumerate(SONGS)) + "]}")
    server.add_routes([
        {"path": "/search/kg/", "prefix": True, "body": search},
        {"path": "/t/i/", "tracker": {"salt": SALT, "reply": tracker_reply(
            "http://127.0.0.1:%d/media/song.mp3" % port, "mp3")}},
        {"path": "/media/song.mp3", "body_b64": base64.b64encode(mp3).decode(), "ranges": True,
         "headers": [["Content-Type", "audio/mpeg"], ["ETag", "\"tone\""]]},
        {"path": "/media/song.flac", "body_b64": base64.b64encode(flac).decode(), "trickle": [40000, 0.1],
         "headers": [["Content-Type", "audio/flac"]]}])
    write_ini(port, 1)
    if WANT_CP and probe("acp").strip() != WANT_CP:
        fail("running under code page %r, expected %s" % (probe("acp").strip(), WANT_CP))

    def hashes_asked():
        return [r.query.split("hash=")[-1] for r in server.requests("/t/i/")]

    quavio = subprocess.Popen(["wine", "Quavio.exe"], cwd=WORK, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        if subprocess.run(["wine", WINCMD, "wait", "Quavio", "20000"], stdout=subprocess.DEVNULL).returncode:
            fail("main window did not appear")
            return
        main_win = wait_for("the main window", main_window)
        if not main_win:
            return
        wait_for("the fade-in to end", lambda: probe("opacity").strip() == "255")

        # The list exists from the start, hidden, and the button toggles it.
        visible, rows = wait_for("the download list", lambda: (lambda g: g if g[0] is not None else None)(grid()))
        if visible or rows:
            fail("the download list at start: visible %r, rows %r" % (visible, rows))
        button = (main_win["x"] + 592 + 36, main_win["y"] + 8 + 12)
        click(*button)
        wait_for("the list shown by 下载列表", lambda: grid()[0])
        click(*button)
        wait_for("the list hidden by 下载列表", lambda: grid()[0] is False)

        probe("type", hexed("晴天"))
        probe("key", "13")
        wait_for("a search request", lambda: [r for r in server.requests() if r.path.startswith("/search/kg/")])
        listed = wait_for("the result list", lambda: rect("list-rect"))
        if not listed:
            return
        lx, ly = listed[0], listed[1]
        time.sleep(1.0)  # the rows arrive and are drawn

        def download_cell(row):
            return lx + 625, ly + 30 + (row - 1) * 30 + 15

        # Row 1: the choice next to the mouse offers what the row has; the
        # play hash is the high-quality one, so 标准 is not offered twice.
        mouse = download_cell(1)
        click(*mouse)
        choice = wait_for("the quality choice", lambda: window("选择音质"))
        if not choice:
            return
        # Beside the pointer, or moved left where the screen ends.
        if not choice["x"] <= mouse[0] <= choice["x"] + choice["w"] or abs(choice["y"] - mouse[1]) > 40:
            fail("the choice at %d,%d, the mouse at %d,%d" % (choice["x"], choice["y"], mouse[0], mouse[1]))
        offered = [q for q in ("无损", "高品", "标准", "MV") if rect("child-rect", hexed("选择音质"), hexed(q))]
        if offered != ["无损", "高品", "MV"]:
            fail("offered %r" % offered)
        screenshot("system-download-choice.png", (choice["x"], choice["y"], choice["w"], choice["h"]))
        x, y, w, h = rect("child-rect", hexed("选择音质"), hexed("高品"))
        click(x + w // 2, y + h // 2)
        wait_for("the choice to close", lambda: not window("选择音质"), 5)
        wait_for("the high-quality hash resolved", lambda: hashes_asked() == ["AAAA0002"])
        title = ARTIST + " - 晴天"
        target = os.path.join(FOLDER, title + ".mp3")
        if not wait_for("the first download complete",
                        lambda: os.path.exists(target) and open(target, "rb").read() == mp3):
            print("the list reads %r" % (grid(),), flush=True)
        visible, rows = wait_for("its row completed", lambda: (lambda g: g if g[1] and g[1][0][5] == "下载完成"
                                                                      else None)(grid()))
        want = "%.1fMB  100%%" % (len(mp3) / 1048576.0)
        if not visible:
            fail("the list is not shown after a download was added")
        if rows[0] != (100, "1", title, "高品", want, "下载完成"):
            fail("row 1 reads %r" % (rows[0],))
        if any(n.endswith(".part") or n.endswith(".info") for n in os.listdir(FOLDER)):
            fail("left over: %r" % os.listdir(FOLDER))

        # Row 2: Esc closes the choice; nothing is added.
        click(*download_cell(2))
        if wait_for("the choice for row 2", lambda: window("选择音质")):
            run("xdotool", "key", "Escape")
            wait_for("Esc to close the choice", lambda: not window("选择音质"), 5)
        time.sleep(0.5)
        if len(grid()[1]) != 1 or len(hashes_asked()) != 1:
            fail("Esc added a download: %r, %r" % (grid()[1], hashes_asked()))

        # Without the choice: row 2's best quality (无损) at once, a slow
        # transfer whose progress the row shows while it runs.
        write_ini(port, 0)
        server.add_routes([{"path": "/t/i/", "tracker": {"salt": SALT, "reply": tracker_reply(
            "http://127.0.0.1:%d/media/song.flac" % port, "flac")}}])
        click(*download_cell(2))
        time.sleep(0.3)
        if window("选择音质"):
            fail("the choice shows with 选择音质=0")
        running = wait_for("row 2 running with a percentage", lambda: (lambda r: r if len(r) > 1 and
                           r[1][5] == "下载中" and "%" in r[1][4] and 0 < r[1][0] < 100 else None)(grid()[1]), 10)
        if running:
            print("running row: %r" % (running[1],), flush=True)
            lw = window(LIST_TITLE)
            if lw:
                screenshot("system-download-running.png", (lw["x"], lw["y"], lw["w"], lw["h"]))
        second = os.path.join(FOLDER, ARTIST + " - 七里香.flac")
        wait_for("the second download complete", lambda: os.path.exists(second) and open(second, "rb").read() == flac,
                 30)
        if hashes_asked()[-1] != "BBBB0001":
            fail("best quality asked %r" % hashes_asked())

        # Row 3: the tracker has no address for it: a failed row.
        server.add_routes([{"path": "/t/i/", "tracker": {"salt": SALT, "reply": '{"status":0,"error":"none"}'}}])
        click(*download_cell(3))
        rows = wait_for("three rows, the last failed", lambda: (lambda r: r if len(r) == 3 and r[2][5] == "下载失败"
                                                                  else None)(grid()[1]), 10)
        if rows:
            if rows[1][1:] != ("2", ARTIST + " - 七里香", "无损", "%.1fMB  100%%" % (len(flac) / 1048576.0), "下载完成"):
                fail("row 2 reads %r" % (rows[1],))
            if rows[2][1:5] != ("3", ARTIST + " - 稻香", "高品", "未能取得下载地址"):
                fail("row 3 reads %r" % (rows[2],))
        lw = window(LIST_TITLE)
        if lw:
            shot = screenshot("system-download-list.png", (lw["x"], lw["y"], lw["w"], lw["h"]))
            # The completed rows' bars are drawn (more than the background's few colours).
            if colour_count(shot, (300, 32 + 30, 160, 60)) < 20:
                fail("no progress bars drawn in the list")
        if sorted(os.listdir(FOLDER)) != sorted([title + ".mp3", ARTIST + " - 七里香.flac"]):
            fail("download folder holds %r" % os.listdir(FOLDER))

        click(*button)
        wait_for("the list hidden again", lambda: grid()[0] is False)

        quit_from_tray(probe, quavio)
    finally:
        end_program(quavio)
        server.stop()


main()
sys.exit(exit_code())

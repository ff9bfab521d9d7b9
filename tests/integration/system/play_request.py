"""The whole system through the real Quavio.exe and its real modules, against
loopback fakes of the search, suggestion, tracker, media and lyrics services:
typing brings suggestions, Enter lists results, a double-click on a row puts
the song into the playlist (config.mdb) and plays it from the tracker's
address, the lyrics are fetched and saved and the desktop lyrics follow the
song; the add cell stores a song without playing it; at the end of a song
the bar asks the playlist for the next row in the chosen mode; hotkeys pause,
resume, seek and change the volume; the tray menu quits with 0
and config.ini keeps window state and volume. Screenshots of both layouts go
to <build>/system-*.png, the window listing to <build>/system-windows.txt.

    play_request.py <source dir> <build dir>
"""
import base64
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import time
import urllib.parse

from e2e import (end_program, exit_code, fail, in_session, make_mp3, quit_from_tray, screenshot as e2e_screenshot,
                 wait_for as e2e_wait_for, window_list, write_config)

ROOT, BUILD = sys.argv[1], sys.argv[2]
in_session(ROOT)
sys.path.insert(0, os.path.join(ROOT, "tests", "fakes", "http"))
from fakehttp import FakeHttpServer  # noqa: E402

WORK = os.path.join(BUILD, "system-e2e")
PROBE = os.path.join(BUILD, "testbin", "system_probe.exe")
WINCMD = os.path.join(BUILD, "tools", "wincmd.exe")
ARTIST, NAME, HASH, SALT = "测试歌手", "晴天", "0123456789ABCDEF0123456789ABCDEF", "systemsalt"
SECOND = "11111111111111111111111111111111"
KEYWORD = "晴天 周杰伦"  # the first suggestion
TITLE = ARTIST + " - " + NAME
LINES = ["第%d行 晴天的歌词在这里" % i for i in range(1, 16)]


def wait_for(what, check, seconds=10.0, step=0.05):
    """This driver polls more often and gives up sooner than the others."""
    return e2e_wait_for(what, check, seconds, step)


def run(*args):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def probe(*args):
    return run("wine", PROBE, *args).decode("utf-8", "replace").replace("\r", "")


def probe_rc(*args):
    return subprocess.run(["wine", PROBE] + list(args), stdout=subprocess.DEVNULL).returncode


def windows():
    return window_list(probe("windows"))


def main_window(ws):
    return next((w for w in ws if w["text"] == "Quavio" and w["owner"] == 0 and w["visible"]), None)


def lyric_lines():
    return [w for w in windows() if w["cls"] == "LumenLyricsWindow" and w["visible"]]


def current_line():
    texts = [w["text"] for w in lyric_lines() if w["text"] in LINES]
    return texts[0] if texts else None


def screenshot(name):
    return e2e_screenshot(ROOT, os.path.join(BUILD, name))


def crop_signature(path, w, h, x, y, fmt="%#"):
    return run("convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-format", fmt,
               "info:").decode().strip()


def ini_text():
    path = os.path.join(WORK, "data", "config.ini")
    return open(path, "rb").read().decode("gbk").replace("\r", "") if os.path.exists(path) else ""


def ini_value(section, key):
    current = None
    for line in ini_text().splitlines():
        if line.startswith("["):
            current = line.strip("[]")
        elif current == section and line.startswith(key + "="):
            return line[len(key) + 1:]
    return None


def playlist_rows():
    con = sqlite3.connect("file:%s?mode=ro" % os.path.join(WORK, "config.mdb"), uri=True)
    try:
        return con.execute("SELECT 歌曲名字, 歌词地址, 歌曲地址 FROM 歌曲列表").fetchall()
    except sqlite3.Error:
        return []
    finally:
        con.close()


def song_json(i, artist, name, hash_, length):
    keys = ["SongId", "SongName", "SubTitle", "Artist", "ArtistSubTitle", "AlbumId", "Album", "AlbumSubTitle",
            "AlbumArtist", "CollectName", "Length", "Size", "BitRate", "FlacUrl", "AacUrl", "SqUrl", "HqUrl",
            "LqUrl", "ListenUrl", "CopyUrl", "PicUrl", "LrcUrl", "KlokLrc", "MvId", "MvUrl", "VideoUrl",
            "Language", "Company", "Year", "Disc", "TrackNum", "Type"]
    v = {k: "" for k in keys}
    v.update(SongId=str(100 + i), SongName=name, Artist=artist, Album="叶惠美", AlbumArtist=artist, Length=length,
             Size="4000000", BitRate="320", SqUrl="http:\\/\\/m.test\\/sq_%s.mp3" % hash_,
             LqUrl="http:\\/\\/m.test\\/lq_%s.mp3" % hash_, LrcUrl="", Year="2003", Type="0")
    return "{" + ",".join('"%s":"%s"' % (k, v[k]) for k in keys) + "}"


def make_song():
    mp3 = make_mp3(os.path.join(WORK, "song.mp3"), 16)
    data = open(mp3, "rb").read()
    os.remove(mp3)  # served only over HTTP
    return data


def routes(port, mp3):
    songs = [(ARTIST, NAME, HASH, "00:16"), (ARTIST, "七里香", "11111111111111111111111111111111", "04:59"),
             ("别的歌手", "稻香", "22222222222222222222222222222222", "03:43")]
    search = '{"status":1,"total":3,"data":[' + ",".join(song_json(i, *s) for i, s in enumerate(songs)) + "]}"
    hints = [(KEYWORD, 412), ("晴天", 9812), ("晴天娃娃", 330)]
    suggest = ('{"status":1,"data":[{"LableName":"","RecordDatas":['
               + ",".join('{"HintInfo":"%s","Hot":%d}' % h for h in hints) + "]}]}")
    tracker = json.dumps({"status": 1, "fileName": TITLE, "extName": "mp3",
                          "url": "http://127.0.0.1:%d/media/song.mp3" % port, "bitRate": 128}, ensure_ascii=True,
                         separators=(",", ":"))
    tracker = tracker.replace("/", "\\/")
    lrc = "[ti:%s]\r\n" % NAME + "".join("[00:%02d.00]%s\r\n" % (i, t) for i, t in enumerate(LINES))
    candidates = json.dumps({"status": 200, "info": "OK", "candidates": [
        {"nickname": "n", "accesskey": "KEY1", "duration": 16000, "uid": "1", "song": NAME, "id": "501",
         "singer": ARTIST, "language": ""}]}, ensure_ascii=False, separators=(",", ":"))
    download = json.dumps({"status": 200, "fmt": "lrc",
                           "content": base64.b64encode(lrc.encode("utf-8")).decode()}, separators=(",", ":"))
    return [{"path": "/search/kg/", "prefix": True, "body": search},
            {"path": "/v1/word_recommend", "body": suggest},
            {"path": "/t/i/", "tracker": {"salt": SALT, "reply": tracker}},
            {"path": "/media/song.mp3", "body_b64": base64.b64encode(mp3).decode(), "ranges": True,
             "headers": [["Content-Type", "audio/mpeg"]]},
            {"path": "/search", "body": candidates},
            {"path": "/download", "body": download}], lrc


def write_ini(port):
    lines = ["[窗口]", "迷你模式=0", "音量=40", "退出程序=1",
             # Only hotkeys written here are registered.
             "[热键]", "开启热键=1", "播放暂停=Alt + F5", "快进=Ctrl + Shift + →", "增大音量=Alt + ↑",
             "[服务]", "搜索主机=127.0.0.1:%d" % port, "搜索标识=SIGN", "联想主机=127.0.0.1:%d" % port,
             "跟踪地址=http://127.0.0.1:%d/t" % port, "跟踪密钥=" + SALT,
             "歌词服务=http://127.0.0.1:%d" % port]
    write_config(WORK, lines)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    shutil.copytree(os.path.join(BUILD, "dist"), WORK)
    mp3 = make_song()
    server = FakeHttpServer(None, os.path.join(WORK, "requests.jsonl"), lifetime=110)
    port = server.start()
    table, lrc = routes(port, mp3)
    server.add_routes(table)
    write_ini(port)

    def seen(path):
        return len([r for r in server.requests() if r.path == path or (path.endswith("/") and r.path.startswith(path))])

    quavio = subprocess.Popen(["wine", "Quavio.exe"], cwd=WORK, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        if subprocess.run(["wine", WINCMD, "wait", "Quavio", "20000"], stdout=subprocess.DEVNULL).returncode:
            fail("main window did not appear")
            return
        main_win = wait_for("the main window", lambda: main_window(windows()))
        if not main_win:
            return
        print("main window at %(x)d,%(y)d %(w)dx%(h)d" % main_win, flush=True)

        wait_for("the fade-in to end", lambda: probe("opacity").strip() == "255")

        # Typing: suggestions are asked for and the popup shows under the box.
        probe("type", "晴天".encode("utf-8").hex())
        wait_for("a suggestion request", lambda: seen("/v1/word_recommend"))
        popup = wait_for("the suggestion popup", lambda: next(
            (w for w in windows() if w["owner"] == main_win["hwnd"] and w["visible"] and w["text"] == "Quickseek"), None))
        popup_order = None
        if popup:
            screenshot("system-suggestions.png")
            order = [w["hwnd"] for w in windows()]
            popup_order = popup["hwnd"] in order and order.index(popup["hwnd"]) < order.index(main_win["hwnd"])
        else:
            print("\n".join(str(w) for w in windows()))

        # Down takes the first suggestion into the box; Enter searches for it
        # and the first rows are drawn.
        probe("key", "40")
        wait_for("the suggestion in the box", lambda: probe("search-text").strip() == KEYWORD, 5)
        probe("key", "13")
        wait_for("a search request", lambda: seen("/search/kg/"))
        want = "/search/kg/" + urllib.parse.quote(KEYWORD, safe="")
        if [r.path for r in server.requests() if r.path.startswith("/search/kg/")] != [want]:
            fail("searched %r, expected %r" % ([r.path for r in server.requests()], want))
        shot = os.path.join(WORK, "list.png")
        rows_x, rows_y = main_win["x"] + 300, main_win["y"] + 60 + 30

        def rows_drawn():
            subprocess.run([os.path.join(ROOT, "tools", "wine-run"), "--screenshot", shot])
            return int(crop_signature(shot, 300, 90, rows_x, rows_y, "%k")) > 20
        wait_for("result rows", rows_drawn, 10, 0.2)
        if popup and wait_for("the popup to close after Enter", lambda: not any(
                w["hwnd"] == popup["hwnd"] and w["visible"] for w in windows()), 3) is None:
            pass

        # A double-click on the first row: stored, resolved, streamed, lyrics saved and shown.
        probe("row-dblclick", "1")
        stored = wait_for("the song in config.mdb", lambda: [r for r in playlist_rows() if r[0] == TITLE])
        if stored and stored[0][2] != HASH:
            fail("stored source %r, expected the hash" % (stored[0][2],))
        wait_for("the tracker request", lambda: seen("/t/i/"))
        wait_for("the media request", lambda: seen("/media/song.mp3"))
        lrc_path = os.path.join(WORK, "lrc", TITLE + ".lrc")
        if wait_for("the saved lyrics file", lambda: os.path.exists(lrc_path) and os.path.getsize(lrc_path) > 0):
            saved = open(lrc_path, "rb").read().decode("gbk", "replace")
            if saved.replace("\r", "") != lrc.replace("\r", ""):
                fail("saved lyrics differ: %r" % saved[:80])
        first = wait_for("a lyrics line on the desktop", current_line, 10)
        later = wait_for("the desktop lyrics to move on", lambda: (current_line() or first) != first and current_line(),
                         5)
        print("desktop lyrics: %r then %r" % (first, later), flush=True)

        # The player bar changes while playing (time and progress).
        bar = lambda p: crop_signature(p, main_win["w"], 70, main_win["x"], main_win["y"] + main_win["h"] - 70)  # noqa
        a = bar(screenshot("system-bar-a.png"))
        wait_for("the player bar to advance", lambda: bar(screenshot("system-bar-b.png")) != a, 5, 0.3)
        listing = windows()
        screenshot("system-expanded.png")

        # The play/pause hotkey (Alt+F5) pauses: the line holds; pressed again, it moves on.
        # The program takes one hotkey per 500 ms.
        run("xdotool", "key", "--clearmodifiers", "alt+F5")
        time.sleep(0.6)
        held = current_line()
        time.sleep(2.5)
        if current_line() != held:
            fail("lyrics moved on while paused: %r -> %r" % (held, current_line()))
        run("xdotool", "key", "--clearmodifiers", "alt+F5")
        wait_for("playing again after the second hotkey", lambda: current_line() not in (None, held), 4)

        # The add cell of row 2 stores that song without playing it.
        probe("row-click", "2", "595")
        wait_for("the added song in config.mdb", lambda: [r for r in playlist_rows() if r[0] == ARTIST + " - 七里香"])
        if seen("/t/i/") != 1:
            fail("adding a song asked the tracker")

        # Sequential play (the third mode button of the bar), then forward five
        # seconds three times (Ctrl+Shift+Right) to reach the end. The song
        # picked from the results is row 1 of the playlist: the row after it,
        # the added song, plays next (not row 1 again).
        if probe_rc("play-mode", "3"):
            fail("no play mode buttons in the bar")

        def resolved(hash_):
            return len([r for r in server.requests("/t/i/") if r.query.endswith("=" + hash_)])

        for _ in range(3):
            time.sleep(0.6)
            run("xdotool", "key", "--clearmodifiers", "ctrl+shift+Right")
        wait_for("row 2 (%s) played at the end" % SECOND, lambda: resolved(SECOND) >= 1, 6, 0.1)
        if resolved(HASH) != 1:
            fail("the end of the song played it again (%d resolutions)" % resolved(HASH))
        wait_for("the lyrics window on the next song", lambda: any(
            w["text"].endswith(ARTIST + " - 七里香") for w in windows()), 5)
        wait_for("the next song's lyrics file", lambda: os.path.exists(os.path.join(WORK, "lrc", ARTIST + " - 七里香.lrc")))
        wait_for("a line of the next song", current_line, 5)
        screenshot("system-expanded-next.png")
        if len(server.requests("/download")) != 2:
            fail("lyrics downloaded %d times, expected once per song" % len(server.requests("/download")))

        # Volume up three times (Alt+Up).
        for _ in range(3):
            time.sleep(0.6)
            run("xdotool", "key", "--clearmodifiers", "alt+Up")

        # The compact layout.
        probe("caption", "3")
        compact = wait_for("the compact layout", lambda: (lambda m: m if m and m["w"] < main_win["w"] else None)(
            main_window(windows())), 5)
        if compact:
            time.sleep(0.5)  # let the layered lyrics repaint over the new layout
            screenshot("system-compact.png")
        listing_compact = windows()

        # Whatever the X server without a window manager stacks on top, the
        # system's own z-order keeps the desktop lyrics above the main window.
        for name, ws in (("expanded", listing), ("compact", listing_compact)):
            order = [w["hwnd"] for w in ws]
            main_at = order.index(main_win["hwnd"]) if main_win["hwnd"] in order else -1
            for w in ws:
                if w["cls"] == "LumenLyricsWindow" and w["visible"] and not (w["topmost"] and order.index(
                        w["hwnd"]) < main_at):
                    fail("%s: a lyrics line is not topmost above the main window" % name)
        if popup_order is not None and not popup_order:
            fail("the suggestion popup lies below the main window")

        with open(os.path.join(BUILD, "system-windows.txt"), "w", encoding="utf-8") as f:
            for name, ws in (("expanded", listing), ("compact", listing_compact)):
                f.write("== %s (top of the z-order first)\n" % name)
                for w in ws:
                    f.write("%(hwnd)d %(cls)s vis=%(visible)d top=%(topmost)d owner=%(owner)d "
                            "%(x)d,%(y)d %(w)dx%(h)d %(text)s\n" % w)

        if quit_from_tray(probe, quavio) is None:
            return
        volume = ini_value("窗口", "音量")
        if volume != "43":
            fail("saved volume %r, expected 43" % volume)
        if ini_value("窗口", "迷你模式") != "1":
            fail("saved layout %r, expected compact (1)" % ini_value("窗口", "迷你模式"))
        if compact:
            for key, want in (("窗口左边", compact["x"]), ("窗口顶边", compact["y"])):
                if ini_value("窗口", key) != str(want):
                    fail("saved %s %r, expected %d" % (key, ini_value("窗口", key), want))
    finally:
        end_program(quavio)
        server.stop()


main()
sys.exit(exit_code())

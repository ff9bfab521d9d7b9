#!/usr/bin/env python3
"""Writes the starting inputs of every fuzz target into <target>/corpus/.

Seeds are small, well-formed examples of what each parser reads; inputs
that once crashed a target are kept beside them under their own names and
are not touched here. Text is GBK, as the program holds it."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def gbk(text):
    return text.encode("gbk")


def write(target, name, data):
    folder = os.path.join(HERE, target, "corpus")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else gbk(data))


SONG_KEYS = ["SongId", "SongName", "SubTitle", "Artist", "ArtistSubTitle", "AlbumId", "Album",
             "AlbumSubTitle", "AlbumArtist", "CollectName", "Length", "Size", "BitRate", "FlacUrl",
             "AacUrl", "SqUrl", "HqUrl", "LqUrl", "ListenUrl", "CopyUrl", "PicUrl", "LrcUrl", "KlokLrc",
             "MvId", "MvUrl", "VideoUrl", "Language", "Company", "Year", "Disc", "TrackNum", "Type"]


def song(i, name):
    values = {k: "v%d" % i for k in SONG_KEYS}
    values.update(SongName=name, Artist="周杰伦", Length="04:29",
                  SqUrl="" if i % 2 else "http://x/sq_%d.flac" % i, LqUrl="http://x/lq_%d.mp3" % i,
                  CopyUrl="http://x/a_%032d.mp3" % i)
    return "{" + ",".join('"%s":"%s"' % (k, values[k]) for k in SONG_KEYS) + "}"


def main():
    write("lyrics_text", "plain.lrc", "[ti:晴天]\r\n[ar:周杰伦]\r\n[00:01.00]故事的小黄花\r\n[00:05.300]从出生那年就飘着\r\n")
    write("lyrics_text", "tags.lrc", "[01:02][01:30.5]重复的一行\n[1:02:03.45]时\\表]\n[00:00.00]\x00after")
    write("lyrics_text", "bits", "0100100001111100")

    write("song_search", "reply.json", '{"data":[' + song(1, "晴天") + "," + song(2, "七里香") + "]}")
    write("song_search", "escaped.json", "{" + song(3, 'a\\"b\\\\') + "," + song(4, "\u8868") + "}")

    hints = {"data": [{"RecordDatas": [{"HintInfo": "周杰伦", "Hot": 981}, {"HintInfo": "晴天", "Hot": 12}]},
                      {"RecordDatas": [{"HintInfo": "mv", "MvCount": 3}]}]}
    write("suggestions", "reply.json", json.dumps(hints, ensure_ascii=False, separators=(",", ":")))

    cands = {"status": 200, "candidates": [
        {"nickname": "n0", "accesskey": "K101", "duration": 200000, "uid": "1", "song": "晴天", "id": "101",
         "singer": "周杰伦", "language": ""},
        {"nickname": "n1", "accesskey": "K102", "duration": 61000, "song": "一 Remix", "id": "102",
         "krc": 1, "singer": "丙", "language": ""}]}
    write("lyrics_candidates", "search.json", json.dumps(cands, ensure_ascii=False, separators=(",", ":")))
    write("lyrics_candidates", "download.json", '{"status":200,"fmt":"lrc","content":"WzAwOjAxLjAwXeS4gA=="}')

    write("tracker_reply", "reply.json",
          '{"status":1,"fileName":"\\u5468\\u6770\\u4f26 - \\u6674\\u5929","extName":"mp3",'
          '"url":"http:\\/\\/fs.example\\/a.mp3","bitRate":128}')
    write("tracker_reply", "not_web.json", '{"fileName":"x","extName":"mp3","url":"file:\\/\\/c:\\/a.mp3","x":1}')

    write("update_page", "page.txt", "1|欢迎使用\r\nb\r\nc\r\nd\r\ne\r\n更新|0.3\r\n")

    for i, text in enumerate(["Ctrl + Alt + S", "Alt + ←", "Ctrl + Shift + →", "Ctrl + F12", "回车", "A + B + C"]):
        write("hotkey_text", "key%d" % i, text)

    ini = gbk("[窗口]\r\n窗口左边=120\r\n左 = \"quoted\" \r\n\r\n[热键]\r\n上一首=Alt + ←\r\n[窗口]\r\nx=dup\r\n"
              "; comment\r\n[tmp]\nkey2")
    for i, text in enumerate(["0", "-2147483648", "  +42x", "99999999999", "16777215", "\t-7"]):
        write("ini_values", "value%d" % i, ini + b"\xff" + gbk(text))

    write("cookies", "two_responses",
          b"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nset-cookie: b=2\r\n\r\n\xff"
          b"HTTP/1.1 302 Found\r\nSET-COOKIE: a=deleted\r\nSet-Cookie: c = 3 ;HttpOnly\r\n")

    write("http_headers", "partial",
          b"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-1999/5000\r\nContent-Length: 1000\r\n"
          b"Content-Type: audio/mpeg; charset=GBK\r\n\r\n\xffhttp://Host.Example:80/a/b.mp3?x=1")
    write("http_headers", "redirect",
          b"HTTP/1.1 302 Found\r\nlocation: ../c/d.mp3\r\nContent-Range: bytes */5000\r\n\xffhttps://u@h/x/y")
    write("http_headers", "meta", b'HTTP/1.0 200 OK\r\n\r\n<meta http-equiv="Content-Type" content="text/html; charset=gb2312">')

    write("part_info", "sidecar",
          b'url=http://h/a.mp3\r\netag="abc"\r\nmodified=\r\ntotal=5000\r\n\xffHTTP/1.1 206 Partial Content\r\n'
          b'ETag: "abc"\r\nContent-Range: bytes 1000-4999/5000\r\n')
    write("part_info", "weak",
          b'url=http://h/b.mp3\netag=W/"x"\ntotal=-1\n\xffHTTP/1.1 200 OK\r\nLast-Modified: Wed, 21 Oct 2015 07:28:00 GMT\r\n')

    write("codecs", "escapes", "%u5468%u6770 %41%zz %%u12 \\u4f26 \\n")
    write("codecs", "base64", "5ZGo5p2w5Lym\r\nAB==")
    write("codecs", "gbk", "周\\u杰%E4%BC%A6")

    for i, name in enumerate(["周杰伦 - 晴天", "..\\..\\evil", "CON.lrc", "a:b*c?d", "\x81\x5c\x81|"]):
        write("file_name", "name%d" % i, b"\x00" + (name.encode("latin-1") if name.startswith("\x81") else gbk(name)))


if __name__ == "__main__":
    main()

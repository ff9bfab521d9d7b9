#!/usr/bin/env python3
"""Writes routes.json: the fake song-search service's replies for the
Seekdemo tests and screenshot. Run by hand after changing the songs."""
import json
import urllib.parse

KEYS = ["SongId", "SongName", "SubTitle", "Artist", "ArtistSubTitle", "AlbumId", "Album",
        "AlbumSubTitle", "AlbumArtist", "CollectName", "Length", "Size", "BitRate", "FlacUrl",
        "AacUrl", "SqUrl", "HqUrl", "LqUrl", "ListenUrl", "CopyUrl", "PicUrl", "LrcUrl",
        "KlokLrc", "MvId", "MvUrl", "VideoUrl", "Language", "Company", "Year", "Disc",
        "TrackNum", "Type"]


def song(i, name, artist, album, length, rate, sq=True, lq=True, listen=True):
    base = "http:\\/\\/media.example\\/%s_%08X.mp3"
    v = {k: "" for k in KEYS}
    v.update(SongId=str(1000 + i), SongName=name, Artist=artist, AlbumId=str(500 + i), Album=album,
             Length=length, BitRate=rate, Size="4.1M", Language="国语", Year="2003", Type="1",
             FlacUrl=base % ("flac", i), CopyUrl=base % ("copy", i), PicUrl=base % ("pic", i),
             LrcUrl="http:\\/\\/lrc.example\\/%d.lrc" % i, VideoUrl=base % ("mv", i))
    if sq:
        v["SqUrl"] = base % ("sq", i)
    if lq:
        v["LqUrl"] = base % ("lq", i)
    if listen:
        v["ListenUrl"] = base % ("listen", i)
    return "{" + ",".join('"%s":"%s"' % (k, v[k]) for k in KEYS) + "}"


def body(songs):
    return '{"status":1,"total":%d,"data":[%s]}' % (len(songs), ",".join(songs))


def path(keyword):
    return "/search/kg/" + urllib.parse.quote(keyword.encode("utf-8"), safe="-.")


main = [
    song(1, "晴天", "周杰伦", "叶惠美", "04:29", "320"),
    song(2, "七里香", "周杰伦", "七里香", "04:59", "320", sq=False),
    song(3, "稻香", "周杰伦", "魔杰座", "03:43", "128", sq=False, lq=False),
    # A song whose length is a number does not match and is skipped.
    song(99, "坏对象", "无名", "无", "00:00", "0").replace('"Length":"00:00"', '"Length":245'),
    song(4, "没有地址", "周杰伦", "地址都空了", "03:00", "128", sq=False, lq=False, listen=False),
    song(5, "告白气球（电影《不能说的秘密》二十周年纪念版）", "周杰伦", "周杰伦的床边故事（二十周年典藏纪念版）",
         "03:35", "999"),
    song(6, "青花瓷", "周杰伦", "我很忙", "03:59", "320"),
    song(7, "夜曲", "周杰伦", "十一月的萧邦", "03:46", "320"),
    song(8, "简单爱", "周杰伦", "范特西", "04:30", "192"),
    song(9, "东风破", "周杰伦", "叶惠美", "05:15", "320"),
]

routes = [
    {"path": path("周杰伦"), "body": body(main)},
    {"path": path("空"), "body": body([])},
    {"path": path("慢"), "delay": 1.0, "body": body([song(20, "慢歌", "歌手甲", "专辑甲", "01:00", "128")])},
    {"path": path("快"), "body": body([song(21, "快歌", "歌手乙", "专辑乙", "02:00", "128")])},
    # Malformed replies: each yields no song and must not crash.
    {"path": path("bad-cut"), "body": '{"data":[{"SongId":"1","SongName":"半截'},
    {"path": path("bad-raw"), "raw_hex": "00ff5c22fe22"},
    {"path": path("bad-reset"), "action": "reset"},
    {"path": path("bad-status"), "status": 500, "body": "<html>oops</html>"},
    {"path": path("bad-bytes"), "body_hex": "ff fe 22 53 6f 6e 67 49 64 22 3a 22 80 81 82".replace(" ", "")},
    {"path": path("bad-quotes"), "body": '"SongId":"' + '\\"' * 2000},
]

with open("routes.json", "w", encoding="utf-8") as f:
    json.dump(routes, f, ensure_ascii=False, indent=1)

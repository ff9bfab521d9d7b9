"""Routes of the fake services for the search screenshots: a page of
Chinese songs and a full suggestion reply (written as JSON to argv[1])."""
import json
import sys

KEYS = ["SongId", "SongName", "SubTitle", "Artist", "ArtistSubTitle", "AlbumId", "Album", "AlbumSubTitle",
        "AlbumArtist", "CollectName", "Length", "Size", "BitRate", "FlacUrl", "AacUrl", "SqUrl", "HqUrl", "LqUrl",
        "ListenUrl", "CopyUrl", "PicUrl", "LrcUrl", "KlokLrc", "MvId", "MvUrl", "VideoUrl", "Language", "Company",
        "Year", "Disc", "TrackNum", "Type"]
SONGS = [("周杰伦", "晴天", "叶惠美", "04:29"), ("周杰伦", "七里香", "七里香", "04:59"),
         ("周杰伦", "稻香", "魔杰座", "03:43"), ("周杰伦", "夜曲", "十一月的萧邦", "03:46"),
         ("周杰伦", "告白气球", "周杰伦的床边故事", "03:35"), ("周杰伦", "青花瓷", "我很忙", "03:59"),
         ("周杰伦、费玉清", "千里之外（电影《满城尽带黄金甲》片尾曲）", "依然范特西", "04:14"),
         ("周杰伦", "简单爱", "范特西", "04:30"), ("周杰伦", "发如雪", "十一月的萧邦", "04:59"),
         ("周杰伦", "不能说的秘密", "不能说的秘密 电影原声带", "04:56"), ("周杰伦", "搁浅", "七里香", "04:00"),
         ("周杰伦", "说好不哭（with 五月天阿信）", "说好不哭", "03:42"), ("周杰伦", "听妈妈的话", "依然范特西", "04:25"),
         ("周杰伦", "半岛铁盒", "八度空间", "05:19"), ("周杰伦", "安静", "范特西", "05:34"),
         ("周杰伦", "龙卷风", "Jay", "04:11"), ("周杰伦", "以父之名", "叶惠美", "05:42")]


def song(i, artist, name, album, length):
    values = {k: "" for k in KEYS}
    values.update(SongId=str(1000 + i), SongName=name, Artist=artist, Album=album, Length=length,
                  BitRate="320" if i % 3 else "999", SqUrl="http:\\/\\/m.test\\/sq_H%d.mp3" % i,
                  LrcUrl="http:\\/\\/lrc.test\\/%d.lrc" % i)
    return "{" + ",".join('"%s":"%s"' % (k, values[k]) for k in KEYS) + "}"


search = '{"status":1,"data":[' + ",".join(song(i, *s) for i, s in enumerate(SONGS)) + "]}"
hints = [("周杰伦", 9812), ("周杰伦 晴天", 412), ("周深", 3301), ("周传雄", 870), ("周华健", 1520)]
mvs = ["周杰伦 告白气球 MV", "周杰伦 稻香 MV"]
albums = ["周杰伦的床边故事", "叶惠美"]


def record(items, key):
    return ",".join('{"HintInfo":"%s","%s":%d}' % (t, key, n) for t, n in items)


suggest = ('{"status":1,"data":[{"LableName":"","RecordDatas":[' + record(hints, "Hot") + ']},'
           '{"LableName":"MV","RecordDatas":[' + record([(m, 1) for m in mvs], "MvCount") + ']},'
           '{"LableName":"专辑","RecordDatas":[' + record([(a, 1) for a in albums], "AlbumCount") + ']}]}')
routes = [{"path": "/search/kg/", "prefix": True, "body": search},
          {"path": "/v1/word_recommend", "body": suggest}]
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(routes, f, ensure_ascii=False)

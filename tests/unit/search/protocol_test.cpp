// The search protocol's core: addresses, the song-object scan, hits, hashes
// and paging.
#include <gtest/gtest.h>

#include <string>

#include "modules/search/protocol/search_address.h"
#include "modules/search/protocol/song_hit.h"

namespace quavio::search {
namespace {

// A song object with every key; values by key name, the rest "v<n>".
std::string SongObject(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string s = "{";
    for (size_t k = 0; k < kSongKeyCount; ++k) {
        std::string key(kSongKeys[k]);
        std::string value = "v" + std::to_string(k + 1);
        bool raw = false;
        for (const auto& [name, v] : values) {
            if (name == key) value = v;
            if (name == "raw:" + key) value = v, raw = true;
        }
        if (k > 0) s += ",";
        s += "\"" + key + "\":" + (raw ? value : "\"" + value + "\"");
    }
    return s + "}";
}

TEST(SearchAddress, EncodesTheKeywordAndKeepsTheQueryOrder) {
    struct Case {
        std::string keyword_utf8, page, expected;
    } cases[] = {
        {"", "1", "http://h.test/search/kg/?p=1&f=json&sign=S1"},
        {"abc-1.2", "3", "http://h.test/search/kg/abc-1.2?p=3&f=json&sign=S1"},
        {"a b_c~", "1", "http://h.test/search/kg/a%20b%5Fc%7E?p=1&f=json&sign=S1"},
        {u8"周杰伦 JJ", "2", "http://h.test/search/kg/%E5%91%A8%E6%9D%B0%E4%BC%A6%20JJ?p=2&f=json&sign=S1"},
        {"\"&?/", "1", "http://h.test/search/kg/%22%26%3F%2F?p=1&f=json&sign=S1"},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchAddress("h.test", c.keyword_utf8, c.page, "S1"), c.expected);
}

TEST(SearchAddress, NextPageCountsUp) {
    EXPECT_EQ(NextPage("1"), "2");
    EXPECT_EQ(NextPage("9"), "10");
    EXPECT_EQ(NextPage("41"), "42");
    EXPECT_EQ(NextPage(""), "1");
    EXPECT_EQ(NextPage("x"), "1");
}

TEST(SongHits, FieldsComeFromTheirKeys) {
    std::string reply = "{\"status\":1,\"data\":[" +
                        SongObject({{"SongId", "77"},
                                    {"SongName", "晴天"},
                                    {"Artist", "周杰伦"},
                                    {"AlbumId", "A9"},
                                    {"Album", "叶惠美"},
                                    {"Length", "04:29"},
                                    {"BitRate", "320"},
                                    {"FlacUrl", "http:\\/\\/x\\/f_FL01.flac"},
                                    {"SqUrl", "http:\\/\\/x\\/s_SQ01.mp3"},
                                    {"LqUrl", "http:\\/\\/x\\/l_LQ01.mp3"},
                                    {"ListenUrl", "http://x/a_LS01.mp3"},
                                    {"CopyUrl", "c_CP01.mp3"},
                                    {"PicUrl", "p.jpg"},
                                    {"LrcUrl", "http://x/l.lrc"},
                                    {"VideoUrl", "v_VD01.mp4"}}) +
                        "]}";
    auto hits = ParseSongHits(reply);
    ASSERT_EQ(hits.size(), 1u);
    const SongHit& h = hits[0];
    EXPECT_EQ(h[kHitPlaySource], "http:\\/\\/x\\/s_SQ01.mp3");  // escapes kept
    EXPECT_EQ(h[kHitLength], "04:29");
    EXPECT_EQ(h[kHitBitRate], "320");
    EXPECT_EQ(h[kHitAlbumId], "A9");
    EXPECT_EQ(h[kHitArtist], "周杰伦");
    EXPECT_EQ(h[kHitSongName], "晴天");
    EXPECT_EQ(h[kHitAlbum], "叶惠美");
    EXPECT_EQ(h[kHitVideoUrl], "v_VD01.mp4");
    EXPECT_EQ(h[kHitFlacUrl], "http:\\/\\/x\\/f_FL01.flac");
    EXPECT_EQ(h[kHitSqUrl], "http:\\/\\/x\\/s_SQ01.mp3");
    EXPECT_EQ(h[kHitLqUrl], "http:\\/\\/x\\/l_LQ01.mp3");
    EXPECT_EQ(h[kHitListenUrl], "http://x/a_LS01.mp3");
    EXPECT_EQ(h[kHitPicUrl], "p.jpg");
    EXPECT_EQ(h[kHitLrcUrl], "http://x/l.lrc");
    EXPECT_EQ(h[kHitCopyUrl], "c_CP01.mp3");
    EXPECT_EQ(h[kHitSongId], "77");
}

TEST(SongHits, PlaySourceFallsBackToLowQualityThenListen) {
    struct Case {
        std::string sq, lq, listen, expected;
    } cases[] = {
        {"S", "L", "P", "S"},
        {"", "L", "P", "L"},
        {"", "", "P", "P"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        auto hits = ParseSongHits(SongObject({{"SqUrl", c.sq}, {"LqUrl", c.lq}, {"ListenUrl", c.listen}}));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0][kHitPlaySource], c.expected);
    }
}

TEST(SongHits, MalformedObjectsAreSkippedAndNeighboursKept) {
    std::string good1 = SongObject({{"SongName", "一"}});
    std::string good2 = SongObject({{"SongName", "二"}});
    std::string number = SongObject({{"raw:Length", "245"}, {"SongName", "数"}});
    std::string null_value = SongObject({{"raw:Album", "null"}});
    std::string array_value = SongObject({{"raw:PicUrl", "[\"a\"]"}});
    std::string missing = good1;
    missing.erase(missing.find(",\"Company\""), std::string(",\"Company\":\"v28\"").size());
    std::string swapped = SongObject({});
    {
        size_t a = swapped.find("\"Year\":\"v29\"");
        swapped.replace(a, std::string("\"Year\":\"v29\",\"Disc\":\"v30\"").size(), "\"Disc\":\"v30\",\"Year\":\"v29\"");
    }
    std::string unterminated = "{\"SongId\":\"1\",\"SongName\":\"cut";
    for (const std::string& bad : {number, null_value, array_value, missing, swapped}) {
        auto hits = ParseSongHits("[" + good1 + "," + bad + "," + good2 + "]");
        ASSERT_EQ(hits.size(), 2u) << bad;
        EXPECT_EQ(hits[0][kHitSongName], "一");
        EXPECT_EQ(hits[1][kHitSongName], "二");
    }
    EXPECT_EQ(ParseSongHits("[" + good1 + "," + unterminated).size(), 1u);
    for (const char* junk : {"", "not json", "<html>502</html>", "{\"data\":[]}", "SongId\":\"", "\\", "\""})
        EXPECT_TRUE(ParseSongHits(junk).empty()) << junk;
}

TEST(SongHits, KeysMatchInAnyCaseAndEscapedQuotesStayInside) {
    std::string lower = SongObject({{"SongName", "x"}});
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    EXPECT_EQ(ParseSongHits(lower).size(), 1u);

    auto hits = ParseSongHits(SongObject({{"SongName", "say \\\"hi\\\" \\\\"}}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0][kHitSongName], "say \\\"hi\\\" \\\\");
}

TEST(SongHits, GbkTrailBytesAreNeitherQuotesNorBackslashes) {
    // 0x95 0x5C is one double-byte character whose trail byte is '\'; a
    // stray "s" trail byte must not start a key either.
    std::string name = "\x95\x5C\xB1\xED";
    auto hits = ParseSongHits(SongObject({{"SongName", name}, {"Album", "\x81s"}}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0][kHitSongName], name);
    EXPECT_EQ(hits[0][kHitAlbum], "\x81s");
    EXPECT_TRUE(ParseSongHits("\x81SongId\":\"1\"").empty());
}

TEST(SongHits, ManyObjectsInServiceOrder) {
    std::string reply = "[";
    for (int i = 0; i < 30; ++i) reply += (i ? "," : "") + SongObject({{"SongId", std::to_string(i)}});
    reply += "]";
    auto hits = ParseSongHits(reply);
    ASSERT_EQ(hits.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(hits[size_t(i)][kHitSongId], std::to_string(i));
}

TEST(SongHash, TextBetweenLastUnderscoreAndNextDot) {
    struct Case {
        std::string text, hash;
    } cases[] = {
        {"http://x/abc_1F2E3D.mp3", "1F2E3D"},
        {"http://x/a_b_C0FFEE.mp3", "C0FFEE"},
        {"http:\\/\\/x\\/a_b_C0FFEE.mp3", "C0FFEE"},
        {"abc.mp3", ""},
        {"a_b", ""},
        {"", ""},
        {"x_.mp3", ""},
        {"a_b.c_d", ""},
        {"a_HASH.mp3.tmp", "HASH"},
    };
    for (const auto& c : cases) EXPECT_EQ(SongHashOf(c.text), c.hash) << c.text;
}

}  // namespace
}  // namespace quavio::search

// Playing a source: how it is classified, resolved and opened, and which
// lyrics path goes to the desktop lyrics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/native/playcore/fake_ports.h"

namespace quavio::playcore::fakes {
namespace {

using ::testing::ElementsAre;

// Serves both as a source to resolve and as the hash argument of each table row, so it also turns
// up in the expected lyrics.Parse entries.
const std::string kHash = "0123456789ABCDEF0123456789ABCDEF";

// One row of the source table. The result is judged after any pending open has finished, so a
// waiting source has the same result values as a local one.
struct SourceCase {
    const char* name;
    std::string source;
    int32_t result;           // -1 refused, 0 nothing plays, 1 a stream plays (once opened)
    std::string loaded;       // what the engine was asked to open, "" when nothing
    bool resolved;            // the tracker was asked
    bool waits;               // opened off the bar's thread
};

// Each row starts with another song already playing. That separates a refused source, which leaves
// the old song alone, from one that is accepted but cannot open, which ends the old song and
// leaves nothing playing.
TEST(PlaySource, SourceTable) {
    const SourceCase cases[] = {
        {"blanks only", "   ", -1, "", false, false},
        {"empty", "", -1, "", false, false},
        // A hash the tracker has no address for ends like a file that cannot open.
        {"hash without address", "FFFF0000FFFF0000FFFF0000FFFF0000", 0, "", true, true},
        {"hash", kHash, 1, "http://cdn/x.mp3", true, true},
        {"local path", "C:\\music\\a.mp3", 1, "C:\\music\\a.mp3", false, false},
        {"local path with blanks kept", "C:\\music\\a b.mp3 ", 0, "C:\\music\\a b.mp3 ", false, false},
        {"http address", "http://host/a.mp3", 1, "http://host/a.mp3", false, true},
        {"https address", "https://host/a.mp3", 1, "https://host/a.mp3", false, true},
        {"capital HTTP is an address that fails to open", "HTTP://HOST/A.MP3", 0, "HTTP://HOST/A.MP3", false, true},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Only these exact strings open. The path with a trailing blank and the capital HTTP
        // address are absent, so those rows end with 0, and the logged load shows that the text
        // was passed on unchanged.
        rig.engine.openable = {"C:\\music\\a.mp3", "http://host/a.mp3", "https://host/a.mp3",
                               "http://cdn/x.mp3"};
        rig.resolver.table[kHash] = "http://cdn/x.mp3";
        // A song that plays already.
        rig.engine.openable.insert("D:\\old.mp3");
        // A local path opens during the call, so the return value is already the stream handle.
        Stream old = static_cast<Stream>(rig.playback.PlaySource("旧歌", "D:\\old.mp3", "", ""));
        ASSERT_NE(old, 0u);
        // Empties the log, so the entries taken later belong to the request under test alone.
        rig.Take();
        // Set by hand to values that differ from the idle ones; otherwise the later checks for
        // kNoTimeText and 0 could pass without any reset.
        rig.view.time_text = "00:01/00:03";  // as the bar shows the playing song
        rig.view.progress = 333;

        int32_t r = rig.playback.PlaySource("新歌", c.source, "", kHash);
        EXPECT_EQ(rig.playback.loading(), c.waits);
        EXPECT_EQ(rig.opener.requests.size(), c.waits ? 1u : 0u);
        if (c.waits) {
            // The request returns at once: the old song is gone, the new
            // title shows, the time waits for the stream.
            EXPECT_EQ(r, 0);
            EXPECT_EQ(rig.view.title, "新歌");
            EXPECT_EQ(rig.view.time_text, kNoTimeText);
            EXPECT_EQ(rig.engine.streams.count(old), 0u);
            EXPECT_EQ(rig.playback.stream(), 0u);
            EXPECT_FALSE(rig.view.play);
            // Delivers the pending open. Reading r from stream() afterwards gives 0 for a failed
            // open and the handle for a good one, so the checks below serve both the waiting and
            // the immediate path.
            rig.FinishOpens();
            r = static_cast<int32_t>(rig.playback.stream());
        }
        Log log = rig.Take();
        // The two flags are tracked separately because a hash without an address is resolved but
        // never loaded.
        bool asked = false, loaded = false;
        for (const std::string& e : log) {
            if (e.rfind("resolve ", 0) == 0) asked = true;
            if (e.rfind("engine.Load ", 0) == 0) {
                loaded = true;
                EXPECT_EQ(e, "engine.Load " + c.loaded);
            }
        }
        EXPECT_EQ(asked, c.resolved);
        EXPECT_EQ(loaded, !c.loaded.empty());
        EXPECT_FALSE(rig.playback.loading());
        // A refusal must leave the title and the stream of the old song untouched, not just return
        // -1.
        if (c.result == -1) {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(rig.playback.stream(), old) << "the current song keeps playing";
            EXPECT_EQ(rig.view.title, "旧歌");
            EXPECT_EQ(rig.engine.streams.count(old), 1u);
        } else {
            EXPECT_EQ(rig.view.title, "新歌");
            EXPECT_EQ(rig.engine.streams.count(old), 0u) << "the old stream is freed";
            // The timer is started even when the open failed.
            EXPECT_EQ(rig.view.timer, kTimerAfterStart);
            if (c.result == 0) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(rig.playback.stream(), 0u);
                EXPECT_FALSE(rig.view.play);
                EXPECT_EQ(rig.view.time_text, kNoTimeText) << "no time of the former song";
                EXPECT_EQ(rig.view.progress, 0);
                // The entry reads path|title|hash|length. The path is empty as no lyrics file was
                // found, and the length is 00:00 because there is no stream to measure. The lyrics
                // are thus told of the new song even when it cannot play.
                EXPECT_EQ(log.back(), "lyrics.Parse |新歌|" + kHash + "|00:00");
            } else {
                EXPECT_EQ(static_cast<Stream>(r), rig.playback.stream());
                EXPECT_TRUE(rig.view.play);
                EXPECT_EQ(rig.engine.Current().volume, 70);
                EXPECT_EQ(log.back(), "lyrics.Parse |新歌|" + kHash + "|00:03");
            }
        }
    }
}

// Of requests that overlap while their streams open, only the newest plays;
// what the others opened is freed without showing.
TEST(PlaySource, TheNewestRequestWins) {
    // Titles are the request's index as text, so a plays value of "1" means that the second
    // request won.
    struct Case {
        const char* name;
        std::vector<std::string> sources;  // requested in this order
        std::vector<int> finish_order;     // indexes of the opens, as they come back
        std::string plays;                 // the title that ends up playing
        size_t parses;                     // songs handed to the lyrics (a local file starts at once)
    } cases[] = {
        {"two web addresses, answers in order", {"http://a", "http://b"}, {0, 1}, "1", 1},
        {"two web addresses, the older answers last", {"http://a", "http://b"}, {1, 0}, "1", 1},
        {"a hash, then a web address", {"AAAA", "http://b"}, {0, 1}, "1", 1},
        {"a web address, then a local file", {"http://a", "C:\\b.mp3"}, {0}, "1", 1},
        {"a local file, then a web address", {"C:\\b.mp3", "http://a"}, {0}, "1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.engine.openable = {"http://a", "http://b", "C:\\b.mp3", "http://cdn/a"};
        rig.resolver.table["AAAA"] = "http://cdn/a";
        // All requests are made before any answer comes back, so the later one always overlaps an
        // earlier web open or replaces a running local song.
        for (size_t i = 0; i < c.sources.size(); ++i)
            rig.playback.PlaySource(std::to_string(i), c.sources[i], "", "");
        // Moved out of the opener so the answers can be handed over one by one in a chosen order.
        std::vector<FakeOpener::Request> requests;
        requests.swap(rig.opener.requests);
        // The generation tells Opened whether its request is still the newest. With finish_order
        // {1, 0}, request 1 starts playing and the late answer of request 0 must be dropped and
        // its stream freed. Local files queue no request, so in the mixed rows index 0 is the web
        // address wherever it stands in sources.
        for (int i : c.finish_order) rig.playback.Opened(requests[i].generation, rig.opener.Run(requests[i]));
        EXPECT_FALSE(rig.playback.loading());
        ASSERT_NE(rig.playback.stream(), 0u);
        EXPECT_EQ(rig.engine.streams.size(), 1u) << "every other stream was freed";
        EXPECT_EQ(rig.view.title, c.plays);
        std::vector<std::string> parsed;
        // The prefix is 14 characters long, so substr(14, 1) is the title. This relies on an empty
        // lyrics path and one-digit titles.
        for (const std::string& e : rig.log)
            if (e.rfind("lyrics.Parse |", 0) == 0) parsed.push_back(e.substr(14, 1));
        // Two entries are right only when the local file comes first: it starts, and reaches the
        // lyrics, before the web address is requested.
        EXPECT_EQ(parsed.size(), c.parses) << "no superseded web song reached the lyrics";
        ASSERT_FALSE(parsed.empty());
        EXPECT_EQ(parsed.back(), c.plays);
    }
}

// The command is ignored rather than remembered: once the open finishes, the song plays as if
// nothing had been pressed.
TEST(PlaySource, WhileASongOpensPlayAndPauseWaits) {
    Rig rig;
    rig.engine.openable = {"http://a"};
    rig.playback.PlaySource("a", "http://a", "", "");
    rig.Take();
    rig.playback.Command(kCmdPlayPause);
    rig.playback.TimerTick();
    EXPECT_TRUE(rig.Take().empty()) << "no row is asked for, nothing ticks";
    // The timer stays off until there is a stream to follow.
    EXPECT_EQ(rig.view.timer, 0);
    rig.FinishOpens();
    EXPECT_TRUE(rig.view.play);
    EXPECT_EQ(rig.view.timer, kTimerAfterStart);
}

// The old stream has to be stopped and freed before the new file is loaded, so two songs never
// hold streams together. The log order proves this; the final count alone would not.
TEST(PlaySource, ReplacingStopsAndFreesTheOldStreamFirst) {
    Rig rig;
    rig.engine.openable = {"C:\\a.mp3", "C:\\b.mp3"};
    Stream a = static_cast<Stream>(rig.playback.PlaySource("a", "C:\\a.mp3", "", ""));
    rig.Take();
    rig.playback.PlaySource("b", "C:\\b.mp3", "", "");
    Log log = rig.Take();
    // Must be fatal, since the lines below index into the log.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "engine.Stop " + std::to_string(a));
    EXPECT_EQ(log[1], "engine.StreamFree " + std::to_string(a));
    EXPECT_EQ(log[2], "engine.Load C:\\b.mp3");
    EXPECT_EQ(log[3], "lyrics.PlayState 1");
    EXPECT_EQ(rig.engine.streams.size(), 1u);
}

// Next() puts the current row at 1 first, and playing a source directly must leave it there.
TEST(PlaySource, PlayRequestDoesNotMoveTheCurrentRow) {
    Rig rig;
    rig.engine.openable = {"C:\\a.mp3"};
    rig.playback.Next();
    rig.playback.PlaySource("a", "C:\\a.mp3", "", "");
    EXPECT_EQ(rig.playback.current_row(), 1);
}

// One row of the lyrics table: given is the lyrics argument of PlaySource, existing the files the
// fake reports as present, and expected the path handed to the lyrics.
struct LyricsCase {
    const char* name;
    std::string folder;
    std::string given;
    std::set<std::string> existing;
    std::string expected;
};

// A given local path wins over the lyrics folder and is kept although it is not among the existing
// files. A web address is only the fallback for when the folder holds no file named after the
// title.
TEST(PlaySource, LyricsPathTable) {
    // "表" is B1 ED; "乗" (81 5C in GBK) ends with a trail byte that looks like a backslash.
    const std::string trail5c = std::string("D:\\") + "\x81\x5c";
    const LyricsCase cases[] = {
        {"found beside the lyrics folder", "C:\\q\\lrc\\", "", {"C:\\q\\lrc\\歌.lrc"}, "C:\\q\\lrc\\歌.lrc"},
        {"not found", "C:\\q\\lrc\\", "", {}, ""},
        {"folder without backslash gets one", "C:\\q\\lrc", "", {"C:\\q\\lrc\\歌.lrc"}, "C:\\q\\lrc\\歌.lrc"},
        {"trail byte 5C is not a backslash", trail5c, "", {trail5c + "\\歌.lrc"}, trail5c + "\\歌.lrc"},
        {"local lyrics path is kept", "C:\\q\\lrc\\", "E:\\l\\x.lrc", {"C:\\q\\lrc\\歌.lrc"}, "E:\\l\\x.lrc"},
        {"web lyrics address yields to a local file", "C:\\q\\lrc\\", "http://l/x", {"C:\\q\\lrc\\歌.lrc"},
         "C:\\q\\lrc\\歌.lrc"},
        {"web lyrics address kept without a file", "C:\\q\\lrc\\", "http://l/x", {}, "http://l/x"},
    };
    for (const LyricsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.engine.openable = {"C:\\a.mp3"};
        rig.settings.folder = c.folder;
        rig.files.existing = c.existing;
        rig.playback.PlaySource("歌", "C:\\a.mp3", c.given, "");
        // Lyrics come last in the start sequence, so the final entry carries the chosen path. The
        // hash is empty, hence the two bars in a row.
        EXPECT_EQ(rig.log.back(), "lyrics.Parse " + c.expected + "|歌||00:03");
    }
}

// The slash is replaced only for the file lookup; the lyrics still receive the title as it was
// given.
TEST(PlaySource, TitleBecomesASafeFileName) {
    Rig rig;
    rig.engine.openable = {"C:\\a.mp3"};
    rig.files.existing = {"C:\\q\\lrc\\AC_DC.lrc"};
    rig.playback.PlaySource("AC/DC", "C:\\a.mp3", "", "");
    EXPECT_EQ(rig.log.back(), "lyrics.Parse C:\\q\\lrc\\AC_DC.lrc|AC/DC||00:03");
}

}  // namespace
}  // namespace quavio::playcore::fakes

// Playing a source: how it is classified, resolved and opened, and which
// lyrics path goes to the desktop lyrics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/native/playcore/fake_ports.h"

namespace quavio::playcore::fakes {
namespace {

using ::testing::ElementsAre;

const std::string kHash = "0123456789ABCDEF0123456789ABCDEF";

struct SourceCase {
    const char* name;
    std::string source;
    int32_t result;           // -1, 0 (not opened) or 1 (a stream)
    std::string loaded;       // what the engine was asked to open, "" when nothing
    bool resolved;            // the tracker was asked
};

TEST(PlaySource, SourceTable) {
    const SourceCase cases[] = {
        {"blanks only", "   ", -1, "", false},
        {"empty", "", -1, "", false},
        {"hash without address", "FFFF0000FFFF0000FFFF0000FFFF0000", -1, "", true},
        {"hash", kHash, 1, "http://cdn/x.mp3", true},
        {"local path", "C:\\music\\a.mp3", 1, "C:\\music\\a.mp3", false},
        {"local path with blanks kept", "C:\\music\\a b.mp3 ", 0, "C:\\music\\a b.mp3 ", false},
        {"http address", "http://host/a.mp3", 1, "http://host/a.mp3", false},
        {"https address", "https://host/a.mp3", 1, "https://host/a.mp3", false},
        {"capital HTTP is an address that fails to open", "HTTP://HOST/A.MP3", 0, "HTTP://HOST/A.MP3", false},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.engine.openable = {"C:\\music\\a.mp3", "http://host/a.mp3", "https://host/a.mp3",
                               "http://cdn/x.mp3"};
        rig.resolver.table[kHash] = "http://cdn/x.mp3";
        // A song that plays already.
        rig.engine.openable.insert("D:\\old.mp3");
        Stream old = static_cast<Stream>(rig.playback.PlaySource("旧歌", "D:\\old.mp3", "", ""));
        ASSERT_NE(old, 0u);
        rig.Take();

        int32_t r = rig.playback.PlaySource("新歌", c.source, "", kHash);
        Log log = rig.Take();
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
        if (c.result == -1) {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(rig.playback.stream(), old) << "the current song keeps playing";
            EXPECT_EQ(rig.view.title, "旧歌");
            EXPECT_EQ(rig.engine.streams.count(old), 1u);
        } else {
            EXPECT_EQ(rig.view.title, "新歌");
            EXPECT_EQ(rig.engine.streams.count(old), 0u) << "the old stream is freed";
            EXPECT_EQ(rig.view.timer, kTimerAfterStart);
            if (c.result == 0) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(rig.playback.stream(), 0u);
                EXPECT_FALSE(rig.view.play);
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

TEST(PlaySource, ReplacingStopsAndFreesTheOldStreamFirst) {
    Rig rig;
    rig.engine.openable = {"C:\\a.mp3", "C:\\b.mp3"};
    Stream a = static_cast<Stream>(rig.playback.PlaySource("a", "C:\\a.mp3", "", ""));
    rig.Take();
    rig.playback.PlaySource("b", "C:\\b.mp3", "", "");
    Log log = rig.Take();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "engine.Stop " + std::to_string(a));
    EXPECT_EQ(log[1], "engine.StreamFree " + std::to_string(a));
    EXPECT_EQ(log[2], "engine.Load C:\\b.mp3");
    EXPECT_EQ(log[3], "lyrics.PlayState 1");
    EXPECT_EQ(rig.engine.streams.size(), 1u);
}

TEST(PlaySource, PlayRequestDoesNotMoveTheCurrentRow) {
    Rig rig;
    rig.engine.openable = {"C:\\a.mp3"};
    rig.playback.Next();
    rig.playback.PlaySource("a", "C:\\a.mp3", "", "");
    EXPECT_EQ(rig.playback.current_row(), 1);
}

struct LyricsCase {
    const char* name;
    std::string folder;
    std::string given;
    std::set<std::string> existing;
    std::string expected;
};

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
        EXPECT_EQ(rig.log.back(), "lyrics.Parse " + c.expected + "|歌||00:03");
    }
}

TEST(PlaySource, TitleBecomesASafeFileName) {
    Rig rig;
    rig.engine.openable = {"C:\\a.mp3"};
    rig.files.existing = {"C:\\q\\lrc\\AC_DC.lrc"};
    rig.playback.PlaySource("AC/DC", "C:\\a.mp3", "", "");
    EXPECT_EQ(rig.log.back(), "lyrics.Parse C:\\q\\lrc\\AC_DC.lrc|AC/DC||00:03");
}

}  // namespace
}  // namespace quavio::playcore::fakes

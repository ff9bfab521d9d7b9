#include "modules/playlist/playlist/path_rules.h"

#include <gtest/gtest.h>

namespace quavio::playlist {
namespace {

// "淺" ends in the byte 0x5C and "沒" in 0x5D: neither is a backslash or a bracket.
TEST(PathRules, NamePartsHonourLeadBytes) {
    struct Case {
        const char* path;
        const char* dir;
        const char* title;
        const char* ext;
    } cases[] = {
        {"C:\\a\\song.mp3", "C:\\a\\", "song", ".mp3"},
        {"song.mp3", "", "song", ".mp3"},
        {"C:\\音乐\\淺.mp3", "C:\\音乐\\", "淺", ".mp3"},
        {"C:\\淺\\沒.wav", "C:\\淺\\", "沒", ".wav"},
        {"D:\\淺", "D:\\", "淺", ""},
        {"C:\\a.b\\noext", "C:\\a.b\\", "noext", ""},
        {"C:\\a\\x.tar gz", "C:\\a\\", "x.tar gz", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirOf(c.path), c.dir);
        EXPECT_EQ(FileTitle(c.path), c.title);
        EXPECT_EQ(FileExtension(c.path), c.ext);
    }
}

TEST(PathRules, AddressKinds) {
    EXPECT_TRUE(IsDrivePath("C:\\a.mp3"));
    EXPECT_FALSE(IsDrivePath("\\\\server\\share\\a.mp3"));
    EXPECT_FALSE(IsDrivePath("5D2E7F90A1B3C4D5E6F708192A3B4C5D"));
    EXPECT_FALSE(IsDrivePath("C:/a.mp3"));
    EXPECT_FALSE(IsDrivePath("http://x/a.mp3"));
    EXPECT_FALSE(IsDrivePath("淺\\a"));  // the trail byte is no backslash
    EXPECT_TRUE(IsHttpAddress("HTTP://x"));
    EXPECT_TRUE(IsHttpAddress("httpfoo"));
    EXPECT_TRUE(IsWebAddress("https://x/y"));
    EXPECT_TRUE(IsWebAddress("HTTP://x"));
    EXPECT_FALSE(IsWebAddress("httpfoo"));
    EXPECT_FALSE(IsWebAddress("http:x"));
}

TEST(PathRules, EachWayOfAddingHasItsOwnExtensions) {
    struct Case {
        const char* path;
        bool add_step, folder_name, drop, deletable;
    } cases[] = {
        {"C:\\a\\x.mp3", true, true, true, true},
        {"C:\\a\\x.MP3", true, false, true, true},
        {"C:\\a\\x.m4a", true, true, true, true},
        {"C:\\a\\x.flac", true, true, true, true},
        {"C:\\a\\x.FLAC", true, false, true, true},
        {"C:\\a\\x.wav", true, true, false, true},
        {"C:\\a\\x.ape", false, false, true, true},
        {"C:\\a\\x.APE", false, false, true, true},
        {"C:\\a\\x.txt", false, false, false, false},
        {"C:\\a\\xmp3", false, false, true, false},
        {"C:\\a\\x.exe", false, false, false, false},
        {"http://x/a.mp3", true, true, true, false},
        {"\\\\srv\\a.mp3", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AddStepTakes(c.path), c.add_step);
        EXPECT_EQ(FolderImportTakes(c.path), c.folder_name);
        EXPECT_EQ(DropTakes(c.path), c.drop);
        EXPECT_EQ(DeletableSongFile(c.path), c.deletable);
    }
}

TEST(PathRules, SplitLinesAndRandomRow) {
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitLines("one"), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(SplitLines("").empty());
    // (t * 23 + 7) mod 2^32, remainder by the count, plus 1.
    EXPECT_EQ(RandomRow(0, 10), 8);
    EXPECT_EQ(RandomRow(1, 10), 1);
    EXPECT_EQ(RandomRow(0xFFFFFFFFu, 100), static_cast<int>((0xFFFFFFFFu * 23u + 7u) % 100u) + 1);
    for (uint32_t t = 0; t < 1000; t += 37) EXPECT_EQ(RandomRow(t, 1), 1);
    EXPECT_EQ(RandomRow(5, 0), 0);
}

}  // namespace
}  // namespace quavio::playlist

/*
 * Checks how settings are read from and written to an INI file, both through IniFile on a path of
 * the test's own and through the program-wide routines, which use one fixed file under the program
 * folder. Some tests write raw bytes and read them as settings, others write settings and compare
 * the bytes on disk, so the format is pinned from both sides. Each test removes its files, because
 * a value left behind would hide a default in a later one.
 */
#include "common/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/config_keys.h"
#include "common/paths.h"

namespace quavio {
namespace {

// Binary mode keeps CR LF as it is on disk; text mode would drop the CR and hide a wrong line
// ending.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next read.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ProgramFolder() + "\\cfgtest";
        RemoveTree();
        ini_path_ = dir_ + "\\data\\config.ini";
    }
    void TearDown() override { RemoveTree(); }
    // RemoveDirectory takes empty folders only, hence file, inner folder, outer folder. Failures
    // are ignored, as there may be nothing to remove yet.
    void RemoveTree() {
        DeleteFileA((dir_ + "\\data\\config.ini").c_str());
        RemoveDirectoryA((dir_ + "\\data").c_str());
        RemoveDirectoryA(dir_.c_str());
    }
    std::string dir_, ini_path_;
};

TEST_F(ConfigTest, IntegerReadsTable) {
    EnsureFolder(dir_ + "\\data");
    WriteBytes(ini_path_,
               "[窗口]\r\n窗口透明=abc\r\n窗口左边=-5\r\n音量=70x\r\n空=\r\n"
               "[歌词]\r\n字体大小1=  28\r\n");
    IniFile ini(ini_path_);
    // Where the key exists, fallback and want differ, so a default returned by mistake shows up.
    struct Case {
        const char* section;
        const char* key;
        int32_t fallback;
        int32_t want;
    } cases[] = {
        {"窗口", "不存在", 1, 1},          // absent key: the default
        {"窗口", "不存在", -7, -7},        // negative default survives the text round trip
        {"窗口", "窗口左边", 0, -5},       // negative value
        {"窗口", "窗口透明", 255, 0},      // not a number reads as 0
        {"窗口", "音量", 0, 70},           // digits then junk: the digits
        {"窗口", "空", 9, 0},              // present but empty is not absent
        {"歌词", "字体大小1", 30, 28},
        {"没有的节", "音量", 70, 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadInt(c.section, c.key, c.fallback), c.want) << c.section << "/" << c.key;
}

TEST_F(ConfigTest, MissingFileReadsDefaultsAndWriteCreatesFolder) {
    IniFile ini(ini_path_);
    EXPECT_EQ(ini.ReadInt(cfg::kWindow, cfg::kRestorePos, cfg::kRestorePosDefault), 1);
    EXPECT_EQ(ini.ReadText(cfg::kWindow, cfg::kSkin), "");
    // Reading must not create the folder; the first write does.
    EXPECT_EQ(GetFileAttributesA((dir_ + "\\data").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(ini.WriteInt(cfg::kWindow, cfg::kMini, 1));
    EXPECT_NE(GetFileAttributesA((dir_ + "\\data").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ini.ReadInt(cfg::kWindow, cfg::kMini, 0), 1);
}

TEST_F(ConfigTest, FileOnDiskIsGbkWithCrlf) {
    IniFile ini(ini_path_);
    ini.WriteInt(cfg::kWindow, cfg::kMini, 1);
    ini.WriteText(cfg::kHotkeys, "静音", "Ctrl + Alt + S");
    // The literals are GBK bytes (the sources are compiled to GBK).
    std::string want = "[窗口]\r\n迷你模式=1\r\n[热键]\r\n静音=Ctrl + Alt + S\r\n";
    std::string got = ReadBytes(ini_path_);
    EXPECT_EQ(got, want);
    // Byte 0 is the bracket, so the section name starts at index 1.
    EXPECT_EQ(static_cast<unsigned char>(got[1]), 0xB4u);  // 窗 = B4 B0 in GBK
    EXPECT_EQ(static_cast<unsigned char>(got[2]), 0xB0u);
}

TEST_F(ConfigTest, TextRoundTripAndDelete) {
    IniFile ini(ini_path_);
    // 0x5C is also the code of the backslash, so code that walks the path byte by byte could split
    // this character.
    std::string path = "D:\\音乐\\" "\x81\x5C" "歌.mp3";  // a trail byte 0x5C inside
    ini.WriteText(cfg::kTmp, cfg::kHandOffPath, path);
    EXPECT_EQ(ini.ReadText(cfg::kTmp, cfg::kHandOffPath), path);
    ini.DeleteKey(cfg::kTmp, cfg::kHandOffPath);
    // Getting the fallback proves that the key is gone and not merely empty.
    EXPECT_EQ(ini.ReadText(cfg::kTmp, cfg::kHandOffPath, "gone"), "gone");
    // A value this long would come back cut if it were read through a small fixed buffer.
    std::string long_text(3000, 'x');
    ini.WriteText(cfg::kWindow, cfg::kSkin, long_text);
    EXPECT_EQ(ini.ReadText(cfg::kWindow, cfg::kSkin), long_text);
}

// The program-wide routines use program folder + "\data\config.ini".
TEST(ConfigRoutines, EmptySectionMeansWindowAndLyricsSection) {
    std::string path = ProgramFolder() + "\\data\\config.ini";
    DeleteFileA(path.c_str());
    EXPECT_EQ(ConfigPath(), path);
    EXPECT_TRUE(WriteConfigInt("", cfg::kWindowAlpha, 200));
    // Written with an empty section name and read back by the real one; a null section must lead
    // to the same place.
    EXPECT_EQ(ReadConfigInt(cfg::kWindow, cfg::kWindowAlpha, 255), 200);
    EXPECT_EQ(ReadConfigInt(nullptr, cfg::kWindowAlpha, 255), 200);
    EXPECT_TRUE(WriteLyricsInt(cfg::kLocked, 1));
    EXPECT_EQ(ReadConfigInt(cfg::kLyrics, cfg::kLocked, 0), 1);
    // The font size was never written here, so its default of 30 is returned.
    EXPECT_EQ(ReadLyricsInt(cfg::kFontSize, cfg::kFontSizeDefault), 30);
    WriteConfigText(cfg::kHotkeys, "静音", "Ctrl + Alt + M");
    EXPECT_EQ(ReadHotkeyText("静音"), "Ctrl + Alt + M");
    EXPECT_EQ(ReadHotkeyText("播放暂停"), "");
    DeleteFileA(path.c_str());
}

TEST(ConfigRoutines, SaveWindowStateWritesPositionAndCompactThreshold) {
    std::string path = ProgramFolder() + "\\data\\config.ini";
    // Compact mode covers widths up to and including 300: 300 saves 1, 301 saves 0.
    struct Case {
        int width;
        int mini;
    } cases[] = {{280, 1}, {300, 1}, {301, 0}, {941, 0}};
    // A minimised window saves where and how wide it comes back, not its
    // minimised rectangle.
    for (const bool minimised : {false, true}) {
        for (const Case& c : cases) {
            // Without a fresh file, values saved by the previous case could satisfy this one.
            DeleteFileA(path.c_str());
            HWND w = CreateWindowExA(0, "STATIC", "t", WS_POPUP | WS_MINIMIZEBOX, 123, 45, c.width, 100,
                                     nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(w, nullptr);
            ShowWindow(w, SW_SHOWNOACTIVATE);
            if (minimised) {
                ShowWindow(w, SW_SHOWMINNOACTIVE);
                ASSERT_TRUE(IsIconic(w));
            }
            // Saving needs a live window, so it comes before DestroyWindow.
            SaveWindowState(w);
            DestroyWindow(w);
            EXPECT_EQ(ReadConfigInt("", cfg::kLeft, 0), 123) << minimised;
            EXPECT_EQ(ReadConfigInt("", cfg::kTop, 0), 45) << minimised;
            // The fallback -1 is neither mode, so a key that was not saved fails the check.
            EXPECT_EQ(ReadConfigInt("", cfg::kMini, -1), c.mini) << c.width << " " << minimised;
        }
    }
    DeleteFileA(path.c_str());
}

}  // namespace
}  // namespace quavio

// The .mp3 file type in this prefix's HKEY_CLASSES_ROOT: written by checking
// the default-player box, removed by unchecking it.
#include <windows.h>

#include <gtest/gtest.h>

#include "program/mp3_association.h"

namespace quavio {
namespace {

constexpr const char* kProgram = "C:\\Program Files\\我的 Quavio\\Quavio.exe";

bool KeyExists(const char* path) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

// The value's text, or "<none>" when it cannot be read as REG_SZ.
std::string Text(const char* path, const char* name = nullptr) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return "<none>";
    char buf[1024] = {};
    DWORD size = sizeof buf - 1, type = 0;
    const LONG r = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS || type != REG_SZ) return "<none>";
    return buf;
}

int64_t Number(const char* path, const char* name) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return -1;
    DWORD value = 0, size = sizeof value, type = 0;
    const LONG r = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(k);
    return r == ERROR_SUCCESS && type == REG_DWORD ? value : -1;
}

const std::string kCommand = std::string("\"") + kProgram + "\" \"%1\"";

TEST(Mp3Association, CheckingRegistersTheQuotedProgramForMp3) {
    ApplyDefaultPlayer(true, kProgram);
    EXPECT_EQ(Text(".mp3"), "Quavio");
    EXPECT_EQ(Text(".mp3", "Content Type"), "Quavio");
    EXPECT_EQ(Text("Quavio"), "音乐文件");
    EXPECT_EQ(Number("Quavio", "EditFlags"), 2);
    EXPECT_EQ(Number("Quavio", "BrowserFlags"), 8);
    EXPECT_EQ(Text("Quavio\\DefaultIcon"), std::string(kProgram) + ",0");
    EXPECT_EQ(Text("Quavio\\shell"), "open");
    EXPECT_EQ(Text("Quavio\\Shell\\Open\\Command"), kCommand);

    // Twice gives the same keys.
    ApplyDefaultPlayer(true, kProgram);
    EXPECT_EQ(Text("Quavio\\Shell\\Open\\Command"), kCommand);
    EXPECT_EQ(Text(".mp3"), "Quavio");
}

TEST(Mp3Association, UncheckingRemovesTheIdentifierKeysAndClearsTheExtension) {
    ApplyDefaultPlayer(true, kProgram);
    ApplyDefaultPlayer(false, kProgram);
    for (const char* gone : {"Quavio\\DefaultIcon", "Quavio\\Shell\\Open\\Command", "Quavio\\Shell\\Open",
                             "Quavio\\Shell", "Quavio"})
        EXPECT_FALSE(KeyExists(gone)) << gone;
    EXPECT_EQ(Text(".mp3"), "");
    EXPECT_EQ(Text(".mp3", "Content Type"), "Quavio");  // left as it was
    // Unchecking when nothing is registered is quiet.
    ApplyDefaultPlayer(false, kProgram);
    EXPECT_FALSE(KeyExists("Quavio"));
}

TEST(Mp3Association, AnotherProgramTitleNamesItsOwnTypeKeys) {
    const char* other = "C:\\Tools\\Player2.exe";
    WriteTypeKeys("*.mp3", other, "", "");
    EXPECT_EQ(Text(".mp3"), "Player2");
    EXPECT_EQ(Text("Player2\\DefaultIcon"), std::string(other) + ",0");
    EXPECT_EQ(Text("Player2\\shell\\open\\command"), std::string("\"") + other + "\" \"%1\"");
    SetFileAssociation("   ", "mp3");
    EXPECT_FALSE(KeyExists("Player2"));
    EXPECT_EQ(Text(".mp3"), "");
}

}  // namespace
}  // namespace quavio

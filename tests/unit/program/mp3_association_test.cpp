// The .mp3 registration in this prefix's HKEY_CURRENT_USER\Software\Classes:
// written by checking the default-player box, removed by unchecking it, with
// HKEY_CLASSES_ROOT itself (the machine's keys) left as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/mp3_association.h"

namespace quavio {
namespace {

// Drives ApplyDefaultPlayer with the box checked and unchecked and reads the registry back to see
// what was written, kept or removed. SetValue plants what another player would have left, and
// Value and KeyExists look at the result through a Root. The fixture deletes the two per-user
// trees before and after each test, so no test sees another's keys. RecordPage stands in for
// opening the settings page and only counts its calls.
constexpr const char* kProgram = "C:\\Program Files\\我的 Quavio\\Quavio.exe";
const std::wstring kProgramW = L"C:\\Program Files\\我的 Quavio\\Quavio.exe";
// Both the program path and %1 are quoted, because either may hold blanks, as this path does.
const std::wstring kCommand = L"\"" + kProgramW + L"\" \"%1\"";
constexpr wchar_t kClasses[] = L"Software\\Classes\\";

// A registry hive with the path put before each key, so the same helpers read both the user's
// classes and HKEY_CLASSES_ROOT, where the prefix is empty.
struct Root {
    HKEY key;
    std::wstring prefix;
};
const Root kUser{HKEY_CURRENT_USER, kClasses};
const Root kMachineView{HKEY_CLASSES_ROOT, L""};

bool KeyExists(const Root& root, const std::wstring& path) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root.key, (root.prefix + path).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

// The value's text, "<none>" when it is absent, "<type N>" when not REG_SZ.
std::wstring Value(const Root& root, const std::wstring& path, const wchar_t* name = nullptr) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root.key, (root.prefix + path).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return L"<none>";
    wchar_t buf[1024] = {};
    DWORD size = sizeof buf - 2, type = 0;
    const LONG r = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS) return L"<none>";
    // Numbers come back in decimal, which is why EditFlags is compared with the text "2".
    if (type == REG_DWORD) return std::to_wstring(*reinterpret_cast<DWORD*>(buf));
    if (type != REG_SZ) return L"<type " + std::to_wstring(type) + L">";
    return buf;
}

// Writes a REG_SZ value under the user's classes, creating missing keys on the way; a null name
// sets the key's default value.
void SetValue(const std::wstring& path, const wchar_t* name, const std::wstring& text) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (kClasses + path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD((text.size() + 1) * 2));
    RegCloseKey(k);
}

// Every value under a HKCR key, for the untouched check.
std::vector<std::wstring> Snapshot(const std::wstring& path) {
    std::vector<std::wstring> out;
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return {L"<none>"};
    for (DWORD i = 0;; ++i) {
        wchar_t name[256], data[1024];
        // The lengths are set anew for each value, since RegEnumValueW replaces them with the
        // lengths it found; left alone, a short name would shrink the room for the next one.
        DWORD name_len = 256, data_len = sizeof data, type = 0;
        if (RegEnumValueW(k, i, name, &name_len, nullptr, &type, reinterpret_cast<BYTE*>(data), &data_len) !=
            ERROR_SUCCESS)
            break;
        out.push_back(std::wstring(name) + L"=" + std::to_wstring(type) + L":" +
                      std::wstring(reinterpret_cast<wchar_t*>(data), data_len / 2));
    }
    RegCloseKey(k);
    return out;
}

// Global because RecordPage gets no argument that could carry a counter; SetUp sets it back to
// zero.
int pages_opened = 0;
bool RecordPage() {
    ++pages_opened;
    return true;
}

class Mp3Association : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        pages_opened = 0;
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        // The whole tree goes, whatever it held, so each test starts with no per-user .mp3 key. A
        // missing key is no problem, as the result is not looked at.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.mp3");
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Quavio");
    }
};

TEST_F(Mp3Association, CheckingRegistersForTheUserOnly) {
    const auto machine_mp3 = Snapshot(L".mp3");
    const bool machine_progid = KeyExists(kMachineView, L"Quavio");
    SetValue(L".mp3", L"Content Type", L"audio/mpeg");

    EXPECT_TRUE(ApplyDefaultPlayer(true, kProgram, RecordPage));
    EXPECT_EQ(Value(kUser, L".mp3"), L"Quavio");
    // In OpenWithProgids the value's name is what counts. It is stored as REG_NONE, type 0, so
    // Value gives the type and not a text.
    EXPECT_EQ(Value(kUser, L".mp3\\OpenWithProgids", L"Quavio"), L"<type 0>");
    EXPECT_EQ(Value(kUser, L".mp3", L"Content Type"), L"audio/mpeg");  // the MIME type is not ours
    EXPECT_EQ(Value(kUser, L"Quavio"), L"音乐文件");
    EXPECT_EQ(Value(kUser, L"Quavio", L"EditFlags"), L"2");
    EXPECT_EQ(Value(kUser, L"Quavio", L"BrowserFlags"), L"8");
    EXPECT_EQ(Value(kUser, L"Quavio\\DefaultIcon"), kProgramW + L",0");
    EXPECT_EQ(Value(kUser, L"Quavio\\shell"), L"open");
    EXPECT_EQ(Value(kUser, L"Quavio\\shell\\open\\command"), kCommand);
    EXPECT_TRUE(Mp3RegisteredTo(kProgram));
    EXPECT_FALSE(Mp3RegisteredTo("D:\\Other\\Quavio.exe"));
    EXPECT_EQ(pages_opened, 1);  // where the user's choice decides, the page opens

    // Twice gives the same keys; the machine's view never changes.
    EXPECT_TRUE(ApplyDefaultPlayer(true, kProgram, RecordPage));
    EXPECT_EQ(Value(kUser, L"Quavio\\shell\\open\\command"), kCommand);
    EXPECT_EQ(Snapshot(L".mp3"), machine_mp3);
    EXPECT_EQ(KeyExists(kMachineView, L"Quavio"), machine_progid);
}

TEST_F(Mp3Association, UncheckingRemovesOnlyWhatRegisteringWrote) {
    const auto machine_mp3 = Snapshot(L".mp3");
    // Stands for a player registered earlier: a default, a MIME type and an entry of its own in
    // OpenWithProgids, all of which must outlive the check and uncheck below.
    SetValue(L".mp3", nullptr, L"OtherPlayer.mp3");
    SetValue(L".mp3", L"Content Type", L"audio/mpeg");
    SetValue(L".mp3\\OpenWithProgids", L"OtherPlayer.mp3", L"");

    ASSERT_TRUE(ApplyDefaultPlayer(true, kProgram, nullptr));
    // False goes with a removal that worked, as the next checks show, so the result is no success
    // flag when unchecking.
    EXPECT_FALSE(ApplyDefaultPlayer(false, kProgram, RecordPage));
    EXPECT_FALSE(KeyExists(kUser, L"Quavio"));
    EXPECT_EQ(Value(kUser, L".mp3"), L"OtherPlayer.mp3");  // the user's former default is back
    EXPECT_EQ(Value(kUser, L".mp3", L"Content Type"), L"audio/mpeg");
    EXPECT_EQ(Value(kUser, L".mp3\\OpenWithProgids", L"Quavio"), L"<none>");
    EXPECT_EQ(Value(kUser, L".mp3\\OpenWithProgids", L"OtherPlayer.mp3"), L"");
    // Registering was given no page function, and unchecking was given one but must not call it.
    EXPECT_EQ(pages_opened, 0);
    EXPECT_EQ(Snapshot(L".mp3"), machine_mp3);
    EXPECT_FALSE(Mp3RegisteredTo(kProgram));

    // Unchecking when nothing is registered is quiet and leaves the rest.
    ApplyDefaultPlayer(false, kProgram, nullptr);
    EXPECT_EQ(Value(kUser, L".mp3"), L"OtherPlayer.mp3");
}

TEST_F(Mp3Association, KeysThatWereOnlyOursGoEntirely) {
    ASSERT_TRUE(ApplyDefaultPlayer(true, kProgram, nullptr));
    ApplyDefaultPlayer(false, kProgram, nullptr);
    // With nothing else stored under it the .mp3 key itself goes, while in the test above the
    // foreign values keep it alive.
    EXPECT_FALSE(KeyExists(kUser, L".mp3"));
    EXPECT_FALSE(KeyExists(kUser, L"Quavio"));
}

TEST_F(Mp3Association, AnotherProgramsDefaultIsNotTakenAwayByUnchecking) {
    ASSERT_TRUE(ApplyDefaultPlayer(true, kProgram, nullptr));
    // The default no longer names Quavio, so unchecking must neither clear it nor put an older one
    // back.
    SetValue(L".mp3", nullptr, L"Later.Player");  // the user chose another player since
    ApplyDefaultPlayer(false, kProgram, nullptr);
    EXPECT_EQ(Value(kUser, L".mp3"), L"Later.Player");
}

}  // namespace
}  // namespace quavio

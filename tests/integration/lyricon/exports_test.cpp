// Lyricon.dll through its exports under Wine, as Playcore drives it: the
// host window on this thread, the player command entry recording codes.
// No lyrics service is configured, so a missing lyrics file stays missing.
// The tests share one module and run in the order written.
#include <gtest/gtest.h>

#include "common/config_keys.h"
#include "tests/integration/lyricon/driver.h"

namespace quavio::lyricon::itest {
namespace {

namespace n = quavio::names;
HWND g_host = nullptr;

class Fresh : public ::testing::Environment {
public:
    void SetUp() override {
        DeleteFileA((Here() + "\\data\\config.ini").c_str());
        DeleteFileA((Here() + "\\lrc\\缺少.lrc").c_str());
        Ini().WriteText("窗口", "歌词目录", Here() + "\\lrc");
        // A position saved on a monitor that is gone: the default placement.
        Ini().WriteText("歌词", "歌词左边", "-30000");
        Ini().WriteText("歌词", "歌词顶边", "-30000");
    }
};
const auto* const kFresh = ::testing::AddGlobalTestEnvironment(new Fresh);

TEST(LyriconExports, BeforeInitialisationNothingHappens) {
    EXPECT_EQ(Call(n::kLyrPlayState, 1), 0);
    Call(n::kLyrSet, 1000, 1);
    Call(n::kLyrShow, 0);
    Call(n::kLyrSetFont);
    Call(n::kLyrSetColours);
    EXPECT_EQ(Dll().LastImbalance(), 0);
    EXPECT_EQ(Ini().ReadText("歌词", "可视", "absent"), "absent");
}

TEST(LyriconExports, InitialisationCreatesTheHostAndLines) {
    g_host = reinterpret_cast<HWND>(intptr_t(Call(n::kLyrInit, 0, &RecordOther)));
    ASSERT_TRUE(IsWindow(g_host));
    EXPECT_EQ(Dll().LastImbalance(), 0);
    EXPECT_FALSE(IsWindowVisible(g_host));  // the toolbar shows only on hover
    RECT r;
    GetWindowRect(g_host, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 1000) / 2);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) - 127 - 50);
    EXPECT_EQ(r.right - r.left, 1000);
    auto lines = LineWindows(g_host);
    ASSERT_EQ(lines.size(), 2u);
    RECT a, b;
    GetWindowRect(lines[0], &a);
    GetWindowRect(lines[1], &b);
    EXPECT_EQ(a.left, r.left);
    EXPECT_EQ(a.top, r.top + 37);
    EXPECT_EQ(b.left, r.left + 200);
    EXPECT_EQ(b.top, a.bottom);  // line 1 right below line 0
    EXPECT_EQ(a.right - a.left, 800);
    EXPECT_GE(a.bottom - a.top, 40);
    EXPECT_LE(a.bottom - a.top, 44);  // a 30 px font needs hardly more
    EXPECT_TRUE(IsWindowVisible(lines[0]));
    EXPECT_EQ(LineText(lines[0]), "Quavio");
    EXPECT_EQ(LinePercent(lines[1]), 100);
    EXPECT_TRUE(OtherCodes().empty());  // no callback was stored yet
    EXPECT_EQ(Ini().ReadText("歌词", "可视", ""), "1");
    EXPECT_EQ(Ini().ReadText("歌词", "字体大小1", ""), "30");
    // A second call keeps the window and replaces the callback.
    HWND again = reinterpret_cast<HWND>(intptr_t(Call(n::kLyrInit, 0, &RecordCode)));
    EXPECT_EQ(again, g_host);
    EXPECT_EQ(Call(n::kLyrPlayState, 1), 1);
}

TEST(LyriconExports, HideAndShowReportAndStore) {
    auto lines = LineWindows(g_host);
    Codes().clear();
    Call(n::kLyrShow, 0);
    EXPECT_FALSE(IsWindowVisible(lines[0]));
    EXPECT_FALSE(IsWindowVisible(lines[1]));
    EXPECT_EQ(Ini().ReadText("歌词", "可视", ""), "0");
    Call(n::kLyrShow, 7);
    EXPECT_TRUE(IsWindowVisible(lines[0]));
    EXPECT_TRUE(IsWindowVisible(lines[1]));
    EXPECT_EQ(Ini().ReadText("歌词", "可视", ""), "1");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{5, 6}));
    EXPECT_TRUE(OtherCodes().empty());
}

TEST(LyriconExports, UnreadableCallbackIsNotCalled) {
    Call(n::kLyrInit, 0, 0x10);
    auto lines = LineWindows(g_host);
    Call(n::kLyrShow, 0);
    EXPECT_FALSE(IsWindowVisible(lines[0]));
    Call(n::kLyrShow, 1);
    EXPECT_TRUE(IsWindowVisible(lines[0]));
    Call(n::kLyrInit, 0, &RecordCode);
}

TEST(LyriconExports, LockHidesTheToolbarAndKeepsItHidden) {
    HWND skin = SkinOf(g_host);
    Codes().clear();
    SetCursorPos(2, 2);  // away from the toolbar
    // Unlocked: a hover notice shows the toolbar; the check hides it again
    // once the mouse is elsewhere.
    SendMessageA(skin, 0x8075, 0, 1);
    EXPECT_TRUE(IsWindowVisible(g_host));
    EXPECT_TRUE(PumpUntil([] { return !IsWindowVisible(g_host); }, 3000));
    Call(n::kLyrLock, 1);
    EXPECT_EQ(Ini().ReadText("歌词", "锁定", ""), "1");
    SendMessageA(skin, 0x8075, 0, 1);
    EXPECT_FALSE(IsWindowVisible(g_host));
    Call(n::kLyrLock, 0);
    EXPECT_TRUE(IsWindowVisible(g_host));
    EXPECT_EQ(Ini().ReadText("歌词", "锁定", ""), "0");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{9}));
    // The leave notice changes nothing.
    SendMessageA(skin, 0x8075, 1, 1);
    EXPECT_TRUE(IsWindowVisible(g_host));
}

TEST(LyriconExports, ToolbarButtonsSendPlayerCommands) {
    HWND skin = SkinOf(g_host);
    ShowWindow(g_host, SW_SHOWNA);
    Codes().clear();
    ASSERT_TRUE(ClickAt(skin, 337, 20));  // previous
    ASSERT_TRUE(ClickAt(skin, 369, 19));  // play
    ASSERT_TRUE(ClickAt(skin, 402, 20));  // next
    ASSERT_TRUE(ClickAt(skin, 533, 18));  // settings
    EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1, 2, 8}));
    ASSERT_TRUE(ClickAt(skin, 653, 18));  // lock
    EXPECT_FALSE(IsWindowVisible(g_host));
    EXPECT_EQ(Ini().ReadText("歌词", "锁定", ""), "1");
    Call(n::kLyrLock, 0);
    Codes().clear();
    ASSERT_TRUE(ClickAt(skin, 718, 13));  // close
    EXPECT_FALSE(IsWindowVisible(g_host));
    EXPECT_FALSE(IsWindowVisible(LineWindows(g_host)[0]));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{5}));
    Call(n::kLyrShow, 1);
}

TEST(LyriconExports, FontButtonsStoreTheSizeWithoutBounds) {
    HWND skin = SkinOf(g_host);
    ShowWindow(g_host, SW_SHOWNA);
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(ClickAt(skin, 477, 18));
    EXPECT_EQ(Ini().ReadText("歌词", "字体大小1", ""), "-5");
    ClickAt(skin, 445, 18);
    EXPECT_EQ(Ini().ReadText("歌词", "字体大小1", ""), "0");
    Ini().WriteText("歌词", "字体大小1", "30");
    ClickAt(skin, 445, 18);
    EXPECT_EQ(Ini().ReadText("歌词", "字体大小1", ""), "35");
    // Font and colours re-read from the file; the font export does not store.
    Ini().WriteText("歌词", "字体大小1", "28");
    Ini().WriteText("歌词", "字体样式", "4");
    Call(n::kLyrSetFont);
    Call(n::kLyrSetColours);
    EXPECT_EQ(Ini().ReadText("歌词", "字体大小1", ""), "28");
    ShowWindow(g_host, SW_HIDE);
}

// What the line windows were given, asked of the windows themselves.
LRESULT LookOf(HWND line, WPARAM what) { return SendMessageW(line, WM_APP + 0x176, what, 0); }
std::wstring FontNameOf(HWND line) {
    wchar_t name[64] = {};
    SendMessageW(line, WM_APP + 0x176, 12, reinterpret_cast<LPARAM>(name));
    return name;
}

TEST(LyriconExports, ColoursAndFontReachTheLineWindows) {
    auto lines = LineWindows(g_host);
    ASSERT_EQ(lines.size(), 2u);
    auto ini = Ini();
    ini.WriteText("歌词", "文本颜色1", "255");          // COLORREF red
    ini.WriteText("歌词", "文本颜色2", "65280");        // green
    ini.WriteText("歌词", "文本边框", "16711680");      // blue
    ini.WriteText("歌词", "普通渐变色", "3");           // mirrored gradient
    ini.WriteText("歌词", "高亮颜色1", "1193046");      // 0x123456
    ini.WriteText("歌词", "高亮颜色2", "0");
    ini.WriteText("歌词", "高亮边框", "-1");            // no outline
    ini.WriteText("歌词", "高亮渐变色", "1");           // solid
    Call(n::kLyrSetColours);
    for (HWND line : lines) {
        EXPECT_EQ(uint32_t(LookOf(line, 1)), 0xFFFF0000u);
        EXPECT_EQ(uint32_t(LookOf(line, 2)), 0xFF00FF00u);
        EXPECT_EQ(uint32_t(LookOf(line, 3)), 0xFF0000FFu);
        EXPECT_EQ(LookOf(line, 4), 2);
        EXPECT_EQ(uint32_t(LookOf(line, 5)), 0xFF563412u);
        EXPECT_EQ(uint32_t(LookOf(line, 6)), 0xFF000000u);
        EXPECT_EQ(LookOf(line, 7), -1);
        EXPECT_EQ(LookOf(line, 8), 0);
    }
    struct Font {
        const char *name_key, *style_key;
        const wchar_t* name;
        int style_bits;
    } fonts[] = {
        {"1", "4", L"微软雅黑", 4}, {"2", "2", L"黑体", 1}, {"3", "3", L"宋体", 2}, {"7", "1", L"楷体", 0},
    };
    ini.WriteText("歌词", "字体大小1", "34");
    for (const Font& f : fonts) {
        ini.WriteText("歌词", "字体名称", f.name_key);
        ini.WriteText("歌词", "字体样式", f.style_key);
        Call(n::kLyrSetFont);
        for (HWND line : lines) {
            EXPECT_EQ(FontNameOf(line), f.name) << f.name_key;
            EXPECT_EQ(LookOf(line, 10), f.style_bits) << f.name_key;
            EXPECT_EQ(LookOf(line, 9), 34);
        }
    }
}

TEST(LyriconExports, LoadingAndTheSweep) {
    auto lines = LineWindows(g_host);
    std::string path = Here() + "\\lrc\\三行.lrc";
    ASSERT_TRUE(WriteFileText(path, "[ti:三行]\r\n[00:01.00]第一行\r\n[00:02.00]第二行\r\n[00:04.00]第三行\r\n"));
    SetWindowTextA(lines[0], "");
    Call(n::kLyrParse, path.c_str(), "三行", "", "00:05");
    // Three lines and no prompt: the lower window shows row 0, the upper keeps its text.
    ASSERT_TRUE(PumpUntil([&] { return LineText(lines[1]) == "第一行"; }, 3000));
    Call(n::kLyrSet, 0, 1);
    Call(n::kLyrSet, 1000, 0);
    // The sweep runs on its timer: window 0 highlights row 0 step by step.
    ASSERT_TRUE(PumpUntil([&] { return LineText(lines[0]) == "第一行" && LinePercent(lines[0]) >= 20; }, 5000));
    EXPECT_EQ(Call(n::kLyrPlayState, 0), 1);
    PumpFor(50);
    int paused = LinePercent(lines[0]);
    PumpFor(300);
    EXPECT_EQ(LinePercent(lines[0]), paused);
    Call(n::kLyrPlayState, 1);
    ASSERT_TRUE(PumpUntil([&] { return LinePercent(lines[0]) > paused; }, 3000));
    // Halfway, the other window already shows the next line.
    ASSERT_TRUE(PumpUntil([&] { return LineText(lines[1]) == "第二行"; }, 5000));
    // A seek back before the first line.
    Call(n::kLyrSet, 0, 1);
    EXPECT_EQ(LineText(lines[0]), "");
    EXPECT_EQ(LineText(lines[1]), "第一行");
    EXPECT_EQ(LinePercent(lines[1]), 0);
}

TEST(LyriconExports, IdlePromptAndMissingFileWithoutService) {
    auto lines = LineWindows(g_host);
    Ini().WriteText("版本", "1", BitText("x|y|欢迎使用 Quavio"));
    std::string missing = Here() + "\\lrc\\缺少.lrc";
    Call(n::kLyrParse, missing.c_str(), "缺少", "", "03:20");
    EXPECT_EQ(LineText(lines[0]), "欢迎使用 Quavio");
    std::string text;
    EXPECT_FALSE(ReadFileText(missing, &text));
    Ini().WriteText("版本", "1", "");
    Call(n::kLyrParse, 0, 0, 0, 0);
    EXPECT_EQ(LineText(lines[0]), "Quavio");
    EXPECT_EQ(Dll().LastImbalance(), 0);
}

DWORD WINAPI ParseOnWorker(void* p) {
    Call(n::kLyrParse, static_cast<const std::string*>(p)->c_str(), "三行", "", "00:05");
    return 0;
}

TEST(LyriconExports, LoadFromAnotherThreadIsAppliedOnTheHostThread) {
    auto lines = LineWindows(g_host);
    std::string path = Here() + "\\lrc\\三行.lrc";
    std::string args = path;
    HANDLE t = CreateThread(nullptr, 0, ParseOnWorker, &args, 0, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return WaitForSingleObject(t, 0) == WAIT_OBJECT_0; }, 5000));
    CloseHandle(t);
    EXPECT_TRUE(PumpUntil([&] { return LineText(lines[1]) == "第一行"; }, 3000));
}

TEST(LyriconExports, ClosingStoresThePosition) {
    SetWindowPos(g_host, nullptr, -50, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(20);
    RECT a;
    GetWindowRect(LineWindows(g_host)[0], &a);
    EXPECT_EQ(a.left, -50);
    EXPECT_EQ(a.top, 77);
    SendMessageA(g_host, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(g_host));
    EXPECT_EQ(Ini().ReadText("歌词", "歌词左边", ""), "-50");
    EXPECT_EQ(Ini().ReadText("歌词", "歌词顶边", ""), "40");
}

}  // namespace
}  // namespace quavio::lyricon::itest

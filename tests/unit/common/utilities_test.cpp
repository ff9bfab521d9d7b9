#include "common/online.h"
#include "common/threads.h"
#include "common/utilities.h"

#include <gtest/gtest.h>

#include <string.h>

namespace quavio {
namespace {

TEST(FileParts, TitleAndExtension) {
    struct Case {
        const char* path;
        const char* title;
        const char* with_ext;
        const char* ext;
    } cases[] = {
        {"C:\\a\\song.mp3", "song", "song.mp3", ".mp3"},
        {"C:\\音乐\\晴天.lrc", "晴天", "晴天.lrc", ".lrc"},
        {"D:\\乗\\乗.mp3", "乗", "乗.mp3", ".mp3"},  // trail bytes 0x5C
        {"song", "song", "song", ""},
        {"C:\\a.b\\noext", "noext", "noext", ""},
        {"x/y.tar.gz", "y.tar", "y.tar.gz", ".gz"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(FileTitle(c.path, true), c.with_ext) << c.path;
        EXPECT_EQ(FileExtension(c.path), c.ext) << c.path;
    }
    EXPECT_EQ(TextAfterLast("a\\b\\c.lrc", "\\"), "c.lrc");
}

TEST(FileExists, SeesFilesAndFolders) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    EXPECT_TRUE(FileExists(exe));
    EXPECT_TRUE(FileExists("C:\\windows"));
    EXPECT_FALSE(FileExists("C:\\没有\\这个.mp3"));
    EXPECT_FALSE(FileExists(""));
}

int g_seen = 0;
LRESULT CALLBACK CountingWindow(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        ++g_seen;
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

HWND MakeWindow(const char* cls, DWORD style, HWND parent = nullptr) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingWindow;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = cls;
    RegisterClassA(&wc);
    return CreateWindowExA(0, cls, "", style, 10, 10, 120, 80, parent, nullptr, wc.hInstance, nullptr);
}

TEST(DelayPumping, DispatchesMessagesWhileWaiting) {
    HWND w = MakeWindow("CommonDelayWindow", WS_POPUP);
    ASSERT_NE(w, nullptr);
    g_seen = 0;
    PostMessageA(w, WM_APP, 0, 0);
    DelayPumping(20);
    EXPECT_EQ(g_seen, 1);
    DestroyWindow(w);
}

TEST(DelayPumping, AQuitEndsTheWaitAndStaysQueued) {
    PostQuitMessage(7);
    DelayPumping(1, kHours);  // returns at once, not in an hour
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
}

TEST(MouseInWindowTick, EdgesCountAsInside) {
    POINT p;
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_FALSE(MouseInWindowTick(p.x - 10, p.y - 10, 10, 10));  // on the right and bottom edge
    EXPECT_TRUE(MouseInWindowTick(p.x - 10, p.y - 10, 9, 20));
    EXPECT_TRUE(MouseInWindowTick(p.x + 1, p.y - 10, 20, 20));
    EXPECT_FALSE(MouseInWindowTick(p.x, p.y, 5, 5));
}

TEST(EmbedAsChild, BecomesAChildAndKeepsItsSize) {
    HWND parent = MakeWindow("CommonParentWindow", WS_POPUP);
    HWND popup = MakeWindow("CommonPopupWindow", WS_POPUP);
    ASSERT_TRUE(parent && popup);
    EmbedAsChild(parent, popup, 5, 6);
    EXPECT_EQ(GetParent(popup), parent);
    LONG style = GetWindowLongA(popup, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 80);
    EmbedAsChild(parent, popup, 0, 0, 30, 40);
    GetClientRect(popup, &r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    DestroyWindow(parent);
}

TEST(IsOnline, TheSeamForcesOffline) {
    SetOnlineProbe([] { return false; });
    EXPECT_FALSE(IsOnline());
    SetOnlineProbe(nullptr);
    SetEnvironmentVariableA("QUAVIO_OFFLINE", "1");
    EXPECT_FALSE(IsOnline());
    SetEnvironmentVariableA("QUAVIO_OFFLINE", nullptr);
    IsOnline();  // the real test answers without crashing
}

}  // namespace
}  // namespace quavio

namespace quavio {
namespace {

// Answers the open-file dialog from another thread: types a path (or
// cancels) once the dialog with the title shows up.
void AnswerDialog(const char* title, std::string path) {
    HWND dlg = nullptr;
    for (int i = 0; i < 200 && !(dlg = FindWindowA("#32770", title)); ++i) Sleep(25);
    if (!dlg) return;
    if (path.empty()) {
        PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The file name box is the combo 0x47C in the explorer dialog, the edit 0x480 in the old one.
    HWND box = GetDlgItem(dlg, 0x47C);
    if (!box) box = GetDlgItem(dlg, 0x480);
    SetWindowTextA(box, path.c_str());
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
}

TEST(OpenFileDlg, ReturnsTheChosenPathOrNothing) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe, strrchr(exe, '\\') - exe);
    ScopedHandle cancel = StartThread([] { AnswerDialog("选择歌曲", ""); });
    EXPECT_EQ(OpenFileDlg("选择歌曲", "音频(*.mp3)|*.mp3|所有文件(*.*)|*.*", nullptr, folder), "");
    WaitForSingleObject(cancel.get(), 10000);
    ScopedHandle choose = StartThread([exe] { AnswerDialog("打开文件", exe); });
    EXPECT_EQ(OpenFileDlg(), std::string(exe));
    WaitForSingleObject(choose.get(), 10000);
}

}  // namespace
}  // namespace quavio

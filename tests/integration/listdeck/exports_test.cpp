// Listdeck.dll loaded in this process with the real engine (manual clock)
// and a config.mdb filled here: the exports, the list's hover, overlays,
// scrolling and keys through window messages, and playing by double click.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_convert.h"
#include "platform/bass/bass_api.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/fakes/responsiveness_probe.h"
#include "platform/store/store.h"
#include "tests/support/capture/window_capture.h"

namespace {

using InitFn = HWND(__stdcall*)(int32_t, int32_t, int32_t, int32_t, int32_t, HWND, int32_t);
using MoveFn = void(__stdcall*)(int32_t, int32_t, int32_t, int32_t);

constexpr int kRows = 12;

std::string Here() {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string s(exe);
    return s.substr(0, s.find_last_of('\\'));
}

std::string SongPath(int row) {
    if (row == 1) return Here() + "\\tone_a.wav";
    if (row == 2) return Here() + "\\测试音乐.wav";
    if (row == 5) return quavio::fake::Url("/silent.wav");  // accepts and never answers
    if (row == 6) return quavio::fake::Url("/tone.wav");
    return Here() + "\\缺少的歌" + std::to_string(row) + ".mp3";
}

void Pump(DWORD ms = 50) {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

struct Suite {
    HMODULE bass = nullptr;
    HMODULE dll = nullptr;
    InitFn init = nullptr;
    MoveFn move = nullptr;
    HWND host = nullptr;
    HWND deck = nullptr;
    HWND list = nullptr;
    HWND bar = nullptr;
    ULONG_PTR gdiplus = 0;
    template <class F>
    F Bass(const char* name) {
        return reinterpret_cast<F>(GetProcAddress(bass, name));
    }
};
Suite S;

// The text of the list's tool in this thread's tooltip windows ("" when none).
struct TipQuery {
    std::wstring text;
};

BOOL CALLBACK MatchTooltip(HWND h, LPARAM lp) {
    wchar_t cls[64];
    GetClassNameW(h, cls, 64);
    if (lstrcmpiW(cls, TOOLTIPS_CLASSW) != 0) return TRUE;
    wchar_t text[512] = L"";
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = S.list;
    ti.uId = reinterpret_cast<UINT_PTR>(S.list);
    ti.uFlags = TTF_IDISHWND;
    ti.lpszText = text;
    SendMessageW(h, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    if (!text[0]) return TRUE;
    reinterpret_cast<TipQuery*>(lp)->text = text;
    return FALSE;
}

class ListdeckExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput in;
        Gdiplus::GdiplusStartup(&S.gdiplus, &in, nullptr);
        {
            // The web song of row 6: the bytes of the first tone.
            HANDLE f = CreateFileA((Here() + "\\tone_a.wav").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(f, INVALID_HANDLE_VALUE);
            std::string bytes(GetFileSize(f, nullptr), '\0');
            DWORD n = 0;
            ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
            CloseHandle(f);
            static const char kHex[] = "0123456789abcdef";
            std::string hex;
            for (unsigned char c : bytes) {
                hex += kHex[c >> 4];
                hex += kHex[c & 15];
            }
            ASSERT_TRUE(quavio::fake::AddRoutes("[{\"path\": \"/silent.wav\", \"action\": \"hang\"},"
                                        " {\"path\": \"/tone.wav\", \"body_hex\": \"" + hex + "\"}]"));
        }
        S.bass = LoadLibraryA("bass.dll");
        ASSERT_TRUE(S.bass);
        S.Bass<decltype(&BASS_TestManualClock)>("BASS_TestManualClock")(1);
        // The table this test shows: two playable songs, then missing files.
        {
            quavio::store::Database db;
            ASSERT_EQ(db.Open(Here() + "\\config.mdb", "zx847395062"), quavio::store::OpenResult::kOk);
            ASSERT_TRUE(db.Execute("DELETE FROM 歌曲列表"));
            for (int i = 1; i <= kRows; ++i) {
                ASSERT_TRUE(db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址, 时长, 专辑) VALUES (?, ?, ?, ?, ?)",
                                       {"歌曲" + std::to_string(i), "", SongPath(i), "00:0" + std::to_string(i % 10), ""}));
            }
        }
        S.dll = LoadLibraryA("Listdeck.dll");
        ASSERT_TRUE(S.dll);
        S.init = reinterpret_cast<InitFn>(GetProcAddress(S.dll, "播放列表_初始化"));
        S.move = reinterpret_cast<MoveFn>(GetProcAddress(S.dll, "播放列表_移动窗口_EX"));
        ASSERT_TRUE(S.init && S.move);
        S.host = CreateWindowExW(0, L"STATIC", L"ListdeckHost", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 30, 30, 700,
                                 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(S.host);
    }
    static void TearDownTestSuite() {
        if (S.host) DestroyWindow(S.host);
        Gdiplus::GdiplusShutdown(S.gdiplus);
    }

    static RECT InHost(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static void Move(int x, int y) { SendMessageW(S.list, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    static std::string Tooltip() {
        TipQuery q;
        EnumThreadWindows(GetCurrentThreadId(), MatchTooltip, reinterpret_cast<LPARAM>(&q));
        return quavio::WideToGbk(q.text);
    }
    // What the list shows, through WM_PRINTCLIENT, as 0x00RRGGBB pixels.
    static std::vector<uint32_t> Frame(int* width) {
        quavio::test::Frame f = quavio::test::CaptureClient(S.list);
        for (uint32_t& c : f.pixels) c &= 0xFFFFFF;
        *width = f.width;
        return f.pixels;
    }
    static int Brightness(uint32_t c) { return (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3; }
    // How a row of the unscrolled list looks: its left margin, and the ink
    // of its title (the darkest pixel of the title box).
    enum class Ink { kPlain, kStrong, kPlaying };
    struct Look {
        uint32_t margin;
        Ink ink;
    };
    static Look RowLook(int row) {
        int width = 0;
        std::vector<uint32_t> f = Frame(&width);
        int top = (row - 1) * 50;
        uint32_t darkest = 0xFFFFFF;
        for (int y = top + 8; y < top + 24; ++y)
            for (int x = 50; x < 120; ++x)
                if (Brightness(f[size_t(y) * width + x]) < Brightness(darkest)) darkest = f[size_t(y) * width + x];
        int r = (darkest >> 16) & 0xFF, g = (darkest >> 8) & 0xFF;
        Ink ink = g - r > 50 ? Ink::kPlaying : Brightness(darkest) < 60 ? Ink::kStrong : Ink::kPlain;
        return {f[size_t(top + 25) * width + 2], ink};
    }
    // Stream handles the engine gave out since the probe, that are still open.
    static std::vector<uint32_t> OpenStreamsSince(uint32_t probe) {
        auto create = S.Bass<decltype(&BASS_StreamCreateFile)>("BASS_StreamCreateFile");
        auto free_stream = S.Bass<decltype(&BASS_StreamFree)>("BASS_StreamFree");
        auto length = S.Bass<decltype(&BASS_ChannelGetLength)>("BASS_ChannelGetLength");
        std::string file = Here() + "\\tone_a.wav";
        uint32_t last = create(0, file.c_str(), 0, 0, 0);
        free_stream(last);
        std::vector<uint32_t> open;
        for (uint32_t h = probe + 1; h < last; ++h)
            if (length(h, BASS_POS_BYTE) != ~0ull) open.push_back(h);
        return open;
    }
    static uint32_t LastProbe() {
        auto create = S.Bass<decltype(&BASS_StreamCreateFile)>("BASS_StreamCreateFile");
        std::string file = Here() + "\\tone_a.wav";
        uint32_t h = create(0, file.c_str(), 0, 0, 0);
        S.Bass<decltype(&BASS_StreamFree)>("BASS_StreamFree")(h);
        return h;
    }
};

TEST_F(ListdeckExports, InitPlacesTheListAndASecondInitCreatesNothing) {
    S.move(100, 50, 280, 530);  // before the window exists: nothing
    EXPECT_EQ(GetWindow(S.host, GW_CHILD), nullptr);

    S.deck = S.init(0, 0, 400, 306, 50, S.host, 0);
    ASSERT_TRUE(S.deck);
    EXPECT_EQ(GetParent(S.deck), S.host);
    RECT d = InHost(S.deck);
    EXPECT_EQ(d.right - d.left, 400);
    EXPECT_EQ(d.bottom - d.top, 306);
    EXPECT_EQ(S.init(5, 5, 100, 100, 20, S.host, 0), S.deck);
    EXPECT_EQ(GetWindow(S.deck, GW_HWNDNEXT), nullptr);  // one window in the host

    // The list at (6, 6), 394 x 300; its scroll bar at the right edge.
    for (HWND c = GetWindow(S.deck, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r = InHost(c);
        if (r.right - r.left == 394) S.list = c;
        if (r.right - r.left == 10) S.bar = c;
    }
    ASSERT_TRUE(S.list);
    ASSERT_TRUE(S.bar);
    RECT l = InHost(S.list), b = InHost(S.bar);
    EXPECT_EQ(l.left, 6);
    EXPECT_EQ(l.top, 6);
    EXPECT_EQ(l.bottom - l.top, 300);
    EXPECT_EQ(b.left, 6 + 394 - 11);
    EXPECT_EQ(b.top, 7);
    EXPECT_EQ(b.bottom - b.top, 298);
    EXPECT_TRUE(IsWindowVisible(S.bar));  // twelve rows of 50 in 300
    Pump();
}

// The list lies on the window's opaque white under its own white background;
// a row's state shows in its title's ink.
TEST_F(ListdeckExports, HoverSetsTheTooltipAndDarkensTheTitle) {
    ASSERT_TRUE(S.list);
    EXPECT_EQ(RowLook(2).margin, 0xFFFFFFu);
    EXPECT_EQ(RowLook(2).ink, Ink::kPlain);
    Move(20, 60);
    Pump();
    EXPECT_EQ(Tooltip(), "歌曲2\r\n时间:00:02\r\n文件名:" + SongPath(2));
    EXPECT_EQ(RowLook(2).ink, Ink::kStrong);
    EXPECT_EQ(RowLook(2).margin, 0xFFFFFFu);
    Move(20, 110);
    Pump();
    EXPECT_EQ(Tooltip(), "歌曲3\r\n时间:00:03\r\n文件名:" + SongPath(3));
    EXPECT_EQ(RowLook(2).ink, Ink::kPlain);
    EXPECT_EQ(RowLook(3).ink, Ink::kStrong);
    SendMessageW(S.list, WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_EQ(RowLook(3).ink, Ink::kPlain);
}

// The play picture lies on the cover, clear of the title box (50, 8,
// width - 55 by 16): under the mouse it lights up there and nowhere else.
TEST_F(ListdeckExports, ThePlayPictureLightsOnTheCoverClearOfTheTitle) {
    ASSERT_TRUE(S.list);
    auto lit = [](int x0, int y0, int x1, int y1) {
        int width = 0;
        std::vector<uint32_t> f = Frame(&width);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint32_t c = f[size_t(y) * width + x];
                if (((c >> 8) & 0xFF) > 180 && ((c >> 16) & 0xFF) < 90) ++n;  // the accent teal
            }
        return n;
    };
    Move(25, 75);  // the middle of row 2's cover
    Pump();
    EXPECT_GT(lit(5, 55, 45, 95), 100);
    RECT rc;
    GetClientRect(S.list, &rc);
    EXPECT_EQ(lit(50, 58, rc.right - 5, 74), 0);
    Move(200, 75);  // the title: the picture is not hot
    Pump();
    EXPECT_EQ(lit(5, 55, 45, 95), 0);
    SendMessageW(S.list, WM_MOUSELEAVE, 0, 0);
    Pump();
}

TEST_F(ListdeckExports, DoubleClicksPlayTheirSongWithOneOpenStream) {
    ASSERT_TRUE(S.list);
    uint32_t probe = LastProbe();
    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
    Pump();
    auto open = OpenStreamsSince(probe);
    ASSERT_EQ(open.size(), 1u);
    auto active = S.Bass<decltype(&BASS_ChannelIsActive)>("BASS_ChannelIsActive");
    EXPECT_EQ(active(open[0]), uint32_t(BASS_ACTIVE_PLAYING));
    uint32_t first = open[0];

    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 60));  // the Chinese file name
    Pump();
    open = OpenStreamsSince(probe);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NE(open[0], first);
    EXPECT_EQ(active(open[0]), uint32_t(BASS_ACTIVE_PLAYING));
    // Row 2 is playing: its title in the accent; row 1 is plain.
    Move(20, 280);
    Pump();
    EXPECT_EQ(RowLook(2).ink, Ink::kPlaying);
    EXPECT_EQ(RowLook(1).ink, Ink::kPlain);

    // A song that does not open: it becomes current, the previous one stays stopped.
    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 160));
    Pump();
    EXPECT_TRUE(OpenStreamsSince(probe).empty());
    EXPECT_EQ(RowLook(4).ink, Ink::kPlaying);
    EXPECT_EQ(RowLook(2).ink, Ink::kPlain);
    // Selected but not current: darker, not the accent.
    SendMessageW(S.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 210));
    SendMessageW(S.list, WM_LBUTTONUP, 0, MAKELPARAM(20, 210));
    Move(20, 280);
    Pump();
    EXPECT_EQ(RowLook(5).ink, Ink::kStrong);
    EXPECT_EQ(RowLook(4).ink, Ink::kPlaying);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(RowLook(row).margin, 0xFFFFFFu) << row;
}

// Web songs open on a worker: the window answers all the while, and of
// quick double-clicks only the newest song plays.
TEST_F(ListdeckExports, WebSongsNeverHoldTheWindow) {
    ASSERT_TRUE(S.list);
    auto active = S.Bass<decltype(&BASS_ChannelIsActive)>("BASS_ChannelIsActive");
    uint32_t probe = LastProbe();
    quavio::test::ResponsivenessProbe responsive(S.deck);
    const DWORD start = GetTickCount();
    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 210));  // row 5, a silent server
    EXPECT_LT(GetTickCount() - start, 100u);
    Pump(1000);
    EXPECT_TRUE(OpenStreamsSince(probe).empty()) << "still waiting for the server";

    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 260));  // row 6, a web song
    std::vector<uint32_t> open;
    for (DWORD t = GetTickCount(); GetTickCount() - t < 5000 && open.empty();) {
        Pump(50);
        open = OpenStreamsSince(probe);
    }
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(active(open[0]), uint32_t(BASS_ACTIVE_PLAYING));

    // A web song, then at once a local one: the local one plays.
    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 260));
    SendMessageW(S.list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
    // The silent server's song gives up within the engine's 10 s meanwhile.
    Pump(11000);
    open = OpenStreamsSince(probe);
    ASSERT_EQ(open.size(), 1u) << "what the superseded requests opened was freed";
    EXPECT_EQ(active(open[0]), uint32_t(BASS_ACTIVE_PLAYING));
    const uint64_t local_length =
        S.Bass<decltype(&BASS_ChannelGetLength)>("BASS_ChannelGetLength")(open[0], BASS_POS_BYTE);
    EXPECT_NE(local_length, ~0ull);
    EXPECT_LT(responsive.Stop(), 100u) << "asked " << responsive.longest_at() << " ms after the first double-click";
    EXPECT_GT(responsive.samples(), 100);
}

TEST_F(ListdeckExports, WheelAndKeysScrollTheContent) {
    ASSERT_TRUE(S.list);
    POINT screen{20, 20};
    ClientToScreen(S.list, &screen);
    SendMessageW(S.list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), MAKELPARAM(screen.x, screen.y));
    Pump();
    Move(20, 1);
    Move(20, 10);
    Pump();
    EXPECT_EQ(Tooltip().substr(0, 6), "歌曲2\r");  // content moved up by one row of 50
    for (int i = 0; i < kRows + 3; ++i) SendMessageW(S.list, WM_KEYDOWN, 0x28, 0);
    Pump();
    Move(20, 280);
    Pump();
    EXPECT_EQ(Tooltip().substr(0, 7), "歌曲12\r");  // Down ends on the last row, scrolled into view
    for (int i = 0; i < kRows + 3; ++i) SendMessageW(S.list, WM_KEYDOWN, 0x26, 0);
    Pump();
    Move(20, 40);
    Pump();
    EXPECT_EQ(Tooltip().substr(0, 6), "歌曲1\r");

    // The scroll bar: a click below the thumb pages by one row; dragging the
    // thumb to the bottom shows the last rows.
    SendMessageW(S.bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 290));
    SendMessageW(S.bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 290));
    Pump();
    Move(20, 1);
    Move(20, 10);
    Pump();
    EXPECT_EQ(Tooltip().substr(0, 6), "歌曲2\r");
    SendMessageW(S.bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 40));
    SendMessageW(S.bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 400));
    SendMessageW(S.bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 400));
    Pump();
    Move(20, 1);
    Move(20, 10);
    Pump();
    EXPECT_EQ(Tooltip().substr(0, 6), "歌曲7\r");  // position 300: rows 7..12
    // A wheel turn over the bar scrolls the list.
    SendMessageW(S.bar, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(screen.x, screen.y));
    Pump();
    Move(20, 1);
    Move(20, 10);
    Pump();
    EXPECT_EQ(Tooltip().substr(0, 6), "歌曲6\r");
}

TEST_F(ListdeckExports, MoveWindowExOffsetsBySix) {
    ASSERT_TRUE(S.deck);
    S.move(100, 50, 280, 530);
    RECT d = InHost(S.deck);
    EXPECT_EQ(d.left, 94);
    EXPECT_EQ(d.top, 44);
    EXPECT_EQ(d.right - d.left, 286);
    EXPECT_EQ(d.bottom - d.top, 536);
}

// What a person sees: the list with a playing, a selected and a hovered row
// (listdeck.png beside the test, from the screen).
TEST_F(ListdeckExports, ScreenshotOfTheList) {
    ASSERT_TRUE(S.deck);
    S.move(6, 6, 400, 306);
    Move(20, 120);
    Pump(200);
    EXPECT_TRUE(quavio::test::SaveScreenPng(S.deck, L"listdeck.png"));
}

}  // namespace

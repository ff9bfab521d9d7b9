// Playcore.dll through its exports under Wine, with the no-sound engine on a
// manual clock, a fake Lyricon and a fake 播放列表 that record their calls,
// and a loopback web server. The tests share one player bar and run in the
// order written: each starts from where the previous one left the player.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/integration/playcore/harness.h"
#include "tests/integration/playcore/host_window.h"
#include "tests/integration/playcore/loopback_http.h"
#include "tests/fakes/responsiveness_probe.h"

namespace quavio::playcore::itest {
namespace {

struct Forwarded {
    int32_t code;
    bool rest_zero;
};
std::vector<Forwarded> g_forwarded;
// The cursor callback runs on threads of its own.
std::atomic<int> g_cursor_hand{0}, g_cursor_arrow{0};

void __stdcall OnCommand(int32_t code, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                         int32_t a8, int32_t a9, int32_t a10) {
    g_forwarded.push_back({code, (a2 | a3 | a4 | a5 | a6 | a7 | a8 | a9 | a10) == 0});
}
void __stdcall OnCursor(int32_t hand) {
    if (hand == 1) ++g_cursor_hand;
    else if (hand == 0) ++g_cursor_arrow;
}

struct World {
    HostWindow host;
    Playcore playcore;
    Engine engine;
    FakeLog log;
    HWND bar = nullptr;
    std::unique_ptr<LoopbackHttp> web;
    std::string short_song, long_song;

    void SetRow(int row, const std::string& title, const std::string& source) {
        playcore.binder().Call("播放列表.dll", "fake_playlist_set_row", row, title.c_str(), source.c_str(), "");
    }
};
World* w = nullptr;

bool Pump(const std::function<bool()>& pred, DWORD ms = 5000) { return PumpUntil(pred, ms); }

class PlaycoreWorld : public ::testing::Environment {
public:
    void SetUp() override {
        w = new World;
        std::string dir = Folder();
        w->short_song = dir + "\\tone3.mp3";
        w->long_song = dir + "\\tone12.mp3";
        DeleteFileA((dir + "\\data\\config.ini").c_str());
        WriteFileText(dir + "\\data\\config.ini", "[窗口]\r\n歌词目录=" + dir + "\\lrc\r\n");
        WriteFileText(dir + "\\lrc\\带词.lrc", "[00:00.00]带词\r\n");
        w->log.Clear();
        w->engine.ManualClock(true);
        w->web = std::make_unique<LoopbackHttp>(ReadFileBytes(w->short_song), ReadFileBytes(w->long_song));
        ASSERT_TRUE(w->web->Start());
        ASSERT_TRUE(w->host.Create(L"PlaycoreExportsTest", 40, 40, 941, 650));
        w->bar = w->playcore.Init(w->host.main, w->host.skin, 0, 597, 941, 53, reinterpret_cast<void*>(&OnCommand),
                                  reinterpret_cast<void*>(&OnCursor));
        ASSERT_NE(w->bar, nullptr);
        w->playcore.Mode(941, 53);
        w->SetRow(1, "短歌", w->short_song);
        w->SetRow(2, "长歌", w->long_song);
    }
    void TearDown() override {
        w->web->Stop();
        delete w;
    }
};

const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new PlaycoreWorld);

TEST(Playcore, InitialisesLyriconWithTheBar) {
    EXPECT_TRUE(IsWindow(w->bar));
    std::vector<std::string> lines = w->log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Lyricon_初始化");
}

TEST(Playcore, StartFromEmptyPlaysRowOneAndFeedsMilliseconds) {
    w->log.Mark();
    w->playcore.Command(1);
    EXPECT_TRUE(w->log.Has("播放列表_表项被双击 1 5"));
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 1"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |短歌||00:03"));
    // One second on the no-sound clock: 44,100 frames of 4 bytes, 176,400
    // bytes, fed as 1000 ms.
    w->engine.Step(1000);
    EXPECT_TRUE(Pump([] { return w->log.Has("Lyricon_设置歌词 1000 0"); }));
}

TEST(Playcore, EndOfSongAsksForTheNextRowWithTheCheckedMode) {
    w->log.Mark();
    w->engine.Step(2500);  // past the end of the three-second song
    ASSERT_TRUE(Pump([] { return w->log.Has("播放列表_表项被双击 2 1"); })) << "random is checked at start";
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |长歌||00:12"));
}

TEST(Playcore, EverySeekResyncsTheLyrics) {
    w->engine.Step(3000);  // 529,200 bytes: 3000 ms
    ASSERT_TRUE(Pump([] { return w->log.Has("Lyricon_设置歌词 3000 0"); }));
    w->log.Mark();
    w->playcore.Command(16);
    EXPECT_TRUE(w->log.Has("Lyricon_设置歌词 8000 1"));
    w->playcore.Command(15);
    EXPECT_TRUE(w->log.Has("Lyricon_设置歌词 3000 1"));
    w->playcore.Command(15);  // before the start: the engine keeps its position
    EXPECT_TRUE(w->log.Has("Lyricon_设置歌词 3000 1"));
    EXPECT_EQ(w->log.CountPrefix("Lyricon_设置歌词 3000 1"), 2u);
}

TEST(Playcore, PreviousAndNextUseTheCurrentRow) {
    w->log.Mark();
    w->playcore.Command(0);
    EXPECT_TRUE(w->log.Has("播放列表_表项被双击 1 5"));
    w->playcore.Command(2);
    EXPECT_TRUE(w->log.Has("播放列表_表项被双击 2 1"));
}

// Waits until the song of `title` has been handed to the lyrics (once its
// stream opened or failed to), pumping as the message loop would.
bool Started(const std::string& title, DWORD ms = 5000) {
    return Pump([&] {
        for (const std::string& line : w->log.Since())
            if (line.rfind("Lyricon_解析歌词 ", 0) == 0 && line.find("|" + title + "|") != std::string::npos)
                return true;
        return false;
    }, ms);
}

TEST(Playcore, SourceTable) {
    int32_t current = w->playcore.Play("本地", w->long_song);
    ASSERT_GT(current, 0);
    EXPECT_EQ(w->engine.IsActive(current), 1u);

    w->log.Mark();
    EXPECT_EQ(w->playcore.Play("空白", "   "), -1);
    EXPECT_TRUE(w->log.Since().empty()) << "nothing changed";
    EXPECT_EQ(w->engine.IsActive(current), 1u) << "the current song keeps playing";

    // A hash without a tracker address resolves to nothing: it ends like a
    // song that cannot open. The request itself returns at once.
    EXPECT_EQ(w->playcore.Play("哈希", "0123456789ABCDEF0123456789ABCDEF"), 0);
    EXPECT_EQ(w->engine.IsActive(current), 0u) << "the old stream is freed at once";
    ASSERT_TRUE(Started("哈希"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |哈希||00:00"));

    int requests = w->web->requests();
    w->log.Mark();
    EXPECT_EQ(w->playcore.Play("网络", w->web->Url("/full")), 0) << "a web stream opens on a worker";
    ASSERT_TRUE(Started("网络"));
    EXPECT_EQ(w->web->requests(), requests + 1);
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 1"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |网络||00:03"));

    std::string capital = "HTTP://127.0.0.1:" + std::to_string(w->web->port()) + "/full";
    w->log.Mark();
    EXPECT_EQ(w->playcore.Play("大写", capital), 0);
    ASSERT_TRUE(Started("大写"));
    EXPECT_EQ(w->web->requests(), requests + 1) << "opened as a file path, not fetched";
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 0"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |大写||00:00"));
}

// Songs whose stream waits on a silent server or a silent tracker: the bar
// answers messages all the while, the newest request is the one that plays,
// and the superseded ones end without showing anything.
TEST(Playcore, WebAndHashPlaysNeverHoldTheBar) {
    const std::string dir = Folder();
    WriteFileText(dir + "\\data\\config.ini", "[窗口]\r\n歌词目录=" + dir + "\\lrc\r\n[服务]\r\n跟踪地址=" +
                                                w->web->Url("/silent") + "\r\n");
    test::ResponsivenessProbe probe(w->bar);
    w->log.Mark();
    const DWORD start = GetTickCount();
    EXPECT_EQ(w->playcore.Play("慢哈希", "0123456789ABCDEF0123456789ABCDEF"), 0);
    EXPECT_EQ(w->playcore.Play("慢网", w->web->Url("/silent/a.mp3")), 0);
    EXPECT_LT(GetTickCount() - start, 100u);
    Pump([] { return false; }, 1000);
    EXPECT_EQ(w->playcore.Play("快网", w->web->Url("/full")), 0);
    ASSERT_TRUE(Started("快网"));
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 1"));

    // The silent server gives up within the engine's 10 s: nothing shows.
    Pump([] { return false; }, 11000);
    EXPECT_LT(probe.Stop(), 100u);
    EXPECT_GT(probe.samples(), 100);
    for (const std::string& line : w->log.Since()) {
        EXPECT_EQ(line.find("慢"), std::string::npos) << line;
    }
    EXPECT_EQ(w->log.CountPrefix("Lyricon_解析歌词 "), 1u);

    // A tracker that answers: the hash plays what it resolves to.
    WriteFileText(dir + "\\data\\config.ini", "[窗口]\r\n歌词目录=" + dir + "\\lrc\r\n[服务]\r\n跟踪地址=" +
                                                w->web->Url("/tracker") + "\r\n");
    w->log.Mark();
    EXPECT_EQ(w->playcore.Play("哈希歌", "0123456789ABCDEF0123456789ABCDEF"), 0);
    ASSERT_TRUE(Started("哈希歌"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |哈希歌||00:03"));
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 1"));
    WriteFileText(dir + "\\data\\config.ini", "[窗口]\r\n歌词目录=" + dir + "\\lrc\r\n");
}

// A web stream whose server never answers fails within the engine's wait
// for a response (10 s) plus a second, as a song that cannot open.
TEST(Playcore, ASilentStreamFailsWithinItsTimeOut) {
    w->log.Mark();
    const DWORD start = GetTickCount();
    EXPECT_EQ(w->playcore.Play("静默", w->web->Url("/silent/b.mp3")), 0);
    ASSERT_TRUE(Started("静默", 12000));
    EXPECT_LT(GetTickCount() - start, 11000u);
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |静默||00:00"));
}

TEST(Playcore, LyricsPathBesideTheLyricsFolder) {
    w->log.Mark();
    w->playcore.Play("带词", w->short_song);
    w->playcore.Play("无词", w->short_song);
    w->playcore.Play("自带", w->short_song, "E:\\歌词\\自带.lrc");
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 " + Folder() + "\\lrc\\带词.lrc|带词||00:03"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 |无词||00:03"));
    EXPECT_TRUE(w->log.Has("Lyricon_解析歌词 E:\\歌词\\自带.lrc|自带||00:03"));
}

TEST(Playcore, UnknownLengthStreamDoesNotSkipAtOnce) {
    w->log.Mark();
    w->playcore.Play("直播", w->web->Url("/live"));
    ASSERT_TRUE(Started("直播"));
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 1"));
    w->log.Mark();
    ASSERT_TRUE(Pump([] { return w->log.CountPrefix("Lyricon_设置歌词 ") >= 4; })) << "the timer ticks";
    EXPECT_EQ(w->log.CountPrefix("播放列表_表项被双击"), 0u);
    EXPECT_FALSE(w->log.Has("Lyricon_播放按钮状态 0")) << "still playing";
}

TEST(Playcore, CommandTable) {
    int32_t s = w->playcore.Play("音量", w->long_song);
    ASSERT_GT(s, 0);
    w->log.Mark();
    w->playcore.Command(7);
    w->playcore.Command(7);
    w->playcore.Command(11);
    w->playcore.Command(11);
    std::vector<std::string> expected = {"Lyricon_隐藏歌词 0", "Lyricon_隐藏歌词 1", "Lyricon_锁定解锁歌词 1",
                                         "Lyricon_锁定解锁歌词 0"};
    EXPECT_EQ(w->log.Since(), expected);

    g_forwarded.clear();
    w->playcore.Command(8);
    w->playcore.Command(9);
    ASSERT_EQ(g_forwarded.size(), 2u);
    EXPECT_EQ(g_forwarded[0].code, 8);
    EXPECT_EQ(g_forwarded[1].code, 9);
    EXPECT_TRUE(g_forwarded[0].rest_zero && g_forwarded[1].rest_zero);

    EXPECT_FLOAT_EQ(w->engine.Volume(s), 0.70f);
    w->playcore.Command(12);
    EXPECT_FLOAT_EQ(w->engine.Volume(s), 0.0f);
    w->playcore.Command(12);
    EXPECT_FLOAT_EQ(w->engine.Volume(s), 0.70f);
    w->playcore.Command(13);
    EXPECT_FLOAT_EQ(w->engine.Volume(s), 0.69f);
    w->playcore.Command(14);
    EXPECT_FLOAT_EQ(w->engine.Volume(s), 0.70f);

    w->engine.Step(6000);
    int64_t before = w->engine.Position(s);
    w->playcore.Command(15);
    EXPECT_EQ(w->engine.Position(s), before - 5 * 176400);
    w->playcore.Command(16);
    EXPECT_EQ(w->engine.Position(s), before);

    w->log.Mark();
    g_forwarded.clear();
    for (int code : {3, 4, 10, 17, -1}) w->playcore.Command(code);
    EXPECT_TRUE(w->log.Since().empty());
    EXPECT_TRUE(g_forwarded.empty());
    EXPECT_FLOAT_EQ(w->engine.Volume(s), 0.70f);
}

TEST(Playcore, LyriconToolbarReachesTheCommandEntry) {
    w->log.Mark();
    w->playcore.binder().Call("Lyricon.dll", "fake_lyricon_send", 1);  // the toolbar's play button
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 0")) << "paused";
    w->playcore.binder().Call("Lyricon.dll", "fake_lyricon_send", 1);
    EXPECT_TRUE(w->log.Has("Lyricon_播放按钮状态 1")) << "resumed";
}

TEST(Playcore, PlayFromAnotherThreadRunsOnTheBarThread) {
    std::atomic<int32_t> result{-2};
    DWORD worker_lyrics_thread = 0;
    std::thread worker([&] {
        result = w->playcore.Play("线程", w->short_song);
        worker_lyrics_thread = static_cast<DWORD>(w->playcore.binder().Call("Lyricon.dll", "fake_lyricon_thread"));
    });
    ASSERT_TRUE(Pump([&] { return result != -2; }));
    worker.join();
    EXPECT_GT(result.load(), 0);
    EXPECT_EQ(worker_lyrics_thread, GetWindowThreadProcessId(w->bar, nullptr));
}

struct Found {
    RECT want;
    bool hit = false;
    HWND hwnd = nullptr;
};

BOOL CALLBACK FindChild(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<Found*>(lp);
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &f->want) && IsWindowVisible(h)) {
        f->hit = true;
        f->hwnd = h;
    }
    return TRUE;
}

HWND ChildAt(int left, int top, int width, int height) {
    Found f;
    f.want = RECT{left, top, left + width, top + height};
    EnumChildWindows(w->host.skin, FindChild, reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

bool HasChildAt(int left, int top, int width, int height) { return ChildAt(left, top, width, height) != nullptr; }

TEST(Playcore, CursorCallbackOnEnterAndLeaveOfActionControls) {
    struct Control {
        const char* name;
        RECT r;
    };
    const Control controls[] = {{"mute", {813, 19, 20, 18}}, {"lyrics", {760, 24, 32, 32}},
                                {"volume", {830, 20, 88, 16}}, {"a play mode", {672, 32, 18, 14}}};
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        HWND h = ChildAt(c.r.left, c.r.top, c.r.right, c.r.bottom);
        ASSERT_NE(h, nullptr);
        int hand = g_cursor_hand, arrow = g_cursor_arrow;
        SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        EXPECT_TRUE(Pump([&] { return g_cursor_hand == hand + 1; }));
        SendMessageW(h, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(Pump([&] { return g_cursor_arrow == arrow + 1; }));
    }
    int hand = g_cursor_hand;
    HWND title = ChildAt(176, 4, 312, 24);
    ASSERT_NE(title, nullptr);
    SendMessageW(title, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    SendMessageW(title, WM_MOUSELEAVE, 0, 0);
    Pump([] { return false; }, 200);
    EXPECT_EQ(g_cursor_hand, hand) << "the title is no action control";
}

TEST(Playcore, LayoutArithmetic) {
    w->host.Resize(280, 667);
    w->playcore.Mode(280, 70);
    EXPECT_TRUE(HasChildAt(0, 597, 280, 70)) << "the bar's panel";
    EXPECT_TRUE(HasChildAt(8, 54, 264, 16)) << "progress slider";
    EXPECT_TRUE(HasChildAt(190, 4, 90, 20)) << "time label";
    w->playcore.Mode(899, 53);
    EXPECT_TRUE(HasChildAt(8, 37, 883, 16)) << "899 is still compact";
    w->host.Resize(941, 650);
    w->playcore.Mode(900, 53);
    EXPECT_TRUE(HasChildAt(176, 29, 424, 16)) << "900 is wide";
    EXPECT_TRUE(HasChildAt(502, 8, 90, 20));
    w->playcore.Mode(941, 53);
}

// In the compact bar the play disc overlaps the title above it and the
// progress slider below it: it must lie over both, not be cut off by them.
TEST(Playcore, CompactPlayButtonLiesOverTheRowsItOverlaps) {
    w->host.Resize(280, 667);
    w->playcore.Mode(280, 70);
    HWND play = ChildAt(38, 25, 35, 35);
    ASSERT_NE(play, nullptr);
    HWND panel = GetParent(play);
    for (POINT p : {POINT{55, 26}, POINT{55, 58}}) {
        SCOPED_TRACE(p.y);
        ASSERT_NE(ChildWindowFromPointEx(panel, p, CWP_SKIPINVISIBLE), panel);
        EXPECT_EQ(ChildWindowFromPointEx(panel, p, CWP_SKIPINVISIBLE), play);
    }
    w->host.Resize(941, 650);
    w->playcore.Mode(941, 53);
}

}  // namespace
}  // namespace quavio::playcore::itest

namespace quavio::playcore::itest {
namespace {

TEST(Playcore, ProgressSliderSeeksOnReleaseAndResyncs) {
    int32_t s = w->playcore.Play("拖动", w->long_song);
    ASSERT_GT(s, 0);
    HWND slider = ChildAt(176, 29, 424, 16);
    ASSERT_NE(slider, nullptr);
    w->log.Mark();
    SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(212, 8));  // the middle
    SendMessageW(slider, WM_LBUTTONUP, 0, MAKELPARAM(212, 8));
    int64_t position = w->engine.Position(s);
    EXPECT_NEAR(static_cast<double>(position), 6.0 * 176400, 0.05 * 12 * 176400) << "about half of 12 s";
    EXPECT_TRUE(w->log.Has("Lyricon_设置歌词 " + std::to_string(position * 10 / 1764) + " 1"));
}

// A song the playlist played by itself (a search result inserted and played,
// a double click): when it ends, the row after its own row plays.
TEST(Playcore, TheRowAfterTheOnePlayedElsewherePlaysNext) {
    w->SetRow(4, "第四", w->short_song);
    w->SetRow(5, "第五", w->long_song);
    ASSERT_EQ(w->playcore.binder().Call("播放列表.dll", "播放列表_表项被双击", 4, 5), 4);
    w->log.Mark();
    w->engine.Step(3500);  // past the end of the three-second song
    ASSERT_TRUE(Pump([] { return w->log.CountPrefix("播放列表_表项被双击 ") > 0; }));
    EXPECT_EQ(w->log.CountPrefix("播放列表_表项被双击 5 "), 1u);
    EXPECT_EQ(w->log.CountPrefix("播放列表_表项被双击 "), 1u);
}

}  // namespace
}  // namespace quavio::playcore::itest

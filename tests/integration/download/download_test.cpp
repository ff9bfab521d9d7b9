// download.dll through its exports, loaded by name from this folder: the
// hidden window, the list it initialises, the quality choice and what it
// hands to the (fake) Fetchdock after resolving the hash on the (fake)
// tracker.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/binder.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "modules/contract/names.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/support/pump/message_pump.h"

namespace quavio {
namespace {

using test::Pump;
using test::PumpUntil;

Binder& Modules() {
    static Binder binder;
    return binder;
}

std::string LogPath() { return ProgramFolder() + "\\fake-calls.log"; }

std::vector<std::string> CallLog() {
    std::ifstream in(LogPath(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Log lines that start with the prefix, from line `from` on.
std::vector<std::string> Calls(const std::string& prefix, size_t from = 0) {
    std::vector<std::string> out, all = CallLog();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].compare(0, prefix.size(), prefix) == 0) out.push_back(all[i]);
    return out;
}

const std::string kAdd = "Fetchdock 下载接口_添加任务(";

HWND MainWindow() {
    static HWND main = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr);
    return main;
}

HWND Init() {
    return reinterpret_cast<HWND>(
        static_cast<intptr_t>(Modules().Call(names::kDownloadDll, names::kDownloadInit, MainWindow())));
}

void Submit(const char* video, const char* lossless, const char* play, const char* high, const char* copy,
            const char* title) {
    EXPECT_EQ(Modules().Call(names::kDownloadDll, names::kDownloadSubmit, video, lossless, play, high, copy,
                             title, 1),
              1);
}

void UseTracker(const std::string& prefix) {
    WriteConfigText(cfg::kServices, cfg::kTrackerUrl, fake::Url(prefix));
    WriteConfigText(cfg::kServices, cfg::kTrackerKey, "dlsalt");
}

struct Found {
    std::string text;
    HWND hwnd = nullptr;
};

BOOL CALLBACK FindText(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<Found*>(lp);
    char text[128] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    if (f->text == text && IsWindowVisible(hwnd)) {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The visible choice window of this process, or null.
HWND ChoiceWindow() {
    Found f{"选择音质"};
    EnumThreadWindows(GetCurrentThreadId(), FindText, reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

HWND ChoiceButton(HWND choice, const char* quality) {
    Found f{quality};
    EnumChildWindows(choice, FindText, reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

std::vector<std::string> ButtonNames(HWND choice) {
    std::vector<std::string> names;
    for (const char* q : {"无损", "高品", "标准", "MV"})
        if (ChoiceButton(choice, q)) names.push_back(q);
    return names;
}

void Click(HWND button) {
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

std::string HashAsked() {
    std::string r = fake::LastRequest("/t/i/");
    size_t at = r.find("&hash=");
    return at == std::string::npos ? "" : r.substr(at + 6, r.find(' ', at) - at - 6);
}

class DownloadChoice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DeleteFileA(LogPath().c_str());
        DeleteFileA(ConfigPath().c_str());
    }
};

TEST_F(DownloadChoice, InitMakesOneHiddenWindowAndTheHiddenDownloadList) {
    HWND w = Init();
    ASSERT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetWindow(w, GW_OWNER), MainWindow());
    EXPECT_EQ(Init(), w);
    EXPECT_EQ(Modules().LastImbalance(), 0);
    // The main window is still hidden at start-up, and so is the list.
    std::vector<std::string> want = {"Fetchdock 下载接口_初始化(win(Static:main), 0)"};
    EXPECT_EQ(CallLog(), want);

    // The exit sequence's close destroys it; a new init makes a new one. A
    // list that shows with its visible owner is hidden until asked for.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    ShowWindow(MainWindow(), SW_SHOWNA);
    EXPECT_TRUE(IsWindow(Init()));
    ShowWindow(MainWindow(), SW_HIDE);
    want.push_back(want[0]);
    want.push_back("Fetchdock 下载接口_可视(0)");
    EXPECT_EQ(CallLog(), want);
}

TEST_F(DownloadChoice, WithoutTheChoiceTheBestQualityIsResolvedAndAdded) {
    ASSERT_TRUE(Init());
    UseTracker("/t");
    WriteConfigInt(cfg::kWindow, cfg::kChooseQuality, 0);
    WriteConfigText(cfg::kWindow, cfg::kDownloadDir, "D:\\歌曲");
    size_t from = CallLog().size();
    char title[] = "歌手 - 歌/名";
    Submit("VVVV", "LLLL", "PPPP", "HHHH", "CCCC", title);
    title[0] = 0;  // copied on entry
    EXPECT_FALSE(ChoiceWindow());
    ASSERT_TRUE(PumpUntil([&] { return !Calls(kAdd, from).empty(); }));
    EXPECT_EQ(HashAsked(), "LLLL");
    // The address names a .flac, whatever the reply's extension says.
    EXPECT_EQ(Calls(kAdd, from)[0],
              kAdd + "\"http://m.test/a/song.flac?k=1\", \"歌手 - 歌/名\", \"D:\\歌曲\", \"歌手 - 歌_名.flac\", \"无损\")");
    // The list shows what was added.
    EXPECT_EQ(CallLog().back(), "Fetchdock 下载接口_可视(1)");

    // Only a play hash: 标准, the reply's extension.
    from = CallLog().size();
    Submit("", "", "P2", "", "", "单曲");
    ASSERT_TRUE(PumpUntil([&] { return !Calls(kAdd, from).empty(); }));
    EXPECT_EQ(HashAsked(), "P2");
    EXPECT_NE(Calls(kAdd, from)[0].find("\"单曲.flac\", \"标准\")"), std::string::npos) << Calls(kAdd, from)[0];

    // From another thread: carried out on the window's thread.
    from = CallLog().size();
    std::thread other([] { Submit("", "", "", "H3", "", "别处"); });
    other.join();
    ASSERT_TRUE(PumpUntil([&] { return !Calls(kAdd, from).empty(); }));
    EXPECT_EQ(HashAsked(), "H3");

    // Nothing to download: nothing asked, nothing added.
    from = CallLog().size();
    int asked = fake::RequestCount("/t/i/");
    Submit("", "", "", "", "", "空");
    Pump(300);
    EXPECT_EQ(fake::RequestCount("/t/i/"), asked);
    EXPECT_TRUE(Calls(kAdd, from).empty());
}

TEST_F(DownloadChoice, TheChoiceOffersTheGivenQualitiesAndAddsThePickedOne) {
    ASSERT_TRUE(Init());
    UseTracker("/t");
    WriteConfigInt(cfg::kWindow, cfg::kChooseQuality, 1);
    WriteConfigText(cfg::kWindow, cfg::kDownloadDir, "");
    POINT mouse{300, 200};
    SetCursorPos(mouse.x, mouse.y);
    GetCursorPos(&mouse);
    size_t from = CallLog().size();
    Submit("VVVV", "", "PPPP", "HHHH", "", "歌手 - 歌");
    HWND choice = ChoiceWindow();
    ASSERT_TRUE(choice);
    EXPECT_EQ(GetWindow(choice, GW_OWNER), MainWindow());
    EXPECT_EQ(ButtonNames(choice), (std::vector<std::string>{"高品", "标准", "MV"}));
    RECT r;
    GetWindowRect(choice, &r);
    EXPECT_LE(std::abs(r.left - mouse.x), 40) << r.left;
    EXPECT_LE(std::abs(r.top - mouse.y), 40) << r.top;
    Pump(200);
    EXPECT_TRUE(Calls(kAdd, from).empty());  // nothing until a pick

    Click(ChoiceButton(choice, "MV"));
    ASSERT_TRUE(PumpUntil([&] { return !Calls(kAdd, from).empty(); }));
    EXPECT_FALSE(ChoiceWindow());
    EXPECT_EQ(HashAsked(), "VVVV");
    // An empty folder setting stays empty: the list uses its default.
    EXPECT_EQ(Calls(kAdd, from)[0],
              kAdd + "\"http://m.test/a/song.flac?k=1\", \"歌手 - 歌\", \"\", \"歌手 - 歌.flac\", \"MV\")");

    // Esc closes the choice and adds nothing; so does its close button.
    from = CallLog().size();
    Submit("", "LLLL", "", "", "", "又一首");
    choice = ChoiceWindow();
    ASSERT_TRUE(choice);
    EXPECT_EQ(ButtonNames(choice), (std::vector<std::string>{"无损"}));
    HWND focus = GetFocus();
    ASSERT_TRUE(focus && IsChild(choice, focus));
    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntil([] { return !ChoiceWindow(); }, 3000));
    Pump(300);
    EXPECT_TRUE(Calls(kAdd, from).empty());

    // A second song while the choice is open replaces it.
    Submit("", "", "", "HHHH", "", "第一首");
    Submit("", "", "", "", "CCCC", "第二首");
    choice = ChoiceWindow();
    ASSERT_TRUE(choice);
    EXPECT_EQ(ButtonNames(choice), (std::vector<std::string>{"标准"}));
    // Enter takes the first (the best) one.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Calls(kAdd, from).empty(); }));
    EXPECT_EQ(HashAsked(), "CCCC");
    EXPECT_NE(Calls(kAdd, from)[0].find("\"第二首\""), std::string::npos);
    EXPECT_EQ(Calls(kAdd, from).size(), 1u);
}

TEST_F(DownloadChoice, AFailedResolutionIsAddedWithoutAnAddress) {
    ASSERT_TRUE(Init());
    WriteConfigInt(cfg::kWindow, cfg::kChooseQuality, 0);
    WriteConfigText(cfg::kWindow, cfg::kDownloadDir, "D:\\m");
    for (std::string tracker : {fake::Url("/bad"), std::string("http://127.0.0.1:") +
                                                       std::to_string(fake::ClosedPort()), std::string()}) {
        WriteConfigText(cfg::kServices, cfg::kTrackerUrl, tracker);
        size_t from = CallLog().size();
        Submit("", "", "", "HHHH", "", "找不到");
        ASSERT_TRUE(PumpUntil([&] { return !Calls(kAdd, from).empty(); })) << tracker;
        EXPECT_EQ(Calls(kAdd, from)[0], kAdd + "\"\", \"找不到\", \"D:\\m\", \"找不到.mp3\", \"高品\")") << tracker;
    }
    EXPECT_EQ(Modules().LastImbalance(), 0);
}

}  // namespace
}  // namespace quavio

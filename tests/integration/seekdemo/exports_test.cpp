// Seekdemo.dll through its two exports, embedded in a host window, against
// the fake song-search service (routes.json). The host's command callback
// records what the module asks for.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fakes/http/fake_http_client.h"
#include "tests/integration/seekdemo/demo_harness.h"

namespace quavio::demo_test {
namespace {

struct HostCall {
    int32_t code;
    std::string t2, t3, t4;  // texts where the code carries them
    int32_t a2, a3, a5;
    int32_t rest[5];  // a6 to a10
};

std::vector<HostCall> g_calls;

std::string Text(int32_t address) { return address ? std::string(reinterpret_cast<const char*>(address)) : ""; }

// The program's ten-argument command callback.
void __stdcall HostCallback(int32_t code, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                            int32_t a8, int32_t a9, int32_t a10) {
    HostCall c{code, "", "", "", a2, a3, a5, {a6, a7, a8, a9, a10}};
    if (code == 2) c.t2 = Text(a2), c.t3 = Text(a3), c.t4 = Text(a4);
    if (code == 3) c.t4 = Text(a4);
    g_calls.push_back(c);
}

std::string Encoded(const char* utf8_path_part) { return std::string("/search/kg/") + utf8_path_part; }

// The fake's control query decodes its argument once; recorded paths are raw.
std::string Control(const std::string& path) {
    std::string out;
    for (char c : path) out += c == '%' ? std::string("%25") : std::string(1, c);
    return out;
}
int RequestCount(const std::string& path) { return fake::RequestCount(Control(path)); }
std::string LastRequest(const std::string& path) { return fake::LastRequest(Control(path)); }
const std::string kJayPath = Encoded("%E5%91%A8%E6%9D%B0%E4%BC%A6");  // 周杰伦

std::string BoxLog() { return ProgramFolder() + "\\boxes.log"; }

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class SeekdemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_GT(fake::Port(), 0);
        SetService("127.0.0.1:" + std::to_string(fake::Port()));
        DeleteFileA(BoxLog().c_str());
        SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", BoxLog().c_str());
        ASSERT_TRUE(exports_.Load());
        host_ = CreateHost(L"SeekdemoHost", kListWidth + 40, kListHeight + 40);
        ASSERT_TRUE(host_);
        window_ = exports_.enter(host_, 20, 20, kListWidth, kListHeight,
                                 int32_t(reinterpret_cast<intptr_t>(&HostCallback)));
        ASSERT_TRUE(window_);
        list_ = FindList(window_);
        ASSERT_TRUE(list_);
    }

    void SetUp() override { g_calls.clear(); }

    // Searches and waits until the list shows again.
    void Search(const char* keyword) {
        exports_.search(keyword);
        EXPECT_FALSE(IsWindowVisible(list_)) << "the list is hidden while searching";
        ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(list_) != FALSE; }, 15000)) << keyword;
    }
    void DoubleClick(int row, int column) {
        POINT p = CellPoint(row, column);
        SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        SendMessageW(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void Click(int row, int column) {
        POINT p = CellPoint(row, column);
        SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // Moves the mouse over a cell; returns where it is on the screen.
    POINT Hover(int row, int column) {
        POINT p = CellPoint(row, column);
        POINT screen = p;
        ClientToScreen(list_, &screen);
        SetCursorPos(screen.x, screen.y);
        PumpFor(50);
        SendMessageW(list_, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        GetCursorPos(&screen);
        return screen;
    }
    // The play requests among the recorded calls, as "artist|song|source|a5";
    // a5 to a10 are 0 in every one.
    std::vector<std::string> Plays() const {
        std::vector<std::string> out;
        for (const auto& c : g_calls) {
            if (c.code != 2) continue;
            std::string rest;
            for (int32_t v : c.rest)
                if (v != 0) rest += "|" + std::to_string(v);
            out.push_back(c.t2 + "|" + c.t3 + "|" + c.t4 + "|" + std::to_string(c.a5) + rest);
        }
        return out;
    }
    // The rows the list holds: every row's play cell asks for a tip.
    int ListedRows() {
        int rows = 0;
        for (int r = 1; r <= 12; ++r) {
            g_calls.clear();
            POINT p = CellPoint(r, 7);
            SendMessageW(list_, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
            if (g_calls.empty()) break;
            rows = r;
        }
        SendMessageW(list_, WM_MOUSEMOVE, 0, MAKELPARAM(5, kListHeight - 2));
        g_calls.clear();
        return rows;
    }

    static Exports exports_;
    static HWND host_;
    static HWND window_;
    static HWND list_;
};

Exports SeekdemoTest::exports_;
HWND SeekdemoTest::host_ = nullptr;
HWND SeekdemoTest::window_ = nullptr;
HWND SeekdemoTest::list_ = nullptr;

TEST_F(SeekdemoTest, WindowIsAChildOfTheHostAtItsPlace) {
    EXPECT_EQ(GetParent(window_), host_);
    EXPECT_TRUE(GetWindowLongW(window_, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLongW(window_, GWL_STYLE) & WS_POPUP);
    RECT r;
    GetWindowRect(window_, &r);
    POINT at = {r.left, r.top};
    ScreenToClient(host_, &at);
    EXPECT_EQ(at.x, 20);
    EXPECT_EQ(at.y, 20);
    EXPECT_EQ(r.right - r.left, kListWidth);
    EXPECT_EQ(r.bottom - r.top, kListHeight);
    EXPECT_EQ(exports_.enter(host_, 0, 0, 10, 10, 0), window_);
}

TEST_F(SeekdemoTest, SearchSendsTheRequestLineAndListsTheHitsInOrder) {
    const int before = RequestCount(kJayPath);
    Search("周杰伦");
    EXPECT_EQ(RequestCount(kJayPath), before + 1);
    std::string request = LastRequest(kJayPath);
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET " + kJayPath + "?p=&f=json&sign=demo HTTP/1.1");

    // Nine hits; the object with a number for its length is skipped. The
    // play source falls back from SqUrl to LqUrl to ListenUrl.
    const char* expected[] = {
        "周杰伦|晴天|http:\\/\\/media.example\\/sq_00000001.mp3|0",
        "周杰伦|七里香|http:\\/\\/media.example\\/lq_00000002.mp3|0",
        "周杰伦|稻香|http:\\/\\/media.example\\/listen_00000003.mp3|0",
        nullptr,  // no address at all: nothing to play
        "周杰伦|告白气球（电影《不能说的秘密》二十周年纪念版）|http:\\/\\/media.example\\/sq_00000005.mp3|0",
        "周杰伦|青花瓷|http:\\/\\/media.example\\/sq_00000006.mp3|0",
        "周杰伦|夜曲|http:\\/\\/media.example\\/sq_00000007.mp3|0",
        "周杰伦|简单爱|http:\\/\\/media.example\\/sq_00000008.mp3|0",
        "周杰伦|东风破|http:\\/\\/media.example\\/sq_00000009.mp3|0",
    };
    for (int r = 1; r <= 9; ++r) {
        g_calls.clear();
        DoubleClick(r, 3);
        if (expected[r - 1]) {
            ASSERT_EQ(Plays().size(), 1u) << r;
            EXPECT_EQ(Plays()[0], expected[r - 1]) << r;
        } else {
            EXPECT_TRUE(g_calls.empty()) << r;
        }
    }
    g_calls.clear();
    DoubleClick(10, 3);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(SeekdemoTest, PlayCellPlaysOnceActionCellsNeverPlayOnADoubleClick) {
    Search("周杰伦");
    for (int c : {7, 8, 9}) {
        g_calls.clear();
        POINT p = CellPoint(2, c);
        SendMessageW(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        EXPECT_TRUE(Plays().empty()) << c;
    }
    g_calls.clear();
    Click(1, 8);
    Click(1, 9);
    EXPECT_TRUE(Plays().empty());
    Click(6, 7);
    Click(6, 7);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0], "周杰伦|青花瓷|http:\\/\\/media.example\\/sq_00000006.mp3|0");
    Click(7, 7);
    Click(6, 7);
    EXPECT_EQ(Plays().size(), 3u);
}

TEST_F(SeekdemoTest, HoverAsksTheHostForTipsAtTheMouse) {
    Search("周杰伦");
    const struct {
        int row, column;
        const char* tip;
    } cases[] = {
        {1, 7, "播放"},
        {1, 8, "添加到列表"},
        {1, 9, "下载"},
        {1, 3, nullptr},  // short texts: no tip
        {1, 4, nullptr},
        {1, 5, nullptr},
        {5, 3, "告白气球（电影《不能说的秘密》二十周年纪念版）\r\n周杰伦"},
        {5, 4, "周杰伦的床边故事（二十周年典藏纪念版）"},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        POINT mouse = Hover(c.row, c.column);
        std::vector<HostCall> tips;
        for (const auto& call : g_calls)
            if (call.code == 3) tips.push_back(call);
        if (!c.tip) {
            EXPECT_TRUE(tips.empty()) << c.row << "," << c.column;
            continue;
        }
        ASSERT_EQ(tips.size(), 1u) << c.row << "," << c.column;
        EXPECT_EQ(tips[0].t4, c.tip);
        EXPECT_EQ(tips[0].a2, mouse.x);
        EXPECT_EQ(tips[0].a3, mouse.y + 25);
        EXPECT_EQ(tips[0].a5, 0);
    }
}

TEST_F(SeekdemoTest, EmptyAndMalformedRepliesShowTheWarningAndAnEmptyList) {
    const char* keywords[] = {"空", "bad-cut", "bad-raw", "bad-reset", "bad-status", "bad-bytes", "bad-quotes"};
    for (const char* k : keywords) {
        DeleteFileA(BoxLog().c_str());
        Search(k);
        EXPECT_EQ(ReadFile(BoxLog()), std::string("0|告警 :|搜索失败  请重新搜索\r\n")) << k;
        EXPECT_EQ(ListedRows(), 0) << k;
    }
    // The module still works afterwards.
    Search("周杰伦");
    EXPECT_EQ(ListedRows(), 9);
}

TEST_F(SeekdemoTest, EmptyServiceHostMakesNoRequest) {
    SetService("");
    const int before = RequestCount(kJayPath);
    DeleteFileA(BoxLog().c_str());
    Search("周杰伦");
    EXPECT_EQ(RequestCount(kJayPath), before);
    EXPECT_NE(ReadFile(BoxLog()).find("搜索失败"), std::string::npos);
    SetService("127.0.0.1:" + std::to_string(fake::Port()));
}

TEST_F(SeekdemoTest, OnlyTheNewestOfTwoQuickSearchesIsListed) {
    const std::string slow = Encoded("%E6%85%A2"), fast = Encoded("%E5%BF%AB");
    const int slow_before = RequestCount(slow), fast_before = RequestCount(fast);
    exports_.search("慢");
    Search("快");
    EXPECT_EQ(RequestCount(fast), fast_before + 1);
    // Let the slow reply arrive (it is answered after one second).
    PumpUntil([&] { return RequestCount(slow) == slow_before + 1; }, 5000);
    PumpFor(1500);
    EXPECT_EQ(RequestCount(slow), slow_before + 1);
    EXPECT_EQ(ListedRows(), 1);
    DoubleClick(1, 3);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].substr(0, Plays()[0].find('|', 10)), "歌手乙|快歌");
}

struct SearchJob {
    SearchFn search;
    HANDLE done;
};

DWORD WINAPI SearchOnThread(void* p) {
    auto* job = static_cast<SearchJob*>(p);
    job->search("快");
    SetEvent(job->done);
    return 0;
}

TEST_F(SeekdemoTest, SearchFromAnotherThreadRunsOnTheWindow) {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SearchJob job{exports_.search, done};
    HANDLE thread = CreateThread(nullptr, 0, SearchOnThread, &job, 0, nullptr);
    ASSERT_TRUE(thread);
    // The caller waits while the window thread starts the search.
    ASSERT_TRUE(PumpUntil([done] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; }, 5000));
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(list_) != FALSE; }, 15000));
    EXPECT_EQ(ListedRows(), 1);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    CloseHandle(done);
}

// The host program in its own process: closing the module's window ends
// the process with 0; an unreadable callback is never called.
DWORD RunHost(const std::string& args) {
    std::string cmd = "\"" + ProgramFolder() + "\\seekdemo_host.exe\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, ProgramFolder().c_str(), &si, &pi))
        return 0xFFFFFFFF;
    DWORD code = 0xFFFFFFFE;
    if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 0xFFFFFFFD);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(SeekdemoHost, ClosingTheWindowEndsTheProcessWithZero) { EXPECT_EQ(RunHost("close 周杰伦"), 0u); }

TEST(SeekdemoHost, UnreadableCallbackIsNeverCalled) { EXPECT_EQ(RunHost("badcallback 周杰伦"), 0u); }

}  // namespace
}  // namespace quavio::demo_test

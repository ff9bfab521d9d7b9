// Lyricon.dll against the loopback lyrics service: the automatic lookup of
// a missing lyrics file, what gets stored, and the search window's searches
// and downloads (workers whose latest result alone is shown).
#include "tests/fakes/http/fake_http_client.h"

#include <gtest/gtest.h>

#include "tests/integration/lyricon/driver.h"

namespace quavio::lyricon::itest {
namespace {

namespace n = quavio::names;
// Filled once by Service::SetUp. The tests share this window and the module's state, so the
// current song and the fake service's routes carry over from one test to the next.
HWND g_host = nullptr;

// Builds paths in the folder that SetUp stores as 歌词目录, so the file a test checks is the one the
// module is told to use.
std::string Lrc(const std::string& title) { return Here() + "\\lrc\\" + title + ".lrc"; }

// Files left by an earlier run would break the tests that need a missing file, since a song whose
// file exists is not looked up. SetUp therefore deletes them, and writes the lyrics folder and
// service address before kLyrInit is called.
class Service : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_GT(fake::Port(), 0);
        DeleteFileA((Here() + "\\data\\config.ini").c_str());
        for (const char* t : {"一", "a_b_c", "短", "空", "二百", "二百零一", "静默", "慢", "甲"}) DeleteFileA(Lrc(t).c_str());
        Ini().WriteText("窗口", "歌词目录", Here() + "\\lrc");
        Ini().WriteText("服务", "歌词服务", fake::Url(""));
        g_host = reinterpret_cast<HWND>(intptr_t(Call(n::kLyrInit, 0, &RecordCode)));
        ASSERT_TRUE(IsWindow(g_host));
    }
};
// The initialiser registers the environment before main runs, as gtest needs it before
// RUN_ALL_TESTS. gtest owns the object from then on, so it must not be deleted here.
const auto* const kService = ::testing::AddGlobalTestEnvironment(new Service);

// The first line of the served lyrics (GBK).
const char* const kFirstRow = "第1行歌词，一二三四五六七八九十";

// Loading runs on a worker: pumps until the lyrics service was asked
// `requests` more times at `path` and the answer had time to be applied.
void WaitForRequests(const char* path, int before, int requests = 1) {
    // `before` has to be read ahead of the call that triggers the request, or a quick request is
    // already counted and the wait runs out. With before = 4 and one request, the wait ends at 5
    // or more. A timeout is recorded but does not stop the calling test.
    EXPECT_TRUE(PumpUntil([&] { return fake::RequestCount(path) >= before + requests; }, 8000)) << path;
    // The count can rise while the answer is still outstanding, so the worker needs this time to
    // finish and the host thread has to pump to take the result.
    PumpFor(150);
}

TEST(LyriconService, MissingFileIsFetchedAndStored) {
    // Request counts run on across tests, so each check compares with a value taken at the start
    // rather than with a fixed number.
    int searches = fake::RequestCount("/search");
    int downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("一").c_str(), "一", "", "03:20");
    WaitForRequests("/download", downloads);
    EXPECT_EQ(fake::RequestCount("/search"), searches + 1);
    std::string request = fake::LastRequest("/search");
    // The title travels as percent-encoded UTF-8 (一 is E4 B8 80) and the length in milliseconds:
    // "03:20" is 200 s, so 200000. The space after `hash=` ends the request target, which proves
    // that the empty hash is the last parameter.
    EXPECT_NE(request.find("GET /search?ver=1&man=yes&client=pc&keyword=%E4%B8%80&duration=200000&hash= "),
              std::string::npos)
        << request;
    std::string download = fake::LastRequest("/download");
    EXPECT_NE(download.find("id=101&accesskey=K101&fmt=lrc&charset=utf8"), std::string::npos) << download;
    std::string stored;
    ASSERT_TRUE(ReadFileText(Lrc("一"), &stored));
    EXPECT_GT(stored.size(), 200u);
    // Nine bytes are "[ti:" (4), 一 in GBK (2), "]" (1) and CRLF (2). In UTF-8 the character would
    // take three bytes and the comparison would fail, so this also checks the conversion before
    // storing.
    EXPECT_EQ(stored.substr(0, 9), "[ti:一]\r\n");  // GBK bytes
    EXPECT_TRUE(PumpUntil([] { return LineText(LineWindows(g_host)[1]) == kFirstRow; }, 3000));
    // Now the file is there: no second request.
    Call(n::kLyrParse, Lrc("一").c_str(), "一", "", "03:20");
    EXPECT_TRUE(PumpUntil([] { return LineText(LineWindows(g_host)[1]) == kFirstRow; }, 3000));
    // Leaves time for an unwanted lookup to reach the service; checking the count at once could
    // pass before a worker had sent anything.
    PumpFor(200);
    EXPECT_EQ(fake::RequestCount("/search"), searches + 1);
}

TEST(LyriconService, TitlesBecomeSafeFileNames) {
    int downloads = fake::RequestCount("/download");
    // The path names missing.lrc, yet the file is expected as a_b_c.lrc: the stored name comes
    // from the title, with "/" and ":" each turned into "_". The search keeps the original title,
    // only percent-encoded, and the empty length is sent as duration=0.
    Call(n::kLyrParse, (Here() + "\\lrc\\missing.lrc").c_str(), "a/b:c", "h&1", "");
    WaitForRequests("/download", downloads);
    std::string request = fake::LastRequest("/search");
    EXPECT_NE(request.find("keyword=a%2Fb%3Ac&duration=0&hash=h%261 "), std::string::npos) << request;
    std::string stored;
    EXPECT_TRUE(PumpUntil([&] { return ReadFileText(Lrc("a_b_c"), &stored); }, 3000));
}

TEST(LyriconService, ShortOrEmptyTextsAreShownButNotStored) {
    ASSERT_TRUE(fake::AddRoutes(
        R"([{"path": "/download", "body": "{\"content\":\"WzAwOjAxLjAwXeefreeahOatjOivjQ0KWzAwOjAyLjAwXeesrOS6jOihjA0K\"}"}])"));
    int downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("短").c_str(), "短", "", "");
    WaitForRequests("/download", downloads);
    std::string stored;
    EXPECT_FALSE(ReadFileText(Lrc("短"), &stored));
    EXPECT_EQ(LineText(LineWindows(g_host)[0]), "Quavio");  // two lines: idle texts first
    // Moving to 1000 ms brings the fetched line up although no file exists, so the display works
    // from the text in memory and not from a stored copy.
    Call(n::kLyrSet, 1000, 1);
    ASSERT_TRUE(PumpUntil([] { return LineText(LineWindows(g_host)[0]) == "短的歌词"; }, 3000));
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/download", "body": "{\"status\":404}"}])"));
    downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("空").c_str(), "空", "", "");
    WaitForRequests("/download", downloads);
    EXPECT_FALSE(ReadFileText(Lrc("空"), &stored));
    // A broken or refused service is just "no lyrics".
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/search", "raw": "HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\n{\"nickname\":\"x"}])"));
    // The header announces 90 bytes but only 14 follow, so the answer is cut short and yields no
    // candidate. That is why the wait is on /search; no download would come.
    int searches = fake::RequestCount("/search");
    Call(n::kLyrParse, Lrc("空").c_str(), "空", "", "");
    WaitForRequests("/search", searches);
    EXPECT_FALSE(ReadFileText(Lrc("空"), &stored));
}

// FindWindowA compares the whole title, including both spaces, so this finds the window only while
// 空 is the current song. The last kLyrParse of the test above leaves it so.
HWND SearchWindow() { return FindWindowA(nullptr, "当前播放歌曲:  空"); }

// Answers after 1.5 s with a single candidate. kSetB answers at once with two, so a click on row 2
// tells which of the lists is showing.
const char* const kSetA =
    u8R"([{"path": "/search", "delay": 1.5, "body": "{\"candidates\":[{\"nickname\":\"a\",\"accesskey\":\"KA\",\"duration\":1000,\"song\":\"A\",\"id\":\"201\",\"singer\":\"S\",\"x\":1}]}"}])";
const char* const kSetB =
    u8R"([{"path": "/search", "body": "{\"candidates\":[{\"nickname\":\"b\",\"accesskey\":\"KB\",\"duration\":1000,\"song\":\"B\",\"id\":\"301\",\"singer\":\"S\",\"x\":1},{\"nickname\":\"c\",\"accesskey\":\"KC\",\"duration\":245300,\"song\":\"C\",\"id\":\"302\",\"singer\":\"S\",\"x\":1}]}"}])";
const char* const kLongLyrics =
    u8R"([{"path": "/download", "body": "{\"content\":\"WzAwOjAxLjAwXeesrOS4gOihjA0KWzAwOjAyLjAwXeesrOS6jOihjA0KWzAwOjAzLjAwXeesrOS4ieihjA0K\"}"}])";

// Row r of the result list, in the search window's skin host.
void DoubleClickRow(HWND skin, int row) { ClickAt(skin, 200, 65 + 30 + 30 * (row - 1) + 15, true); }

TEST(LyriconService, OnlyTheLatestSearchIsListed) {
    HWND window = SearchWindow();
    ASSERT_NE(window, nullptr);
    HWND skin = SkinOf(window);
    ASSERT_TRUE(fake::AddRoutes(kSetA));
    ASSERT_TRUE(fake::AddRoutes(kLongLyrics));
    int searches = fake::RequestCount("/search");
    // 按钮_菜单 on the toolbar opens the window with a search for the song.
    ShowWindow(g_host, SW_SHOWNA);
    ASSERT_TRUE(ClickAt(SkinOf(g_host), 269, 18));
    EXPECT_TRUE(IsWindowVisible(window));
    // The first request must have reached the service before the routes change, or it could be
    // answered from kSetB and there would be no late answer to discard.
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") == searches + 1; }, 5000));
    ASSERT_TRUE(fake::AddRoutes(kSetB));
    ASSERT_TRUE(ClickAt(skin, 508, 52));  // 搜索
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") == searches + 2; }, 5000));
    PumpFor(2500);  // the slow first answer arrives after the second
    int downloads = fake::RequestCount("/download");
    // Row 2 is clicked at y = 65 + 30 + 30 + 15 = 140. It exists only in kSetB, as id 302 with key
    // KC; had the late kSetA list replaced it, no such download would follow.
    DoubleClickRow(skin, 2);
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/download") == downloads + 1; }, 5000));
    EXPECT_NE(fake::LastRequest("/download").find("id=302&accesskey=KC"), std::string::npos);
    // Saved under the current song's title and shown at once.
    ASSERT_TRUE(PumpUntil([] {
        std::string s;
        return ReadFileText(Lrc("空"), &s) && s.find("第三行") != std::string::npos;
    }, 5000));
    EXPECT_EQ(LineText(LineWindows(g_host)[1]), "第一行");
}

TEST(LyriconService, NoCandidatesRowDoesNothing) {
    HWND window = FindWindowA(nullptr, "当前播放歌曲:  空");
    ASSERT_NE(window, nullptr);
    HWND skin = SkinOf(window);
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/search", "body": "{\"status\":200,\"candidates\":[]}"}])"));
    int searches = fake::RequestCount("/search");
    ASSERT_TRUE(ClickAt(skin, 508, 52));
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") == searches + 1; }, 5000));
    // The empty answer has to be applied before the click. Until then the rows of the previous
    // search may still be listed, and a double click on row 1 would start a real download.
    PumpFor(300);
    int downloads = fake::RequestCount("/download");
    DoubleClickRow(skin, 1);
    PumpFor(500);
    EXPECT_EQ(fake::RequestCount("/download"), downloads);
}

// The body is JSON inside a JSON string, hence the escaped quotes. Base64 text contains no quote
// or backslash, so it can be inserted as it is.
std::string DownloadRoute(const std::string& b64) {
    return R"([{"path": "/download", "body": "{\"content\":\")" + b64 + R"(\"}"}])";
}

TEST(LyriconService, OnlyFetchedTextsOver200BytesAreStored) {
    std::string stored;
    // The test before left a /search route without candidates, and without a candidate no download
    // is requested.
    ASSERT_TRUE(fake::AddRoutes(kSetB));
    int downloads = fake::RequestCount("/download");
    ASSERT_TRUE(fake::AddRoutes(DownloadRoute("WzAwOjAxLjAwXWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhDQo=")));
    Call(n::kLyrParse, Lrc("二百").c_str(), "二百", "", "");
    WaitForRequests("/download", downloads);
    // WaitForRequests also accepts more requests than asked for; this pins the number to one.
    EXPECT_EQ(fake::RequestCount("/download"), downloads + 1);
    EXPECT_FALSE(ReadFileText(Lrc("二百"), &stored));
    ASSERT_TRUE(fake::AddRoutes(DownloadRoute("WzAwOjAxLjAwXWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYQ0K")));
    downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("二百零一").c_str(), "二百零一", "", "");
    WaitForRequests("/download", downloads);
    ASSERT_TRUE(PumpUntil([&] { return ReadFileText(Lrc("二百零一"), &stored); }, 3000));
    // 201 is the smallest length that passes a limit of "over 200", so this case and the one above
    // guard the comparison from both sides.
    EXPECT_EQ(stored.size(), 201u);
}

// Answers WM_NULL sent from another thread, as a user's input would wait on
// the host window; keeps the longest answer time.
class Responsiveness {
public:
    // The members have their default values before this body runs, so the new thread finds stop_
    // and the counters initialised. The thread works on this object through the raw pointer.
    explicit Responsiveness(HWND window) : window_(window) {
        thread_ = CreateThread(nullptr, 0, &Responsiveness::Run, this, 0, nullptr);
    }
    ~Responsiveness() { Stop(); }
    // May be called twice: after an explicit call thread_ is null, so the destructor's call does
    // nothing more than return longest_.
    DWORD Stop() {
        if (thread_) {
            stop_ = true;
            WaitForSingleObject(thread_, 5000);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return longest_;
    }
    int samples() const { return samples_; }

private:
    static DWORD WINAPI Run(void* p) {
        auto* self = static_cast<Responsiveness*>(p);
        while (!self->stop_) {
            DWORD t0 = GetTickCount();
            DWORD_PTR r = 0;
            // A message sent from another thread is answered only when the window's own thread
            // gets round to its messages, so the time taken shows how long that thread was busy
            // elsewhere. The timeout caps one sample at about 5 s.
            SendMessageTimeoutW(self->window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r);
            DWORD took = GetTickCount() - t0;
            if (took > self->longest_) self->longest_ = took;
            ++self->samples_;
            Sleep(20);
        }
        return 0;
    }
    HWND window_;
    HANDLE thread_ = nullptr;
    volatile bool stop_ = false;
    volatile DWORD longest_ = 0;
    volatile int samples_ = 0;
};

// Calls the export and reports how long it held the calling (host) thread.
DWORD TimedParse(const std::string& path, const char* title) {
    // Must run on the host thread, since the time that thread is held is what counts. The unsigned
    // subtraction stays right when the tick counter wraps.
    DWORD t0 = GetTickCount();
    Call(n::kLyrParse, path.c_str(), title, "", "00:30");
    return GetTickCount() - t0;
}

// Three rows, so row 0 appears in the second line window right after loading; a two-row text would
// show the idle texts first.
const char* const kSecondSongLrc = "[00:01.00]第二首的第一行\r\n[00:02.00]第二首的第二行\r\n[00:03.00]第二首的第三行\r\n";

TEST(LyriconService, SilentOrSlowServiceNeverHoldsTheHostThread) {
    auto lines = LineWindows(g_host);
    // With its file in place this song needs no lookup, so its lines can appear while the service
    // is stuck on another song.
    ASSERT_TRUE(WriteFileText(Lrc("第二首"), kSecondSongLrc));
    Responsiveness probe(g_host);
    // A service that accepts and never answers.
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/search", "action": "hang"}])"));
    int searches = fake::RequestCount("/search");
    EXPECT_LT(TimedParse(Lrc("静默"), "静默"), 100u);
    // Makes sure a worker is really waiting on the silent service before the next song starts.
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") > searches; }, 5000));
    PumpFor(300);
    // The next song plays at once with its own lyrics.
    EXPECT_LT(TimedParse(Lrc("第二首"), "第二首"), 100u);
    EXPECT_TRUE(PumpUntil([&] { return LineText(lines[1]) == "第二首的第一行"; }, 2000));
    // A slow service: its answer for an older song comes after a newer song's
    // table and never replaces it.
    ASSERT_TRUE(fake::AddRoutes(
        u8R"([{"path": "/search", "delay": 1.5, "body": "{\"candidates\":[{\"nickname\":\"a\",\"accesskey\":\"KS\",\"duration\":1000,\"song\":\"S\",\"id\":\"901\",\"singer\":\"S\",\"x\":1}]}"}])"));
    ASSERT_TRUE(fake::AddRoutes(kLongLyrics));
    int downloads = fake::RequestCount("/download");
    EXPECT_LT(TimedParse(Lrc("慢"), "慢"), 100u);
    PumpFor(200);
    EXPECT_LT(TimedParse(Lrc("第二首"), "第二首"), 100u);
    EXPECT_TRUE(PumpUntil([&] { return LineText(lines[1]) == "第二首的第一行"; }, 2000));
    // The older song's worker goes on to its download even after the song change. Waiting for that
    // request makes sure the outdated result really is produced before the text is checked.
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/download") > downloads; }, 8000));
    PumpFor(500);
    EXPECT_EQ(LineText(lines[1]), "第二首的第一行");
    Call(n::kLyrSet, 0, 1);
    Call(n::kLyrSet, 1000, 0);
    EXPECT_TRUE(PumpUntil([&] { return LineText(lines[0]) == "第二首的第一行"; }, 2000));
    DWORD longest = probe.Stop();
    // Without this check a probe that never ran would pass, with a longest time of 0. At 20 ms or
    // more between samples, over 20 of them means at least 400 ms of watching.
    EXPECT_GT(probe.samples(), 20);
    EXPECT_LT(longest, 100u) << "the host window did not answer for " << longest << " ms";
    // Replaces the delayed /search route, which would otherwise slow down the lookups of the next
    // test.
    ASSERT_TRUE(fake::AddRoutes(kSetB));
}

TEST(LyriconService, ASongChangeDropsAChosenDownload) {
    auto lines = LineWindows(g_host);
    std::string ignored;
    DeleteFileA(Lrc("甲").c_str());
    ASSERT_TRUE(WriteFileText(Lrc("第二首"), kSecondSongLrc));
    // The automatic lookup for 甲 must come back empty. If it stored a file, the check at the end
    // could not tell whether the chosen download had been dropped.
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/download", "body": "{\"status\":404}"}])"));
    ASSERT_TRUE(fake::AddRoutes(kSetB));
    int searches = fake::RequestCount("/search");
    Call(n::kLyrParse, Lrc("甲").c_str(), "甲", "", "");
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") > searches; }, 5000));
    PumpFor(300);
    // The search window lists song 甲's candidates.
    HWND window = FindWindowA(nullptr, "当前播放歌曲:  甲");
    ASSERT_NE(window, nullptr);
    ShowWindow(g_host, SW_SHOWNA);
    searches = fake::RequestCount("/search");
    ASSERT_TRUE(ClickAt(SkinOf(g_host), 269, 18));
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") > searches; }, 5000));
    PumpFor(300);
    // The chosen candidate's lyrics come slowly; meanwhile the next song starts.
    ASSERT_TRUE(fake::AddRoutes(
        R"([{"path": "/download", "delay": 1.5, "body": "{\"content\":\"WzAwOjAxLjAwXeesrOS4gOihjA0KWzAwOjAyLjAwXeesrOS6jOihjA0KWzAwOjAzLjAwXeesrOS4ieihjA0K\"}"}])"));
    int downloads = fake::RequestCount("/download");
    DoubleClickRow(SkinOf(window), 1);
    // The download has to be under way before the song changes; otherwise the test would not cover
    // a result that arrives for a song already left.
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/download") > downloads; }, 5000));
    Call(n::kLyrParse, Lrc("第二首").c_str(), "第二首", "", "");
    // Longer than the 1.5 s delay, so the late answer has arrived and had its chance to do harm.
    PumpFor(2500);
    // Nothing was stored for either song, and the new song's lines stay.
    EXPECT_FALSE(ReadFileText(Lrc("甲"), &ignored));
    std::string second;
    ASSERT_TRUE(ReadFileText(Lrc("第二首"), &second));
    // A chosen download is saved under the current song's title, so a late one could overwrite the
    // new song's file. Comparing the whole content catches that, where a check that the file
    // exists would not.
    EXPECT_EQ(second, kSecondSongLrc);
    EXPECT_EQ(LineText(lines[1]), "第二首的第一行");
    ShowWindow(window, SW_HIDE);
    ShowWindow(g_host, SW_HIDE);
}

}  // namespace
}  // namespace quavio::lyricon::itest

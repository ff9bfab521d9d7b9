// Lyricon.dll against the loopback lyrics service: the automatic lookup of
// a missing lyrics file, what gets stored, and the search window's searches
// and downloads (workers whose latest result alone is shown).
#include "tests/fakes/http/fake_http_client.h"

#include <gtest/gtest.h>

#include "tests/integration/lyricon/driver.h"

namespace quavio::lyricon::itest {
namespace {

namespace n = quavio::names;
HWND g_host = nullptr;

std::string Lrc(const std::string& title) { return Here() + "\\lrc\\" + title + ".lrc"; }

class Service : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_GT(fake::Port(), 0);
        DeleteFileA((Here() + "\\data\\config.ini").c_str());
        for (const char* t : {"一", "a_b_c", "短", "空", "二百", "二百零一"}) DeleteFileA(Lrc(t).c_str());
        Ini().WriteText("窗口", "歌词目录", Here() + "\\lrc");
        Ini().WriteText("服务", "歌词服务", fake::Url(""));
        g_host = reinterpret_cast<HWND>(intptr_t(Call(n::kLyrInit, 0, &RecordCode)));
        ASSERT_TRUE(IsWindow(g_host));
    }
};
const auto* const kService = ::testing::AddGlobalTestEnvironment(new Service);

// The first line of the served lyrics (GBK).
const char* const kFirstRow = "第1行歌词，一二三四五六七八九十";

// Loading runs on a worker: pumps until the lyrics service was asked
// `requests` more times at `path` and the answer had time to be applied.
void WaitForRequests(const char* path, int before, int requests = 1) {
    EXPECT_TRUE(PumpUntil([&] { return fake::RequestCount(path) >= before + requests; }, 8000)) << path;
    PumpFor(150);
}

TEST(LyriconService, MissingFileIsFetchedAndStored) {
    int searches = fake::RequestCount("/search");
    int downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("一").c_str(), "一", "", "03:20");
    WaitForRequests("/download", downloads);
    EXPECT_EQ(fake::RequestCount("/search"), searches + 1);
    std::string request = fake::LastRequest("/search");
    EXPECT_NE(request.find("GET /search?ver=1&man=yes&client=pc&keyword=%E4%B8%80&duration=200000&hash= "),
              std::string::npos)
        << request;
    std::string download = fake::LastRequest("/download");
    EXPECT_NE(download.find("id=101&accesskey=K101&fmt=lrc&charset=utf8"), std::string::npos) << download;
    std::string stored;
    ASSERT_TRUE(ReadFileText(Lrc("一"), &stored));
    EXPECT_GT(stored.size(), 200u);
    EXPECT_EQ(stored.substr(0, 9), "[ti:一]\r\n");  // GBK bytes
    EXPECT_TRUE(PumpUntil([] { return LineText(LineWindows(g_host)[1]) == kFirstRow; }, 3000));
    // Now the file is there: no second request.
    Call(n::kLyrParse, Lrc("一").c_str(), "一", "", "03:20");
    EXPECT_TRUE(PumpUntil([] { return LineText(LineWindows(g_host)[1]) == kFirstRow; }, 3000));
    PumpFor(200);
    EXPECT_EQ(fake::RequestCount("/search"), searches + 1);
}

TEST(LyriconService, TitlesBecomeSafeFileNames) {
    int downloads = fake::RequestCount("/download");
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
    Call(n::kLyrSet, 1000, 1);
    ASSERT_TRUE(PumpUntil([] { return LineText(LineWindows(g_host)[0]) == "短的歌词"; }, 3000));
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/download", "body": "{\"status\":404}"}])"));
    downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("空").c_str(), "空", "", "");
    WaitForRequests("/download", downloads);
    EXPECT_FALSE(ReadFileText(Lrc("空"), &stored));
    // A broken or refused service is just "no lyrics".
    ASSERT_TRUE(fake::AddRoutes(R"([{"path": "/search", "raw": "HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\n{\"nickname\":\"x"}])"));
    int searches = fake::RequestCount("/search");
    Call(n::kLyrParse, Lrc("空").c_str(), "空", "", "");
    WaitForRequests("/search", searches);
    EXPECT_FALSE(ReadFileText(Lrc("空"), &stored));
}

HWND SearchWindow() { return FindWindowA(nullptr, "当前播放歌曲:  空"); }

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
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") == searches + 1; }, 5000));
    ASSERT_TRUE(fake::AddRoutes(kSetB));
    ASSERT_TRUE(ClickAt(skin, 508, 52));  // 搜索
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search") == searches + 2; }, 5000));
    PumpFor(2500);  // the slow first answer arrives after the second
    int downloads = fake::RequestCount("/download");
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
    PumpFor(300);
    int downloads = fake::RequestCount("/download");
    DoubleClickRow(skin, 1);
    PumpFor(500);
    EXPECT_EQ(fake::RequestCount("/download"), downloads);
}

std::string DownloadRoute(const std::string& b64) {
    return R"([{"path": "/download", "body": "{\"content\":\")" + b64 + R"(\"}"}])";
}

TEST(LyriconService, OnlyFetchedTextsOver200BytesAreStored) {
    std::string stored;
    ASSERT_TRUE(fake::AddRoutes(kSetB));
    int downloads = fake::RequestCount("/download");
    ASSERT_TRUE(fake::AddRoutes(DownloadRoute("WzAwOjAxLjAwXWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhDQo=")));
    Call(n::kLyrParse, Lrc("二百").c_str(), "二百", "", "");
    WaitForRequests("/download", downloads);
    EXPECT_EQ(fake::RequestCount("/download"), downloads + 1);
    EXPECT_FALSE(ReadFileText(Lrc("二百"), &stored));
    ASSERT_TRUE(fake::AddRoutes(DownloadRoute("WzAwOjAxLjAwXWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYQ0K")));
    downloads = fake::RequestCount("/download");
    Call(n::kLyrParse, Lrc("二百零一").c_str(), "二百零一", "", "");
    WaitForRequests("/download", downloads);
    ASSERT_TRUE(PumpUntil([&] { return ReadFileText(Lrc("二百零一"), &stored); }, 3000));
    EXPECT_EQ(stored.size(), 201u);
}

}  // namespace
}  // namespace quavio::lyricon::itest

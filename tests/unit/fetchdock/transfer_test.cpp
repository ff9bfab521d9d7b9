// The download worker and its HTTP client against the loopback fake server:
// whole files, resumes, error statuses, bodies cut short, redirects with
// per-host cookies, unknown sizes and hostile replies.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modules/fetchdock/download_worker.h"
#include "tests/fakes/http/fake_http_client.h"

namespace quavio::fetchdock {
namespace {

std::string Body500() {
    std::string body;
    for (int i = 0; i < 500; ++i) body += static_cast<char>('a' + (i * 7) % 26);
    return body;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

struct Report {
    int64_t total, done, remaining;
};

class Transfer : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "fetchdock_transfer_" + std::to_string(GetCurrentProcessId()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(folder_.c_str(), nullptr);
        // Files of an earlier run would be resumed.
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder_ + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((folder_ + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        ASSERT_TRUE(client_.Init());
    }
    void TearDown() override {
        for (const auto& f : created_) DeleteFileA(f.c_str());
    }

    std::string Path(const std::string& name) {
        created_.push_back(folder_ + "\\" + name);
        return folder_ + "\\" + name;
    }

    DownloadResult Download(const std::string& path_on_server, const std::string& name, int timeout_ms = 0,
                            int buffer_mb = 32) {
        Path(name);
        reports_.clear();
        DownloadRequest r;
        r.url = fake::Url(path_on_server);
        r.folder = folder_;
        r.file_name = name;
        r.buffer_mb = buffer_mb;
        r.timeout_ms = timeout_ms;
        r.progress = [this](int64_t total, int64_t done, int64_t remaining) {
            reports_.push_back({total, done, remaining});
        };
        return RunDownload(client_, r);
    }

    std::string folder_;
    std::vector<std::string> created_;
    std::vector<Report> reports_;
    WinHttpSession session_;
    CookieJar jar_;
    WinHttpClient client_{session_, jar_};
};

TEST_F(Transfer, WholeFileWithoutRangeAndRisingProgress) {
    ASSERT_EQ(Download("/whole", "whole.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("whole.bin")), Body500());
    std::string request = fake::LastRequest("/whole");
    EXPECT_EQ(request.find("Range:"), std::string::npos) << request;
    EXPECT_NE(request.find("User-Agent: Mozilla/5.0 (compatible; MSIE 11.0; Windows NT 6.1)"), std::string::npos);
    EXPECT_NE(request.find("Accept-Language: zh-cn"), std::string::npos);
    ASSERT_FALSE(reports_.empty());
    for (size_t i = 1; i < reports_.size(); ++i) EXPECT_GT(reports_[i].done, reports_[i - 1].done);
    EXPECT_EQ(reports_.back().total, 500);
    EXPECT_EQ(reports_.back().done, 500);
    EXPECT_EQ(reports_.back().remaining, 0);
}

TEST_F(Transfer, BatchesLargerThanTheBufferLandInOrder) {
    ASSERT_EQ(Download("/big", "big.bin", 0, 1), DownloadResult::kComplete);  // raised to 2 MB
    std::string file = ReadAll(Path("big.bin"));
    EXPECT_EQ(file.size(), 5u * 1048576 + 123);
    EXPECT_EQ(file.find_first_not_of('q'), std::string::npos);
}

TEST_F(Transfer, ResumesAPartialFileWithARange) {
    WriteAll(Path("part.bin"), Body500().substr(0, 100));
    ASSERT_EQ(Download("/ranged", "part.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("part.bin")), Body500());
    EXPECT_NE(fake::LastRequest("/ranged").find("Range: bytes=100-"), std::string::npos);
    ASSERT_FALSE(reports_.empty());
    EXPECT_GT(reports_.front().done, 100);
    EXPECT_EQ(reports_.back().done, 500);
    EXPECT_EQ(reports_.back().total, 500);
}

TEST_F(Transfer, ResumeWritesWhereTheServersRangeStarts) {
    // Asked for 100-, the server sends 50-499: written at 50, not appended at 100.
    WriteAll(Path("early.bin"), Body500().substr(0, 100));
    ASSERT_EQ(Download("/early", "early.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("early.bin")), Body500());
    EXPECT_NE(fake::LastRequest("/early").find("Range: bytes=100-"), std::string::npos);
    EXPECT_GT(reports_.front().done, 50);
}

TEST_F(Transfer, AFileThatIsAlreadyWholeOrLongerIsFetchedAgain) {
    for (std::string local : {Body500(), Body500() + "tail that the server does not have"}) {
        WriteAll(Path("whole416.bin"), local);
        int before = fake::RequestCount("/ranged");
        ASSERT_EQ(Download("/ranged", "whole416.bin"), DownloadResult::kComplete);
        EXPECT_EQ(ReadAll(Path("whole416.bin")), Body500());
        EXPECT_EQ(fake::RequestCount("/ranged"), before + 2);  // the 416, then the whole file
        EXPECT_EQ(fake::LastRequest("/ranged").find("Range:"), std::string::npos);
    }
}

TEST_F(Transfer, AServerIgnoringTheRangeRewritesFromTheStart) {
    WriteAll(Path("ignored.bin"), "XXXXXXXXXX");
    ASSERT_EQ(Download("/ignores-range", "ignored.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("ignored.bin")), Body500());
}

TEST_F(Transfer, AnErrorStatusLeavesTheFileAlone) {
    for (const char* route : {"/missing", "/broken"}) {
        WriteAll(Path("keep.bin"), "keep me");
        EXPECT_EQ(Download(route, "keep.bin"), DownloadResult::kFailed) << route;
        EXPECT_EQ(ReadAll(Path("keep.bin")), "keep me") << route;
        EXPECT_TRUE(reports_.empty());
        EXPECT_EQ(Download(route, "never.bin"), DownloadResult::kFailed) << route;
        EXPECT_FALSE(Exists(Path("never.bin"))) << route;
    }
}

TEST_F(Transfer, ABodyCutShortIsKeptButNotCompleteAndResumesLater) {
    ASSERT_EQ(Download("/cut", "cut.bin"), DownloadResult::kCutShort);
    EXPECT_EQ(ReadAll(Path("cut.bin")), Body500().substr(0, 100));
    // Renamed on the server side: the same file continues from a ranged route.
    ASSERT_EQ(Download("/ranged", "cut.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("cut.bin")), Body500());
    EXPECT_NE(fake::LastRequest("/ranged").find("Range: bytes=100-"), std::string::npos);
}

TEST_F(Transfer, UnknownSizeCompletesWithoutATotal) {
    ASSERT_EQ(Download("/chunked", "chunked.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("chunked.bin")), Body500());
    ASSERT_FALSE(reports_.empty());
    for (const auto& r : reports_) EXPECT_EQ(r.total, -1);
}

TEST_F(Transfer, AnEmptyBodyMakesAnEmptyFile) {
    WriteAll(Path("empty.bin"), "old");
    ASSERT_EQ(Download("/empty", "empty.bin"), DownloadResult::kComplete);
    EXPECT_TRUE(Exists(Path("empty.bin")));
    EXPECT_EQ(ReadAll(Path("empty.bin")), "");
}

TEST_F(Transfer, ConnectionFailuresEndQuietlyAndInTime) {
    EXPECT_EQ(Download("/reset", "reset.bin"), DownloadResult::kFailed);
    DWORD started = GetTickCount();
    EXPECT_EQ(Download("/hang", "hang.bin", 1500), DownloadResult::kFailed);
    EXPECT_LT(GetTickCount() - started, 15000u);
    DownloadRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(fake::ClosedPort()) + "/x";
    r.folder = folder_;
    r.file_name = "refused.bin";
    EXPECT_EQ(RunDownload(client_, r), DownloadResult::kFailed);
    for (const char* url : {"ftp://127.0.0.1/x", "C:\\music\\a.mp3", "", "http://"}) {
        r.url = url;
        EXPECT_EQ(RunDownload(client_, r), DownloadResult::kFailed) << url;
    }
    EXPECT_FALSE(Exists(Path("reset.bin")));
    EXPECT_FALSE(Exists(Path("hang.bin")));
}

TEST_F(Transfer, MissingFoldersAreCreatedAndNamesCannotLeaveThem) {
    std::string nested = folder_ + "\\a\\b";
    DownloadRequest r;
    r.url = fake::Url("/whole");
    r.folder = nested + "\\";
    r.file_name = "..\\x:y?.mp3";
    ASSERT_EQ(RunDownload(client_, r), DownloadResult::kComplete);
    std::string expected = nested + "\\.._x_y_.mp3";
    EXPECT_EQ(ReadAll(expected), Body500());
    DeleteFileA(expected.c_str());
    RemoveDirectoryA(nested.c_str());
    RemoveDirectoryA((folder_ + "\\a").c_str());
}

TEST_F(Transfer, RedirectsCarryEachHostsOwnCookies) {
    ASSERT_EQ(Download("/login", "login.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("login.bin")), Body500());
    std::string hop = fake::LastRequest("/file");
    EXPECT_NE(hop.find("Cookie: sid=abc; lang=zh"), std::string::npos) << hop;
    EXPECT_EQ(jar_.Cookies("127.0.0.1"), "sid=abc");

    // Another host name for the same server gets none of them.
    std::string port = std::to_string(fake::Port());
    ASSERT_TRUE(fake::AddRoutes("[{\"path\": \"/cross\", \"redirect\": \"http://localhost:" + port +
                                "/other\", \"headers\": [[\"Set-Cookie\", \"mine=1\"]]},"
                                "{\"path\": \"/other\", \"body\": \"other host\"}]"));
    ASSERT_EQ(Download("/cross", "cross.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("cross.bin")), "other host");
    std::string other = fake::LastRequest("/other");
    EXPECT_NE(other.find("Host: localhost"), std::string::npos) << other;
    EXPECT_EQ(other.find("Cookie:"), std::string::npos) << other;
    EXPECT_EQ(jar_.Cookies("127.0.0.1"), "sid=abc; mine=1");
    EXPECT_EQ(jar_.Cookies("localhost"), "");
}

TEST_F(Transfer, RedirectsThatGoNowhereFail) {
    EXPECT_EQ(Download("/loop", "loop.bin"), DownloadResult::kFailed);
    EXPECT_EQ(fake::RequestCount("/loop"), kMaxRedirects + 1);
    EXPECT_EQ(Download("/to-ftp", "ftp.bin"), DownloadResult::kFailed);
    EXPECT_EQ(Download("/no-location", "noloc.bin"), DownloadResult::kFailed);
    EXPECT_EQ(Download("/h-location-junk", "junk.bin"), DownloadResult::kFailed);
    for (const char* name : {"loop.bin", "ftp.bin", "noloc.bin", "junk.bin"}) EXPECT_FALSE(Exists(Path(name)));
}

TEST_F(Transfer, HostileRepliesNeverCrashOrClaimCompletion) {
    struct Case {
        const char* route;
        bool may_complete;
    } cases[] = {
        {"/h-range-garbage", false}, {"/h-range-huge", false}, {"/h-range-backwards", false},
        {"/h-range-short-total", false}, {"/h-length-negative", true}, {"/h-length-garbage", true},
        {"/h-no-status", false},   {"/h-cookie-flood", true},   {"/h-empty", false},
        {"/h-header-only", false},
    };
    for (const auto& c : cases) {
        DownloadResult result = Download(c.route, "hostile.bin", 5000);
        if (!c.may_complete) {
            EXPECT_NE(result, DownloadResult::kComplete) << c.route;
        }
        DeleteFileA(Path("hostile.bin").c_str());
    }
    EXPECT_FALSE(jar_.Cookies("127.0.0.1").empty());
}

}  // namespace
}  // namespace quavio::fetchdock

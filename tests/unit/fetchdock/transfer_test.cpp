// The download worker and its HTTP client against the loopback fake server:
// whole files, resumes, error statuses, bodies cut short, redirects with
// per-host cookies, unknown sizes and hostile replies.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modules/fetchdock/core/part_file.h"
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
                            int buffer_mb = 32, const BodyControl& control = {}) {
        Path(name);
        Path(name + ".part");
        Path(name + ".part.info");
        reports_.clear();
        DownloadRequest r;
        r.url = fake::Url(path_on_server);
        r.folder = folder_;
        r.file_name = name;
        r.buffer_mb = buffer_mb;
        r.timeout_ms = timeout_ms;
        r.control = control;
        end_ = TransferEnd::kFailed;
        r.progress = [this](int64_t total, int64_t done, int64_t remaining) {
            reports_.push_back({total, done, remaining});
        };
        return RunDownload(client_, r, &end_);
    }

    // A .part of `name` with the sidecar a transfer of that route leaves.
    void KeepPart(const std::string& name, const std::string& route, const std::string& bytes,
                  const std::string& etag, int64_t total, const std::string& modified = "") {
        WriteAll(Path(name + ".part"), bytes);
        PartInfo info;
        info.url = route[0] == '/' ? fake::Url(route) : route;
        info.etag = etag;
        info.last_modified = modified;
        info.total = total;
        WriteAll(Path(name + ".part.info"), FormatPartInfo(info));
    }

    std::string folder_;
    std::vector<std::string> created_;
    std::vector<Report> reports_;
    TransferEnd end_ = TransferEnd::kFailed;  // what the last Download told the list
    WinHttpSession session_;
    CookieJar jar_;
    WinHttpClient client_{session_, jar_};
};

TEST_F(Transfer, WholeFileWithoutRangeAndRisingProgress) {
    ASSERT_EQ(Download("/whole", "whole.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("whole.bin")), Body500());
    EXPECT_FALSE(Exists(Path("whole.bin.part")));
    EXPECT_FALSE(Exists(Path("whole.bin.part.info")));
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
    // The server's range may start before what is here: written at its start.
    for (const char* route : {"/ranged", "/early"}) {
        KeepPart("part.bin", route, Body500().substr(0, 100), "", 500);
        ASSERT_EQ(Download(route, "part.bin"), DownloadResult::kComplete) << route;
        EXPECT_EQ(ReadAll(Path("part.bin")), Body500()) << route;
        EXPECT_NE(fake::LastRequest(route).find("Range: bytes=100-"), std::string::npos) << route;
        ASSERT_FALSE(reports_.empty());
        EXPECT_GT(reports_.front().done, 50) << route;
        EXPECT_EQ(reports_.back().done, 500);
        EXPECT_EQ(reports_.back().total, 500);
        EXPECT_FALSE(Exists(Path("part.bin.part")));
        EXPECT_FALSE(Exists(Path("part.bin.part.info")));
        DeleteFileA(Path("part.bin").c_str());
    }
}

TEST_F(Transfer, APartIsContinuedOnlyWhileTheServerDescribesTheSameFile) {
    // The kept bytes are not the server's, so a resume shows in the result.
    const std::string kept(100, 'X');
    const std::string resumed = kept + Body500().substr(100);
    struct Case {
        const char* name;
        const char* route;   // where the download goes now
        const char* kept_url;  // the address the .part came from
        const char* etag;
        const char* modified;
        int64_t total;
        bool resumes;
    } cases[] = {
        {"same ETag", "/etagged", "/etagged", "\"v2\"", "", 500, true},
        {"ETag changed between attempts", "/etagged", "/etagged", "\"v1\"", "", 500, false},
        {"same date", "/dated", "/dated", "", "Wed, 01 Jan 2025 00:00:00 GMT", 500, true},
        {"date changed", "/dated", "/dated", "", "Tue, 31 Dec 2024 00:00:00 GMT", 500, false},
        {"validator now missing", "/ranged", "/ranged", "\"v1\"", "", 500, false},
        {"length changed", "/ranged", "/ranged", "", "", 900, false},
        {"another song's part", "/etagged", "/other-song", "\"v2\"", "", 500, false},
        {"no sidecar", "/etagged", nullptr, "", "", 0, false},
    };
    for (const auto& c : cases) {
        if (c.kept_url) {
            KeepPart("same.mp3", c.kept_url, kept, c.etag, c.total, c.modified);
        } else {
            WriteAll(Path("same.mp3.part"), kept);
            DeleteFileA(Path("same.mp3.part.info").c_str());
        }
        int before = fake::RequestCount(c.route);
        ASSERT_EQ(Download(c.route, "same.mp3"), DownloadResult::kComplete) << c.name;
        EXPECT_EQ(ReadAll(Path("same.mp3")), c.resumes ? resumed : Body500()) << c.name;
        std::string last = fake::LastRequest(c.route);
        EXPECT_EQ(last.find("Range:") == std::string::npos, !c.resumes) << c.name << "\n" << last;
        // A stale part costs one answered range at most, never a splice.
        EXPECT_LE(fake::RequestCount(c.route) - before, 2) << c.name;
        EXPECT_FALSE(Exists(Path("same.mp3.part"))) << c.name;
        DeleteFileA(Path("same.mp3").c_str());
    }
    // The resume asks the server to send the whole file when it changed.
    KeepPart("same.mp3", "/etagged", kept, "\"v1\"", 500);
    ASSERT_EQ(Download("/etagged", "same.mp3"), DownloadResult::kComplete);
    KeepPart("same.mp3", "/etagged", kept, "\"v2\"", 500);
    ASSERT_EQ(Download("/etagged", "same.mp3"), DownloadResult::kComplete);
    EXPECT_NE(fake::LastRequest("/etagged").find("If-Range: \"v2\""), std::string::npos);
}

TEST_F(Transfer, APartThatIsAlreadyWholeOrLongerIsFetchedAgain) {
    for (std::string local : {Body500(), Body500() + "tail that the server does not have"}) {
        KeepPart("whole416.bin", "/ranged", local, "", 500);
        int before = fake::RequestCount("/ranged");
        ASSERT_EQ(Download("/ranged", "whole416.bin"), DownloadResult::kComplete);
        EXPECT_EQ(ReadAll(Path("whole416.bin")), Body500());
        EXPECT_EQ(fake::RequestCount("/ranged"), before + 2);  // the 416, then the whole file
        EXPECT_EQ(fake::LastRequest("/ranged").find("Range:"), std::string::npos);
    }
}

TEST_F(Transfer, AServerIgnoringTheRangeRewritesFromTheStart) {
    KeepPart("ignored.bin", "/ignores-range", "XXXXXXXXXX", "", 500);
    ASSERT_EQ(Download("/ignores-range", "ignored.bin"), DownloadResult::kComplete);
    EXPECT_EQ(ReadAll(Path("ignored.bin")), Body500());
}

TEST_F(Transfer, AnErrorStatusLeavesTheFilesAlone) {
    for (const char* route : {"/missing", "/broken"}) {
        WriteAll(Path("keep.bin"), "keep me");
        KeepPart("keep.bin", route, "part", "", 500);
        EXPECT_EQ(Download(route, "keep.bin"), DownloadResult::kFailed) << route;
        EXPECT_EQ(end_, TransferEnd::kServerError) << route;
        EXPECT_EQ(ReadAll(Path("keep.bin")), "keep me") << route;
        EXPECT_EQ(ReadAll(Path("keep.bin.part")), "part") << route;
        EXPECT_TRUE(reports_.empty());
        EXPECT_EQ(Download(route, "never.bin"), DownloadResult::kFailed) << route;
        EXPECT_FALSE(Exists(Path("never.bin"))) << route;
        EXPECT_FALSE(Exists(Path("never.bin.part"))) << route;
    }
}

TEST_F(Transfer, ABrokenOffDownloadNeverTouchesTheCompleteFileAndResumesLater) {
    WriteAll(Path("song.mp3"), "the complete file of an earlier download");
    ASSERT_TRUE(fake::AddRoutes("[{\"path\": \"/flaky\", \"body\": \"" + Body500() +
                                "\", \"cut_short\": 100, \"headers\": [[\"ETag\", \"\\\"f1\\\"\"]]}]"));
    ASSERT_EQ(Download("/flaky", "song.mp3"), DownloadResult::kCutShort);
    EXPECT_EQ(end_, TransferEnd::kCutShort);
    EXPECT_EQ(ReadAll(Path("song.mp3")), "the complete file of an earlier download");
    EXPECT_EQ(ReadAll(Path("song.mp3.part")), Body500().substr(0, 100));
    // The server answers again: the part continues and then replaces the file.
    ASSERT_TRUE(fake::AddRoutes("[{\"path\": \"/flaky\", \"body\": \"" + Body500() +
                                "\", \"ranges\": true, \"headers\": [[\"ETag\", \"\\\"f1\\\"\"]]}]"));
    ASSERT_EQ(Download("/flaky", "song.mp3"), DownloadResult::kComplete);
    EXPECT_NE(fake::LastRequest("/flaky").find("Range: bytes=100-"), std::string::npos);
    EXPECT_EQ(ReadAll(Path("song.mp3")), Body500());
    EXPECT_FALSE(Exists(Path("song.mp3.part")));
    EXPECT_FALSE(Exists(Path("song.mp3.part.info")));
}

TEST_F(Transfer, AFullDiskFailsTheTransferAndKeepsThePartForLater) {
    WriteAll(Path("big.bin"), "older");
    BodyControl full;
    full.write_gate = [](int64_t file_size, size_t) { return file_size < 2 * 1048576; };
    ASSERT_EQ(Download("/big-ranged", "big.bin", 0, 2, full), DownloadResult::kFailed);
    EXPECT_EQ(end_, TransferEnd::kDiskWrite);
    EXPECT_EQ(ReadAll(Path("big.bin")), "older");
    int64_t kept = static_cast<int64_t>(ReadAll(Path("big.bin.part")).size());
    EXPECT_GE(kept, 2 * 1048576);
    EXPECT_LT(kept, 5 * 1048576);
    ASSERT_EQ(Download("/big-ranged", "big.bin", 0, 2), DownloadResult::kComplete);
    EXPECT_NE(fake::LastRequest("/big-ranged").find("Range: bytes=" + std::to_string(kept) + "-"),
              std::string::npos);
    std::string file = ReadAll(Path("big.bin"));
    EXPECT_EQ(file.size(), 5u * 1048576 + 123);
    EXPECT_EQ(file.find_first_not_of('q'), std::string::npos);
}

TEST_F(Transfer, AFolderThatCannotBeMadeFailsWithoutARequest) {
    WriteAll(Path("a-file"), "x");
    int before = fake::RequestCount("/whole");
    DownloadRequest r;
    r.url = fake::Url("/whole");
    for (std::string folder : {folder_ + "\\a-file\\below", std::string("")}) {
        r.folder = folder;
        r.file_name = "x.mp3";
        TransferEnd end = TransferEnd::kComplete;
        EXPECT_EQ(RunDownload(client_, r, &end), DownloadResult::kFailed) << folder;
        EXPECT_EQ(end, TransferEnd::kFolder) << folder;
    }
    EXPECT_EQ(fake::RequestCount("/whole"), before);
}

TEST_F(Transfer, ATransferToldToStopEndsAtItsNextReadAndKeepsItsPart) {
    std::atomic<bool> stop{true};
    BodyControl control;
    control.cancel = &stop;
    int before = fake::RequestCount("/big-ranged");
    EXPECT_EQ(Download("/big-ranged", "stop.bin", 0, 2, control), DownloadResult::kFailed);
    EXPECT_EQ(fake::RequestCount("/big-ranged"), before);  // told before it began

    stop = false;
    std::atomic<int> reads{0};
    Path("stop.bin");
    DownloadRequest r;
    r.url = fake::Url("/big-ranged");
    r.folder = folder_;
    r.file_name = "stop.bin";
    r.buffer_mb = 2;
    r.control.cancel = &stop;
    r.progress = [&](int64_t, int64_t, int64_t) {
        if (++reads == 3) stop = true;
    };
    EXPECT_EQ(RunDownload(client_, r), DownloadResult::kCutShort);
    EXPECT_TRUE(client_.NotOpen());
    EXPECT_FALSE(Exists(Path("stop.bin")));
    EXPECT_GT(ReadAll(Path("stop.bin.part")).size(), 0u);
    EXPECT_TRUE(Exists(Path("stop.bin.part.info")));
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
    EXPECT_EQ(end_, TransferEnd::kConnection);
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

// URL streams from the loopback server started by serve.py.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include <vector>

#include "tests/unit/bass/engine_api.h"

#include <winhttp.h>

namespace quavio::bass::test {
namespace {

std::string Url(const std::string& path) {
    const char* port = getenv("QUAVIO_BASS_HTTP_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + path;
}

class UrlStream : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(getenv("QUAVIO_BASS_HTTP_PORT"));
        Bass().BASS_TestManualClock(1);
        ASSERT_EQ(Bass().BASS_Init(-1, 44100, 0, nullptr, nullptr), 1);
    }
    void TearDown() override { Bass().BASS_Free(); }
    HSTREAM Open(const std::string& path, uint32_t offset = 0) {
        return Bass().BASS_StreamCreateURL(Url(path).c_str(), offset, 0, nullptr, nullptr);
    }
    // Waits for the download to finish (bounded by its own time-outs).
    void Downloaded(HSTREAM h) {
        for (int i = 0; i < 2000 && Bass().BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED) == 1; ++i) Sleep(5);
    }
    // Steps the clock until the channel stops; false if it never does.
    bool PlaysToTheEnd(HSTREAM h) {
        for (int i = 0; i < 200; ++i) {
            if (Bass().BASS_ChannelIsActive(h) == BASS_ACTIVE_STOPPED) return true;
            Bass().BASS_TestStepClock(500);
        }
        return false;
    }
};

// Each container from the server, with and without a length: once
// downloaded, the length is that of the same file opened from disk, and
// the stream plays to it.
TEST_F(UrlStream, EveryContainerWithAndWithoutContentLength) {
    auto& b = Bass();
    for (const char* name : {"tone44.mp3", "music.m4a", "music.aac", "music.flac", "music.ogg", "music.opus",
                             "wma2.wma", "music.ape", "music.ac3", "pcm_s24le.wav", "music.aiff", "alac.m4a"}) {
        std::string file = std::string("bass_fixtures\\") + name;
        if (std::string(name) == "music.ape" && GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;  // the shared sample is optional
        HSTREAM f = b.BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
        ASSERT_NE(f, 0u) << name;
        uint64_t want = b.BASS_ChannelGetLength(f, 0);
        for (const char* kind : {"/len/", "/nolen/"}) {
            std::string path = kind + std::string(name);
            HSTREAM h = Open(path);
            ASSERT_NE(h, 0u) << path;
            ASSERT_EQ(b.BASS_ChannelPlay(h, 0), 1);
            Downloaded(h);
            EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), 0u) << path;
            EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_END),
                      b.BASS_StreamGetFilePosition(f, BASS_FILEPOS_END)) << path;
            EXPECT_EQ(b.BASS_ChannelGetLength(h, 0), want) << path;
            EXPECT_TRUE(PlaysToTheEnd(h)) << path;
            EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), want) << path;
            b.BASS_StreamFree(h);
        }
        b.BASS_StreamFree(f);
    }
    HSTREAM wav = Open("/len/tone44.wav");
    ASSERT_NE(wav, 0u);
    EXPECT_EQ(b.BASS_ChannelGetLength(wav, 0), 529200u);  // told by its header at once
}

TEST_F(UrlStream, RangeOffsetStartsLater) {
    auto& b = Bass();
    HSTREAM whole = Open("/len/tone44.wav");
    HSTREAM later = Open("/len/tone44.mp3", 20000);
    ASSERT_NE(later, 0u);
    Downloaded(later);
    HSTREAM full = Open("/len/tone44.mp3");
    Downloaded(full);
    EXPECT_LT(b.BASS_ChannelGetLength(later, 0), b.BASS_ChannelGetLength(full, 0));
    EXPECT_GT(b.BASS_ChannelGetLength(later, 0), 0u);
    b.BASS_StreamFree(whole);
}

// Range starts of the requests the server saw for a path (its /log page).
std::vector<uint64_t> RangesAsked(const std::string& path) {
    std::vector<uint64_t> starts;
    const char* port = getenv("QUAVIO_BASS_HTTP_PORT");
    HINTERNET s = WinHttpOpen(L"test", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    HINTERNET c = s ? WinHttpConnect(s, L"127.0.0.1", static_cast<INTERNET_PORT>(atoi(port ? port : "1")), 0) : nullptr;
    HINTERNET r = c ? WinHttpOpenRequest(c, L"GET", L"/log", nullptr, nullptr, nullptr, 0) : nullptr;
    std::string body;
    if (r && WinHttpSendRequest(r, nullptr, 0, nullptr, 0, 0, 0) && WinHttpReceiveResponse(r, nullptr)) {
        char buf[4096];
        DWORD got = 0;
        while (WinHttpReadData(r, buf, sizeof buf, &got) && got > 0) body.append(buf, got);
    }
    for (HINTERNET h : {r, c, s})
        if (h) WinHttpCloseHandle(h);
    size_t at = 0;
    while (at < body.size()) {
        size_t end = body.find('\n', at);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(at, end - at);
        size_t sp = line.rfind(' ');
        if (sp != std::string::npos && line.substr(0, sp) == path) starts.push_back(strtoull(line.c_str() + sp + 1, nullptr, 10));
        at = end + 1;
    }
    return starts;
}

// A connection that drops resumes with a Range from the byte reached.
TEST_F(UrlStream, DroppedConnectionsResume) {
    auto& b = Bass();
    for (const char* name : {"music.flac", "music.mp3"}) {
        std::string file = std::string("bass_fixtures\\") + name;
        HSTREAM f = b.BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
        std::string path = std::string("/drop/") + name;
        HSTREAM h = Open(path);
        ASSERT_NE(h, 0u) << name;
        b.BASS_ChannelPlay(h, 0);
        Downloaded(h);
        EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD), b.BASS_StreamGetFilePosition(f, BASS_FILEPOS_END));
        EXPECT_EQ(b.BASS_ChannelGetLength(h, 0), b.BASS_ChannelGetLength(f, 0)) << name;
        EXPECT_TRUE(PlaysToTheEnd(h));
        EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), b.BASS_ChannelGetLength(f, 0)) << name;
        auto asked = RangesAsked(path);
        ASSERT_GE(asked.size(), 3u) << name;
        for (size_t i = 1; i < asked.size(); ++i) EXPECT_GT(asked[i], 0u) << name;
        b.BASS_StreamFree(h);
        b.BASS_StreamFree(f);
    }
}

// A connection that never brings the rest ends after a few tries; what
// arrived plays and the stream stops.
TEST_F(UrlStream, CutOffMidStreamStops) {
    auto& b = Bass();
    HSTREAM h = Open("/cut/tone44.mp3");
    ASSERT_NE(h, 0u);
    b.BASS_ChannelPlay(h, 0);
    Downloaded(h);
    EXPECT_TRUE(PlaysToTheEnd(h));
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), b.BASS_ChannelGetLength(h, 0));
}

// A seek past what has arrived moves the transfer there at once.
TEST_F(UrlStream, SeekPastTheDownloadRestartsThere) {
    auto& b = Bass();
    std::string file = "bass_fixtures\\r96000.wav";
    HSTREAM f = b.BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
    HSTREAM h = Open("/slow/r96000.wav");
    ASSERT_NE(h, 0u);
    uint64_t size = b.BASS_StreamGetFilePosition(f, BASS_FILEPOS_END);
    uint64_t target = b.BASS_ChannelGetLength(f, 0) * 6 / 10 / 4 * 4;
    ASSERT_EQ(b.BASS_ChannelSetPosition(h, target, 0), 1);
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), target);
    b.BASS_ChannelPlay(h, 0);
    // The download would take 20 s to reach the seek point at the server's
    // pace; from there, audio plays at once.
    for (int i = 0; i < 300 && b.BASS_ChannelGetPosition(h, 0) < target + 4410 * 4; ++i) {
        b.BASS_TestStepClock(10);
        Sleep(10);
    }
    EXPECT_GE(b.BASS_ChannelGetPosition(h, 0), target + 4410 * 4);
    auto asked = RangesAsked("/slow/r96000.wav");
    ASSERT_GE(asked.size(), 2u);
    bool moved = false;
    for (uint64_t a : asked) moved = moved || (a > size / 2);
    EXPECT_TRUE(moved);
    b.BASS_StreamFree(h);
    b.BASS_StreamFree(f);
}

TEST_F(UrlStream, StallsUntilTheDataArrives) {
    auto& b = Bass();
    HSTREAM h = Open("/gate/tone44.mp3");
    ASSERT_NE(h, 0u);
    b.BASS_ChannelPlay(h, 0);
    b.BASS_TestStepClock(5000);  // far beyond the first 16 KB
    EXPECT_EQ(b.BASS_ChannelIsActive(h), unsigned(BASS_ACTIVE_STALLED));
    uint64_t held = b.BASS_ChannelGetPosition(h, 0);
    EXPECT_GT(held, 0u);
    EXPECT_LT(held, 176400u);
    EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), 1u);
    EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD), 16384u);
    b.BASS_StreamCreateURL(Url("/open-gate").c_str(), 0, 0, nullptr, nullptr);  // not audio: 0
    Downloaded(h);
    EXPECT_TRUE(PlaysToTheEnd(h));
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), b.BASS_ChannelGetLength(h, 0));
    EXPECT_GT(b.BASS_ChannelGetPosition(h, 0), 2u * 176400);
}

TEST_F(UrlStream, FailuresReturnZero) {
    auto& b = Bass();
    EXPECT_EQ(Open("/html"), 0u);
    EXPECT_EQ(Open("/len/missing.mp3"), 0u);
    EXPECT_EQ(Open("/len/fake.flac"), 0u);
    EXPECT_EQ(b.BASS_StreamCreateURL("ftp://127.0.0.1/x", 0, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(b.BASS_StreamCreateURL("http://127.0.0.1:1/x.mp3", 0, 0, nullptr, nullptr), 0u);
}

}  // namespace
}  // namespace quavio::bass::test

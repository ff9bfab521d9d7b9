// URL streams from the loopback server started by serve.py.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "tests/unit/bass/engine_api.h"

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

TEST_F(UrlStream, WithAndWithoutContentLength) {
    auto& b = Bass();
    std::string file = "bass_fixtures\\tone44.mp3";
    HSTREAM f = b.BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
    uint64_t want = b.BASS_ChannelGetLength(f, 0);
    for (const char* path : {"/len/tone44.mp3", "/nolen/tone44.mp3"}) {
        HSTREAM h = Open(path);
        ASSERT_NE(h, 0u) << path;
        ASSERT_EQ(b.BASS_ChannelPlay(h, 0), 1);
        Downloaded(h);
        EXPECT_GT(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFER), 40000u) << path;  // nothing heard yet
        EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), 0u);
        EXPECT_EQ(b.BASS_StreamGetFilePosition(h, BASS_FILEPOS_END), b.BASS_StreamGetFilePosition(f, BASS_FILEPOS_END));
        EXPECT_EQ(b.BASS_ChannelGetLength(h, 0), want) << path;
        EXPECT_TRUE(PlaysToTheEnd(h)) << path;
        EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), want) << path;
        b.BASS_StreamFree(h);
    }
    HSTREAM wav = Open("/len/tone44.wav");
    ASSERT_NE(wav, 0u);
    EXPECT_EQ(b.BASS_ChannelGetLength(wav, 0), 529200u);  // told by Content-Length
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

TEST_F(UrlStream, CutOffMidStreamStops) {
    auto& b = Bass();
    HSTREAM h = Open("/cut/tone44.mp3");
    ASSERT_NE(h, 0u);
    b.BASS_ChannelPlay(h, 0);
    Downloaded(h);
    EXPECT_TRUE(PlaysToTheEnd(h));
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), b.BASS_ChannelGetLength(h, 0));
    EXPECT_LT(b.BASS_ChannelGetLength(h, 0), 3u * 176400);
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
    EXPECT_FALSE(b.BASS_ChannelSetPosition(h, 2 * 176400, 0));  // not downloaded yet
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

// bass.dll through its exports under the real decoder, with media made by
// sox and lame and the no-sound clock stepped by hand.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/unit/bass/engine_api.h"

namespace quavio::bass::test {
namespace {

std::string Media(const std::string& name) { return "bass_fixtures\\" + name; }

std::vector<uint8_t> Slurp(const std::string& path) {
    std::vector<uint8_t> b;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
        fclose(f);
    }
    return b;
}

// The frame count lame writes into its Info/Xing frame, and the frame's rate.
bool XingFrames(const std::vector<uint8_t>& b, uint32_t* frames, uint32_t* spf, uint32_t* rate) {
    for (size_t i = 0; i + 200 < b.size(); ++i) {
        if (b[i] != 0xFF || (b[i + 1] & 0xE0) != 0xE0) continue;
        for (size_t k = i + 4; k < i + 60; ++k)
            if (!memcmp(&b[k], "Xing", 4) || !memcmp(&b[k], "Info", 4)) {
                *frames = (b[k + 8] << 24) | (b[k + 9] << 16) | (b[k + 10] << 8) | b[k + 11];
                int v = (b[i + 1] >> 3) & 3;
                *spf = v == 3 ? 1152 : 576;
                static const uint32_t rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000},
                                                     {44100, 48000, 32000}};
                *rate = rates[v][(b[i + 2] >> 2) & 3];
                return true;
            }
    }
    return false;
}

class Engine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(Bass().dll);
        Bass().BASS_TestManualClock(1);
    }
    void SetUp() override { ASSERT_EQ(Bass().BASS_Init(-1, 44100, 0, nullptr, nullptr), 1); }
    void TearDown() override { Bass().BASS_Free(); }
    HSTREAM Open(const std::string& name) {
        std::string p = Media(name);
        return Bass().BASS_StreamCreateFile(0, p.c_str(), 0, 0, 0);
    }
};

TEST_F(Engine, DefaultDeviceFallsBackToNoSound) {
    auto& b = Bass();
    EXPECT_EQ(b.BASS_GetDevice(), 0u);
    EXPECT_EQ(b.BASS_SetDevice(0), 1);
    BASS_DEVICEINFO info = {};
    ASSERT_EQ(b.BASS_GetDeviceInfo(0, &info), 1);
    EXPECT_TRUE(info.flags & BASS_DEVICE_INIT);
    EXPECT_EQ(b.BASS_RecordInit(-1), 0);
    EXPECT_EQ(b.BASS_RecordStart(44100, 2, 0, nullptr, nullptr), 0u);
    EXPECT_GE(b.BASS_GetCPU(), 0.0f);
}

TEST_F(Engine, WavLengthsAreExactAt44100Stereo) {
    for (const char* name : {"tone44.wav", "tone22m.wav", "tone48.wav", "测试音乐.wav"}) {
        HSTREAM h = Open(name);
        ASSERT_NE(h, 0u) << name;
        EXPECT_EQ(Bass().BASS_ChannelGetLength(h, BASS_POS_BYTE), 3u * 176400) << name;
        Bass().BASS_StreamFree(h);
    }
}

TEST_F(Engine, Mp3LengthsCountEveryAudioFrame) {
    for (const char* name : {"tone44.mp3", "tone22m.mp3", "tone48.mp3", "vbr.mp3", "id3.mp3"}) {
        auto bytes = Slurp(Media(name));
        uint32_t frames = 0, spf = 0, rate = 0;
        ASSERT_TRUE(XingFrames(bytes, &frames, &spf, &rate)) << name;
        // The Info frame counts the audio frames after it.
        uint64_t src = uint64_t(frames) * spf;
        uint64_t want = (src * 44100 + rate - 1) / rate * 4;
        HSTREAM h = Open(name);
        ASSERT_NE(h, 0u) << name;
        EXPECT_EQ(Bass().BASS_ChannelGetLength(h, BASS_POS_BYTE), want) << name;
        // Played to the end by the clock: stopped, position equals length.
        ASSERT_EQ(Bass().BASS_ChannelPlay(h, 0), 1);
        Bass().BASS_TestStepClock(10000);
        EXPECT_EQ(Bass().BASS_ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED)) << name;
        EXPECT_EQ(Bass().BASS_ChannelGetPosition(h, BASS_POS_BYTE), want) << name;
        Bass().BASS_StreamFree(h);
    }
    HSTREAM h = Open("id3.mp3");
    EXPECT_GT(Bass().BASS_StreamGetFilePosition(h, BASS_FILEPOS_START), 3000u);
    EXPECT_EQ(Bass().BASS_StreamGetFilePosition(h, BASS_FILEPOS_END), Slurp(Media("id3.mp3")).size());
}

TEST_F(Engine, PlayPauseStopFollowTheClock) {
    auto& b = Bass();
    HSTREAM h = Open("tone44.mp3");
    ASSERT_NE(h, 0u);
    b.BASS_ChannelPlay(h, 0);
    b.BASS_TestStepClock(1000);
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), 176400u);
    EXPECT_EQ(b.BASS_ChannelIsActive(h), unsigned(BASS_ACTIVE_PLAYING));
    b.BASS_ChannelPause(h);
    b.BASS_TestStepClock(700);
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), 176400u);
    b.BASS_ChannelPlay(h, 0);
    b.BASS_TestStepClock(500);
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), 176400u + 88200);
    b.BASS_ChannelStop(h);
    b.BASS_TestStepClock(500);
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), 176400u + 88200);
    b.BASS_ChannelPlay(h, 1);
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), 0u);
    EXPECT_DOUBLE_EQ(b.BASS_ChannelBytes2Seconds(h, 176400), 1.0);
    EXPECT_EQ(b.BASS_ChannelSeconds2Bytes(h, 1.5), 264600u);
}

// Heard samples after a seek match those heard when playing through.
TEST_F(Engine, SeekLandsWithinOneFrame) {
    auto& b = Bass();
    const int kFrames = 4096;
    for (const char* name : {"sweep.mp3", "vbr.mp3"}) {
        HSTREAM through = Open(name), jumped = Open(name);
        b.BASS_ChannelPlay(through, 0);
        b.BASS_TestStepClock(2000);
        int64_t sa = int64_t(b.BASS_ChannelGetPosition(through, 0) / 4) - kFrames;
        std::vector<int16_t> a(kFrames * 2), c(kFrames * 2);
        ASSERT_EQ(b.BASS_ChannelGetData(through, a.data(), kFrames * 4), uint32_t(kFrames * 4));
        b.BASS_ChannelStop(through);
        uint64_t at = 2000 * 441 / 10 - 2 * kFrames;
        ASSERT_EQ(b.BASS_ChannelSetPosition(jumped, at * 4, 0), 1);
        EXPECT_EQ(b.BASS_ChannelGetPosition(jumped, 0), at * 4);
        b.BASS_ChannelPlay(jumped, 0);
        b.BASS_TestStepClock(2 * kFrames * 10 / 441);
        int64_t sc = int64_t(b.BASS_ChannelGetPosition(jumped, 0) / 4) - kFrames;
        ASSERT_EQ(b.BASS_ChannelGetData(jumped, c.data(), kFrames * 4), uint32_t(kFrames * 4));
        int64_t d = sa - sc;  // a[i] is frame sa + i; c[i + d] is the same frame
        int best_lag = 0;
        double best = -1;
        for (int lag = -1152; lag <= 1152; ++lag) {
            double dot = 0, na = 0, nc = 0;
            for (int i = 1200; i < kFrames - 1200; i += 2) {
                int64_t j = i + d + lag;
                if (j < 0 || j >= kFrames) continue;
                double x = a[i * 2], y = c[j * 2];
                dot += x * y, na += x * x, nc += y * y;
            }
            double r = dot / std::sqrt(na * nc + 1);
            if (r > best) best = r, best_lag = lag;
        }
        EXPECT_GT(best, 0.95) << name;
        EXPECT_EQ(best_lag, 0) << name;  // within one frame is the promise; the codec gives exact
        b.BASS_StreamFree(through);
        b.BASS_StreamFree(jumped);
    }
}

// No decoded frame is lost: the MP3's audio trails the WAV it was made from
// by the encoder and decoder delays only (576 + 529 samples).
TEST_F(Engine, Mp3KeepsEveryDecodedSample) {
    auto& b = Bass();
    HSTREAM wav = Open("sweep.wav"), mp3 = Open("sweep.mp3");
    b.BASS_ChannelPlay(wav, 0);
    b.BASS_ChannelPlay(mp3, 0);
    b.BASS_TestStepClock(2000);
    const int n = 8192;
    std::vector<int16_t> w(n * 2), m(n * 2);
    ASSERT_EQ(b.BASS_ChannelGetData(wav, w.data(), n * 4), uint32_t(n * 4));
    ASSERT_EQ(b.BASS_ChannelGetData(mp3, m.data(), n * 4), uint32_t(n * 4));
    int best_lag = 0;
    double best = -1;
    for (int lag = 0; lag <= 2400; ++lag) {  // m[i] holds the sample w[i - lag]
        double dot = 0, nw = 0, nm = 0;
        for (int i = 2400; i < n; i += 3) {
            double x = w[(i - lag) * 2], y = m[i * 2];
            dot += x * y, nw += x * x, nm += y * y;
        }
        double r = dot / std::sqrt(nw * nm + 1);
        if (r > best) best = r, best_lag = lag;
    }
    EXPECT_GT(best, 0.95);
    EXPECT_NEAR(best_lag, 1105, 2);
}

TEST_F(Engine, SetPositionRefusesOutside) {
    auto& b = Bass();
    HSTREAM h = Open("tone44.wav");
    EXPECT_EQ(b.BASS_ChannelSetPosition(h, 3 * 176400, 0), 0);
    EXPECT_EQ(b.BASS_ChannelSetPosition(h, static_cast<uint64_t>(int64_t(-880000)), 0), 0);
    EXPECT_EQ(b.BASS_ChannelSetPosition(h, 3 * 176400 - 4, 0), 1);
}

TEST_F(Engine, VolumeRoundTripsExactly) {
    auto& b = Bass();
    HSTREAM h = Open("tone44.wav");
    for (float v : {0.7f, 0.0f, 0.69f, 1.0f}) {
        ASSERT_EQ(b.BASS_ChannelSetAttribute(h, BASS_ATTRIB_VOL, v), 1);
        float got = -1;
        ASSERT_EQ(b.BASS_ChannelGetAttribute(h, BASS_ATTRIB_VOL, &got), 1);
        EXPECT_EQ(got, v);
    }
    EXPECT_EQ(b.BASS_SetVolume(0.5f), 1);
    EXPECT_EQ(b.BASS_GetVolume(), 0.5f);
}

TEST_F(Engine, FftOf440HzPeaksAtItsBin) {
    auto& b = Bass();
    for (const char* name : {"tone44.mp3", "tone22m.mp3", "tone48.wav"}) {
        HSTREAM h = Open(name);
        float bins[1024];
        EXPECT_EQ(b.BASS_ChannelGetData(h, bins, BASS_DATA_FFT256), ~0u);  // not playing
        b.BASS_ChannelPlay(h, 0);
        b.BASS_TestStepClock(500);
        ASSERT_EQ(b.BASS_ChannelGetData(h, bins, BASS_DATA_FFT2048), 2048u * 4);
        EXPECT_EQ(std::max_element(bins, bins + 1024) - bins, 20) << name;  // 440 * 2048 / 44100
        ASSERT_EQ(b.BASS_ChannelGetData(h, bins, BASS_DATA_FFT256), 256u * 4);
        int peak = int(std::max_element(bins, bins + 128) - bins);
        EXPECT_TRUE(peak == 2 || peak == 3) << name << " " << peak;
        b.BASS_StreamFree(h);
    }
}

TEST_F(Engine, HostileFilesFailOrPlayToTheirEnd) {
    auto& b = Bass();
    struct Case { const char* name; bool opens; } cases[] = {
        {"empty.mp3", false}, {"garbage.mp3", false}, {"bigtag.mp3", false}, {"page.mp3", false},
        {"fake.flac", false}, {"missing.mp3", false}, {"truncated.mp3", true}, {"truncated.wav", true},
        {"liar.wav", true},
    };
    for (const auto& c : cases) {
        HSTREAM h = Open(c.name);
        EXPECT_EQ(h != 0, c.opens) << c.name;
        if (!h) continue;
        b.BASS_ChannelPlay(h, 0);
        for (int i = 0; i < 100 && b.BASS_ChannelIsActive(h) != BASS_ACTIVE_STOPPED; ++i) b.BASS_TestStepClock(1000);
        EXPECT_EQ(b.BASS_ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED)) << c.name;
        EXPECT_EQ(b.BASS_ChannelGetPosition(h, 0), b.BASS_ChannelGetLength(h, 0)) << c.name;
        b.BASS_StreamFree(h);
    }
    HSTREAM liar = Open("liar.wav");
    EXPECT_LT(b.BASS_ChannelGetLength(liar, 0), 200000u);
}

TEST_F(Engine, MemoryStreams) {
    auto& b = Bass();
    auto bytes = Slurp(Media("tone44.mp3"));
    HSTREAM h = b.BASS_StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    ASSERT_NE(h, 0u);
    HSTREAM f = Open("tone44.mp3");
    EXPECT_EQ(b.BASS_ChannelGetLength(h, 0), b.BASS_ChannelGetLength(f, 0));
    EXPECT_EQ(b.BASS_StreamCreateFile(1, bytes.data(), 0, 0, 0), 0u);
    // A file read from an offset: the frames before it are not part of the stream.
    std::string path = Media("tone44.mp3");
    HSTREAM later = b.BASS_StreamCreateFile(0, path.c_str(), 20000, 0, 0);
    ASSERT_NE(later, 0u);
    EXPECT_LT(b.BASS_ChannelGetLength(later, 0), b.BASS_ChannelGetLength(f, 0));
    EXPECT_EQ(b.BASS_StreamGetFilePosition(later, BASS_FILEPOS_END), bytes.size() - 20000);
}

TEST_F(Engine, StaleHandlesAndUseAfterFree) {
    auto& b = Bass();
    HSTREAM h = Open("tone44.wav");
    HSTREAM kept = Open("tone44.wav");
    ASSERT_EQ(b.BASS_StreamFree(h), 1);
    for (uint32_t bad : {h, 0u, 0xDEADu}) {
        EXPECT_EQ(b.BASS_ChannelPlay(bad, 0), 0);
        EXPECT_EQ(b.BASS_ChannelGetLength(bad, 0), ~0ull);
        EXPECT_EQ(b.BASS_ChannelGetPosition(bad, 0), ~0ull);
        EXPECT_EQ(b.BASS_StreamFree(bad), 0);
        float v;
        EXPECT_EQ(b.BASS_ChannelGetAttribute(bad, BASS_ATTRIB_VOL, &v), 0);
        EXPECT_EQ(b.BASS_ChannelGetData(bad, &v, BASS_DATA_FFT256), ~0u);
    }
    ASSERT_EQ(b.BASS_Free(), 1);
    EXPECT_EQ(b.BASS_ChannelPlay(kept, 0), 0);
    EXPECT_EQ(Open("tone44.wav"), 0u);
    EXPECT_EQ(b.BASS_Free(), 0);
    EXPECT_EQ(b.BASS_GetDevice(), ~0u);
    ASSERT_EQ(b.BASS_Init(0, 44100, 0, nullptr, nullptr), 1);  // for TearDown
}

}  // namespace
}  // namespace quavio::bass::test

// bass.dll through its exports under the real decoder, with media made by
// sox and lame and the no-sound clock stepped by hand.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/native/bass/synth.h"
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

struct Ref {
    std::string name;
    uint64_t samples;
    uint32_t rate;
};

// Sample counts of reference decodes (lame, flac, ffmpeg) made with the media.
std::vector<Ref> Refs() {
    std::vector<Ref> refs;
    if (FILE* f = fopen(Media("refs.txt").c_str(), "r")) {
        char name[256];
        unsigned long long n;
        unsigned rate;
        while (fscanf(f, "%255s %llu %u", name, &n, &rate) == 3) refs.push_back({name, n, rate});
        fclose(f);
    }
    return refs;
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

// Every format by its content: the gapless length of a reference decode,
// played to the end by the clock, stopped there with position = length.
TEST_F(Engine, EveryFormatHasItsReferenceLengthAndPlaysToIt) {
    auto refs = Refs();
    ASSERT_GT(refs.size(), 30u);
    for (const Ref& r : refs) {
        HSTREAM h = Open(r.name);
        ASSERT_NE(h, 0u) << r.name;
        uint64_t want = (r.samples * 44100 + r.rate - 1) / r.rate * 4;
        EXPECT_EQ(Bass().BASS_ChannelGetLength(h, BASS_POS_BYTE), want) << r.name;
        ASSERT_EQ(Bass().BASS_ChannelPlay(h, 0), 1);
        Bass().BASS_TestStepClock(1000);
        float bins[1024];
        ASSERT_EQ(Bass().BASS_ChannelGetData(h, bins, BASS_DATA_FFT2048), 2048u * 4) << r.name;
        EXPECT_GT(*std::max_element(bins, bins + 1024), 0.01f) << r.name;
        Bass().BASS_TestStepClock(10000);
        EXPECT_EQ(Bass().BASS_ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED)) << r.name;
        EXPECT_EQ(Bass().BASS_ChannelGetPosition(h, BASS_POS_BYTE), want) << r.name;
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

// Heard samples after a seek match those heard when playing through, to the sample.
TEST_F(Engine, SeeksAreSampleExact) {
    auto& b = Bass();
    const int kFrames = 4096;
    for (const char* name : {"sweep.mp3", "vbr.mp3", "music.m4a", "music.opus", "music.flac", "music.ape",
                             "wma2.wma", "music.ac3"}) {
        if (std::string(name) == "music.ape" && GetFileAttributesA(Media(name).c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;  // the shared sample is optional
        HSTREAM through = Open(name), jumped = Open(name);
        b.BASS_ChannelPlay(through, 0);
        b.BASS_TestStepClock(1000);
        int64_t sa = int64_t(b.BASS_ChannelGetPosition(through, 0) / 4) - kFrames;
        std::vector<int16_t> a(kFrames * 2), c(kFrames * 2);
        ASSERT_EQ(b.BASS_ChannelGetData(through, a.data(), kFrames * 4), uint32_t(kFrames * 4)) << name;
        b.BASS_ChannelStop(through);
        uint64_t at = 1000 * 441 / 10 - 2 * kFrames;
        ASSERT_EQ(b.BASS_ChannelSetPosition(jumped, at * 4, 0), 1);
        EXPECT_EQ(b.BASS_ChannelGetPosition(jumped, 0), at * 4);
        b.BASS_ChannelPlay(jumped, 0);
        b.BASS_TestStepClock(2 * kFrames * 10 / 441);
        int64_t sc = int64_t(b.BASS_ChannelGetPosition(jumped, 0) / 4) - kFrames;
        ASSERT_EQ(b.BASS_ChannelGetData(jumped, c.data(), kFrames * 4), uint32_t(kFrames * 4)) << name;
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
        EXPECT_EQ(best_lag, 0) << name;
        b.BASS_StreamFree(through);
        b.BASS_StreamFree(jumped);
    }
}

// Gapless: the MP3's audio lines up with the WAV it was made from, the
// encoder's delay removed.
TEST_F(Engine, Mp3LinesUpWithItsSource) {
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
    for (int lag = -1200; lag <= 2400; ++lag) {  // m[i] holds the sample w[i - lag]
        double dot = 0, nw = 0, nm = 0;
        for (int i = 2400; i < n; i += 3) {
            double x = w[(i - lag) * 2], y = m[i * 2];
            dot += x * y, nw += x * x, nm += y * y;
        }
        double r = dot / std::sqrt(nw * nm + 1);
        if (r > best) best = r, best_lag = lag;
    }
    EXPECT_GT(best, 0.95);
    EXPECT_EQ(best_lag, 0);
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
    // -1: may open (what decodes plays), then must stop at its end.
    struct Case { const char* name; int opens; } cases[] = {
        {"empty.mp3", 0}, {"garbage.mp3", -1}, {"bigtag.mp3", -1}, {"page.mp3", 0}, {"fake.flac", -1},
        {"missing.mp3", 0}, {"truncated.mp3", 1}, {"truncated.wav", 1}, {"liar.wav", 1}, {"truncated.m4a", -1},
        {"truncated.flac", 1},
    };
    for (const auto& c : cases) {
        HSTREAM h = Open(c.name);
        if (c.opens >= 0) EXPECT_EQ(h != 0, c.opens == 1) << c.name;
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

// The no-sound device in real time, as the program runs it: the position
// moves on at every look, not in steps of the engine thread's wake-ups,
// never ahead of the time played, and the end stops the channel at its length.
TEST_F(Engine, RealTimePositionsRunOnAtEveryLook) {
    auto& b = Bass();
    b.BASS_TestManualClock(0);
    auto bytes = MakeRampWav(44100 / 4);
    HSTREAM h = b.BASS_StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    ASSERT_NE(h, 0u);
    LARGE_INTEGER freq, t0, t;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    ASSERT_EQ(b.BASS_ChannelPlay(h, 0), 1);
    uint64_t last = 0;
    int moves = 0;
    double ms = 0;
    while (b.BASS_ChannelIsActive(h) == BASS_ACTIVE_PLAYING && ms < 10000) {
        uint64_t p = b.BASS_ChannelGetPosition(h, BASS_POS_BYTE) / 4;
        QueryPerformanceCounter(&t);
        ms = (t.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart;
        ASSERT_GE(p, last);
        ASSERT_LE(p, static_cast<uint64_t>(ms * 44.1) + 1);
        if (p > last) ++moves;
        last = p;
        Sleep(1);
    }
    EXPECT_EQ(b.BASS_ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(b.BASS_ChannelGetPosition(h, BASS_POS_BYTE), b.BASS_ChannelGetLength(h, BASS_POS_BYTE));
    EXPECT_GT(moves, 20);  // 250 ms looked at every few milliseconds
    EXPECT_GE(b.BASS_GetCPU(), 0.0f);
    b.BASS_TestManualClock(1);
}

}  // namespace
}  // namespace quavio::bass::test

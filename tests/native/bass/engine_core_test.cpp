// The engine with made-up sources and a stepped clock.
#include "platform/bass/core/engine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

// Gives each test a fresh engine whose clock moves only by TestStepClock, so positions can be
// checked as exact numbers. The clock mode is chosen before Init, and Init(-1) lands on device 0
// because the default hooks offer no sound device. Streams are read from memory, and one frame of
// output is 4 bytes: two channels of 16 bits. The tests step the clock, then compare position,
// state and the last samples heard with the frame count that the step must give.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks h;
        engine_ = std::make_unique<Engine>(h);
        engine_->TestManualClock(1);
        ASSERT_EQ(engine_->Init(-1, 44100, 0), 1);
    }
    HSTREAM Mem(const std::vector<uint8_t>& b) { return engine_->StreamCreateFile(1, b.data(), 0, b.size(), 0); }
    std::unique_ptr<Engine> engine_;
};

TEST_F(EngineTest, NoSoundDeviceWhenThereIsNone) {
    EXPECT_EQ(engine_->GetDevice(), 0u);
    EXPECT_EQ(engine_->Init(-1, 44100, 0), 0);  // already
    BASS_DEVICEINFO info;
    ASSERT_EQ(engine_->GetDeviceInfo(0, &info), 1);
    EXPECT_EQ(info.flags, unsigned(BASS_DEVICE_ENABLED | BASS_DEVICE_INIT));
    EXPECT_EQ(engine_->GetDeviceInfo(1, &info), 0);
    EXPECT_EQ(engine_->SetVolume(0.25f), 1);
    EXPECT_EQ(engine_->GetVolume(), 0.25f);
    // Volume runs from 0 to 1; a value above that is refused rather than clamped.
    EXPECT_EQ(engine_->SetVolume(1.5f), 0);
}

TEST_F(EngineTest, PositionsFollowTheSteppedClock) {
    auto bytes = MakeRampWav(100 * 1152);  // 115,200 frames, about 2.6 s
    HSTREAM h = Mem(bytes);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(engine_->ChannelGetLength(h, 0), 100u * 1152 * 4);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED));
    engine_->TestStepClock(1000);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), 0u);  // not playing yet
    ASSERT_EQ(engine_->ChannelPlay(h, 0), 1);
    engine_->TestStepClock(1000);
    // 1000 ms at 44100 Hz is 44100 frames, times 4 bytes.
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), 176400u);
    // Two steps of 1 ms make 88.2 frames, seen as 88. The 2 ms after the pause bring the sum to
    // 176.4, seen as 176.
    engine_->TestStepClock(1);  // 44.1 frames: fractions carry
    engine_->TestStepClock(1);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), (44100u + 88) * 4);
    ASSERT_EQ(engine_->ChannelPause(h), 1);
    EXPECT_EQ(engine_->ChannelPause(h), 0);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_PAUSED));
    engine_->TestStepClock(500);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), (44100u + 88) * 4);
    engine_->ChannelPlay(h, 0);
    engine_->TestStepClock(2);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), (44100u + 176) * 4);
    // Stop keeps the position, so a later play with restart 0 would go on from there; the restart
    // flag of 1 below is what returns it to zero.
    engine_->ChannelStop(h);
    engine_->TestStepClock(100);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), (44100u + 176) * 4);
    engine_->ChannelPlay(h, 1);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), 0u);
    // The heard samples are the stream's own.
    engine_->TestStepClock(100);
    // Four bytes are one stereo frame, the latest one heard. After 100 ms 4410 frames have been
    // heard, counted from 0, so the latest is number 4409.
    int16_t last[2];
    ASSERT_EQ(engine_->ChannelGetData(h, last, 4), 4u);
    EXPECT_EQ(last[0], Ramp(4410 - 1));
    // To the end: stopped, position equals length.
    engine_->TestStepClock(60000);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), engine_->ChannelGetLength(h, 0));
}

TEST_F(EngineTest, SetPositionRefusesOutsideTheStream) {
    auto bytes = MakeRampWav(10 * 1152);
    HSTREAM h = Mem(bytes);
    uint64_t len = engine_->ChannelGetLength(h, 0);
    // The length itself is already outside: a seek must land on a frame that exists.
    EXPECT_EQ(engine_->ChannelSetPosition(h, len, 0), 0);
    // As an unsigned number a negative position becomes enormous, so it fails as being past the
    // end.
    EXPECT_EQ(engine_->ChannelSetPosition(h, static_cast<uint64_t>(int64_t(-880000)), 0), 0);
    EXPECT_EQ(engine_->ChannelSetPosition(h, 4, 1), 0);  // not bytes
    // 20003 bytes is inside frame 5000, and the seek rounds down to that frame's start, 20000.
    ASSERT_EQ(engine_->ChannelSetPosition(h, 5000 * 4 + 3, 0), 1);
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), 5000u * 4);
    engine_->ChannelPlay(h, 0);
    engine_->TestStepClock(10);
    int16_t last[2];
    engine_->ChannelGetData(h, last, 4);
    EXPECT_EQ(last[0], Ramp(5000 + 441 - 1));
}

TEST_F(EngineTest, VolumeIsStoredExactly) {
    auto bytes = MakeRampWav(10 * 1152);
    HSTREAM h = Mem(bytes);
    float v = 0;
    ASSERT_EQ(engine_->ChannelGetAttribute(h, BASS_ATTRIB_VOL, &v), 1);
    EXPECT_EQ(v, 1.0f);
    ASSERT_EQ(engine_->ChannelSetAttribute(h, BASS_ATTRIB_VOL, 0.7f), 1);
    engine_->ChannelGetAttribute(h, BASS_ATTRIB_VOL, &v);
    // Compared without tolerance, so the engine must hand back the very float it was given, not
    // one rebuilt from another scale.
    EXPECT_EQ(v, 0.7f);
    EXPECT_EQ(engine_->ChannelSetAttribute(h, 1, 0.5f), 0);
    EXPECT_EQ(engine_->ChannelGetAttribute(h, BASS_ATTRIB_VOL, nullptr), 0);
}

TEST_F(EngineTest, FftPeaksAtTheTone) {
    const double pi = 3.14159265358979323846;
    // One second of a 440 Hz tone, the same in both channels, with a peak of 20000 out of 32768,
    // about 0.61 of full scale.
    auto bytes = MakeWav(44100, 2, 16, 44100, [&](uint32_t i, uint32_t) {
        return int(std::lround(20000 * std::sin(2 * pi * 440 * i / 44100)));
    });
    HSTREAM h = Mem(bytes);
    float bins[1024];
    EXPECT_EQ(engine_->ChannelGetData(h, bins, BASS_DATA_FFT2048), ~0u);  // stopped
    engine_->ChannelPlay(h, 0);
    // 300 ms is 13230 frames, more than the 2048 that the larger transform looks back over.
    engine_->TestStepClock(300);
    // The result counts 4 bytes for each of the 2048 input samples, though only the 1024 bins of
    // the lower half are looked at. Don't use it as the number of bytes to read from bins.
    ASSERT_EQ(engine_->ChannelGetData(h, bins, BASS_DATA_FFT2048), 2048u * 4);
    int peak = int(std::max_element(bins, bins + 1024) - bins);
    EXPECT_EQ(peak, 20);  // 440 * 2048 / 44100 = 20.4
    // The tone lies between bins 20 and 21, so its peak is spread a little; the tolerance leaves
    // room for that.
    EXPECT_NEAR(bins[peak], 0.6, 0.15);
    ASSERT_EQ(engine_->ChannelGetData(h, bins, BASS_DATA_FFT256), 256u * 4);
    // 440 * 256 / 44100 is 2.55, almost midway, so either neighbour may win.
    peak = int(std::max_element(bins, bins + 128) - bins);
    EXPECT_TRUE(peak == 2 || peak == 3) << peak;
    EXPECT_EQ(engine_->ChannelGetData(h, bins, 0x80000009u), ~0u);
}

TEST_F(EngineTest, StaleAndInvalidHandlesFail) {
    auto bytes = MakeRampWav(10 * 1152);
    HSTREAM h = Mem(bytes);
    HSTREAM h2 = Mem(bytes);
    EXPECT_NE(h, h2);
    ASSERT_EQ(engine_->StreamFree(h), 1);
    // A freed handle, zero and a number never handed out must all fail alike. The failure value
    // depends on the call: 0, all bits set, or -1.0 for seconds. ChannelIsActive gives 0, which is
    // also the stopped state, so it can't tell a stale handle from a stopped stream.
    for (uint32_t bad : {h, 0u, 12345u}) {
        EXPECT_EQ(engine_->StreamFree(bad), 0);
        EXPECT_EQ(engine_->ChannelPlay(bad, 0), 0);
        EXPECT_EQ(engine_->ChannelGetLength(bad, 0), ~0ull);
        EXPECT_EQ(engine_->ChannelGetPosition(bad, 0), ~0ull);
        EXPECT_EQ(engine_->ChannelSetPosition(bad, 0, 0), 0);
        EXPECT_EQ(engine_->ChannelIsActive(bad), 0u);
        EXPECT_EQ(engine_->StreamGetFilePosition(bad, 2), ~0ull);
        EXPECT_EQ(engine_->ChannelBytes2Seconds(bad, 0), -1.0);
    }
    HSTREAM h3 = Mem(bytes);
    EXPECT_NE(h3, h);  // not reused soon
    ASSERT_EQ(engine_->Free(), 1);
    EXPECT_EQ(engine_->ChannelPlay(h2, 0), 0);  // freed with the device
    EXPECT_EQ(Mem(bytes), 0u);
    EXPECT_EQ(engine_->TestStepClock(10), 0);
    EXPECT_EQ(engine_->Free(), 0);
    EXPECT_EQ(engine_->GetDevice(), ~0u);
    // Free leaves the engine object usable: a new Init succeeds after it.
    ASSERT_EQ(engine_->Init(0, 44100, 0), 1);
}

TEST_F(EngineTest, FilePositions) {
    auto bytes = MakeRampWav(10 * 1152);
    HSTREAM h = Mem(bytes);
    EXPECT_EQ(engine_->StreamGetFilePosition(h, BASS_FILEPOS_END), bytes.size());
    EXPECT_EQ(engine_->StreamGetFilePosition(h, BASS_FILEPOS_START), 56u);
    // These two positions belong to downloads; a stream in memory has neither and reports failure.
    EXPECT_EQ(engine_->StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), ~0ull);
    EXPECT_EQ(engine_->StreamGetFilePosition(h, BASS_FILEPOS_BUFFER), ~0ull);
}

TEST(EngineClock, RealTimeAdvancesByItself) {
    // The hook captures now and mu by reference, so both are declared before the engine and
    // outlive it. The mutex is needed because the engine's own thread may look at the clock while
    // the test does.
    double now = 0;
    std::mutex mu;
    Hooks h;
    h.now_ms = [&] { std::lock_guard<std::mutex> l(mu); return now += 5; };  // 5 ms per look
    Engine e(h);
    e.TestManualClock(0);
    ASSERT_EQ(e.Init(0, 44100, 0), 1);
    auto bytes = MakeRampWav(1000 * 1152);
    HSTREAM s = e.StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    e.ChannelPlay(s, 0);
    for (int i = 0; i < 2000 && e.ChannelGetPosition(s, 0) == 0; ++i) std::this_thread::yield();
    EXPECT_EQ(e.TestStepClock(10), 0);  // not manual
    e.Free();
}

}  // namespace
}  // namespace quavio::bass

// The waveOut output through its seam, with a device that plays each buffer
// at once, or plays them as the test moves its position, or refuses writes
// (a device removed): the channel's clock follows the device between
// services; after a failure the channel stalls where it was heard, never
// runs to its end, and plays on when the device is back.
#include <gtest/gtest.h>

#include <deque>

#include "platform/bass/core/engine.h"
#include "platform/bass/win/wave_output.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass::test {
namespace {

struct FakeDevice {
    bool broken = false;
    DWORD ticks = 1000;
    UINT opened_id = 12345;
    int opens = 0;
    // A device that plays in time: buffers finish as played passes their ends.
    bool in_time = false;
    bool paused = false;
    uint64_t played = 0, written = 0;
    std::deque<std::pair<LPWAVEHDR, uint64_t>> queue;
    UINT kind = TIME_SAMPLES;  // what its position says
    bool no_position = false;

    void PlayTo(uint64_t frames) {
        played = frames;
        while (!queue.empty() && queue.front().second <= played) {
            queue.front().first->dwFlags |= WHDR_DONE;
            queue.pop_front();
        }
    }
};
FakeDevice g_dev;

MMRESULT WINAPI Open(LPHWAVEOUT wo, UINT id, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD flags) {
    g_dev.opened_id = id;
    if (g_dev.broken) return MMSYSERR_NODRIVER;
    if (!(flags & WAVE_FORMAT_QUERY)) {
        *wo = reinterpret_cast<HWAVEOUT>(0x1234);
        ++g_dev.opens;
    }
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Close(HWAVEOUT) { return MMSYSERR_NOERROR; }
MMRESULT WINAPI Prepare(HWAVEOUT, LPWAVEHDR h, UINT) {
    h->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Unprepare(HWAVEOUT, LPWAVEHDR h, UINT) {
    h->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Write(HWAVEOUT, LPWAVEHDR h, UINT) {
    if (g_dev.broken) return MMSYSERR_NODRIVER;
    if (!g_dev.in_time) {
        h->dwFlags |= WHDR_DONE;  // played at once
        return MMSYSERR_NOERROR;
    }
    g_dev.written += h->dwBufferLength / 4;
    g_dev.queue.emplace_back(h, g_dev.written);
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Reset(HWAVEOUT) {
    for (auto& [h, end] : g_dev.queue) h->dwFlags |= WHDR_DONE;
    g_dev.queue.clear();
    g_dev.played = g_dev.written = 0;
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Pause(HWAVEOUT) {
    g_dev.paused = true;
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Restart(HWAVEOUT) {
    g_dev.paused = false;
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Position(HWAVEOUT, LPMMTIME t, UINT) {
    if (g_dev.no_position) return MMSYSERR_NOTSUPPORTED;
    uint64_t p = std::min(g_dev.played, g_dev.written);
    t->wType = g_dev.kind;
    switch (g_dev.kind) {
        case TIME_SAMPLES: t->u.sample = static_cast<DWORD>(p); break;
        case TIME_BYTES: t->u.cb = static_cast<DWORD>(p * 4); break;
        case TIME_MS: t->u.ms = static_cast<DWORD>(p * 1000 / 44100); break;
        default: memset(&t->u, 0, sizeof t->u); break;
    }
    return MMSYSERR_NOERROR;
}
DWORD WINAPI Ticks() { return g_dev.ticks; }

WaveApi FakeApi() {
    WaveApi a;
    a.open = Open;
    a.close = Close;
    a.prepare = Prepare;
    a.unprepare = Unprepare;
    a.write = Write;
    a.pause = Pause;
    a.restart = Restart;
    a.reset = Reset;
    a.position = Position;
    a.ticks = Ticks;
    return a;
}

std::shared_ptr<Channel> PlayingRamp(const std::vector<uint8_t>& bytes) {
    auto c = std::make_shared<Channel>();
    c->source = std::make_shared<MemorySource>(bytes.data(), bytes.size());
    c->stream = PcmStream::Create(c->source);
    c->run = Channel::Run::kPlaying;
    return c;
}

// A fresh device that plays in time, and the output over it.
std::unique_ptr<Output> InTimeOutput() {
    g_dev = FakeDevice();
    g_dev.in_time = true;
    return OpenWaveOutput(kDefaultOutput, FakeApi());
}

constexpr uint64_t kBuffer = 2205;  // frames in one of the output's buffers
constexpr uint64_t kQueued = 4 * kBuffer;

TEST(WaveOutput, TheClockFollowsTheDeviceBetweenServices) {
    auto out = InTimeOutput();
    auto bytes = MakeRampWav(10 * 44100);
    auto c = PlayingRamp(bytes);
    ASSERT_TRUE(c->stream);
    std::vector<std::shared_ptr<Channel>> all = {c};
    // Four buffers go out; the next service is due when the first is played.
    EXPECT_EQ(out->Service(all, 0), 50);
    EXPECT_EQ(g_dev.written, kQueued);
    g_dev.PlayTo(1000);
    EXPECT_NEAR(out->Service(all, 20), 1205 / 44.1 + 1, 0.01);
    EXPECT_EQ(c->pos, 0u);  // no buffer has finished yet
    EXPECT_EQ(c->Position(20), 1000u);
    EXPECT_EQ(c->Position(30), 1441u);  // runs on by the clock
    EXPECT_EQ(c->Position(1000), kQueued);  // never past what the device was given
    // A device whose count lags: never back.
    g_dev.PlayTo(1200);
    out->Service(all, 40);
    EXPECT_EQ(c->Position(40), kQueued);

    // A seek: the device drops what it holds, its count starts again there.
    c->stream->Seek(100000);
    c->MoveTo(100000);
    ++c->generation;
    EXPECT_EQ(c->Position(50), 100000u);
    out->Service(all, 50);
    EXPECT_EQ(c->Position(55), 100220u);
    g_dev.PlayTo(2300);  // the first buffer is played
    out->Service(all, 100);
    EXPECT_EQ(c->pos, 100000u + kBuffer);
    EXPECT_EQ(g_dev.written, kQueued + kBuffer);  // and one more went out
    EXPECT_EQ(c->Position(100), 102300u);
    EXPECT_EQ(c->Position(110), 102741u);
    size_t last = (c->held_next + Channel::kHeldFrames - 1) % Channel::kHeldFrames;
    EXPECT_EQ(c->held[last * 2], Ramp(100000 + kBuffer - 1));

    // Paused: the device stops, the position stands, the thread may rest.
    c->Position(120);
    c->run = Channel::Run::kPaused;
    EXPECT_LT(out->Service(all, 120), 0);
    EXPECT_TRUE(g_dev.paused);
    EXPECT_EQ(c->Position(5000), 103182u);
    c->run = Channel::Run::kPlaying;
    out->Service(all, 5000);
    EXPECT_FALSE(g_dev.paused);
    EXPECT_EQ(c->Position(5010), 103182u + 0);  // the device has not moved since
    g_dev.PlayTo(2300 + 882);
    out->Service(all, 5020);
    EXPECT_EQ(c->Position(5030), 100000u + 2300 + 882 + 441);
}

TEST(WaveOutput, TheDevicesKindOfPositionOrNone) {
    struct Case {
        UINT kind;
        bool no_position;
        uint64_t at_30ms;  // device at 1000 frames when served at 20 ms
    } cases[] = {
        {TIME_SAMPLES, false, 1000 + 441},
        {TIME_BYTES, false, 1000 + 441},
        {TIME_MS, false, 22 * 441 / 10 + 441},  // 22 ms
        {TIME_SMPTE, false, 0 + 1323},          // from the last buffer seen finished (none: the start)
        {TIME_SAMPLES, true, 0 + 1323},
    };
    for (const Case& k : cases) {
        auto out = InTimeOutput();
        g_dev.kind = k.kind;
        g_dev.no_position = k.no_position;
        auto bytes = MakeRampWav(44100);
        auto c = PlayingRamp(bytes);
        std::vector<std::shared_ptr<Channel>> all = {c};
        out->Service(all, 0);
        g_dev.PlayTo(1000);
        double wait = out->Service(all, 20);
        EXPECT_EQ(c->Position(30), k.at_30ms) << k.kind << k.no_position;
        if (k.kind == TIME_SMPTE || k.no_position) {
            EXPECT_EQ(wait, 50) << k.kind;
            // A buffer seen finished: the clock runs on from its end.
            g_dev.PlayTo(kBuffer + 100);
            out->Service(all, 60);
            EXPECT_EQ(c->Position(70), kBuffer + 441) << k.kind;
        }
    }
}

TEST(WaveOutput, AFailureStallsAtWhatTheDeviceHadPlayed) {
    auto out = InTimeOutput();
    auto bytes = MakeRampWav(10 * 44100);
    auto c = PlayingRamp(bytes);
    std::vector<std::shared_ptr<Channel>> all = {c};
    out->Service(all, 0);
    g_dev.PlayTo(kBuffer + 300);
    g_dev.broken = true;  // removed while the next buffer is written
    EXPECT_EQ(out->Service(all, 60), 250);
    EXPECT_TRUE(c->stalled);
    EXPECT_EQ(c->Position(60), kBuffer + 300);
    EXPECT_EQ(c->Position(2000), kBuffer + 300);  // stands while stalled
    EXPECT_EQ(c->stream->position(), kBuffer + 300);
    g_dev.broken = false;
    g_dev.ticks += 300;
    out->Service(all, 2000);
    EXPECT_FALSE(c->stalled);
    g_dev.PlayTo(441);
    out->Service(all, 2010);
    EXPECT_EQ(c->Position(2010), kBuffer + 300 + 441);
    g_dev.PlayTo(kBuffer);
    out->Service(all, 2060);
    size_t last = (c->held_next + Channel::kHeldFrames - 1) % Channel::kHeldFrames;
    EXPECT_EQ(c->held[last * 2], Ramp(2 * kBuffer + 300 - 1));  // heard on without a gap
}

TEST(WaveOutput, TheEndStopsTheChannelAtItsLength) {
    auto out = InTimeOutput();
    auto bytes = MakeRampWav(3000);
    auto c = PlayingRamp(bytes);
    std::vector<std::shared_ptr<Channel>> all = {c};
    out->Service(all, 0);
    EXPECT_EQ(g_dev.written, 3000u);
    g_dev.PlayTo(2900);
    EXPECT_NEAR(out->Service(all, 66), 5, 0.01);  // due when the last buffer is played
    EXPECT_EQ(c->Position(1000), 3000u);
    EXPECT_EQ(c->run, Channel::Run::kPlaying);
    g_dev.PlayTo(3000);
    EXPECT_LT(out->Service(all, 70), 0);
    EXPECT_EQ(c->run, Channel::Run::kStopped);
    EXPECT_EQ(c->Position(80), 3000u);
}

TEST(WaveOutput, AFailingDeviceStallsTheChannelUntilItPlaysAgain) {
    g_dev = FakeDevice();
    auto out = OpenWaveOutput(kDefaultOutput, FakeApi());
    ASSERT_TRUE(out);
    EXPECT_EQ(g_dev.opened_id, WAVE_MAPPER);
    auto bytes = MakeRampWav(44100);
    auto c = PlayingRamp(bytes);
    ASSERT_TRUE(c->stream);
    std::vector<std::shared_ptr<Channel>> all = {c};
    for (int i = 0; i < 3; ++i) out->Service(all, 0);
    ASSERT_GT(c->pos, 0u);
    ASSERT_EQ(c->held[((c->held_next + Channel::kHeldFrames - 1) % Channel::kHeldFrames) * 2], Ramp(c->pos - 1));

    // Removed: what the device played before still counts, nothing after it.
    g_dev.broken = true;
    out->Service(all, 0);
    uint64_t before = c->pos;
    for (int i = 0; i < 200; ++i) {
        out->Service(all, 0);
        g_dev.ticks += 10;
    }
    EXPECT_EQ(c->pos, before);
    EXPECT_TRUE(c->stalled);
    EXPECT_EQ(c->run, Channel::Run::kPlaying);

    // Back: after the retry interval it opens again and goes on from what was heard.
    g_dev.broken = false;
    int opens = g_dev.opens;
    for (int i = 0; i < 200 && c->run == Channel::Run::kPlaying; ++i) {
        out->Service(all, 0);
        g_dev.ticks += 10;
        if (c->pos > before) {
            size_t last = (c->held_next + Channel::kHeldFrames - 1) % Channel::kHeldFrames;
            ASSERT_EQ(c->held[last * 2], Ramp(c->pos - 1));
        }
    }
    EXPECT_GT(g_dev.opens, opens);
    EXPECT_FALSE(c->stalled);
    EXPECT_EQ(c->run, Channel::Run::kStopped);
    EXPECT_EQ(c->pos, 44100u);
}

}  // namespace
}  // namespace quavio::bass::test

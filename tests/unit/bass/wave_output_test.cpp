// The waveOut output through its seam, with a device that plays each buffer
// at once or refuses writes (a device removed): the channel stalls where it
// was heard, never runs to its end, and plays on when the device is back.
#include <gtest/gtest.h>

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
    h->dwFlags |= WHDR_DONE;  // played at once
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Nothing(HWAVEOUT) { return MMSYSERR_NOERROR; }
DWORD WINAPI Ticks() { return g_dev.ticks; }

WaveApi FakeApi() {
    WaveApi a;
    a.open = Open;
    a.close = Close;
    a.prepare = Prepare;
    a.unprepare = Unprepare;
    a.write = Write;
    a.pause = Nothing;
    a.restart = Nothing;
    a.reset = Nothing;
    a.ticks = Ticks;
    return a;
}

TEST(WaveOutput, AFailingDeviceStallsTheChannelUntilItPlaysAgain) {
    g_dev = FakeDevice();
    auto out = OpenWaveOutput(kDefaultOutput, FakeApi());
    ASSERT_TRUE(out);
    EXPECT_EQ(g_dev.opened_id, WAVE_MAPPER);
    auto bytes = MakeRampWav(44100);
    auto c = std::make_shared<Channel>();
    c->source = std::make_shared<MemorySource>(bytes.data(), bytes.size());
    c->stream = PcmStream::Create(c->source);
    ASSERT_TRUE(c->stream);
    c->run = Channel::Run::kPlaying;
    std::vector<std::shared_ptr<Channel>> all = {c};
    for (int i = 0; i < 3; ++i) out->Service(all);
    ASSERT_GT(c->pos, 0u);
    ASSERT_EQ(c->held[((c->held_next + Channel::kHeldFrames - 1) % Channel::kHeldFrames) * 2], Ramp(c->pos - 1));

    // Removed: what the device played before still counts, nothing after it.
    g_dev.broken = true;
    out->Service(all);
    uint64_t before = c->pos;
    for (int i = 0; i < 200; ++i) {
        out->Service(all);
        g_dev.ticks += 10;
    }
    EXPECT_EQ(c->pos, before);
    EXPECT_TRUE(c->stalled);
    EXPECT_EQ(c->run, Channel::Run::kPlaying);

    // Back: after the retry interval it opens again and goes on from what was heard.
    g_dev.broken = false;
    int opens = g_dev.opens;
    for (int i = 0; i < 200 && c->run == Channel::Run::kPlaying; ++i) {
        out->Service(all);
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

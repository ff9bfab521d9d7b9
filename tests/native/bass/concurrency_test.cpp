// Several threads on one engine: streams freed while others play, seek and
// read them; stale handles must fail, nothing may touch freed memory.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "platform/bass/core/engine.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

// One thread makes 300 streams in turn, publishing each handle in latest and freeing the one it
// replaces, while two more threads throw random calls at the handles near it. Return values in
// those two threads are ignored, since a handle may go stale between any two calls.
TEST(EngineThreads, CallsFromManyThreads) {
    Hooks h;
    Engine e(h);
    e.TestManualClock(1);
    ASSERT_EQ(e.Init(0, 44100, 0), 1);
    auto bytes = MakeRampWav(60 * 1152);
    std::atomic<uint32_t> latest{0};
    std::atomic<bool> done{false};
    std::thread owner([&] {
        for (int i = 0; i < 300; ++i) {
            HSTREAM s = e.StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
            ASSERT_NE(s, 0u);
            e.ChannelPlay(s, 0);
            uint32_t old = latest.exchange(s);
            if (old) {
                ASSERT_EQ(e.StreamFree(old), 1);
            }
        }
        done = true;
    });
    auto user = [&](int seed) {
        std::mt19937 rng(seed);
        float bins[128];
        int16_t pcm[256];
        while (!done) {
            // Before the first handle is published latest is 0, so the subtraction can wrap round
            // to a huge number, which must fail like a freed handle.
            uint32_t s = latest.load() - (rng() % 3);  // sometimes an older, freed handle
            switch (rng() % 6) {
                case 0: e.ChannelSetPosition(s, (rng() % 60000) * 4, 0); break;
                case 1: e.ChannelGetData(s, bins, BASS_DATA_FFT256); break;
                case 2: e.ChannelGetData(s, pcm, sizeof pcm); break;
                case 3: e.ChannelPause(s); e.ChannelPlay(s, rng() % 2); break;
                case 4: e.ChannelGetPosition(s, 0); e.ChannelGetLength(s, 0); e.ChannelIsActive(s); break;
                case 5: e.TestStepClock(rng() % 50); break;
            }
        }
    };
    std::thread a(user, 1), b(user, 2);
    owner.join();
    a.join();
    b.join();
    // The last stream is never freed by the owner loop, so it is still open here and goes with the
    // device in Free.
    EXPECT_EQ(e.ChannelPlay(latest - 1, 0), 0);  // freed
    EXPECT_EQ(e.Free(), 1);
}

}  // namespace
}  // namespace quavio::bass

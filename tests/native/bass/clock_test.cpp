// The no-sound device in real time, with the clock and the engine thread's
// rests in the test's hands: positions run on between the thread's rare
// services, exactly by the clock, never back and never past the length;
// pauses, seeks and a download that falls behind.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/bass/core/engine.h"
#include "platform/bass/core/silent_device.h"
#include "tests/native/bass/dribble.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

// The engine thread rests here until the test lets it serve once more, or
// until a channel's state wakes it.
class HeldRest final : public Rest {
public:
    struct State {
        std::mutex mu;
        std::condition_variable cv;
        int rests = 0;     // rests begun
        bool go = false;
        bool hold = false;  // wakes wait until the test lets go
        double asked = 0;   // the last rest's length
    };
    explicit HeldRest(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void Wait(double ms) override {
        std::unique_lock<std::mutex> lock(s_->mu);
        ++s_->rests;
        s_->asked = ms;
        s_->cv.notify_all();
        s_->cv.wait(lock, [&] { return s_->go && !s_->hold; });
        s_->go = false;
    }
    void Wake() override {
        std::lock_guard<std::mutex> lock(s_->mu);
        s_->go = true;
        s_->cv.notify_all();
    }

private:
    std::shared_ptr<State> s_;
};

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks h;
        h.now_ms = [this] {
            std::lock_guard<std::mutex> lock(now_mu_);
            return now_;
        };
        h.make_rest = [this] { return std::make_unique<HeldRest>(rest_); };
        h.open_file = [this](const char*, uint64_t, uint64_t) { return source_; };
        engine_ = std::make_unique<Engine>(h);
        engine_->TestManualClock(0);
        ASSERT_EQ(engine_->Init(0, 44100, 0), 1);
        Settle(1);
    }
    void TearDown() override { engine_->Free(); }

    void At(double ms) {
        std::lock_guard<std::mutex> lock(now_mu_);
        now_ = ms;
    }
    int Rests() {
        std::lock_guard<std::mutex> lock(rest_->mu);
        return rest_->rests;
    }
    double Asked() {
        std::lock_guard<std::mutex> lock(rest_->mu);
        return rest_->asked;
    }
    void Hold(bool on) {
        std::lock_guard<std::mutex> lock(rest_->mu);
        rest_->hold = on;
        rest_->cv.notify_all();
    }
    // Waits until the engine thread has begun rest number n.
    void Settle(int n) {
        std::unique_lock<std::mutex> lock(rest_->mu);
        ASSERT_TRUE(rest_->cv.wait_for(lock, std::chrono::seconds(10), [&] { return rest_->rests >= n; }));
    }
    // The rest under way ends as if its time had run out; the thread serves once.
    void Serve() {
        int n = Rests();
        {
            std::lock_guard<std::mutex> lock(rest_->mu);
            rest_->go = true;
            rest_->cv.notify_all();
        }
        Settle(n + 1);
    }
    // A call that wakes the thread, then waits for its service to end.
    template <class F>
    auto Then(F call) {
        int n = Rests();
        auto r = call();
        Settle(n + 1);
        return r;
    }
    HSTREAM Open(std::shared_ptr<ByteSource> src) {
        source_ = std::move(src);
        return engine_->StreamCreateFile(0, "song", 0, 0, 0);
    }
    HSTREAM OpenRamp(uint32_t frames) {
        bytes_ = MakeRampWav(frames);
        return Open(std::make_shared<MemorySource>(bytes_.data(), bytes_.size()));
    }
    uint64_t Frames(HSTREAM h) { return engine_->ChannelGetPosition(h, BASS_POS_BYTE) / kOutFrameBytes; }
    int16_t LastHeard(HSTREAM h) {
        int16_t last[2] = {};
        EXPECT_EQ(engine_->ChannelGetData(h, last, sizeof last), sizeof last);
        return last[0];
    }

    std::mutex now_mu_;
    double now_ = 1000;
    std::shared_ptr<HeldRest::State> rest_ = std::make_shared<HeldRest::State>();
    std::shared_ptr<ByteSource> source_;
    std::vector<uint8_t> bytes_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(Clock, PositionsRunOnBetweenServicesExactlyByTheClock) {
    HSTREAM h = OpenRamp(3 * 44100);
    ASSERT_NE(h, 0u);
    EXPECT_LT(Asked(), 0);  // nothing plays: the thread rests until woken
    ASSERT_EQ(Then([&] { return engine_->ChannelPlay(h, 0); }), 1);
    EXPECT_EQ(Asked(), silent::kServiceMs);
    int rests = Rests();
    // Looks every few milliseconds, as the lyrics and the bar do.
    uint64_t last = 0;
    for (double t = 0; t <= 200; t += 7.3) {
        At(1000 + t);
        uint64_t want = static_cast<uint64_t>(t * 44.1 + 1e-9);
        ASSERT_EQ(Frames(h), want) << t;
        ASSERT_GE(want, last);
        last = want;
        if (want) {
            ASSERT_EQ(LastHeard(h), Ramp(want - 1)) << t;  // the data is what is heard now
        }
        EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_PLAYING));
    }
    EXPECT_EQ(Rests(), rests);  // no service was needed for any of it
    // The thread's next service decodes on; the clock runs on through it.
    At(1000 + silent::kServiceMs);
    Serve();
    At(1000 + 2 * silent::kServiceMs + 0.5);
    Serve();
    EXPECT_EQ(Frames(h), static_cast<uint64_t>((2 * silent::kServiceMs + 0.5) * 44.1));
}

TEST_F(Clock, PausedTimeIsLeftOutToTheFrame) {
    HSTREAM h = OpenRamp(3 * 44100);
    Then([&] { return engine_->ChannelPlay(h, 0); });
    At(1000 + 100.3);  // 4423.23 frames
    ASSERT_EQ(Then([&] { return engine_->ChannelPause(h); }), 1);
    EXPECT_LT(Asked(), 0);  // paused: the thread rests until woken
    EXPECT_EQ(Frames(h), 4423u);
    At(1000 + 5000);
    EXPECT_EQ(Frames(h), 4423u);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_PAUSED));
    Then([&] { return engine_->ChannelPlay(h, 0); });
    At(1000 + 5000 + 99.7);  // 200 ms played in all: the fraction kept over the pause counts
    EXPECT_EQ(Frames(h), 8820u);
    EXPECT_EQ(LastHeard(h), Ramp(8819));
}

TEST_F(Clock, SeeksAndRestartsMoveTheClockAtOnce) {
    HSTREAM h = OpenRamp(3 * 44100);
    Then([&] { return engine_->ChannelPlay(h, 0); });
    At(1100);
    EXPECT_EQ(Frames(h), 4410u);
    ASSERT_EQ(Then([&] { return engine_->ChannelSetPosition(h, 100000 * 4, BASS_POS_BYTE); }), 1);
    EXPECT_EQ(Frames(h), 100000u);
    At(1110);
    EXPECT_EQ(Frames(h), 100441u);
    EXPECT_EQ(LastHeard(h), Ramp(100440));
    // Back: the position goes back with the seek, then runs on from there.
    Then([&] { return engine_->ChannelSetPosition(h, 0, BASS_POS_BYTE); });
    EXPECT_EQ(Frames(h), 0u);
    At(1120);
    EXPECT_EQ(Frames(h), 441u);
    EXPECT_EQ(LastHeard(h), Ramp(440));
    // A seek that the thread has not yet served holds the position there.
    Hold(true);
    int rests = Rests();
    ASSERT_EQ(engine_->ChannelSetPosition(h, 50000 * 4, BASS_POS_BYTE), 1);
    At(1200);
    EXPECT_EQ(Frames(h), 50000u);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_PLAYING));
    Hold(false);
    Settle(rests + 1);
    At(1210);
    EXPECT_EQ(Frames(h), 50441u);
    // Stopped and played again: on from where it was heard.
    Then([&] { return engine_->ChannelStop(h); });
    At(5000);
    EXPECT_EQ(Frames(h), 50441u);
    Then([&] { return engine_->ChannelPlay(h, 0); });
    At(5010);
    EXPECT_EQ(Frames(h), 50882u);
    EXPECT_EQ(LastHeard(h), Ramp(50881));
    Then([&] { return engine_->ChannelPlay(h, 1); });
    EXPECT_EQ(Frames(h), 0u);
}

TEST_F(Clock, TheEndIsSeenWhenTheClockReachesIt) {
    const uint32_t kLen = 10000;  // shorter than what the thread decodes ahead
    HSTREAM h = OpenRamp(kLen);
    Then([&] { return engine_->ChannelPlay(h, 0); });
    int rests = Rests();
    At(1000 + 226);  // 9966.6 frames
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_PLAYING));
    EXPECT_EQ(Frames(h), 9966u);
    At(1000 + 227);  // 10010.7: past the end
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(Frames(h), kLen);
    EXPECT_EQ(engine_->ChannelGetPosition(h, BASS_POS_BYTE), engine_->ChannelGetLength(h, BASS_POS_BYTE));
    At(1000 + 9000);
    EXPECT_EQ(Frames(h), kLen);
    EXPECT_EQ(Rests(), rests);
    Serve();
    EXPECT_LT(Asked(), 0);  // ended: nothing to serve
}

TEST_F(Clock, ADownloadBehindStallsTheClockWhereTheSoundStops) {
    auto bytes = MakeRampWav(10 * 44100);
    auto src = std::make_shared<Dribble>(bytes);
    src->Release(bytes.size() / 3);  // opening reads a good part of it
    HSTREAM h = Open(src);
    ASSERT_NE(h, 0u);
    Then([&] { return engine_->ChannelPlay(h, 0); });
    // The thread decodes what has arrived, then serves again and again.
    uint64_t last = 0;
    double t = 1000;
    while (engine_->ChannelIsActive(h) == BASS_ACTIVE_PLAYING && t < 12000) {
        t += 50;
        At(t);
        uint64_t p = Frames(h);
        ASSERT_GE(p, last);
        last = p;
        if (static_cast<int>(t) % 250 == 0) Serve();
    }
    ASSERT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_STALLED));
    uint64_t stalled_at = Frames(h);
    EXPECT_GT(stalled_at, 10000u);
    EXPECT_LT(stalled_at, 4u * 44100);
    EXPECT_EQ(LastHeard(h), Ramp(stalled_at - 1));
    At(t + 3000);
    Serve();
    EXPECT_EQ(Frames(h), stalled_at);  // the time without sound is not played
    // The rest arrives: the clock goes on from where the sound stopped.
    src->Release(bytes.size());
    At(t + 5000);
    Serve();
    At(t + 5010);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_PLAYING));
    EXPECT_EQ(Frames(h), stalled_at + 441);
    EXPECT_EQ(LastHeard(h), Ramp(stalled_at + 440));
}

TEST_F(Clock, TheSteppedClockTakesOverWhatWasDecodedAhead) {
    HSTREAM h = OpenRamp(3 * 44100);
    Then([&] { return engine_->ChannelPlay(h, 0); });
    At(1100);
    EXPECT_EQ(Frames(h), 4410u);
    engine_->TestManualClock(1);
    At(9000);  // real time no longer counts
    EXPECT_EQ(Frames(h), 4410u);
    ASSERT_EQ(engine_->TestStepClock(100), 1);
    EXPECT_EQ(Frames(h), 8820u);
    EXPECT_EQ(LastHeard(h), Ramp(8819));
    ASSERT_EQ(engine_->TestStepClock(10000), 1);
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(Frames(h), 3u * 44100);
}

}  // namespace
}  // namespace quavio::bass

// The engine over a sound device that reads ahead of what it has played:
// heard positions lag the stream, stop and resume continue from what was
// heard, seeks drop what the device held.
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "platform/bass/core/engine.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

// Plays one 500-frame buffer per service call, keeping two queued.
class FakeOutput final : public Output {
public:
    // Kept outside the device so that it can still be read after the engine has destroyed the
    // device. It has its own mutex because the device writes it while being serviced and the test
    // reads it from another thread.
    struct Log {
        std::mutex mu;
        std::vector<int16_t> heard;  // left samples in the order played
        int forgotten = 0;
    };
    explicit FakeOutput(Log& log) : log_(log) {}
    // For each playing channel, fills the queue to two buffers and then plays the front one. The
    // first call reads frames 0 to 999 but reports only 500 as heard, which is the lag these tests
    // need. Locks are taken in the order device, channel, log. The result is -1 when no channel
    // plays, otherwise 1.
    double Service(const std::vector<std::shared_ptr<Channel>>& channels, double) override {
        std::lock_guard<std::mutex> own(mu_);
        double wait = -1;
        for (auto& c : channels) {
            std::lock_guard<std::mutex> lock(c->mu);
            Slot& s = slots_[c.get()];
            // A changed generation means the queued buffers come from an earlier place in the
            // stream, so they are dropped unheard. This comes before the check for playing, so a
            // channel that isn't playing loses its stale buffers too.
            if (s.generation != c->generation) {
                s.queue.clear();
                s.at_end = false;
                s.generation = c->generation;
            }
            if (c->run != Channel::Run::kPlaying) continue;
            wait = 1;
            while (s.queue.size() < 2 && !s.at_end) {
                std::vector<int16_t> buf(500 * 2);
                ReadStatus st;
                size_t n = c->stream->Read(buf.data(), 500, &st);
                // Only a true end sets at_end; after any other empty read the next service tries
                // again.
                if (n == 0) {
                    s.at_end = st == ReadStatus::kEnd;
                    break;
                }
                // The last read may be short, and Heard must get the true count. After the seek to
                // 20000, 14560 frames remain: 29 full buffers and one of 60.
                buf.resize(n * 2);
                s.queue.push_back(std::move(buf));
            }
            if (!s.queue.empty()) {
                auto buf = std::move(s.queue.front());
                s.queue.pop_front();
                c->Heard(buf.data(), buf.size() / 2);
                std::lock_guard<std::mutex> l(log_.mu);
                for (size_t i = 0; i < buf.size(); i += 2) log_.heard.push_back(buf[i]);
            } else if (s.at_end) {
                // Reached only once the queue is empty, so the end is reported one service after
                // the last buffer has played, not when the stream runs out.
                c->Ended();
            }
        }
        return wait;
    }
    // Slots are keyed by address, so the entry must go with its channel; a later channel at the
    // same address would otherwise inherit its queue.
    void Forget(Channel* c) override {
        std::lock_guard<std::mutex> own(mu_);
        slots_.erase(c);
        std::lock_guard<std::mutex> l(log_.mu);
        ++log_.forgotten;
    }
    void SetMasterVolume(float) override {}

private:
    struct Slot {
        uint32_t generation = 0;
        std::deque<std::vector<int16_t>> queue;
        bool at_end = false;
    };
    Log& log_;
    std::mutex mu_;
    std::map<Channel*, Slot> slots_;
};

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks h;
        // One named device is enough for Init(-1) to choose device 1 over the no-sound device 0.
        h.sound_devices = [] { return std::vector<std::string>{"Fake speakers"}; };
        h.open_output = [this](uint32_t) { return std::make_unique<FakeOutput>(log_); };
        engine_ = std::make_unique<Engine>(h);
        ASSERT_EQ(engine_->Init(-1, 44100, 0), 1);
    }
    // Waits (bounded) until the heard position reaches frames.
    bool Reach(HSTREAM h, uint64_t frames) {
        for (int i = 0; i < 4000; ++i) {
            // A stopped channel won't advance any more, so waiting ends early. The position is
            // read again for the result because it may have reached the goal just before the stop.
            if (engine_->ChannelGetPosition(h, 0) / 4 >= frames ||
                engine_->ChannelIsActive(h) == BASS_ACTIVE_STOPPED)
                return engine_->ChannelGetPosition(h, 0) / 4 >= frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Declared before the engine so that it is destroyed after it; the device holds a reference to
    // it.
    FakeOutput::Log log_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(OutputTest, StopAndResumeContinueFromWhatWasHeard) {
    EXPECT_EQ(engine_->GetDevice(), 1u);
    BASS_DEVICEINFO info;
    ASSERT_EQ(engine_->GetDeviceInfo(1, &info), 1);
    EXPECT_STREQ(info.name, "Fake speakers");
    EXPECT_EQ(engine_->TestStepClock(10), 0);  // only the no-sound clock steps by hand
    auto bytes = MakeRampWav(30 * 1152);
    HSTREAM h = engine_->StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    engine_->ChannelPlay(h, 0);
    ASSERT_TRUE(Reach(h, 3000));
    engine_->ChannelStop(h);
    // This is the heard position. The stream itself has been read further, and resuming has to
    // play again what was queued but not heard.
    uint64_t stopped = engine_->ChannelGetPosition(h, 0) / 4;
    engine_->ChannelPlay(h, 0);
    ASSERT_TRUE(Reach(h, stopped + 3000));
    ASSERT_EQ(engine_->ChannelSetPosition(h, 20000 * 4, 0), 1);
    ASSERT_TRUE(Reach(h, 30 * 1152));
    for (int i = 0; i < 2000 && engine_->ChannelIsActive(h) != BASS_ACTIVE_STOPPED; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the device plays out its last buffer
    EXPECT_EQ(engine_->ChannelIsActive(h), unsigned(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(engine_->ChannelGetPosition(h, 0), engine_->ChannelGetLength(h, 0));
    // What was heard runs on sample by sample, except at the seek.
    std::lock_guard<std::mutex> l(log_.mu);
    int jumps = 0;
    // Each sample must be the ramp's next value. A gap or repeat at the stop and resume would
    // count as a jump and fail the check for Ramp(20000), the only place where a jump may land.
    for (size_t i = 1; i < log_.heard.size(); ++i)
        if (log_.heard[i] != Ramp(log_.heard[i - 1] + 1)) {
            ++jumps;
            EXPECT_EQ(log_.heard[i], Ramp(20000)) << i;
        }
    EXPECT_LE(jumps, 1);
    EXPECT_EQ(log_.heard.front(), 0);
    EXPECT_EQ(log_.heard.back(), Ramp(30 * 1152 - 1));
}

TEST_F(OutputTest, FreeingReleasesTheDevicesHold) {
    auto bytes = MakeRampWav(30 * 1152);
    HSTREAM a = engine_->StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    HSTREAM b = engine_->StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    engine_->ChannelPlay(a, 0);
    engine_->ChannelPlay(b, 0);
    ASSERT_TRUE(Reach(a, 1000));
    engine_->StreamFree(a);
    engine_->Free();
    std::lock_guard<std::mutex> l(log_.mu);
    // One call for the stream freed by hand and one for the stream that Free closes with the
    // device.
    EXPECT_EQ(log_.forgotten, 2);
}

}  // namespace
}  // namespace quavio::bass

#include "platform/bass/core/silent_device.h"

#include <algorithm>

namespace quavio::bass::silent {

namespace {

constexpr size_t kBlock = 8192;

// Playing time since the anchor in frames; the nudge keeps a whole frame
// that a fraction carried over a pause completes from rounding below it.
double FramesSince(const Channel& c, double now_ms) {
    double f = (now_ms - c.anchor_ms) * kOutRate / 1000.0 + 1e-6;
    return f > 0 ? f : 0;
}

}  // namespace

void Start(Channel& c, double now_ms) {
    c.anchor_pos = c.pos;
    c.anchor_ms = now_ms - c.carry * 1000.0 / kOutRate;
    c.carry = 0;
    c.fresh = true;
}

void Pause(Channel& c, double now_ms) {
    CatchUp(c, now_ms);
    if (c.run != Channel::Run::kPlaying || c.stalled) return;
    double f = FramesSince(c, now_ms);
    c.carry = f - static_cast<double>(static_cast<uint64_t>(f));
}

void CatchUp(Channel& c, double now_ms) {
    if (c.run != Channel::Run::kPlaying) return;
    uint64_t target = c.anchor_pos + static_cast<uint64_t>(FramesSince(c, now_ms));
    if (target <= c.pos) return;
    uint64_t need = target - c.pos;
    size_t n = static_cast<size_t>(std::min<uint64_t>(need, c.AheadFrames()));
    if (n) {
        c.Heard(c.ahead.data() + c.ahead_at * 2, n);
        c.ahead_at += n;
    }
    if (n == need) {
        c.stalled = false;
        return;
    }
    if (c.ahead_end) {
        c.Ended();
        return;
    }
    // Nothing was decoded for the time that passed: the clock waits here,
    // quietly while the engine's thread has not yet decoded for a new start.
    if (!c.fresh) c.stalled = true;
    c.anchor_pos = c.pos;
    c.anchor_ms = now_ms;
}

void TopUp(Channel& c) {
    if (c.run != Channel::Run::kPlaying) return;
    if (c.ahead_at) {
        c.ahead.erase(c.ahead.begin(), c.ahead.begin() + static_cast<ptrdiff_t>(c.ahead_at * 2));
        c.ahead_at = 0;
    }
    while (!c.ahead_end && c.AheadFrames() < kAheadFrames) {
        size_t want = std::min(kBlock, kAheadFrames - c.AheadFrames());
        size_t have = c.ahead.size();
        c.ahead.resize(have + want * 2);
        ReadStatus st;
        size_t n = c.stream->Read(c.ahead.data() + have, want, &st);
        c.ahead.resize(have + n * 2);
        if (n < want) {
            if (st == ReadStatus::kEnd) c.ahead_end = true;
            break;
        }
    }
    if (c.AheadFrames() > 0) c.stalled = false;
    c.fresh = false;
}

}  // namespace quavio::bass::silent

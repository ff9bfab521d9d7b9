// The no-sound device in real time. The engine's thread wakes rarely and
// decodes a little ahead of the clock; whoever looks at a channel (its
// position, state or data) hands out the frames the clock has passed, so
// positions run on frame by frame between wake-ups and the end is seen the
// moment the clock reaches it. All calls with the channel's mu held.
#pragma once
#include <stddef.h>

#include "platform/bass/core/engine.h"

namespace quavio::bass::silent {

// How often the engine's thread decodes, and how far ahead of the clock.
constexpr double kServiceMs = 250;
constexpr size_t kAheadFrames = 600 * kOutRate / 1000;

// The clock starts, or resumes after a pause, from c.pos at now_ms.
void Start(Channel& c, double now_ms);
// The channel pauses at now_ms; the next Start goes on from that instant.
void Pause(Channel& c, double now_ms);
// The clock reached now_ms: the frames it passed are heard. When they were
// not decoded (a download behind) the channel stalls there; at the stream's
// end it stops with its position at the length.
void CatchUp(Channel& c, double now_ms);
// Decodes until kAheadFrames are ahead of what was heard; the engine's thread.
void TopUp(Channel& c);

}  // namespace quavio::bass::silent

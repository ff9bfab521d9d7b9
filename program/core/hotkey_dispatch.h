// Turns a pressed hotkey's id into a player command, at most one action per
// 500 ms (which also absorbs key auto-repeat).
#pragma once
#include <stdint.h>

namespace quavio {

// Ids of the registered hotkeys, one field per action in this order; 0 means
// not registered.
struct HotkeyIdRecord {
    enum Field {
        kPlayPause, kPrevious, kNext, kForward, kBack,
        kVolumeUp, kVolumeDown, kMute, kToggleLock, kToggleLyrics,
        kFieldCount
    };
    int32_t ids[kFieldCount] = {};
};

// Player command code of each field of the record.
int32_t PlayerCommandOfField(int field);

constexpr uint32_t kHotkeyLockoutMs = 500;

class HotkeyDispatcher {
public:
    // The player command for `id` pressed at `now_ms` (milliseconds since
    // system start), or -1 when the id is unknown or the last dispatched
    // action was less than 500 ms ago. Only a dispatched action restarts the
    // lock-out.
    int32_t Dispatch(const HotkeyIdRecord& record, int32_t id, uint32_t now_ms);

private:
    uint32_t last_ms_ = 0;
};

}  // namespace quavio

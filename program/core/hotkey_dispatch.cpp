#include "program/core/hotkey_dispatch.h"

#include "modules/contract/contract.h"

namespace quavio {

int32_t PlayerCommandOfField(int field) {
    static constexpr int32_t kCodes[HotkeyIdRecord::kFieldCount] = {
        kCmdPlayPause, kCmdPrevious, kCmdNext, kCmdForward5s, kCmdBack5s,
        kCmdVolumeUp, kCmdVolumeDown, kCmdMute, kCmdToggleLock, kCmdToggleLyrics,
    };
    return (field >= 0 && field < HotkeyIdRecord::kFieldCount) ? kCodes[field] : -1;
}

int32_t HotkeyDispatcher::Dispatch(const HotkeyIdRecord& record, int32_t id, uint32_t now_ms) {
    if (now_ms - last_ms_ < kHotkeyLockoutMs) return -1;
    // Unregistered fields hold 0; no real id is 0 or below.
    if (id <= 0) return -1;
    for (int f = 0; f < HotkeyIdRecord::kFieldCount; ++f) {
        if (record.ids[f] == id) {
            last_ms_ = now_ms;
            return PlayerCommandOfField(f);
        }
    }
    return -1;
}

}  // namespace quavio

// The engine port over the module's BassPlayer.
#pragma once
#include "modules/playcore/bassplayer/bass_player.h"
#include "modules/playcore/core/ports.h"

namespace quavio::playcore {

// Adapts BassPlayer to the Engine port by plain forwarding, turning the player's integer results
// into bool with nonzero as success. Play passes no continue flag, which makes the player resume
// instead of restart. The object holds only a reference, so the player must outlive it.
class BassEngine : public Engine {
public:
    explicit BassEngine(BassPlayer& player) : p_(player) {}
    bool Init() override { return p_.Init() != 0; }
    bool Free() override { return p_.Free() != 0; }
    bool Play(Stream s) override { return p_.Play(s) != 0; }
    bool Pause(Stream s) override { return p_.Pause(s) != 0; }
    bool Stop(Stream s) override { return p_.Stop(s) != 0; }
    Stream Load(const std::string& source) override { return p_.Load(source); }
    bool StreamFree(Stream s) override { return p_.StreamFree(s) != 0; }
    int32_t GetLength(Stream s) override { return p_.GetLength(s); }
    int32_t GetPosition(Stream s) override { return p_.GetPosition(s); }
    bool SetPosition(Stream s, int32_t bytes) override { return p_.SetPosition(s, bytes) != 0; }
    bool SetVolume(Stream s, int32_t volume) override { return p_.SetVolume(s, volume) != 0; }
    std::string PositionText(Stream s) override { return p_.PositionText(s); }
    std::string LengthText(Stream s) override { return p_.LengthText(s); }
    // The cast relies on ChannelState using the numbers of BASS_ACTIVE_*: 0 stopped, 1 playing, 2
    // stalled, 3 paused.
    ChannelState State(Stream s) override { return static_cast<ChannelState>(p_.IsActive(s)); }

private:
    BassPlayer& p_;
};

}  // namespace quavio::playcore

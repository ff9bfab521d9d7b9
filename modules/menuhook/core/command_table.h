// Command ids that Menuhook issues for its items, and which WM_COMMAND
// messages are ours. Only ids issued here are routed, so the host's own
// commands never reach a callback.
#pragma once
#include <stdint.h>

#include <optional>
#include <vector>

namespace quavio::menuhook {

// Above the ids resource editors hand out, below the ranges frameworks and
// the system menu reserve.
constexpr uint32_t kFirstCommandId = 0xD000;
constexpr uint32_t kCommandIdCount = 0x1000;

constexpr uint32_t kWmCommand = 0x0111;

struct Command {
    uint32_t callback = 0;
    uint32_t parameter = 0;
};

class CommandTable {
public:
    // A new id for the command; 0 when every id is taken.
    uint32_t Issue(const Command& command);
    // The command a message asks for: WM_COMMAND from a menu (high word 0)
    // or an accelerator (high word 1), lParam 0, low word an issued id.
    std::optional<Command> Route(uint32_t message, uintptr_t wparam, intptr_t lparam) const;

private:
    std::vector<Command> commands_;
};

}  // namespace quavio::menuhook

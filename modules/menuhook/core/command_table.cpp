#include "modules/menuhook/core/command_table.h"

namespace quavio::menuhook {

uint32_t CommandTable::Issue(const Command& command) {
    if (commands_.size() >= kCommandIdCount) return 0;
    commands_.push_back(command);
    return kFirstCommandId + static_cast<uint32_t>(commands_.size() - 1);
}

std::optional<Command> CommandTable::Route(uint32_t message, uintptr_t wparam, intptr_t lparam) const {
    if (message != kWmCommand || lparam != 0) return std::nullopt;
    const uint32_t source = static_cast<uint32_t>(wparam >> 16) & 0xFFFF;
    if (source > 1) return std::nullopt;
    const uint32_t id = static_cast<uint32_t>(wparam) & 0xFFFF;
    if (id < kFirstCommandId || id - kFirstCommandId >= commands_.size()) return std::nullopt;
    return commands_[id - kFirstCommandId];
}

}  // namespace quavio::menuhook

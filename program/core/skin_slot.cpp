#include "program/core/skin_slot.h"

namespace quavio {

int FindSkinSlot(const std::function<std::optional<std::string>(int)>& read_slot,
                 const std::string& chosen) {
    for (int n = 1;; ++n) {
        std::optional<std::string> bytes = read_slot(n);
        if (!bytes || *bytes == chosen) return n;
    }
}

}  // namespace quavio

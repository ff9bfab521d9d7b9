// Which image\<n> slot file a chosen skin picture goes to: the slot that
// already holds the same bytes, else the first free one.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace quavio {

// `read_slot(n)` gives the bytes of slot file n, or nothing when it is absent.
int FindSkinSlot(const std::function<std::optional<std::string>(int)>& read_slot,
                 const std::string& chosen);

}  // namespace quavio

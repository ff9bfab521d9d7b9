#include "program/core/transparency.h"

#include <algorithm>

#include "common/config_keys.h"

namespace quavio {

int VisibleMainTransparency(int transparency) { return std::clamp(transparency, kLeastMainTransparency, 255); }

int MainTransparency(std::string_view stored) {
    constexpr int kDefault = cfg::kWindowAlphaDefault;
    size_t first = stored.find_first_not_of(' ');
    if (first == std::string_view::npos) return kDefault;
    std::string_view digits = stored.substr(first, stored.find_last_not_of(' ') - first + 1);
    if (digits.size() > 3) return kDefault;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return kDefault;
        value = value * 10 + (c - '0');
    }
    return value > 255 ? kDefault : VisibleMainTransparency(value);
}

}  // namespace quavio

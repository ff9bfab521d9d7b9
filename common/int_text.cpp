/*
 * Parses and prints 32-bit decimal integers, accumulating in 64 bits so that out-of-range text
 * saturates instead of wrapping.
 */
#include "common/int_text.h"

namespace quavio {

int32_t TextToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2^31 on each digit keeps long digit runs from overflowing; "-2147483648"
        // still negates exactly, while "2147483648" drops to INT32_MAX below.
        if (value > 0x80000000LL) value = 0x80000000LL;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

std::string IntToText(int32_t value) { return std::to_string(value); }

}  // namespace quavio

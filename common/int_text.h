// Integer text as the settings store it. Platform-free.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>

namespace quavio {

// Leading blanks, an optional sign and the digits that follow; anything else
// ends the number. Text that does not start with a number reads as 0; values
// beyond 32 bits are clamped.
int32_t TextToInt(std::string_view text);

std::string IntToText(int32_t value);

}  // namespace quavio

// What every fuzz target shares: a failed property aborts with a message, so
// libFuzzer keeps the input as a crash; and the GBK conversion the Windows
// build gets from code page 936.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <string_view>

#include "tests/native/common/gbk_iconv.h"

#define FUZZ_CHECK(cond)                                                                \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            abort();                                                                    \
        }                                                                               \
    } while (0)

namespace quavio::fuzz {

inline std::string_view View(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Splits the input at the first byte 0xFF into two texts (the second empty
// without one), for targets that take a text and a second argument.
inline std::pair<std::string_view, std::string_view> TwoParts(std::string_view in) {
    size_t cut = in.find('\xFF');
    if (cut == std::string_view::npos) return {in, std::string_view()};
    return {in.substr(0, cut), in.substr(cut + 1)};
}

// Valid GBK: every lead byte followed by a trail byte in 0x40-0xFE, no 0x7F.
inline bool IsValidGbk(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x81 || b == 0xFF) continue;
        if (i + 1 >= text.size()) return false;
        unsigned char t = static_cast<unsigned char>(text[i + 1]);
        if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
        ++i;
    }
    return true;
}

inline bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

using quavio::test::UnitsToGbkIconv;

}  // namespace quavio::fuzz

#include "common/gbk_scan.h"

namespace quavio {

size_t FirstByteOutsideDbcs(std::string_view text, char c, size_t from) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (IsGbkLead(b) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (i >= from && text[i] == c) return i;
        ++i;
    }
    return std::string_view::npos;
}

size_t LastByteOutsideDbcs(std::string_view text, char c) {
    size_t found = std::string_view::npos;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (IsGbkLead(b) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (text[i] == c) found = i;
        ++i;
    }
    return found;
}

}  // namespace quavio

#include "program/core/update_page.h"

#include "common/text_search.h"

namespace quavio {

std::vector<std::string> SplitUpdatePage(const std::string& reply) {
    std::string text = reply;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string OfferedVersion(const std::vector<std::string>& lines) {
    if (lines.size() < kUpdatePageLines) return "";
    return TextAfterLast(lines[kUpdatePageLines - 1], "|");
}

std::string BitText(const std::string& text) {
    std::string bits;
    bits.reserve(text.size() * 8);
    for (unsigned char b : text)
        for (int bit = 7; bit >= 0; --bit) bits += (b >> bit) & 1 ? '1' : '0';
    return bits;
}

}  // namespace quavio

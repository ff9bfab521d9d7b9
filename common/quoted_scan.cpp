#include "modules/search/protocol/quoted_scan.h"

#include "common/gbk_scan.h"

namespace quavio::search {

size_t CharLength(std::string_view text, size_t i) {
    if (i + 1 < text.size() && IsGbkLead(static_cast<unsigned char>(text[i]))) return 2;
    return 1;
}

size_t ClosingQuote(std::string_view text, size_t i) {
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') return i;
        if (c == '\\') {
            if (i + 1 >= text.size() || text[i + 1] == '\n') return std::string_view::npos;
            i += 1 + CharLength(text, i + 1);
            continue;
        }
        i += CharLength(text, i);
    }
    return std::string_view::npos;
}

static char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool LiteralAt(std::string_view text, size_t i, std::string_view literal) {
    if (i > text.size() || text.size() - i < literal.size()) return false;
    for (size_t k = 0; k < literal.size(); ++k)
        if (Fold(text[i + k]) != Fold(literal[k])) return false;
    return true;
}

}  // namespace quavio::search

/*
 * Steps through GBK text one whole character at a time to find where a quoted value ends, and
 * matches literals at a position.
 */
#include "common/quoted_scan.h"

#include "common/gbk_scan.h"

namespace quavio {

size_t CharLength(std::string_view text, size_t i) {
    // A lead byte with nothing after it counts as one byte, so stepping never passes the end.
    if (i + 1 < text.size() && IsGbkLead(static_cast<unsigned char>(text[i]))) return 2;
    return 1;
}

size_t ClosingQuote(std::string_view text, size_t i, size_t* last_char) {
    size_t last = std::string_view::npos;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            if (last_char) *last_char = last;
            return i;
        }
        last = i;
        if (c == '\\') {
            if (i + 1 >= text.size() || IsLineBreak(text[i + 1])) return std::string_view::npos;
            // Skips the backslash and the escaped character together: in a\"b" the scan visits 0,
            // 1 and 3, returns 4 and sets last_char to 3.
            i += 1 + CharLength(text, i + 1);
            continue;
        }
        i += CharLength(text, i);
    }
    return std::string_view::npos;
}

static char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool LiteralAt(std::string_view text, size_t i, std::string_view literal) {
    // Testing i first keeps the unsigned subtraction from wrapping.
    if (i > text.size() || text.size() - i < literal.size()) return false;
    for (size_t k = 0; k < literal.size(); ++k)
        if (Fold(text[i + k]) != Fold(literal[k])) return false;
    return true;
}

}  // namespace quavio

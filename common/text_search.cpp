#include "common/text_search.h"

#include "common/gbk_scan.h"

namespace quavio {

std::string TextAfterLast(std::string_view text, std::string_view separator) {
    if (separator.empty()) return std::string();
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, separator.size(), separator) == 0) found = i;
        unsigned char b = static_cast<unsigned char>(text[i]);
        i += (IsGbkLead(b) && i + 1 < text.size()) ? 2 : 1;
    }
    if (found == std::string_view::npos) return std::string();
    return std::string(text.substr(found + separator.size()));
}

bool PointOutsideRect(double x, double y, double left, double top, double width, double height) {
    const double kSlack = 1e-7;
    return x < left || x > left + width + kSlack || y < top || y > top + height + kSlack;
}

}  // namespace quavio

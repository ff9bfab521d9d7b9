#include "modules/fetchdock/core/response_info.h"

#include "common/http_text.h"

namespace quavio::fetchdock {

int StatusCodeOf(std::string_view headers) {
    if (headers.substr(0, 5) != "HTTP/") return 0;
    size_t space = headers.find(' ');
    if (space == std::string_view::npos || headers.size() < space + 4) return 0;
    int code = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        char c = headers[i];
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    if (headers.size() > space + 4 && headers[space + 4] != ' ' && headers[space + 4] != '\r' &&
        headers[space + 4] != '\n')
        return 0;
    return code;
}

std::optional<std::string> HeaderValueOf(std::string_view headers, std::string_view name) {
    size_t at = headers.find('\n');  // the status line is no header
    while (at != std::string_view::npos && at < headers.size()) {
        ++at;
        size_t end = headers.find('\n', at);
        std::string_view line = headers.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            FindNoCase(line.substr(0, name.size()), name) == 0)
            return TrimSpaces(line.substr(name.size() + 1));
        at = end;
    }
    return std::nullopt;
}

std::optional<int64_t> ParseCount(std::string_view text) {
    std::string trimmed = TrimSpaces(text);
    if (trimmed.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value > (int64_t(1) << 62) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int64_t> ContentLengthOf(std::string_view headers) {
    auto value = HeaderValueOf(headers, "Content-Length");
    return value ? ParseCount(*value) : std::nullopt;
}

std::optional<ContentRange> ContentRangeOf(std::string_view headers) {
    auto value = HeaderValueOf(headers, "Content-Range");
    if (!value) return std::nullopt;
    std::string_view v = *value;
    if (FindNoCase(v.substr(0, 5), "bytes") != 0) return std::nullopt;
    v.remove_prefix(5);
    size_t slash = v.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view span = v.substr(0, slash);
    std::string total_text = TrimSpaces(v.substr(slash + 1));
    ContentRange range;
    if (total_text != "*") {
        auto total = ParseCount(total_text);
        if (!total) return std::nullopt;
        range.total = *total;
    }
    std::string span_text = TrimSpaces(span);
    if (span_text == "*") return range.total >= 0 ? std::optional<ContentRange>(range) : std::nullopt;
    size_t dash = span_text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    auto first = ParseCount(std::string_view(span_text).substr(0, dash));
    auto last = ParseCount(std::string_view(span_text).substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    if (range.total >= 0 && *last >= range.total) return std::nullopt;
    range.satisfied = true;
    range.first = *first;
    range.last = *last;
    return range;
}

std::string CharsetOf(std::string_view text) {
    auto word = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (size_t at = 0; (at = FindNoCase(text, "charset=", at)) != std::string_view::npos; ++at) {
        size_t p = at + 8;
        if (p < text.size() && !word(text[p]) && text[p] != '-') {
            // One optional non-word byte, unless the run of word bytes starts right there.
            ++p;
        }
        size_t end = p;
        while (end < text.size() && (word(text[end]) || text[end] == '-')) ++end;
        if (end == p) continue;
        std::string name(text.substr(p, end - p));
        for (auto& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return name;
    }
    return std::string();
}

}  // namespace quavio::fetchdock

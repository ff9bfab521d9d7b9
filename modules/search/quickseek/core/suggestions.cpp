#include "modules/search/quickseek/core/suggestions.h"

#include "common/codec_core.h"
#include "common/quoted_scan.h"

namespace quavio::search {

namespace {

bool IsWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// {"HintInfo":"(value)","\w+":(\d*)\s* at i; the end of the match or npos.
size_t MatchHint(std::string_view t, size_t i, Suggestion& out) {
    constexpr std::string_view kHead = "{\"HintInfo\":\"";
    if (!LiteralAt(t, i, kHead)) return std::string_view::npos;
    i += kHead.size();
    size_t close = ClosingQuote(t, i);
    if (close == std::string_view::npos) return close;
    std::string_view text = t.substr(i, close - i);
    i = close;
    if (!LiteralAt(t, i, "\",\"")) return std::string_view::npos;
    i += 3;
    size_t word = i;
    while (i < t.size() && IsWord(t[i])) ++i;
    if (i == word || !LiteralAt(t, i, "\":")) return std::string_view::npos;
    i += 2;
    size_t digits = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    out.text.assign(text);
    out.count.assign(t.substr(digits, i - digits));
    while (i < t.size() && IsBlank(t[i])) ++i;
    return i;
}

}  // namespace

std::vector<Suggestion> ParseSuggestions(std::string_view reply) {
    std::vector<Suggestion> out;
    Suggestion s;
    size_t i = 0;
    while (i < reply.size()) {
        if (reply[i] == '{') {
            size_t end = MatchHint(reply, i, s);
            if (end != std::string_view::npos) {
                out.push_back(s);
                i = end;
                continue;
            }
        }
        i += CharLength(reply, i);
    }
    return out;
}

std::vector<SuggestRow> BuildRows(const std::vector<Suggestion>& matches) {
    std::vector<SuggestRow> rows;
    for (size_t n = 1; n <= matches.size(); ++n) {
        if (n == 6) rows.push_back({"", "", "MV"});
        if (n == 8) rows.push_back({"", "", "专辑"});
        const Suggestion& m = matches[n - 1];
        rows.push_back({m.text, n <= 5 ? m.count + "条" : std::string(), ""});
    }
    return rows;
}

int PopupHeight(size_t n) {
    size_t rows = n < 6 ? n : n < 8 ? n + 1 : n + 2;
    return int(rows) * 25;
}

int MoveSelection(const std::vector<SuggestRow>& rows, int r, int key) {
    int n = int(rows.size());
    auto is_group = [&](int row) { return row >= 1 && row <= n && !rows[size_t(row - 1)].mark.empty(); };
    if (key == kKeyUp && r > 1) {
        if (!is_group(r - 1)) return r - 1;
        return r - 2 > 0 ? r - 2 : 1;
    }
    if (key == kKeyDown && r < n) {
        if (!is_group(r + 1)) return r + 1;
        return r + 2 <= n ? r + 2 : n;
    }
    return r;
}

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

}  // namespace

std::string ClientTime(const LocalTime& t) {
    int64_t seconds = DaysFromCivil(t.year, unsigned(t.month), unsigned(t.day)) * 86400 + int64_t(t.hour) * 3600 +
                      int64_t(t.minute) * 60 + t.second - 8 * 3600;
    int ms = t.millisecond < 0 ? 0 : t.millisecond % 1000;
    char tail[4] = {char('0' + ms / 100), char('0' + ms / 10 % 10), char('0' + ms % 10), 0};
    std::string text = std::to_string(seconds) + tail;
    return text.substr(0, 10);
}

std::string SuggestBody(std::string_view client_id, std::string_view client_key, std::string_view client_time,
                        std::string_view keyword_utf8) {
    std::string body = "{\"appid\":1001,\"clientver\":8090,\"mid\":\"";
    body.append(client_id);
    body += "\",\"key\":\"";
    body.append(client_key);
    body += "\",\"clienttime\":";
    body.append(client_time);
    body += ",\"keyword\":\"";
    body += PercentEncode(keyword_utf8, true);
    body += "\",\"songcount\":5,\"mvcount\":2,\"albumcount\":2}";
    return body;
}

std::string SuggestHeaders(std::string_view host) {
    std::string h = "Accept: */*\r\nUser-Agent: KuGou2012-8090-search_protocol\r\nhost: ";
    h.append(host);
    h += "\r\nContent-Type: application/x-www-form-urlencoded";
    return h;
}

std::string SuggestAddress(std::string_view host) {
    std::string url = "http://";
    url.append(host);
    url += "/v1/word_recommend";
    return url;
}

}  // namespace quavio::search

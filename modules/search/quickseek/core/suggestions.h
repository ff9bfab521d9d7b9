// The suggestion service's request and reply, and the popup's rows and
// selection rules. Platform-free.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace quavio::search {

struct Suggestion {
    std::string text;   // the hint as it stands in the reply (GBK)
    std::string count;  // its digits, possibly none
};

// Every {"HintInfo":"...","<word>":<digits> in the reply, in order. The key
// is matched without regard to case.
std::vector<Suggestion> ParseSuggestions(std::string_view reply);

// One row of the popup: a suggestion, or a group heading (mark not empty).
struct SuggestRow {
    std::string text;   // column 1
    std::string count;  // column 2
    std::string mark;   // "MV", "专辑" or ""
};
// Matches 1-5 are songs (count + "条"); "MV" before the sixth, "专辑" before
// the eighth; later matches show no count.
std::vector<SuggestRow> BuildRows(const std::vector<Suggestion>& matches);

// 25 pixels per row, group rows included.
int PopupHeight(size_t matches);

constexpr int kKeyUp = 0x26;
constexpr int kKeyDown = 0x28;
// The row current after Up or Down from `current` (1-based, 0 none); group
// rows are stepped over and the selection never leaves the list. Other keys
// keep the row.
int MoveSelection(const std::vector<SuggestRow>& rows, int current, int key);

// Client time: whole seconds from 1970-01-01 08:00:00 to the given local
// time, the milliseconds appended as three digits, cut to ten characters.
struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};
std::string ClientTime(const LocalTime& t);

// The request body: compact JSON with the client id and key, the client time
// as a bare number and the keyword (UTF-8 bytes) percent-encoded.
std::string SuggestBody(std::string_view client_id, std::string_view client_key, std::string_view client_time,
                        std::string_view keyword_utf8);

// The extra header lines of the request (CR LF between them).
std::string SuggestHeaders(std::string_view host);

// "http://" host "/v1/word_recommend"
std::string SuggestAddress(std::string_view host);

}  // namespace quavio::search

// What a raw response header block says about the body: status, length and
// range. Platform-free; every malformed or out-of-range number reads as
// absent rather than as a wrong value.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <string_view>

namespace quavio::fetchdock {

// The status code of a block that starts "HTTP/1.x NNN", 0 when unreadable.
int StatusCodeOf(std::string_view headers);

// The trimmed value of the first header of that name (any case), nullopt
// when there is none.
std::optional<std::string> HeaderValueOf(std::string_view headers, std::string_view name);

// A decimal count without sign, blanks around it allowed; nullopt for
// anything else, including values past 2^62.
std::optional<int64_t> ParseCount(std::string_view text);

std::optional<int64_t> ContentLengthOf(std::string_view headers);

// "Content-Range: bytes first-last/total" (total may be "*"), or
// "bytes */total" of a 416.
struct ContentRange {
    bool satisfied = false;  // first-last given
    int64_t first = 0;
    int64_t last = 0;
    int64_t total = -1;      // -1 when "*"
};
// nullopt when absent or malformed (last before first, last past total).
std::optional<ContentRange> ContentRangeOf(std::string_view headers);

// Group 1 of charset=[^\w]?([-\w]+) (case ignored), lower-cased; "" when
// nothing matches.
std::string CharsetOf(std::string_view text);

}  // namespace quavio::fetchdock

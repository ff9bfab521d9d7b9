// The lyrics text format: time texts, the line table of a lyrics file, the
// clock texts of durations and the idle prompt kept as bit text. Texts are
// GBK. Platform-free.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace quavio::lyricon {

struct LyricsLine {
    int32_t start_ms = 0;
    std::string text;
};
using LineTable = std::vector<LyricsLine>;

// The decimal number at the start of a text, fraction dropped ("05.30" is 5);
// 0 when the text does not start with one. Clamped to 32 bits.
int32_t LeadingInt(std::string_view text);

// "m:s[.f]" or "h:m:s[.f]" to milliseconds. A fraction of one digit counts
// tenths, two digits hundredths, three or more milliseconds (extra digits
// dropped). Any other shape gives 0.
int32_t TimeTextToMs(std::string_view text);

// Seconds as "mm:ss", or "hh:mm:ss" from an hour on; below 0 counts as 0.
std::string ClockText(int64_t seconds);

// One row per line that holds a time tag "[d*:d*.d*]", at the time of its
// first tag, in file order (never sorted). The row's text is what follows
// the run of time tags, without the line ending. Lines break at LF only; a
// zero byte ends the text.
LineTable ParseLyrics(std::string_view text);

// The text of a lyrics file as GBK: a file that starts with a UTF-8 byte
// order mark, or that is valid UTF-8 holding non-ASCII text that is not
// valid GBK, is converted from UTF-8 (characters GBK lacks become '?');
// any other file is GBK as it stands.
std::string LyricsFileToGbk(std::string_view bytes);

// The step interval in ms of the sweep of a line from t1 to the next
// line's start t2: 20 without a next line (t2 == 0), 32 for lines over ten
// seconds or running backwards, else 65 % of the line spread over 100 steps.
int32_t SweepInterval(int32_t t1, int32_t t2);

// Bit text ("0"/"1", eight per byte, most significant first) back to bytes:
// any digit other than '0' counts as 1, and a count that is not a multiple
// of 8 is padded with '0' at the front.
std::string DecodeBitText(std::string_view bits);

// The idle prompt: the text after the last '|' of the decoded first update
// line; empty when it holds no '|'.
std::string IdlePrompt(std::string_view bit_text);

}  // namespace quavio::lyricon

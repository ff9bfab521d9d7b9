// Lyrics files and the time texts inside them.
#include "fuzz/fuzz_support.h"
#include "modules/lyricon/core/lyrics_text.h"

using namespace quavio::lyricon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = quavio::fuzz::View(data, size);
    // Rows may come only from the text before the first NUL; without one, substr gets npos and
    // keeps the whole input.
    std::string_view upto_nul = text.substr(0, text.find('\0'));
    LineTable table = ParseLyrics(text);
    // Starts at 1 because text without a line break is still one line: "a\nb" counts 2.
    size_t lines = 1;
    for (char c : upto_nul) lines += c == '\n';
    FUZZ_CHECK(table.size() <= lines);
    int32_t previous = 0;
    for (const LyricsLine& row : table) {
        // Times come from digits only, so they are never negative.
        FUZZ_CHECK(row.start_ms >= 0);
        FUZZ_CHECK(row.text.find('\n') == std::string::npos);
        FUZZ_CHECK(row.text.empty() || row.text.back() != '\r');
        FUZZ_CHECK(upto_nul.find(row.text) != std::string_view::npos);
        // Rows keep file order, so a start may lie before the previous one; the step must stay in
        // 0..65 even then.
        int32_t step = SweepInterval(previous, row.start_ms);
        FUZZ_CHECK(step >= 0 && step <= 65);
        previous = row.start_ms;
    }
    // Each row's text ends the line it came from, rows in file order.
    size_t r = 0;
    for (size_t from = 0; from <= upto_nul.size() && r < table.size();) {
        size_t end = upto_nul.find('\n', from);
        std::string_view line = upto_nul.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string& t = table[r].text;
        // Each line serves at most one row, and the earliest match is taken, which never costs a
        // later row its line. The line must be strictly longer, so an empty text cannot match an
        // empty line.
        if (line.size() > t.size() && line.compare(line.size() - t.size(), t.size(), t) == 0) ++r;
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    FUZZ_CHECK(r == table.size());
    int32_t ms = TimeTextToMs(text);
    (void)ClockText(ms / 1000);
    (void)ClockText(LeadingInt(text));
    std::string bytes = DecodeBitText(text);
    // Rounds up: 8 characters give 1 byte, 9 give 2.
    FUZZ_CHECK(bytes.size() == (text.size() + 7) / 8);
    std::string prompt = IdlePrompt(text);
    FUZZ_CHECK(prompt.size() < bytes.size() || prompt.empty());
    return 0;
}

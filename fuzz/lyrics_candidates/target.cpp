// The lyrics search reply (candidates) and the download reply, with the
// candidate pattern run by std::regex as the reference where both read the
// text alike (ASCII: std::regex reads bytes, not GBK characters).
#include <regex>

#include "common/quoted_scan.h"
#include "fuzz/fuzz_support.h"
#include "modules/lyricon/core/candidate_scan.h"

using namespace quavio::lyricon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view reply = quavio::fuzz::View(data, size);
    auto found = ParseCandidates(reply);
    for (size_t i = 0; i < found.size(); ++i) {
        const Candidate& c = found[i];
        for (const std::string* v : {&c.nickname, &c.access_key, &c.song, &c.id, &c.singer})
            FUZZ_CHECK(quavio::ClosingQuote(*v + "\"", 0) == v->size());
        FUZZ_CHECK(CandidateRow(int(i + 1), c).size() == 4);
    }
    std::string lyrics = DownloadedUtf8(std::string(reply));
    FUZZ_CHECK(lyrics.size() <= size);

    if (size <= 1024 && quavio::fuzz::IsAscii(reply)) {
        static const std::regex re(kCandidatePattern, std::regex::ECMAScript | std::regex::icase);
        std::string text(reply);
        size_t m = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it, ++m) {
            FUZZ_CHECK(m < found.size());
            const Candidate& c = found[m];
            const std::string* fields[] = {&c.nickname, &c.access_key, &c.duration, &c.song, &c.id, &c.singer};
            for (int g = 0; g < 6; ++g) FUZZ_CHECK((*it)[g + 1].str() == *fields[g]);
        }
        FUZZ_CHECK(m == found.size());
    }
    return 0;
}

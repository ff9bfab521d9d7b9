// The song-search reply, the result rows made of it, and a check against
// the service's pattern run by std::regex where both read the text alike
// (ASCII: std::regex reads bytes, not GBK characters).
#include <regex>

#include "common/quoted_scan.h"
#include "fuzz/fuzz_support.h"
#include "modules/search/protocol/song_hit.h"
#include "modules/search/seeklist/core/result_rows.h"

using namespace quavio::search;

namespace {

const std::regex& SongPattern() {
    static const std::regex re = [] {
        std::string p;
        for (size_t k = 0; k < kSongKeyCount; ++k) {
            if (k > 0) p += ",\"";
            p += std::string(kSongKeys[k]) + "\":\"((?:[^\"\\\\]|\\\\.)*)\"";
        }
        return std::regex(p, std::regex::ECMAScript | std::regex::icase);
    }();
    return re;
}

// A value holds no quote that would have ended it.
bool IsWholeValue(const std::string& v) { return quavio::ClosingQuote(v + "\"", 0) == v.size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view reply = quavio::fuzz::View(data, size);
    auto objects = ScanSongObjects(reply);
    for (const auto& values : objects)
        for (const auto& v : values) FUZZ_CHECK(IsWholeValue(v));

    auto hits = ParseSongHits(reply);
    FUZZ_CHECK(hits.size() == objects.size());
    for (const SongHit& h : hits) {
        const std::string& source = h[kHitPlaySource];
        FUZZ_CHECK(source == h[kHitSqUrl] || source == h[kHitLqUrl] || source == h[kHitListenUrl]);
        FUZZ_CHECK(RowTexts(h).size() == 5);
        HitRowData row = RowDataOf(h);
        FUZZ_CHECK(row.play_hash.size() <= source.size());
        (void)SongHashOf(h[kHitCopyUrl]);
    }

    if (size <= 1024 && quavio::fuzz::IsAscii(reply)) {
        std::string text(reply);
        size_t n = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), SongPattern()), end; it != end; ++it, ++n) {
            FUZZ_CHECK(n < objects.size());
            for (size_t g = 0; g < kSongKeyCount; ++g) FUZZ_CHECK((*it)[g + 1].str() == objects[n][g]);
        }
        FUZZ_CHECK(n == objects.size());
    }
    return 0;
}

// The update page: its lines, the offered version, and the bit text the
// lines are stored as (which the lyrics module reads back).
#include "fuzz/fuzz_support.h"
#include "modules/lyricon/core/lyrics_text.h"
#include "program/core/update_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reply(quavio::fuzz::View(data, size));
    auto lines = quavio::SplitUpdatePage(reply);
    FUZZ_CHECK(!lines.empty());
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += "\r\n";
        joined += lines[i];
    }
    std::string expected = reply;
    if (expected.size() >= 2 && expected.compare(expected.size() - 2, 2, "\r\n") == 0)
        expected.resize(expected.size() - 2);
    FUZZ_CHECK(joined == expected);

    std::string version = quavio::OfferedVersion(lines);
    FUZZ_CHECK(version.size() <= reply.size());
    if (lines.size() < quavio::kUpdatePageLines) FUZZ_CHECK(version.empty());

    std::string bits = quavio::BitText(lines[0]);
    FUZZ_CHECK(bits.size() == lines[0].size() * 8);
    FUZZ_CHECK(quavio::lyricon::DecodeBitText(bits) == lines[0]);
    std::string prompt = quavio::lyricon::IdlePrompt(bits);
    FUZZ_CHECK(prompt.size() <= lines[0].size());
    return 0;
}

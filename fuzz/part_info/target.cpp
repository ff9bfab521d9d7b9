// The sidecar of a download in progress, as read back from disk, and the
// response it is compared with. Input: the sidecar text, a 0xFF byte, the
// response header block.
#include "fuzz/fuzz_support.h"
#include "modules/fetchdock/core/part_file.h"

using namespace quavio::fetchdock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [sidecar, headers] = quavio::fuzz::TwoParts(quavio::fuzz::View(data, size));
    std::optional<PartInfo> kept = ParsePartInfo(sidecar);
    if (kept) {
        FUZZ_CHECK(!kept->url.empty() && kept->total >= -1);
        // What is written reads back the same.
        std::optional<PartInfo> again = ParsePartInfo(FormatPartInfo(*kept));
        FUZZ_CHECK(again && again->url == kept->url && again->etag == kept->etag &&
                   again->last_modified == kept->last_modified && again->total == kept->total);
        FUZZ_CHECK(SameFile(*kept, *kept) == (kept->total >= 0));
        std::string if_range = IfRangeValue(*kept);
        FUZZ_CHECK(if_range.empty() || if_range == kept->etag || if_range == kept->last_modified);
    }
    PartInfo now = DescribeResponse("http://h/a.mp3", headers, int64_t(size));
    FUZZ_CHECK(now.etag.empty() || now.last_modified.empty());
    if (kept) (void)SameFile(*kept, now);
    std::string numbered = NumberedName(sidecar, int(size % 100) + 2);
    FUZZ_CHECK(numbered.size() > sidecar.size());
    return 0;
}

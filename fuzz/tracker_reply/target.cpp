// The tracker service's reply: only a web address may come out of it.
#include "common/http_text.h"
#include "common/tracker_reply.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reply(quavio::fuzz::View(data, size));
    std::string name;
    std::string url = quavio::ParseTrackerReplyWith(reply, &name, quavio::fuzz::UnitsToGbkIconv);
    if (!url.empty()) {
        FUZZ_CHECK(quavio::FindNoCase(url, "http://") == 0 || quavio::FindNoCase(url, "https://") == 0);
        FUZZ_CHECK(url.find('\\') == std::string::npos);
        FUZZ_CHECK(url.size() < size);
    }
    FUZZ_CHECK(!name.empty() && name.find('.') != std::string::npos);
    return 0;
}

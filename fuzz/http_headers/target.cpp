// Response header blocks as both HTTP clients and Fetchdock read them:
// status, lengths, Content-Range, charsets, redirects. The input is the
// block, a 0xFF byte, and the address the response came from.
#include "common/http_text.h"
#include "fuzz/fuzz_support.h"
#include "modules/fetchdock/core/response_info.h"
#include "modules/fetchdock/core/transfer_plan.h"

using namespace quavio::fetchdock;

namespace {

bool IsCharsetName(const std::string& s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [headers, base] = quavio::fuzz::TwoParts(quavio::fuzz::View(data, size));

    int status = StatusCodeOf(headers);
    FUZZ_CHECK(status >= 0 && status <= 999);
    if (auto length = ContentLengthOf(headers)) FUZZ_CHECK(*length >= 0);
    if (auto range = ContentRangeOf(headers)) {
        FUZZ_CHECK(range->total >= -1);
        if (range->satisfied) {
            FUZZ_CHECK(range->first >= 0 && range->first <= range->last);
            FUZZ_CHECK(range->total < 0 || range->last < range->total);
        } else {
            FUZZ_CHECK(range->total >= 0);
        }
    }
    for (int64_t local : {int64_t(0), int64_t(1000), int64_t(1) << 40}) {
        BodyPlan plan = PlanResponse(status, headers, local);
        if (plan.verdict == Verdict::kWrite) {
            // A body is only ever placed where it leaves no gap.
            FUZZ_CHECK(plan.start >= 0 && plan.start <= local);
            FUZZ_CHECK(plan.total >= -1);
        }
    }
    std::string charset = CharsetOf(headers);
    FUZZ_CHECK(IsCharsetName(charset));
    for (char c : charset) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(IsCharsetName(quavio::MetaCharset(headers)));

    (void)quavio::StatusTextOf(headers);
    std::string location = quavio::LocationOf(headers);
    std::string target = quavio::ResolveLocation(base, location);
    std::string host = quavio::UrlHost(target);
    for (char c : host) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(host.find('/') == std::string::npos && host.find('@') == std::string::npos);
    (void)IsWebAddress(target);
    (void)HeaderValueOf(headers, "ETag");
    (void)HeaderValueOf(headers, "Last-Modified");
    return 0;
}

#include "modules/fetchdock/core/transfer_plan.h"

#include "common/file_name.h"
#include "common/gbk_scan.h"
#include "common/http_text.h"
#include "modules/fetchdock/core/response_info.h"

namespace quavio::fetchdock {
namespace {

bool EndsWithBackslash(std::string_view folder) {
    return !folder.empty() && LastByteOutsideDbcs(folder, '\\') == folder.size() - 1;
}

}  // namespace

std::string TargetPath(std::string_view folder, std::string_view file_name) {
    std::string path(folder);
    if (!path.empty() && !EndsWithBackslash(path)) path += '\\';
    return path + SanitizeFileName(file_name);
}

std::string FolderWithoutSlash(std::string_view folder) {
    std::string out(folder);
    while (out.size() > 1 && EndsWithBackslash(out) && out[out.size() - 2] != ':') out.pop_back();
    return out;
}

int ClampBufferMb(int mb) {
    if (mb <= 0) mb = kDefaultBufferMb;
    return mb < 2 ? 2 : mb > 256 ? 256 : mb;
}

bool StartsWithHttp(std::string_view url) { return url.size() >= 4 && FindNoCase(url.substr(0, 4), "http") == 0; }

bool IsWebAddress(std::string_view url) {
    return FindNoCase(url.substr(0, 7), "http://") == 0 || FindNoCase(url.substr(0, 8), "https://") == 0;
}

std::string RangeHeaderValue(int64_t local_size) {
    return local_size > 0 ? "bytes=" + std::to_string(local_size) + "-" : std::string();
}

BodyPlan PlanResponse(int status, std::string_view headers, int64_t local_size) {
    BodyPlan plan;
    auto range = ContentRangeOf(headers);
    if (status == 206) {
        // Only a range that starts inside what is already here can be
        // written without leaving a gap.
        if (range && range->satisfied && range->first <= local_size) {
            plan.verdict = Verdict::kWrite;
            plan.start = range->first;
            plan.total = range->total;
            return plan;
        }
        plan.verdict = local_size > 0 ? Verdict::kRefetchWhole : Verdict::kFail;
        return plan;
    }
    if (local_size > 0) {
        // Asked for a range and got something else (416 for a file that is
        // already whole or longer, 200 from a server without ranges): the
        // file is fetched again from the start. Errors are seen then.
        plan.verdict = Verdict::kRefetchWhole;
        return plan;
    }
    if (status != 200) return plan;
    plan.verdict = Verdict::kWrite;
    if (auto length = ContentLengthOf(headers)) plan.total = *length;
    return plan;
}

bool IsComplete(bool ended_cleanly, int64_t done, int64_t total) {
    return ended_cleanly && (total < 0 || done == total);
}

}  // namespace quavio::fetchdock

#include "modules/fetchdock/download_worker.h"

#include <windows.h>

#include "common/http_text.h"
#include "common/paths.h"
#include "common/text_convert.h"
#include "modules/fetchdock/core/response_info.h"
#include "modules/fetchdock/core/transfer_plan.h"

namespace quavio::fetchdock {
namespace {

int64_t FileSizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(GbkToWide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
    return (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Sends the request and follows redirects; true with the final response
// in the client.
bool Fetch(WinHttpClient& client, const DownloadRequest& request, int64_t range_from) {
    std::string url = request.url;
    std::string body = request.body;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        if (!client.Open(url, body.empty() ? "GET" : "POST", request.timeout_ms)) return false;
        if (!client.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS))
            return false;
        if (!client.AddDefaultHeaders()) return false;
        if (range_from > 0 && !client.AddHeader("Range", RangeHeaderValue(range_from))) return false;
        if (!client.Send(body)) return false;
        int status = StatusCodeOf(client.ResponseHeaders());
        if (!IsRedirectStatus(status)) return true;
        std::string location = client.RedirectLocation();
        if (location.empty()) return true;  // an unfollowable redirect is an error status
        url = ResolveLocation(url, location);
        if (!IsWebAddress(url)) return false;
        if (status == 303 || ((status == 301 || status == 302) && !body.empty())) body.clear();
    }
    return false;
}

}  // namespace

DownloadResult RunDownload(WinHttpClient& client, const DownloadRequest& request) {
    const std::string path = TargetPath(request.folder, request.file_name);
    const int64_t local_size = FileSizeOf(path);
    int64_t range_from = local_size;
    BodyPlan plan;
    for (;;) {
        if (!Fetch(client, request, range_from)) return DownloadResult::kFailed;
        const std::string& headers = client.ResponseHeaders();
        plan = PlanResponse(StatusCodeOf(headers), headers, range_from);
        if (plan.verdict == Verdict::kRefetchWhole && range_from > 0) {
            range_from = 0;
            continue;
        }
        break;
    }
    if (plan.verdict != Verdict::kWrite) return DownloadResult::kFailed;
    std::string folder = FolderWithoutSlash(request.folder);
    if (!folder.empty() && !EnsureFolder(folder)) return DownloadResult::kFailed;
    BodyEnd end = client.BodyToFile(path, plan.start, plan.total, ClampBufferMb(request.buffer_mb), request.progress);
    client.CloseRequest();
    switch (end) {
    case BodyEnd::kComplete: return DownloadResult::kComplete;
    case BodyEnd::kCutShort: return DownloadResult::kCutShort;
    case BodyEnd::kFailed: break;
    }
    return DownloadResult::kFailed;
}

}  // namespace quavio::fetchdock

#include "modules/fetchdock/download_worker.h"

#include <windows.h>

#include <optional>

#include "common/http_text.h"
#include "common/paths.h"
#include "common/text_convert.h"
#include "common/win_handle.h"
#include "modules/fetchdock/core/part_file.h"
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

std::optional<PartInfo> ReadPartInfo(const std::string& path) {
    ScopedHandle file(CreateFileW(GbkToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string text(kPartInfoMaxBytes + 1, '\0');
    DWORD got = 0;
    if (!ReadFile(file.get(), &text[0], static_cast<DWORD>(text.size()), &got, nullptr)) return std::nullopt;
    text.resize(got);
    return ParsePartInfo(text);
}

bool WritePartInfo(const std::string& path, const PartInfo& info) {
    std::string text = FormatPartInfo(info);
    ScopedHandle file(CreateFileW(GbkToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD wrote = 0;
    return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr) &&
           wrote == text.size();
}

// Sends the request and follows redirects; true with the final response
// in the client.
bool Fetch(WinHttpClient& client, const DownloadRequest& request, int64_t range_from, const std::string& if_range) {
    std::string url = request.url;
    std::string body = request.body;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        if (request.control.Cancelled()) return false;
        if (!client.Open(url, body.empty() ? "GET" : "POST", request.timeout_ms)) return false;
        if (!client.SetOption(WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS))
            return false;
        if (!client.AddDefaultHeaders()) return false;
        if (range_from > 0) {
            if (!client.AddHeader("Range", RangeHeaderValue(range_from))) return false;
            if (!if_range.empty()) client.AddHeader("If-Range", if_range);
        }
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

struct Outcome {
    DownloadResult result;
    TransferEnd end;
};

Outcome Transfer(WinHttpClient& client, const DownloadRequest& request) {
    const std::string folder = FolderWithoutSlash(request.folder);
    if (folder.empty() || !EnsureFolder(folder)) return {DownloadResult::kFailed, TransferEnd::kFolder};
    const std::string final_path = TargetPath(request.folder, request.file_name);
    const std::string part_path = PartPathOf(final_path);
    const std::string info_path = SidecarPathOf(final_path);

    // Only a .part of this address is worth asking the server about.
    std::optional<PartInfo> kept = ReadPartInfo(info_path);
    int64_t part_size = FileSizeOf(part_path);
    bool may_resume = kept && kept->url == request.url && kept->total > 0 && part_size > 0;
    int64_t range_from = may_resume ? part_size : 0;

    BodyPlan plan;
    PartInfo now;
    for (;;) {
        if (!Fetch(client, request, range_from, may_resume ? IfRangeValue(*kept) : std::string()))
            return {DownloadResult::kFailed, TransferEnd::kConnection};
        const std::string& headers = client.ResponseHeaders();
        plan = PlanResponse(StatusCodeOf(headers), headers, range_from);
        now = DescribeResponse(request.url, headers, plan.total);
        bool resumes = plan.verdict == Verdict::kWrite && plan.start > 0;
        if (range_from > 0 && (plan.verdict == Verdict::kRefetchWhole || (resumes && !SameFile(*kept, now)))) {
            // Another file now, or one the range cannot continue: start over.
            range_from = 0;
            may_resume = false;
            continue;
        }
        break;
    }
    if (plan.verdict != Verdict::kWrite) return {DownloadResult::kFailed, TransferEnd::kServerError};
    if (plan.start == 0) {
        // Whatever the .part held belongs to no file this server still has.
        DeleteFileW(GbkToWide(part_path).c_str());
        if (!WritePartInfo(info_path, now)) return {DownloadResult::kFailed, TransferEnd::kDiskWrite};
    }
    BodyEnd end = client.BodyToFile(part_path, plan.start, plan.total, ClampBufferMb(request.buffer_mb),
                                    request.progress, request.control);
    client.CloseRequest();
    if (end == BodyEnd::kFailed) return {DownloadResult::kFailed, TransferEnd::kDiskWrite};
    if (end == BodyEnd::kCutShort || (plan.total >= 0 && FileSizeOf(part_path) != plan.total))
        return {DownloadResult::kCutShort, TransferEnd::kCutShort};
    if (!MoveFileExW(GbkToWide(part_path).c_str(), GbkToWide(final_path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return {DownloadResult::kFailed, TransferEnd::kFileInUse};
    DeleteFileW(GbkToWide(info_path).c_str());
    return {DownloadResult::kComplete, TransferEnd::kComplete};
}

}  // namespace

DownloadResult RunDownload(WinHttpClient& client, const DownloadRequest& request, TransferEnd* end) {
    Outcome outcome = Transfer(client, request);
    client.CloseRequest();
    if (end) *end = outcome.end;
    return outcome.result;
}

}  // namespace quavio::fetchdock

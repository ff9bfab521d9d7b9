// One download task into a file: resumes a partial file with a Range
// request, follows redirects itself (so each host gets only its own
// cookies), and writes nothing unless the server answered with the body.
#pragma once
#include <stdint.h>

#include <string>

#include "modules/fetchdock/winhttp_client.h"

namespace quavio::fetchdock {

struct DownloadRequest {
    std::string url;
    std::string folder;
    std::string file_name;  // sanitised before use
    int buffer_mb = 16;     // clamped to 2..256
    std::string body;       // POST body; empty: GET
    int timeout_ms = 0;     // 0: the client's default
    ProgressFn progress;
};

enum class DownloadResult {
    kComplete,
    kCutShort,  // part of the body came and is kept for a later resume
    kFailed,    // nothing usable came; the file is as it was
};

constexpr int kMaxRedirects = 10;

DownloadResult RunDownload(WinHttpClient& client, const DownloadRequest& request);

}  // namespace quavio::fetchdock

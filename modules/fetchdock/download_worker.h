// One download task into a file. The bytes go to "<name>.part" beside the
// final name, with a sidecar saying which file of which server they are; a
// .part is continued with a Range request only when the server still
// describes the same file, and the final name appears only when the whole
// file has arrived (a rename that replaces an older file of that name).
// Redirects are followed here, so each host gets only its own cookies.
#pragma once
#include <stdint.h>

#include <atomic>
#include <string>

#include "modules/fetchdock/core/download_queue.h"
#include "modules/fetchdock/winhttp_client.h"

namespace quavio::fetchdock {

struct DownloadRequest {
    std::string url;
    std::string folder;     // created when missing
    std::string file_name;  // sanitised before use
    int buffer_mb = 16;     // clamped to 2..256
    std::string body;       // POST body; empty: GET
    int timeout_ms = 0;     // 0: the client's default
    ProgressFn progress;
    BodyControl control;    // stop request and the tests' write seam
};

enum class DownloadResult {
    kComplete,  // the final file is in place
    kCutShort,  // part of the body came and is kept in the .part for a later resume
    kFailed,    // an error status, no connection, or the folder or disk refused
                // the bytes; what was already in the .part stays
};

constexpr int kMaxRedirects = 10;

// `end`, when given, receives what the list tells the user about the end.
DownloadResult RunDownload(WinHttpClient& client, const DownloadRequest& request, TransferEnd* end = nullptr);

}  // namespace quavio::fetchdock

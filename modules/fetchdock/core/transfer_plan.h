// The arithmetic of one transfer: where the file goes, what a response
// means for it (write at which offset, fetch it whole again, or leave the
// file alone) and when it is complete. Platform-free.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>

namespace quavio::fetchdock {

// folder + "\" + the sanitised file name ("\" not doubled when the folder
// already ends in one). The name cannot leave the folder.
std::string TargetPath(std::string_view folder, std::string_view file_name);
// The folder without its trailing backslash (what gets created).
std::string FolderWithoutSlash(std::string_view folder);

// Buffer size in MB: 2..256 (0 or less means the default 16).
int ClampBufferMb(int mb);
constexpr int kDefaultBufferMb = 16;
constexpr int64_t kMegabyte = 1048576;

// The first four bytes, lower-cased, are "http" (the queue's start test).
bool StartsWithHttp(std::string_view url);
// "http://" or "https://", any case: the only places a redirect may lead.
bool IsWebAddress(std::string_view url);

// "bytes=<size>-", or "" when there is nothing local to resume.
std::string RangeHeaderValue(int64_t local_size);

enum class Verdict {
    kWrite,         // write the body into the file from `start`
    kRefetchWhole,  // the range was not answered usably: ask again without Range
    kFail,          // an error status or a body that cannot be placed: touch nothing
};

struct BodyPlan {
    Verdict verdict = Verdict::kFail;
    int64_t start = 0;   // file offset of the body's first byte
    int64_t total = -1;  // size of the whole file, -1 when unknown
};

// What to do with a final (non-redirect) response. local_size is the size
// of the file the Range asked to continue, 0 when no Range was sent.
BodyPlan PlanResponse(int status, std::string_view headers, int64_t local_size);

// A transfer is complete when its body ended cleanly and, when the total is
// known, the file reached it.
bool IsComplete(bool ended_cleanly, int64_t done, int64_t total);

}  // namespace quavio::fetchdock

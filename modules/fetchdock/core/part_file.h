// A download in progress lives beside its final name as "<name>.part" with
// a small sidecar "<name>.part.info" that says what the bytes are: the
// address, the server's validator (ETag or Last-Modified) and the whole
// length. A .part is continued only when the server still describes the
// same file; the final name appears by renaming the finished .part.
// Platform-free.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <string_view>

namespace quavio::fetchdock {

std::string PartPathOf(std::string_view final_path);
std::string SidecarPathOf(std::string_view final_path);

struct PartInfo {
    std::string url;
    std::string etag;           // as the server sent it, quotes included
    std::string last_modified;  // used only when there is no ETag
    int64_t total = -1;         // -1: unknown, which never resumes
};

// "url=...\r\netag=...\r\nmodified=...\r\ntotal=...\r\n".
std::string FormatPartInfo(const PartInfo& info);
// nullopt for anything that is not such a text (a missing url or total, a
// line that is too long, a number that is no count).
std::optional<PartInfo> ParsePartInfo(std::string_view text);
constexpr size_t kPartInfoMaxBytes = 16384;

// What a response header block says about the file it serves.
PartInfo DescribeResponse(std::string_view url, std::string_view headers, int64_t total);

// The .part described by `kept` may be continued with a response described
// by `now`: same address, same known length and the same validator (a file
// without any validator on both sides matches by address and length).
bool SameFile(const PartInfo& kept, const PartInfo& now);

// The If-Range value for a resume: a strong ETag, else the Last-Modified
// date; "" when there is none to send.
std::string IfRangeValue(const PartInfo& kept);

// "name (n).ext" (n >= 2); a name without an extension gets " (n)" at its
// end. The extension is what follows the last dot when that dot is not the
// first character.
std::string NumberedName(std::string_view name, int n);

}  // namespace quavio::fetchdock

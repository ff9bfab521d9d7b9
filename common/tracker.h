// Resolution of a song hash (32 hex digits) to a playable address through the
// tracker service. The base address and the salt are settings of
// data\config.ini ([服务] 跟踪地址 and 跟踪密钥); an empty base address makes
// no request and resolves nothing.
#pragma once
#include <string>

namespace quavio {

// The salt the tracker service expects; the default of 跟踪密钥.
constexpr const char* kTrackerSaltDefault = "kgcloud";

struct TrackerSettings {
    std::string base_url;  // scheme and host, e.g. "http://tracker.example"
    std::string salt;
};

TrackerSettings TrackerSettingsFromConfig();

// base + "/i/?key=" + MD5(hash + salt) + "&cmd=4&acceptMp3=1&pid=1&hash=" + hash
// (the hash percent-encoded).
std::string TrackerRequestUrl(const TrackerSettings& settings, const std::string& hash);

// Reads a reply: the address (escaped slashes undone), or "" when it is
// missing or not an http:// or https:// address; file_name receives
// fileName + "." + extName, with \uXXXX escapes decoded.
std::string ParseTrackerReply(const std::string& reply, std::string* file_name);

// Asks the tracker (GET, default headers, 30-second time-outs) and reads its
// reply. Blocks: call it on a worker thread.
std::string ResolveSongHash(const std::string& hash, std::string* file_name, const TrackerSettings& settings);
std::string ResolveSongHash(const std::string& hash, std::string* file_name);

}  // namespace quavio

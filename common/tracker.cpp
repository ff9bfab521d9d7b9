#include "common/tracker.h"

#include "common/codecs.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/http_api.h"
#include "common/http_text.h"
#include "common/md5.h"
#include "common/tracker_reply.h"

namespace quavio {

TrackerSettings TrackerSettingsFromConfig() {
    TrackerSettings s;
    s.base_url = ReadConfigText(cfg::kServices, cfg::kTrackerUrl, "");
    s.salt = ReadConfigText(cfg::kServices, cfg::kTrackerKey, kTrackerSaltDefault);
    return s;
}

std::string TrackerRequestUrl(const TrackerSettings& settings, const std::string& hash) {
    std::string key = Md5HexOfText(hash + settings.salt);
    return settings.base_url + "/i/?key=" + key + "&cmd=4&acceptMp3=1&pid=1&hash=" + UrlEncode(hash, true, true);
}

std::string ParseTrackerReply(const std::string& reply, std::string* file_name) {
    return ParseTrackerReplyWith(reply, file_name, Utf16UnitsToGbk);
}

std::string ResolveSongHash(const std::string& hash, std::string* file_name, const TrackerSettings& settings) {
    std::string reply;
    if (!settings.base_url.empty()) reply = HttpRequestApi(TrackerRequestUrl(settings, hash));
    return ParseTrackerReply(reply, file_name);
}

std::string ResolveSongHash(const std::string& hash, std::string* file_name) {
    return ResolveSongHash(hash, file_name, TrackerSettingsFromConfig());
}

}  // namespace quavio

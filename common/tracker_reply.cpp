#include "common/tracker_reply.h"

#include "common/http_text.h"

namespace quavio {

std::string ParseTrackerReplyWith(const std::string& reply, std::string* file_name, UnitsToGbk to_gbk) {
    std::string name = JsUnescapeWith(TextBetween(reply, "fileName\":\"", "\""), to_gbk);
    std::string ext = TextBetween(reply, "extName\":\"", "\"");
    if (file_name) *file_name = name + "." + ext;
    std::string url;
    for (char c : TextBetween(reply, "url\":\"", "\","))
        if (c != '\\') url.push_back(c);
    // Only a web address may become a play source.
    if (FindNoCase(url, "http://") != 0 && FindNoCase(url, "https://") != 0) return std::string();
    return url;
}

}  // namespace quavio

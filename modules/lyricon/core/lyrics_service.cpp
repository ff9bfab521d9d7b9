#include "modules/lyricon/core/lyrics_service.h"

#include "common/codec_core.h"
#include "common/http_text.h"
#include "modules/lyricon/core/lyrics_text.h"

namespace quavio::lyricon {

const char* const kCandidatePattern =
    "nickname\":\"((?:[^\"\\\\]|\\\\.)*)\",\".*?accesskey\":\"((?:[^\"\\\\]|\\\\.)*)\",\".*?duration\":"
    "((?:[^\"\\\\]|\\\\.)*),\".*?song\":\"((?:[^\"\\\\]|\\\\.)*)\",\"id\":\"((?:[^\"\\\\]|\\\\.)*)\",\".*?"
    "singer\":\"((?:[^\"\\\\]|\\\\.)*)\",\"";

std::string SearchUrl(const std::string& base, const std::string& title, const std::string& duration_text,
                      const std::string& hash, Percent encode) {
    return base + "/search?ver=1&man=yes&client=pc&keyword=" + encode(title) +
           "&duration=" + std::to_string(TimeTextToMs(duration_text)) + "&hash=" + encode(hash);
}

std::string DownloadUrl(const std::string& base, const std::string& id, const std::string& access_key,
                        Percent encode) {
    return base + "/download?ver=1&client=pc&id=" + encode(id) + "&accesskey=" + encode(access_key) +
           "&fmt=lrc&charset=utf8";
}

std::string DownloadedUtf8(const std::string& reply) {
    std::string b64 = TextBetween(reply, "content\":\"", "\"");
    if (b64.empty()) return {};
    Bytes bytes = Base64Decode(b64);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> CandidateRow(int row, const Candidate& c) {
    return {std::to_string(row), c.singer, c.song, ClockText(LeadingInt(c.duration) / 1000)};
}

}  // namespace quavio::lyricon

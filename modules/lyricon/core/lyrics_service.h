// The lyrics web service: the two request addresses and the reading of the
// download reply. Platform-free; the UTF-8 to GBK step is passed in.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace quavio::lyricon {

struct Candidate {
    std::string nickname, access_key, duration, song, id, singer;
};

// The candidate pattern: nickname, access key, duration, song, id, singer.
// Each field is a run of non-quote characters or escapes, so a broken
// object cannot swallow its neighbours.
extern const char* const kCandidatePattern;

using Percent = std::string (*)(const std::string& text);  // UTF-8 percent encoding

// base + "/search?...keyword=K&duration=D&hash=H".
std::string SearchUrl(const std::string& base, const std::string& title, const std::string& duration_text,
                      const std::string& hash, Percent encode);
// base + "/download?...id=..&accesskey=..".
std::string DownloadUrl(const std::string& base, const std::string& id, const std::string& access_key,
                        Percent encode);

// The lyrics bytes (UTF-8) of a download reply: Base64 of the text between
// the first content":" and the next quote; empty when there is none.
std::string DownloadedUtf8(const std::string& reply);

// The row texts of a candidate: row number, singer, song, duration clock.
std::vector<std::string> CandidateRow(int row, const Candidate& c);

// Only a fetched text longer than this is stored on the automatic path.
constexpr size_t kAutoSaveMinBytes = 201;

}  // namespace quavio::lyricon

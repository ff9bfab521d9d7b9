/*
 * Finds lyrics in two service requests: a search by hash, title and duration yields candidates,
 * then one candidate's id and access key fetch its text. Service replies and files read from disk
 * are converted to GBK here, so callers handle one encoding. Failures come back as empty results
 * or false, and nothing is kept between calls.
 */
#include "modules/lyricon/lyrics_client.h"

#include <windows.h>

#include "common/codecs.h"
#include "common/file_io.h"
#include "common/file_name.h"
#include "common/http_api.h"
#include "common/http_request.h"
#include "common/paths.h"
#include "common/win_handle.h"
#include "modules/lyricon/core/candidate_scan.h"
#include "modules/lyricon/core/lyrics_text.h"
#include "modules/lyricon/settings.h"

namespace quavio::lyricon {
namespace {
std::string QueryEncode(const std::string& text) { return UrlEncode(text, true, true); }
}  // namespace

std::vector<Candidate> SearchCandidates(const std::string& hash, const std::string& title,
                                        const std::string& duration_text) {
    std::vector<Candidate> out;
    std::string base = LyricsService();
    if (base.empty()) return out;
    Bytes body = HttpRequest(SearchUrl(base, title, duration_text, hash, QueryEncode));
    if (body.empty()) return out;
    // Converted before parsing, so the candidates' strings are taken from GBK text.
    return ParseCandidates(Utf8ToGbk(std::string(body.begin(), body.end())));
}

std::string DownloadLyrics(const std::string& id, const std::string& access_key) {
    std::string base = LyricsService();
    if (base.empty()) return {};
    std::string reply = HttpRequestApi(DownloadUrl(base, id, access_key, QueryEncode));
    return Utf8ToGbk(DownloadedUtf8(reply));
}

std::string FetchFirstLyrics(const std::string& hash, const std::string& title, const std::string& duration_text) {
    std::vector<Candidate> found = SearchCandidates(hash, title, duration_text);
    // Guards found[0], which is undefined on an empty vector.
    if (found.empty()) return {};
    return DownloadLyrics(found[0].id, found[0].access_key);
}

bool ReadLyricsFile(const std::string& path, std::string* text) {
    if (!ReadFileBytes(path, text, size_t(16) << 20)) return false;
    *text = LyricsFileToGbk(*text);
    // True even when the converted text is empty.
    return true;
}

std::string LyricsFileFor(const std::string& title) { return LyricsFolder() + SanitizeFileName(title) + ".lrc"; }

bool SaveLyricsFile(const std::string& path, const std::string& text) {
    // Checked before anything else, so the empty text of a failed lookup creates no folder and
    // leaves an existing file alone.
    if (text.empty()) return false;
    EnsureFolder(FolderOf(path));
    return WriteFileBytes(path, text);
}

}  // namespace quavio::lyricon

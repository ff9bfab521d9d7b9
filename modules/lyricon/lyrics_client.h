// Lyrics files and the lyrics service over the common HTTP clients. All of
// it may run on any thread; nothing here touches a window.
#pragma once
#include <string>
#include <vector>

#include "modules/lyricon/core/lyrics_service.h"

namespace quavio::lyricon {

// The search reply's candidates; none when the service address is empty,
// the request fails or the reply has another shape.
std::vector<Candidate> SearchCandidates(const std::string& hash, const std::string& title,
                                        const std::string& duration_text);
// The GBK lyrics text of a candidate; empty on any failure.
std::string DownloadLyrics(const std::string& id, const std::string& access_key);
// Automatic lookup: the first candidate's lyrics, or empty.
std::string FetchFirstLyrics(const std::string& hash, const std::string& title, const std::string& duration_text);

// The whole file up to a zero byte, as GBK (a UTF-8 file is converted);
// false when it does not exist.
bool ReadLyricsFile(const std::string& path, std::string* text);
// lyrics folder + sanitised title + ".lrc".
std::string LyricsFileFor(const std::string& title);
// Writes the text as the file, replacing it; an empty text writes nothing.
bool SaveLyricsFile(const std::string& path, const std::string& text);

}  // namespace quavio::lyricon

// Service replies for the fake server (UTF-8) and route descriptions.
#pragma once
#include <string>
#include <vector>

namespace quavio::search::itest {

// A JSON string literal of the text (quotes, backslashes, control bytes).
std::string JsonString(const std::string& text);

// One song object of the search service with all 32 keys; the address
// fields end in _<hash>.mp3 so the hashes are known. Texts are UTF-8.
struct FakeSong {
    std::string artist, name, album, length = "04:00", bit_rate = "320";
    std::string hash;        // the SqUrl hash; "" gives empty SqUrl, LqUrl and ListenUrl
    std::string lyrics = "http:\\/\\/lrc.test\\/a.lrc";
};
std::string SongJson(const FakeSong& song);
std::string SearchReply(const std::vector<FakeSong>& songs);
// n songs named <prefix>1..n with hashes <prefix>H1..n.
std::vector<FakeSong> Songs(const std::string& prefix, int n);

// {"path": ..., "body": ..., extra} as one route object.
std::string Route(const std::string& path, const std::string& body, const std::string& extra = "");

// A suggestion reply: songs, then MVs, then albums; names UTF-8.
std::string SuggestReply(const std::vector<std::string>& songs, const std::vector<std::string>& mvs,
                         const std::vector<std::string>& albums);

}  // namespace quavio::search::itest

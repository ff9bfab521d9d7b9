// A play request (event code 2): the texts it carries, the song hash taken
// from its source and whether the source must be resolved before playing.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>

#include "common/latest_worker.h"

namespace quavio {

struct PlayItem {
    std::string title;
    std::string source;
    std::string lyrics;
    std::string hash;
};

// The source itself when it holds no ':' at all, else empty.
std::string SongHashOfSource(const std::string& source);

// True unless the source starts with "http://" (any case) or has ":\" as its
// second and third bytes (a drive path).
bool SourceNeedsResolution(const std::string& source);

// The last play request, kept from one request to the next.
struct PlayRequestRecord {
    std::string title;
    std::string source;
    std::string lyrics;
    int32_t values[3] = {};  // arguments 5..7, kept and never read
    std::string hash;
};

// Runs play requests on workers: the source is resolved off the window thread
// and the item handed to `deliver` together with its generation. The window
// thread plays it only while IsCurrent(generation) holds. The worker keeps
// its own copies of the item and of both functions, so it depends on nothing
// of its caller.
class PlayWorker {
public:
    using Resolver = std::function<std::string(const std::string& hash)>;
    using Deliver = std::function<void(uint32_t generation, PlayItem item)>;

    uint32_t Request(PlayItem item, Resolver resolve, Deliver deliver);
    void Cancel() { worker_.Supersede(); }
    bool IsCurrent(uint32_t generation) const { return worker_.IsCurrent(generation); }
    LatestWorker& worker() { return worker_; }
    const LatestWorker& worker() const { return worker_; }

private:
    LatestWorker worker_;
};

}  // namespace quavio

#include "program/core/play_request.h"

namespace quavio {

std::string SongHashOfSource(const std::string& source) {
    return source.find(':') == std::string::npos ? source : std::string();
}

bool SourceNeedsResolution(const std::string& source) {
    static const char kHttp[] = "http://";
    bool http = source.size() >= 7;
    for (size_t i = 0; http && i < 7; ++i) {
        char c = source[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        http = c == kHttp[i];
    }
    const bool drive = source.size() >= 3 && source[1] == ':' && source[2] == '\\';
    return !http && !drive;
}

uint32_t PlayWorker::Request(PlayItem item, Resolver resolve, Deliver deliver) {
    return worker_.Start([item = std::move(item), resolve = std::move(resolve),
                          deliver = std::move(deliver)](const WorkTicket& ticket) mutable {
        if (SourceNeedsResolution(item.source) && resolve) item.source = resolve(item.source);
        if (!ticket.Current() || !deliver) return;
        deliver(ticket.generation(), std::move(item));
    });
}

}  // namespace quavio

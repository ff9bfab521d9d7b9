// A loopback HTTP server on 127.0.0.1, port 0, for the engine's web streams.
// Paths: /full (the first file with its length), /live (the first half of
// the second file without a length; the connection then stays open until
// Stop, so the stream's length stays unknown), /silent... (accepts, reads and
// never answers until Stop), /tracker/... (a tracker reply whose address is
// /full, for any hash).
#pragma once
#include <stdint.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quavio::playcore::itest {

class LoopbackHttp {
public:
    LoopbackHttp(std::vector<uint8_t> full, std::vector<uint8_t> live)
        : full_(std::move(full)), live_(std::move(live)) {}
    ~LoopbackHttp() { Stop(); }
    bool Start();
    void Stop();
    int port() const { return port_; }
    int requests() const { return requests_; }
    std::string Url(const char* path) const;

private:
    void Serve();
    void Answer(uintptr_t client);

    std::vector<uint8_t> full_, live_;
    uintptr_t listener_ = ~uintptr_t(0);
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> clients_;
};

}  // namespace quavio::playcore::itest

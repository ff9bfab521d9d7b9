#include "tests/integration/playcore/loopback_http.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdio.h>

namespace quavio::playcore::itest {

bool LoopbackHttp::Start() {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 8) != 0) {
        closesocket(s);
        return false;
    }
    int len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listener_ = s;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void LoopbackHttp::Stop() {
    if (stopping_.exchange(true)) return;
    if (listener_ != ~uintptr_t(0)) closesocket(static_cast<SOCKET>(listener_));
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : clients_)
        if (t.joinable()) t.join();
    WSACleanup();
}

std::string LoopbackHttp::Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttp::Serve() {
    for (;;) {
        SOCKET c = accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
        if (c == INVALID_SOCKET) return;
        clients_.emplace_back([this, c] { Answer(c); });
    }
}

void LoopbackHttp::Answer(uintptr_t client) {
    SOCKET c = static_cast<SOCKET>(client);
    DWORD timeout = 5000;
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        int n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, n);
    }
    ++requests_;
    if (request.find("GET /silent") == 0) {
        // Accepts, reads and never answers, until Stop.
        while (!stopping_) Sleep(20);
        shutdown(c, SD_BOTH);
        closesocket(c);
        return;
    }
    if (request.find("GET /tracker/") == 0) {
        // The tracker: any hash plays /full.
        std::string reply = "{\"fileName\":\"x\",\"extName\":\"mp3\",\"url\":\"http:\\/\\/127.0.0.1:" +
                            std::to_string(port_) + "\\/full\",\"status\":1}";
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(reply.size()) +
                           "\r\nConnection: close\r\n\r\n";
        send(c, head.data(), static_cast<int>(head.size()), 0);
        send(c, reply.data(), static_cast<int>(reply.size()), 0);
        shutdown(c, SD_BOTH);
        closesocket(c);
        return;
    }
    bool live = request.find("GET /live") == 0;
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n";
    const std::vector<uint8_t>& body = live ? live_ : full_;
    size_t send_bytes = body.size();
    if (live) {
        // One chunk, and the last chunk never comes.
        send_bytes = body.size() / 2;
        char size[16];
        snprintf(size, sizeof size, "%x\r\n", static_cast<unsigned>(send_bytes));
        head += std::string("Transfer-Encoding: chunked\r\n\r\n") + size;
    } else {
        head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    }
    send(c, head.data(), static_cast<int>(head.size()), 0);
    send(c, reinterpret_cast<const char*>(body.data()), static_cast<int>(send_bytes), 0);
    if (live) send(c, "\r\n", 2, 0);
    if (live) {
        // Hold the connection: the stream's length stays unknown.
        while (!stopping_) Sleep(20);
    }
    shutdown(c, SD_BOTH);
    closesocket(c);
}

}  // namespace quavio::playcore::itest

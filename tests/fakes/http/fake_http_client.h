// Test-side access to the fake HTTP server (tests/fakes/http/fakehttp.py) from a
// Windows test under Wine. The test runs under run_with_fake.py, which puts
// the server's port into QUAVIO_FAKE_HTTP_PORT. Control requests go over a
// plain socket, so they never depend on the HTTP clients under test.
// Link ws2_32.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <stdlib.h>

#include <string>

namespace quavio::fake {

inline int Port() {
    char value[16] = {};
    if (!GetEnvironmentVariableA("QUAVIO_FAKE_HTTP_PORT", value, sizeof value)) return 0;
    return atoi(value);
}

// "http://127.0.0.1:<port>" + path.
inline std::string Url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

// One raw exchange with a loopback port; returns everything the peer sent
// until it closed. Empty on any failure.
inline std::string Exchange(int port, const std::string& request) {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return std::string();
    std::string reply;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s != INVALID_SOCKET) {
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<u_short>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        DWORD ms = 10000;
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
        if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            send(s, request.data(), static_cast<int>(request.size()), 0) == static_cast<int>(request.size())) {
            char buf[65536];
            for (int n; (n = recv(s, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
        }
        closesocket(s);
    }
    WSACleanup();
    return reply;
}

// Body of a control request ("" unless the server answered 200).
inline std::string Control(const std::string& method, const std::string& target, const std::string& body = "") {
    std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                      "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    std::string reply = Exchange(Port(), req);
    if (reply.compare(0, 12, "HTTP/1.1 200") != 0) return std::string();
    size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : reply.substr(at + 4);
}

// The raw bytes (request line, headers, body) of the last request to a path.
inline std::string LastRequest(const std::string& path) { return Control("GET", "/__fake/last?path=" + path); }

inline int RequestCount(const std::string& path) { return atoi(Control("GET", "/__fake/count?path=" + path).c_str()); }

// Adds or replaces routes: a JSON list of route objects (see the README).
inline bool AddRoutes(const std::string& json) { return Control("POST", "/__fake/routes", json) == "ok"; }

// A loopback port with nothing listening (bound, then closed).
inline int ClosedPort() {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 1;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof addr;
    int port = 1;
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    closesocket(s);
    WSACleanup();
    return port;
}

}  // namespace quavio::fake

// A host program for Fetchdock.dll, which it loads by name from its own
// folder:
//   fetchdock_host badparent     initialises the module with no window
//   fetchdock_host show <port>   a parent window "FetchdockHost" and the
//       download list with five tasks against the fake server on <port>:
//       one completes, one fails, one stays running (a local server that
//       stops half way), two wait. Runs until the parent is closed.
#include <winsock2.h>
#include <windows.h>

#include <stdlib.h>

#include <string>

#include "common/binder.h"
#include "modules/contract/names.h"

namespace {

namespace names = quavio::names;

// Answers one request with 1.5 MB of a 4 MB file at once, then trickles
// 16 KB every 100 ms up to 3 MB and goes quiet.
DWORD WINAPI StallServer(void* param) {
    SOCKET listener = reinterpret_cast<SOCKET>(param);
    SOCKET peer = accept(listener, nullptr, nullptr);
    if (peer == INVALID_SOCKET) return 0;
    char request[4096];
    recv(peer, request, sizeof request, 0);
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 4194304\r\n\r\n";
    send(peer, head.data(), int(head.size()), 0);
    std::string part(1572864, 'x');
    send(peer, part.data(), int(part.size()), 0);
    std::string drop(16384, 'y');
    for (int sent = 1572864; sent < 3 * 1048576; sent += int(drop.size())) {
        Sleep(100);
        if (send(peer, drop.data(), int(drop.size()), 0) <= 0) return 0;
    }
    Sleep(INFINITE);
    return 0;
}

int StartStallServer() {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof addr;
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 1) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return 0;
    CloseHandle(CreateThread(nullptr, 0, StallServer, reinterpret_cast<void*>(s), 0, nullptr));
    return ntohs(addr.sin_port);
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    quavio::Binder modules;
    if (mode == "badparent") {
        modules.Call(names::kFetchdockDll, names::kFetchInit, 0, 0);
        return 3;  // the module should have ended the process
    }
    if (mode != "show" || argc < 3) return 2;
    std::string fake = "http://127.0.0.1:" + std::string(argv[2]);
    std::string stall = "http://127.0.0.1:" + std::to_string(StartStallServer());

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FetchdockHostWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, wc.lpszClassName, "FetchdockHost", WS_OVERLAPPEDWINDOW, 700, 60, 300, 200,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(parent, SW_SHOW);
    if (!modules.Call(names::kFetchdockDll, names::kFetchInit, parent, 0)) return 1;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "fetchdock_screens";
    struct Task {
        std::string url, title, file, quality;
    } tasks[] = {
        {fake + "/done", "周杰伦 - 晴天", "晴天.mp3", "标准"},
        {fake + "/missing", "陈奕迅 - 十年", "十年.mp3", "高品"},
        {stall + "/stall", "王菲 - 红豆", "红豆.flac", "无损"},
        {fake + "/done", "林俊杰 - 江南", "江南.mp3", "高品"},
        {fake + "/done", "邓紫棋 - 光年之外", "光年之外.mp3", "标准"},
    };
    for (const auto& t : tasks) DeleteFileA((folder + "\\" + t.file).c_str());  // a fresh start each run
    for (const auto& t : tasks)
        modules.Call(names::kFetchdockDll, names::kFetchAdd, t.url.c_str(), t.title.c_str(), folder.c_str(),
                     t.file.c_str(), t.quality.c_str());

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

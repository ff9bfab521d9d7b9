// Fetchdock's module state, one per process: the WinHTTP session, the
// cookie jar and the one client that the transfers share (one at a time),
// and the download window. Made at the first export call.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "modules/fetchdock/core/cookie_jar.h"
#include "modules/fetchdock/download_window.h"
#include "modules/fetchdock/winhttp_client.h"

namespace quavio::fetchdock {

// The queue's buffer size for every transfer, in MB.
constexpr int kQueueBufferMb = 32;

class FetchdockModule {
public:
    FetchdockModule();

    // The window's handle, or null when the parent is no window.
    HWND Init(HWND parent);
    void Visible(int32_t mode);
    void AddTask(const std::string& url, const std::string& title, const std::string& folder,
                 const std::string& file_name, const std::string& quality);

private:
    bool RunTransfer(const TransferStart& start, uint32_t ticket);

    WinHttpSession session_;
    CookieJar jar_;
    WinHttpClient client_;
    std::mutex client_lock_;  // held by the transfer using the client
    // The running transfer's stop flag: the window thread only sets it; the
    // worker stops at its next read and closes its own request.
    std::shared_ptr<std::atomic<bool>> cancel_;
    DownloadWindow window_;
};

FetchdockModule& Module();

}  // namespace quavio::fetchdock

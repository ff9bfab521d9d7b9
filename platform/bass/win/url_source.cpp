#include <windows.h>
#include <winhttp.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/text_convert.h"
#include "common/winhttp_session.h"
#include "platform/bass/win/sources.h"

namespace quavio::bass {

namespace {

constexpr int kConnectMs = 5000;
constexpr int kReceiveMs = 10000;
constexpr size_t kMaxBody = 256u << 20;  // a download stops there

struct Internet {
    HINTERNET h = nullptr;
    explicit Internet(HINTERNET v = nullptr) : h(v) {}
    ~Internet() {
        if (h) WinHttpCloseHandle(h);
    }
    Internet(const Internet&) = delete;
    Internet& operator=(const Internet&) = delete;
};

// What the download thread and the stream share.
struct Download {
    std::mutex mu;
    std::condition_variable more;
    std::vector<uint8_t> body;
    int64_t total = -1;
    bool complete = false;
    bool cancelled = false;
    Internet session, connect, request;
};

class UrlSource final : public ByteSource {
public:
    explicit UrlSource(std::shared_ptr<Download> d) : d_(std::move(d)) {}
    ~UrlSource() override {
        // The thread ends on its own within its time-outs.
        std::lock_guard<std::mutex> lock(d_->mu);
        d_->cancelled = true;
    }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        std::lock_guard<std::mutex> lock(d_->mu);
        if (offset >= d_->body.size()) return 0;
        size_t left = d_->body.size() - static_cast<size_t>(offset);
        if (n > left) n = left;
        memcpy(dst, d_->body.data() + offset, n);
        return n;
    }
    uint64_t Available() override {
        std::lock_guard<std::mutex> lock(d_->mu);
        return d_->body.size();
    }
    bool Complete() override {
        std::lock_guard<std::mutex> lock(d_->mu);
        return d_->complete;
    }
    int64_t TotalSize() override {
        std::lock_guard<std::mutex> lock(d_->mu);
        return d_->complete ? static_cast<int64_t>(d_->body.size()) : d_->total;
    }
    bool IsNet() const override { return true; }
    bool Connected() override { return !Complete(); }
    void WaitBeyond(uint64_t have, int ms) override {
        std::unique_lock<std::mutex> lock(d_->mu);
        d_->more.wait_for(lock, std::chrono::milliseconds(ms),
                          [&] { return d_->complete || d_->body.size() > have; });
    }

private:
    std::shared_ptr<Download> d_;
};

void Receive(std::shared_ptr<Download> d) {
    std::vector<uint8_t> chunk(64 * 1024);
    while (true) {
        {
            std::lock_guard<std::mutex> lock(d->mu);
            if (d->cancelled || d->body.size() >= kMaxBody) break;
        }
        // Ask what has arrived first: a plain read may wait to fill the whole chunk.
        DWORD ready = 0, got = 0;
        if (!WinHttpQueryDataAvailable(d->request.h, &ready) || ready == 0) break;
        if (ready > chunk.size()) ready = static_cast<DWORD>(chunk.size());
        if (!WinHttpReadData(d->request.h, chunk.data(), ready, &got) || got == 0) break;
        std::lock_guard<std::mutex> lock(d->mu);
        d->body.insert(d->body.end(), chunk.begin(), chunk.begin() + got);
        d->more.notify_all();
    }
    std::lock_guard<std::mutex> lock(d->mu);
    d->complete = true;
    d->more.notify_all();
}

std::wstring Wide(const char* s) { return GbkToWide(s ? s : ""); }

}  // namespace

std::shared_ptr<ByteSource> OpenUrlSource(const char* url, uint32_t offset) {
    std::wstring w = Wide(url);
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof parts;
    wchar_t host[256] = {}, path[4096] = {}, extra[4096] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = 256;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 4096;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = 4096;
    if (w.empty() || !WinHttpCrackUrl(w.c_str(), 0, 0, &parts)) return nullptr;
    auto d = std::make_shared<Download>();
    ProxyPlan plan;
    d->session.h = OpenUserSession(L"Quavio", L"", &plan);
    if (!d->session.h) return nullptr;
    WinHttpSetTimeouts(d->session.h, kConnectMs, kConnectMs, kConnectMs, kReceiveMs);
    d->connect.h = WinHttpConnect(d->session.h, host, parts.nPort, 0);
    if (!d->connect.h) return nullptr;
    std::wstring target = std::wstring(path) + extra;
    DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    d->request.h = WinHttpOpenRequest(d->connect.h, L"GET", target.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, secure);
    if (!d->request.h) return nullptr;
    PrepareUserRequest(d->session.h, plan, d->request.h, w);
    DWORD wait = kReceiveMs;
    WinHttpSetOption(d->request.h, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &wait, sizeof wait);
    std::wstring range;
    if (offset > 0) range = L"Range: bytes=" + std::to_wstring(offset) + L"-";
    if (!WinHttpSendRequest(d->request.h, range.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : range.c_str(),
                            range.empty() ? 0 : static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(d->request.h, nullptr))
        return nullptr;
    DWORD status = 0, size = sizeof status;
    if (!WinHttpQueryHeaders(d->request.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) ||
        (status != 200 && status != 206))
        return nullptr;
    DWORD length = 0;
    size = sizeof length;
    if (WinHttpQueryHeaders(d->request.h, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &length, &size, WINHTTP_NO_HEADER_INDEX))
        d->total = length;
    std::thread(Receive, d).detach();
    return std::make_shared<UrlSource>(d);
}

}  // namespace quavio::bass

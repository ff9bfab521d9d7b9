// HTTP downloads as byte sources. The bytes go to a temporary file (deleted
// when the stream and its thread are done), one thread per stream fetches
// them with as many requests as it takes: a dropped connection resumes with
// a Range request from the byte reached, and a reader that wants bytes far
// from the transfer moves it there; gaps left behind are filled afterwards.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/text_convert.h"
#include "common/win_handle.h"
#include "common/winhttp_session.h"
#include "platform/bass/core/byte_ranges.h"
#include "platform/bass/win/sources.h"

namespace quavio::bass {

namespace {

constexpr int kConnectMs = 5000;
constexpr int kReceiveMs = 10000;
constexpr uint64_t kMaxBody = 1ull << 31;  // a download stops there
// Requests in a row that bring nothing, and resumes in all, before the
// download gives up on the rest.
constexpr int kMaxFruitless = 3;
constexpr int kMaxResumes = 16;
// A reader this far ahead of the transfer moves it instead of waiting.
constexpr uint64_t kJumpAhead = 64 * 1024;

struct Internet {
    HINTERNET h = nullptr;
    explicit Internet(HINTERNET v = nullptr) : h(v) {}
    ~Internet() {
        if (h) WinHttpCloseHandle(h);
    }
    Internet(const Internet&) = delete;
    Internet& operator=(const Internet&) = delete;
};

struct Target {
    std::wstring host, path;
    INTERNET_PORT port = 0;
    bool secure = false;
};

// What the download thread and the stream share.
struct Download {
    std::mutex mu;
    std::condition_variable more;
    ScopedHandle file;          // the temporary file
    ByteRanges have;            // stream bytes present in the file
    int64_t total = -1;         // stream bytes, when the server told
    uint64_t want = 0;          // where the reader goes on
    uint64_t at = 0;            // where the transfer is
    uint32_t gen = 0;           // the transfer thread that is current; older ones end
    bool done = false;          // nothing more will arrive
    bool cancelled = false;
    Target target;
    uint64_t base = 0;          // the URL's byte of stream byte 0
    Internet session, connect;
    ProxyPlan plan;             // the user's proxy route for this address
    std::wstring url;
    Internet first;             // the request that opened the stream

    bool CompleteLocked() const {
        return done || (total >= 0 && have.From(0) >= static_cast<uint64_t>(total));
    }
    bool Write(uint64_t at, const uint8_t* p, DWORD n) {
        OVERLAPPED o = {};
        o.Offset = static_cast<DWORD>(at);
        o.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD put = 0;
        return WriteFile(file.get(), p, n, &put, &o) && put == n;
    }
};

class UrlSource final : public ByteSource {
public:
    explicit UrlSource(std::shared_ptr<Download> d) : d_(std::move(d)) {}
    ~UrlSource() override {
        // The thread ends on its own within its time-outs.
        std::lock_guard<std::mutex> lock(d_->mu);
        d_->cancelled = true;
        d_->more.notify_all();
    }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        std::lock_guard<std::mutex> lock(d_->mu);
        uint64_t ready = d_->have.From(offset);
        if (n > ready) n = static_cast<size_t>(ready);
        if (n == 0) return 0;
        OVERLAPPED o = {};
        o.Offset = static_cast<DWORD>(offset);
        o.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(d_->file.get(), dst, static_cast<DWORD>(n), &got, &o)) return 0;
        return got;
    }
    uint64_t Available() override {
        std::lock_guard<std::mutex> lock(d_->mu);
        return d_->have.From(0);
    }
    uint64_t AvailableAt(uint64_t offset) override {
        std::lock_guard<std::mutex> lock(d_->mu);
        return d_->have.From(offset);
    }
    bool Complete() override {
        std::lock_guard<std::mutex> lock(d_->mu);
        return d_->CompleteLocked();
    }
    int64_t TotalSize() override {
        std::lock_guard<std::mutex> lock(d_->mu);
        if (d_->total < 0 && d_->done) return static_cast<int64_t>(d_->have.From(0));
        return d_->total;
    }
    bool IsNet() const override { return true; }
    bool Connected() override { return !Complete(); }
    // A reader far from the transfer, at bytes not there, gets a transfer of
    // its own from there; the former one ends at its next chunk.
    void Want(uint64_t offset) override;
    void WaitAt(uint64_t offset, int ms) override {
        std::unique_lock<std::mutex> lock(d_->mu);
        d_->more.wait_for(lock, std::chrono::milliseconds(ms),
                          [&] { return d_->CompleteLocked() || d_->have.From(offset) > 0; });
    }

private:
    std::shared_ptr<Download> d_;
};

std::wstring Wide(const char* s) { return GbkToWide(s ? s : ""); }

// Sends a GET for the URL's bytes from 'from'; the status, and the body's
// length and the whole size when the reply tells them.
HINTERNET Request(Download& d, uint64_t from, DWORD* status, int64_t* length, int64_t* whole) {
    HINTERNET r = WinHttpOpenRequest(d.connect.h, L"GET", d.target.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, d.target.secure ? WINHTTP_FLAG_SECURE : 0);
    if (!r) return nullptr;
    PrepareUserRequest(d.session.h, d.plan, r, d.url);
    DWORD wait = kReceiveMs;
    WinHttpSetOption(r, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &wait, sizeof wait);
    std::wstring range;
    if (from > 0) range = L"Range: bytes=" + std::to_wstring(from) + L"-";
    DWORD size = sizeof *status;
    if (!WinHttpSendRequest(r, range.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : range.c_str(),
                            range.empty() ? 0 : static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(r, nullptr) ||
        !WinHttpQueryHeaders(r, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                             status, &size, WINHTTP_NO_HEADER_INDEX)) {
        WinHttpCloseHandle(r);
        return nullptr;
    }
    *length = -1;
    *whole = -1;
    wchar_t text[64] = {};
    size = sizeof text;
    if (WinHttpQueryHeaders(r, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                            WINHTTP_NO_HEADER_INDEX))
        *length = _wcstoi64(text, nullptr, 10);
    if (*status == 206) {
        wchar_t cr[128] = {};
        size = sizeof cr;
        if (WinHttpQueryHeaders(r, WINHTTP_QUERY_CONTENT_RANGE, WINHTTP_HEADER_NAME_BY_INDEX, cr, &size,
                                WINHTTP_NO_HEADER_INDEX))
            if (const wchar_t* slash = wcschr(cr, L'/'); slash && slash[1] != L'*') *whole = _wcstoi64(slash + 1, nullptr, 10);
    } else if (*status == 200) {
        *whole = *length;
    }
    return r;
}

enum class Body { kEnded, kJoined, kDropped, kCancelled };

// Reads one reply's body into the file from stream byte 'at' on.
Body Receive(Download& d, uint32_t gen, HINTERNET r, uint64_t at, uint64_t skip, uint64_t* brought) {
    std::vector<uint8_t> chunk(64 * 1024);
    *brought = 0;
    while (true) {
        {
            std::lock_guard<std::mutex> lock(d.mu);
            if (d.cancelled || d.gen != gen) return Body::kCancelled;
            if (at >= kMaxBody) return Body::kEnded;
            if (d.total >= 0 && at >= static_cast<uint64_t>(d.total)) return Body::kEnded;
            // Bytes already present (a gap being filled ran into them): this reply is done.
            if (skip == 0 && d.have.From(at) > 0) return Body::kJoined;
        }
        // Ask what has arrived first: a plain read may wait to fill the whole chunk.
        DWORD ready = 0, got = 0;
        if (!WinHttpQueryDataAvailable(r, &ready)) return Body::kDropped;
        if (ready == 0) return Body::kEnded;
        if (ready > chunk.size()) ready = static_cast<DWORD>(chunk.size());
        if (!WinHttpReadData(r, chunk.data(), ready, &got)) return Body::kDropped;
        if (got == 0) return Body::kEnded;
        const uint8_t* p = chunk.data();
        if (skip > 0) {  // a server without ranges sends from the start
            DWORD drop = static_cast<DWORD>(std::min<uint64_t>(skip, got));
            skip -= drop;
            p += drop;
            got -= drop;
            if (got == 0) continue;
        }
        std::lock_guard<std::mutex> lock(d.mu);
        if (d.gen != gen) return Body::kCancelled;
        if (!d.Write(at, p, got)) return Body::kDropped;
        d.have.Add(at, at + got);
        at += got;
        d.at = at;
        *brought += got;
        d.more.notify_all();
    }
}

void Fetch(std::shared_ptr<Download> d, uint32_t gen) {
    int fruitless = 0, resumes = 0;
    HINTERNET request = nullptr;
    uint64_t at = 0, skip = 0;
    {
        std::lock_guard<std::mutex> lock(d->mu);
        if (gen == 0) std::swap(request, d->first.h);
    }
    while (true) {
        if (request) {
            uint64_t brought = 0;
            Body b = Receive(*d, gen, request, at, skip, &brought);
            WinHttpCloseHandle(request);
            request = nullptr;
            if (b == Body::kCancelled) break;
            std::lock_guard<std::mutex> lock(d->mu);
            if (b == Body::kEnded && d->total < 0 && skip == 0) {
                // Without a length the body's end is the stream's end.
                d->total = static_cast<int64_t>(at + brought);
            }
            // A reply that ends before the length it announced counts as dropped
            // (a cut connection may look like a clean end).
            bool short_reply = b == Body::kDropped ||
                               (b == Body::kEnded && d->total >= 0 && at + brought < static_cast<uint64_t>(d->total));
            if (short_reply) {
                fruitless = brought ? 0 : fruitless + 1;
                if (fruitless >= kMaxFruitless || ++resumes > kMaxResumes) break;
            }
        }
        // Next: the first missing byte from where the reader is, else the first gap.
        {
            std::unique_lock<std::mutex> lock(d->mu);
            if (d->cancelled || d->gen != gen || d->CompleteLocked()) break;
            uint64_t limit = d->total >= 0 ? static_cast<uint64_t>(d->total) : kMaxBody;
            at = d->have.FirstMissing(d->want, limit);
            if (at >= limit) at = d->have.FirstMissing(0, limit);
            if (at >= limit) break;
            d->at = at;
        }
        DWORD status = 0;
        int64_t length = -1, whole = -1;
        request = Request(*d, d->base + at, &status, &length, &whole);
        skip = 0;
        if (request && status == 200 && d->base + at > 0) {
            skip = d->base + at;  // ranges not offered: read past what is not wanted
        } else if (!request || (status != 200 && status != 206)) {
            if (request) WinHttpCloseHandle(request);
            request = nullptr;
            if (++fruitless >= kMaxFruitless) break;
            continue;
        }
        std::lock_guard<std::mutex> lock(d->mu);
        if (d->total < 0 && whole >= 0 && static_cast<uint64_t>(whole) >= d->base)
            d->total = whole - static_cast<int64_t>(d->base);
    }
    if (request) WinHttpCloseHandle(request);
    std::lock_guard<std::mutex> lock(d->mu);
    if (d->gen == gen) d->done = true;
    d->more.notify_all();
}

void UrlSource::Want(uint64_t offset) {
    std::lock_guard<std::mutex> lock(d_->mu);
    d_->want = offset;
    if (d_->done || d_->cancelled || d_->have.From(offset) > 0) return;
    if (d_->total >= 0 && offset >= static_cast<uint64_t>(d_->total)) return;
    if (offset >= d_->at && offset <= d_->at + kJumpAhead) return;
    d_->at = offset;
    std::thread(Fetch, d_, ++d_->gen).detach();
}

ScopedHandle TempFile() {
    wchar_t dir[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH, dir) || !GetTempFileNameW(dir, L"qvs", 0, name)) return ScopedHandle();
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        return ScopedHandle();
    }
    return ScopedHandle(h);
}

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
    d->target.host = host;
    d->target.path = std::wstring(path) + extra;
    d->target.port = parts.nPort;
    d->target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    d->base = offset;
    d->url = w;
    d->session.h = OpenUserSession(L"Quavio", L"", &d->plan);
    if (!d->session.h) return nullptr;
    WinHttpSetTimeouts(d->session.h, kConnectMs, kConnectMs, kConnectMs, kReceiveMs);
    d->connect.h = WinHttpConnect(d->session.h, host, parts.nPort, 0);
    if (!d->connect.h) return nullptr;
    d->file = TempFile();
    if (!d->file) return nullptr;
    DWORD status = 0;
    int64_t length = -1, whole = -1;
    d->first.h = Request(*d, offset, &status, &length, &whole);
    if (!d->first.h || (status != 200 && status != 206)) return nullptr;
    if (status == 200 && offset > 0) return nullptr;  // the server does not start where asked
    if (whole >= 0 && static_cast<uint64_t>(whole) >= offset) d->total = whole - offset;
    else if (length >= 0) d->total = length;
    std::thread(Fetch, d, 0u).detach();
    return std::make_shared<UrlSource>(d);
}

}  // namespace quavio::bass

// One synchronous HTTP or HTTPS request through the flat WinHTTP functions;
// returns the response body as text. The call never fails: problems are
// reported in reply->status as one of the numbered texts below, and the
// result is then "" (713 keeps what was read).
//
//   HttpApiReply r;
//   std::string page = HttpRequestApi("http://host/x?a=1", {}, &r);  // r.status "200 OK"
//
// The time-out bounds each phase (connect, send, the wait for the headers,
// each read) and the whole request, redirects included, whatever the server
// does: a silent or dribbling server ends the call with 712 or 713 within
// the time-out. A body longer than max_reply fails with 713 and gives "".
//
// Redirects are followed here, not by WinHTTP (a POST answered by a redirect
// then works everywhere, and a caller's Cookie header goes only to the host
// it was meant for). A page that declares a charset other than gbk / gb2312
// in a <meta> tag of its first 1024 bytes is re-decoded from that charset.
#pragma once
#include <string>

#include "common/codec_core.h"
#include "common/http_request.h"

namespace quavio {

constexpr int kApiDefaultTimeout = 30;
constexpr int kApiMaxRedirects = 10;

// Failure texts (GBK).
extern const char* const kHttpErrNoWinHttp;       // 700
extern const char* const kHttpErrBadUrl;          // 701
extern const char* const kHttpErrSession;         // 702
extern const char* const kHttpErrConnect;         // 703
extern const char* const kHttpErrRequest;         // 704
extern const char* const kHttpErrTimeouts;        // 705
extern const char* const kHttpErrServerCredentials;  // 706
extern const char* const kHttpErrProxyCredentials;   // 707
extern const char* const kHttpErrCookies;         // 708
extern const char* const kHttpErrRedirect;        // 709
extern const char* const kHttpErrHeaders;         // 710
extern const char* const kHttpErrSend;            // 711
extern const char* const kHttpErrNoResponse;      // 712
extern const char* const kHttpErrRead;            // 713

struct HttpApiOptions {
    int method = kHttpGet;           // 0 GET, 1 POST, 2 HEAD, 3 PUT; others GET
    std::string body;                // sent as its GBK bytes; empty sends none
    std::string* cookies = nullptr;  // given: sent, kept automatically and merged back
    std::string extra_headers;       // "\r\n"-separated lines; they replace the defaults
    bool no_redirect = false;
    std::string server_user;         // basic authentication, when both are given
    std::string server_password;
    std::string proxy;               // "host:port"; empty: no proxy at all
    std::string proxy_user;
    std::string proxy_password;
    int timeout = 0;                 // seconds for each phase and the whole; 0 or less 30
    bool keep_body_bytes = false;    // fill reply->body with the raw bytes
    size_t max_reply = kMaxTextReply;  // longer bodies fail with 713
};

struct HttpApiReply {
    std::string new_cookies;  // "name=value; ..." set by the server (all hops)
    std::string headers;      // raw response headers, status line first
    std::string location;     // the Location header of the last response
    std::string status;       // "200 OK", or a failure text
    Bytes body;               // raw body, with keep_body_bytes
};

std::string HttpRequestApi(const std::string& url, const HttpApiOptions& options = {}, HttpApiReply* reply = nullptr);

}  // namespace quavio

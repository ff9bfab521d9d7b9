// One synchronous HTTP request through the COM object
// "WinHttp.WinHttpRequest.5.1"; returns the raw response body.
//
//   std::string cookies = "sid=1";
//   HttpRequestOptions o;
//   o.method = kHttpPost; o.body = "q=1"; o.cookies = &cookies;
//   HttpRequestReply r;
//   Bytes body = HttpRequest("http://host/path", o, &r);   // r.status == 200
//
// Redirects are followed by this routine (up to kComMaxRedirects), so a POST
// answered by 301/302/303 continues as a GET everywhere; the caller's Cookie
// header goes only to the first request's host. The time-out bounds the whole
// request, redirects included, whatever the server does. Failures are quiet:
// no object, a failed send, a time-out or a body longer than max_reply give
// an empty body and empty outputs.
#pragma once
#include <oaidl.h>

#include <string>

#include "common/codec_core.h"

namespace quavio {

enum HttpMethod { kHttpGet = 0, kHttpPost = 1, kHttpHead = 2, kHttpPut = 3 };

// Default time-outs in seconds, and the wait used when the object keeps its own.
constexpr int kComDefaultTimeout = 15;
constexpr int kComObjectTimeoutWait = 90;
constexpr int kComMaxRedirects = 10;
// The longest text reply either client accepts; a longer one fails like a
// broken reply.
constexpr size_t kMaxTextReply = 16u << 20;

struct HttpRequestOptions {
    int method = kHttpGet;           // 0 GET, 1 POST, 2 HEAD; others GET
    std::string body;                // sent when byte_body is empty (the object sends it as UTF-8)
    std::string* cookies = nullptr;  // in: the Cookie header; out: merged with the cookies set
    std::string extra_headers;       // "\r\n"-separated lines; they replace the defaults
    bool no_redirect = false;
    Bytes byte_body;                 // exact request bytes
    std::string proxy;               // "host:port"; empty: the object's default
    int timeout = 0;                 // seconds; 0 or less 15; -1 keeps the object's own (whole: 90)
    std::string proxy_user;          // credentials are set when not empty
    std::string proxy_password;
    int credentials_target = 1;      // 1 the proxy, 0 the server
    IDispatch* request_object = nullptr;  // an existing object to use instead of a new one
    size_t max_reply = kMaxTextReply;     // longer bodies fail
};

struct HttpRequestReply {
    std::string new_cookies;  // "name=value; name=value" set by the server
    std::string headers;      // all response headers, "Set-Cookie" spelled so
    int status = 0;           // HTTP status code
};

Bytes HttpRequest(const std::string& url, const HttpRequestOptions& options = {}, HttpRequestReply* reply = nullptr);

}  // namespace quavio

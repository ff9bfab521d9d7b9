// Platform-free text helpers shared by both HTTP clients: header lines,
// cookies, the default header blocks and the pieces read out of a response
// header block. Texts are GBK; searches for header names ignore ASCII case.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quavio {

// ASCII case-insensitive search; npos when absent.
size_t FindNoCase(std::string_view text, std::string_view what, size_t from = 0);
bool ContainsNoCase(std::string_view text, std::string_view what);

// Pieces of text split at a separator; empty pieces are kept.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);
std::string TrimSpaces(std::string_view text);

// "Name: value" -> "Name" / "value", spaces trimmed. A line without ':' is
// all name with an empty value.
std::string HeaderName(std::string_view line);
std::string HeaderValue(std::string_view line);

// The text between the first start marker found from start_pos (1-based) and
// the first end marker after it; "" when either is missing. "#引号" in a marker
// stands for a double quote.
std::string TextBetween(std::string_view text, std::string_view start_marker, std::string_view end_marker,
                        int start_pos = 1, bool ignore_case = false);

// "name=value" -> "name", spaces trimmed.
std::string CookieName(std::string_view cookie);
// Index of the item with the same cookie name, or -1.
int CookieListHas(const std::vector<std::string>& list, std::string_view cookie);
bool TextArrayHas(const std::vector<std::string>& list, std::string_view text);
// Split at the separator, later exact duplicates dropped, joined again.
std::string JoinUnique(std::string_view text, std::string_view separator);

// Cookies the server set replace those of the same name; "name=deleted"
// removes the cookie. The result ("a=1; b=2") is also written into cookies.
std::string MergeCookies(std::string& cookies, std::string_view new_cookies);

// Request header block of the COM client: caller lines first, then the
// defaults the caller did not give (Accept, Referer, Accept-Language,
// User-Agent, and Content-Type for POST), "\r\n"-separated.
std::string ComHeaderBlock(std::string_view extra, std::string_view url, bool post);

// Request header block of the WinHTTP client, every line ending "\r\n":
// caller lines, then User-Agent, Accept, Accept-Encoding, Accept-Language,
// Content-Type, Cache-Control and Cookie when the caller did not give them.
std::string ApiHeaderBlock(std::string_view extra, std::string_view cookies);

// Every spelling of "set-cookie" written "Set-Cookie".
std::string NormalizeSetCookie(std::string_view headers);
// "name=value" of every Set-Cookie line, joined by "; ".
std::string SetCookiesOf(std::string_view headers);
// "200 OK" out of a block that starts "HTTP/1.1 200 OK".
std::string StatusTextOf(std::string_view headers);
// Value of the first "Location:" line (any case), or "".
std::string LocationOf(std::string_view headers);

// The absolute address a Location value points to from the address it came
// from: absolute ("http://..."), scheme-relative ("//host/..."),
// host-relative ("/x") or relative to the base's folder ("x").
std::string ResolveLocation(std::string_view base, std::string_view location);
// The host of an address, lower case, without port or credentials.
std::string UrlHost(std::string_view url);
// 301, 302, 303, 307 and 308.
bool IsRedirectStatus(int status);

// Group 1 of <meta.+?charset=[^\w]?([-\w]+) (case ignored) in the text, or "".
std::string MetaCharset(std::string_view text);

}  // namespace quavio

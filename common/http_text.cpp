#include "common/http_text.h"

namespace quavio {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsNoCase(std::string_view text, size_t at, std::string_view what) {
    if (at + what.size() > text.size()) return false;
    for (size_t i = 0; i < what.size(); ++i)
        if (Lower(text[at + i]) != Lower(what[i])) return false;
    return true;
}

bool IsWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string QuoteMarker(std::string_view marker) { return ReplaceAll(marker, "#引号", "\""); }

}  // namespace

size_t FindNoCase(std::string_view text, std::string_view what, size_t from) {
    if (what.empty()) return from <= text.size() ? from : std::string_view::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i)
        if (StartsNoCase(text, i, what)) return i;
    return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view what) {
    return FindNoCase(text, what) != std::string_view::npos;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) break;
        parts.emplace_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    parts.emplace_back(text.substr(pos));
    return parts;
}

std::string TrimSpaces(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

std::string HeaderName(std::string_view line) {
    size_t colon = line.find(':');
    return TrimSpaces(colon == std::string_view::npos ? line : line.substr(0, colon));
}

std::string HeaderValue(std::string_view line) {
    size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : TrimSpaces(line.substr(colon + 1));
}

std::string TextBetween(std::string_view text, std::string_view start_marker, std::string_view end_marker,
                        int start_pos, bool ignore_case) {
    std::string start = QuoteMarker(start_marker);
    std::string end = QuoteMarker(end_marker);
    size_t from = start_pos > 1 ? static_cast<size_t>(start_pos - 1) : 0;
    if (from > text.size() || start.empty() || end.empty()) return std::string();
    size_t s = ignore_case ? FindNoCase(text, start, from) : text.find(start, from);
    if (s == std::string_view::npos) return std::string();
    s += start.size();
    size_t e = ignore_case ? FindNoCase(text, end, s) : text.find(end, s);
    if (e == std::string_view::npos) return std::string();
    return std::string(text.substr(s, e - s));
}

std::string CookieName(std::string_view cookie) {
    size_t eq = cookie.find('=');
    return TrimSpaces(eq == std::string_view::npos ? cookie : cookie.substr(0, eq));
}

int CookieListHas(const std::vector<std::string>& list, std::string_view cookie) {
    std::string name = CookieName(cookie);
    for (size_t i = 0; i < list.size(); ++i)
        if (CookieName(list[i]) == name) return static_cast<int>(i);
    return -1;
}

bool TextArrayHas(const std::vector<std::string>& list, std::string_view text) {
    for (const auto& item : list)
        if (item == text) return true;
    return false;
}

std::string JoinUnique(std::string_view text, std::string_view separator) {
    std::vector<std::string> kept;
    for (auto& part : SplitText(text, separator))
        if (!TextArrayHas(kept, part)) kept.push_back(std::move(part));
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i) out.append(separator);
        out.append(kept[i]);
    }
    return out;
}

std::string MergeCookies(std::string& cookies, std::string_view new_cookies) {
    std::vector<std::string> items;
    for (const auto& part : SplitText(cookies, ";")) {
        std::string item = TrimSpaces(part);
        if (!item.empty()) items.push_back(item);
    }
    for (const auto& part : SplitText(new_cookies, ";")) {
        std::string item = TrimSpaces(part);
        if (item.empty()) continue;
        for (int at; (at = CookieListHas(items, item)) >= 0;) items.erase(items.begin() + at);
        size_t eq = item.find('=');
        std::string value = eq == std::string::npos ? std::string() : TrimSpaces(item.substr(eq + 1));
        if (value != "deleted") items.push_back(item);
    }
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) joined += "; ";
        joined += items[i];
    }
    cookies = JoinUnique(joined, "; ");
    return cookies;
}

std::string ComHeaderBlock(std::string_view extra, std::string_view url, bool post) {
    std::string block;
    if (extra.empty())
        block = "Accept: */*";
    else {
        block.assign(extra);
        if (!ContainsNoCase(block, "Accept:")) block += "\r\nAccept: */*";
    }
    if (!ContainsNoCase(block, "Referer:")) block += "\r\nReferer: " + std::string(url);
    if (!ContainsNoCase(block, "Accept-Language:")) block += "\r\nAccept-Language: zh-cn";
    if (!ContainsNoCase(block, "User-Agent:"))
        block += "\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
    if (post && !ContainsNoCase(block, "Content-Type:"))
        block += "\r\nContent-Type: application/x-www-form-urlencoded";
    return block;
}

std::string ApiHeaderBlock(std::string_view extra, std::string_view cookies) {
    std::string block(extra);
    // A caller block that already ends its last line gets no empty line.
    if (!block.empty() && (block.size() < 2 || block.compare(block.size() - 2, 2, "\r\n") != 0))
        block += "\r\n";
    struct Default {
        const char* lookup;
        const char* line;
    };
    static const Default kDefaults[] = {
        {"User-Agent: ", "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"},
        {"Accept: ", "Accept: text/html, application/xhtml+xml, */*\r\n"},
        {"Accept-Encoding: ", "Accept-Encoding: gbk, GB2312\r\n"},
        {"Accept-Language: ", "Accept-Language: zh-cn\r\n"},
        {"Content-Type:", "Content-Type: application/x-www-form-urlencoded\r\n"},
        {"Cache-Control: ", "Cache-Control: no-cache\r\n"},
    };
    for (const auto& d : kDefaults)
        if (!ContainsNoCase(block, d.lookup)) block += d.line;
    if (!cookies.empty() && !ContainsNoCase(block, "Cookie: ")) block += "Cookie: " + std::string(cookies) + "\r\n";
    return block;
}

std::string NormalizeSetCookie(std::string_view headers) {
    std::string out(headers);
    static const std::string_view kName = "Set-Cookie";
    for (size_t at = 0; (at = FindNoCase(out, kName, at)) != std::string::npos; at += kName.size())
        out.replace(at, kName.size(), kName);
    return out;
}

std::string SetCookiesOf(std::string_view headers) {
    std::string normal = NormalizeSetCookie(headers);
    std::string out;
    for (const auto& line : SplitText(normal, "\r\n")) {
        size_t at = line.find("Set-Cookie:");
        if (at == std::string::npos) continue;
        std::string rest = line.substr(at + 11);
        size_t semi = rest.find(';');
        std::string cookie = TrimSpaces(semi == std::string::npos ? rest : rest.substr(0, semi));
        if (cookie.empty()) continue;
        if (!out.empty()) out += "; ";
        out += cookie;
    }
    return out;
}

std::string StatusTextOf(std::string_view headers) {
    size_t eol = headers.find("\r\n");
    std::string_view first = headers.substr(0, eol);
    return first.size() > 9 ? std::string(first.substr(9)) : std::string();
}

std::string LocationOf(std::string_view headers) {
    for (const auto& line : SplitText(headers, "\r\n"))
        if (StartsNoCase(line, 0, "Location:")) return TrimSpaces(std::string_view(line).substr(9));
    return std::string();
}

namespace {

// "scheme://authority" of an address, and where its path starts.
size_t OriginEnd(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return 0;
    size_t path = url.find_first_of("/?#", scheme + 3);
    return path == std::string_view::npos ? url.size() : path;
}

}  // namespace

std::string ResolveLocation(std::string_view base, std::string_view location) {
    size_t scheme_end = location.find("://");
    if (scheme_end != std::string_view::npos && location.find_first_of("/?#") > scheme_end)
        return std::string(location);
    size_t colon = base.find("://");
    if (colon == std::string_view::npos) return std::string(location);
    if (location.substr(0, 2) == "//") return std::string(base.substr(0, colon + 1)) + std::string(location);
    size_t origin = OriginEnd(base);
    std::string out(base.substr(0, origin));
    if (!location.empty() && location[0] == '/') return out + std::string(location);
    std::string_view path = base.substr(origin);
    path = path.substr(0, path.find_first_of("?#"));
    size_t slash = path.rfind('/');
    out += slash == std::string_view::npos ? std::string("/") : std::string(path.substr(0, slash + 1));
    return out + std::string(location);
}

std::string UrlHost(std::string_view url) {
    size_t colon = url.find("://");
    std::string_view authority = url.substr(0, OriginEnd(url));
    authority = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 3);
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        authority = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
    } else {
        authority = authority.substr(0, authority.find(':'));
    }
    std::string host(authority);
    for (auto& c : host) c = Lower(c);
    return host;
}

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string MetaCharset(std::string_view text) {
    const size_t n = text.size();
    auto newline = [](char c) { return c == '\n' || c == '\r'; };
    auto word_run = [&](size_t at) {
        size_t e = at;
        while (e < n && (IsWord(text[e]) || text[e] == '-')) ++e;
        return e;
    };
    for (size_t s = 0; (s = FindNoCase(text, "<meta", s)) != std::string_view::npos; ++s) {
        size_t p = s + 5;
        // .+? : at least one character, none of them a line break.
        for (size_t j = p + 1; j <= n && !newline(text[j - 1]); ++j) {
            if (!StartsNoCase(text, j, "charset=")) continue;
            size_t q = j + 8;
            if (q < n && !IsWord(text[q])) {
                size_t e = word_run(q + 1);
                if (e > q + 1) return std::string(text.substr(q + 1, e - q - 1));
            }
            size_t e = word_run(q);
            if (e > q) return std::string(text.substr(q, e - q));
        }
    }
    return std::string();
}

}  // namespace quavio

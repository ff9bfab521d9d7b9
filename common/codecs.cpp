#include "common/codecs.h"

#include <windows.h>

#include <string.h>

#include "common/text_convert.h"

namespace quavio {
namespace {

std::string UpToNul(const char* data, size_t size) { return std::string(data, strnlen(data, size)); }

std::wstring WideOf(const Bytes& wide) {
    size_t units = wide.size() / 2;
    std::wstring w(units, L'\0');
    if (units) memcpy(w.data(), wide.data(), units * 2);
    w.resize(wcsnlen(w.c_str(), units));
    return w;
}

std::string ToCodePage(const std::wstring& w, unsigned code_page, DWORD flags) {
    if (w.empty()) return std::string();
    int n = WideCharToMultiByte(code_page, flags, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                                nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(code_page, flags, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return UpToNul(out.data(), out.size());
}

std::wstring FromCodePage(std::string_view text, unsigned code_page) {
    if (text.empty()) return std::wstring();
    int n = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

}  // namespace

Bytes MultiByteToWide(std::string_view text, unsigned code_page) {
    text = text.substr(0, strnlen(text.data(), text.size()));
    std::wstring w = FromCodePage(text, code_page);
    Bytes out((w.size() + 1) * 2, 0);
    if (!w.empty()) memcpy(out.data(), w.data(), w.size() * 2);
    return out;
}

std::string WideToMultiByte(const Bytes& wide, unsigned code_page) {
    return ToCodePage(WideOf(wide), code_page, 0);
}

Bytes AnsiToUtf16(std::string_view gbk, bool drop_terminator) {
    gbk = gbk.substr(0, strnlen(gbk.data(), gbk.size()));
    if (gbk.empty()) return Bytes();
    Bytes out = MultiByteToWide(gbk, kGbkCodePage);
    if (drop_terminator) out.resize(out.size() - 2);
    return out;
}

std::string Utf16ToAnsi(const Bytes& wide) { return ToCodePage(WideOf(wide), kGbkCodePage, WC_NO_BEST_FIT_CHARS); }

std::string Utf16UnitsToGbk(const std::u16string& units) {
    std::wstring w(units.begin(), units.end());
    return ToCodePage(w, kGbkCodePage, WC_NO_BEST_FIT_CHARS);
}

std::string UrlEncode(std::string_view text, bool keep_safe, bool utf8) {
    if (text.empty()) return std::string();
    return PercentEncode(utf8 ? GbkToUtf8(text) : std::string(text), keep_safe);
}

std::string UrlUnescape(std::string_view text) { return UrlUnescapeWith(text, Utf16UnitsToGbk); }

std::string JsUnescape(std::string_view text) { return JsUnescapeWith(text, Utf16UnitsToGbk); }

std::string TextFromPtr(const char* address) { return address ? std::string(address) : std::string(); }

int32_t PtrOfText(const std::string& text) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(text.c_str()));
}

}  // namespace quavio

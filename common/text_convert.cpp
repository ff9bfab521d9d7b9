/*
 * Converts between GBK, UTF-8 and wide text, with wide text as the hub: GbkToUtf8 and Utf8ToGbk
 * each chain two conversions. Each platform branch defines ToWide and FromWide with the same
 * signatures, so the public functions at the end are common to both. Empty input, or a converter
 * that cannot start, gives an empty string.
 */
#include "common/text_convert.h"

#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <iconv.h>
#endif

namespace quavio {
namespace {

constexpr unsigned kUtf8 = 65001;

// The search is bounded by the view's size, so the text needs no terminator.
std::string_view UpToNul(std::string_view text) { return text.substr(0, strnlen(text.data(), text.size())); }

#if defined(_WIN32)

std::wstring ToWide(std::string_view text, unsigned code_page) {
    if (text.empty()) return std::wstring();
    // The first call only measures and the second fills. Because the length is passed explicitly,
    // zero bytes inside the text are converted too and no terminator is counted.
    int n = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string FromWide(std::wstring_view text, unsigned code_page) {
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

#else

const char* Charset(unsigned code_page) { return code_page == kUtf8 ? "UTF-8" : "CP936"; }

// Unconvertible input becomes '?' (one per bad input unit), as the Windows
// tables do.
std::string Iconv(const char* data, size_t size, const char* from, const char* to, const std::string& mark,
                  size_t unit) {
    if (size == 0) return std::string();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    std::string out;
    // The size is a working guess, not a limit: when a chunk fills the buffer, iconv reports E2BIG
    // and the loop goes on with the buffer emptied.
    std::string buf(size * 4 + 16, '\0');
    char* src = const_cast<char*>(data);
    size_t left = size;
    while (left > 0) {
        char* dst = buf.data();
        size_t room = buf.size();
        size_t r = iconv(cd, &src, &left, &dst, &room);
        // Appended before the error test, so what was converted ahead of a bad byte is kept.
        out.append(buf.data(), buf.size() - room);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // The mark is appended raw and must already be in the target encoding. From UTF-8, the
            // bytes 'a', 0xFF, 'b' come out as "a?b": the bad byte is skipped and conversion
            // resumes after it.
            out += mark;
            size_t skip = left < unit ? left : unit;
            src += skip;
            left -= skip;
            // Puts the converter back in its initial state before it continues after the skipped
            // input.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

std::wstring ToWide(std::string_view text, unsigned code_page) {
    // Wide output needs the mark as the bytes of a wide '?', since a single byte would shift
    // everything after it. Narrow input is skipped one byte at a time.
    std::string bytes = Iconv(text.data(), text.size(), Charset(code_page), "WCHAR_T",
                              std::string(reinterpret_cast<const char*>(L"?"), sizeof(wchar_t)), 1);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::string FromWide(std::wstring_view text, unsigned code_page) {
    // Bad wide input is skipped by whole wchar_t, which keeps the source pointer on a character
    // boundary.
    return Iconv(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t), "WCHAR_T",
                 Charset(code_page), "?", sizeof(wchar_t));
}

#endif

}  // namespace

std::wstring GbkToWide(std::string_view text) { return ToWide(text, kGbkCodePage); }
std::string WideToGbk(std::wstring_view text) { return FromWide(text, kGbkCodePage); }
std::wstring Utf8ToWide(std::string_view text) { return ToWide(text, kUtf8); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(text, kUtf8); }

std::string GbkToUtf8(std::string_view gbk) { return WideToUtf8(GbkToWide(UpToNul(gbk))); }
std::string Utf8ToGbk(std::string_view utf8) {
    std::string out = WideToGbk(Utf8ToWide(utf8));
    // Cuts after converting: a zero byte in the UTF-8 input comes through as a zero byte in GBK,
    // and the result ends there.
    return std::string(UpToNul(out));
}

}  // namespace quavio

#include "platform/store/gbk_utf8.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <iconv.h>
#endif

namespace quavio::store {

#if defined(_WIN32)

namespace {
std::string Convert(const std::string& in, UINT from, UINT to) {
    if (in.empty()) return std::string();
    int wn = MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (wn <= 0) return std::string();
    std::wstring wide(wn, L'\0');
    MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), wide.data(), wn);
    int n = WideCharToMultiByte(to, 0, wide.data(), wn, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(n, '\0');
    WideCharToMultiByte(to, 0, wide.data(), wn, out.data(), n, nullptr, nullptr);
    return out;
}
}  // namespace

std::string GbkToUtf8(const std::string& gbk) { return Convert(gbk, 936, CP_UTF8); }
std::string Utf8ToGbk(const std::string& utf8) { return Convert(utf8, CP_UTF8, 936); }

#else

namespace {
// Unconvertible bytes become '?', as the Windows conversion does.
std::string Convert(const std::string& in, const char* from, const char* to) {
    if (in.empty()) return std::string();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    std::string out;
    std::string buf(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
        char* dst = buf.data();
        size_t dst_left = buf.size();
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buf.data(), buf.size() - dst_left);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            out.push_back('?');
            ++src;
            --src_left;
        }
    }
    iconv_close(cd);
    return out;
}
}  // namespace

std::string GbkToUtf8(const std::string& gbk) { return Convert(gbk, "CP936", "UTF-8"); }
std::string Utf8ToGbk(const std::string& utf8) { return Convert(utf8, "UTF-8", "CP936"); }

#endif

}  // namespace quavio::store

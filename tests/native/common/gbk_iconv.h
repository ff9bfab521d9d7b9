// GBK test text for the native build, where narrow literals stay UTF-8.
#pragma once
#include <iconv.h>

#include <string>

namespace quavio::test {

inline std::string Iconv(const std::string& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    while (src_left > 0) {
        if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
            // Unconvertible input: mark it and go on, as the Windows conversion does.
            if (dst_left == 0) break;
            *dst++ = '?';
            --dst_left;
            src += 2;
            src_left = src_left >= 2 ? src_left - 2 : 0;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - dst_left);
    return out;
}

inline std::string Gbk(const char* utf8) { return Iconv(utf8, "GBK", "UTF-8"); }

// The UnitsToGbk converter the Windows build gets from code page 936.
inline std::string UnitsToGbkIconv(const std::u16string& units) {
    std::string bytes(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    return Iconv(bytes, "GBK", "UTF-16LE");
}

}  // namespace quavio::test

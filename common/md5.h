// MD5 digests as hexadecimal text through the Windows CryptoAPI.
#pragma once
#include <string>
#include <string_view>

#include "common/codec_core.h"

namespace quavio {

constexpr unsigned kCalgMd5 = 0x8003;

// Upper-case hex of the digest of the bytes, or "" on any CryptoAPI failure.
std::string CryptHash(const Bytes& bytes, unsigned algorithm, unsigned digest_size);

// The MD5 hex of the bytes: lower case unless upper_case; middle gives the
// 16 characters 9 to 24 of the 32.
std::string DigestHex(const Bytes& bytes, bool upper_case = false, bool middle = false);

// The MD5 hex of the text's GBK bytes, or of its UTF-8 form with utf8.
std::string Md5HexOfText(std::string_view text, bool utf8 = false, bool upper_case = false, bool middle = false);

}  // namespace quavio

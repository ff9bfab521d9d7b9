/*
 * Hashes bytes with a CryptoAPI provider and hash object, each owned by a small class that
 * releases its handle, and prints the digest as hex. CryptHash does the work, DigestHex fixes the
 * algorithm to MD5 and adjusts case and length, and Md5HexOfText first settles the byte encoding.
 * A failure at any step travels up as an empty string.
 */
#include "common/md5.h"

#include <windows.h>
#include <wincrypt.h>

#include "common/codecs.h"

namespace quavio {
namespace {

class CryptContext {
public:
    CryptContext() {
        // CRYPT_VERIFYCONTEXT asks for a context without persisted keys, which is enough for
        // hashing; the second form is tried only when that fails. A zero handle afterwards means
        // neither worked.
        if (!CryptAcquireContextA(&h_, "", "", PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
            !CryptAcquireContextA(&h_, "", "", PROV_RSA_FULL, 0))
            h_ = 0;
    }
    ~CryptContext() {
        if (h_) CryptReleaseContext(h_, 0);
    }
    CryptContext(const CryptContext&) = delete;
    CryptContext& operator=(const CryptContext&) = delete;
    HCRYPTPROV get() const { return h_; }

private:
    HCRYPTPROV h_ = 0;
};

class CryptHashHandle {
public:
    CryptHashHandle(HCRYPTPROV provider, ALG_ID algorithm) {
        if (!provider || !CryptCreateHash(provider, algorithm, 0, 0, &h_)) h_ = 0;
    }
    ~CryptHashHandle() {
        if (h_) CryptDestroyHash(h_);
    }
    CryptHashHandle(const CryptHashHandle&) = delete;
    CryptHashHandle& operator=(const CryptHashHandle&) = delete;
    HCRYPTHASH get() const { return h_; }

private:
    HCRYPTHASH h_ = 0;
};

}  // namespace

std::string CryptHash(const Bytes& bytes, unsigned algorithm, unsigned digest_size) {
    CryptContext context;
    if (!context.get()) return std::string();
    // Declared after the context so that it is destroyed first: a hash object must go before its
    // provider is released.
    CryptHashHandle hash(context.get(), algorithm);
    if (!hash.get()) return std::string();
    if (!CryptHashData(hash.get(), bytes.data(), static_cast<DWORD>(bytes.size()), 0)) return std::string();
    Bytes digest(digest_size, 0);
    DWORD size = digest_size;
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, digest.data(), &size, 0)) return std::string();
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The call above sets size to the bytes it wrote. Each byte gives two digits, high half first:
    // 0x3F becomes "3F".
    for (DWORD i = 0; i < size && i < digest_size; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

std::string DigestHex(const Bytes& bytes, bool upper_case, bool middle) {
    std::string hex = CryptHash(bytes, kCalgMd5, 16);
    if (!upper_case)
        for (auto& c : hex)
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    // Keeps digest bytes 4 to 11. The length test lets the empty result of a failed hash stay
    // empty, where substr(8) would throw.
    if (middle) hex = hex.size() >= 24 ? hex.substr(8, 16) : std::string();
    return hex;
}

std::string Md5HexOfText(std::string_view text, bool utf8, bool upper_case, bool middle) {
    // The UTF-8 branch ends at the first zero byte, while the GBK branch hashes the whole view.
    std::string bytes = utf8 ? GbkToUtf8(text) : std::string(text);
    return DigestHex(Bytes(bytes.begin(), bytes.end()), upper_case, middle);
}

}  // namespace quavio

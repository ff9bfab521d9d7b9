// The database password check: the file keeps a random salt, a round count
// and PBKDF2-HMAC-SHA256 of the password (its GBK bytes) in the table
// store_key; the password itself is never stored. tools/mkdb writes the same
// record.
#pragma once
#include <stdint.h>

#include <string>

namespace quavio::store {

constexpr const char* kKeyTable = "store_key";
constexpr int kKeyBytes = 32;

// PBKDF2-HMAC-SHA256 with a derived key of `out_len` bytes.
std::string Pbkdf2Sha256(const std::string& password, const std::string& salt, uint32_t rounds,
                         size_t out_len = kKeyBytes);

std::string Sha256(const std::string& data);

// Equal-length comparison in time independent of where they differ.
bool SameBytes(const std::string& a, const std::string& b);

}  // namespace quavio::store

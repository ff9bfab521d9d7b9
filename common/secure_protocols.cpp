/*
 * Lists protocol masks in order of preference; an unknown or zero current value yields two entries
 * instead of three.
 */
#include "common/secure_protocols.h"

namespace quavio {

std::vector<uint32_t> SecureProtocolChoices(std::optional<uint32_t> offered_now) {
    std::vector<uint32_t> out;
    if (offered_now && *offered_now != 0) out.push_back(*offered_now | kTls12);
    out.push_back(kTls10 | kTls11 | kTls12 | kTls13);
    out.push_back(kTls10 | kTls11 | kTls12);
    return out;
}

}  // namespace quavio

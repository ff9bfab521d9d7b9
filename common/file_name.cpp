#include "common/file_name.h"

#include "common/gbk_scan.h"

namespace quavio {
namespace {

bool IsReservedDevice(std::string_view name) {
    // The device name counts up to the first dot: "con.lrc" is reserved too.
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (auto& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* n : kNames)
        if (base == n) return true;
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
        base[3] >= '1' && base[3] <= '9')
        return true;
    return false;
}

void StripTrailingDotsAndBlanks(std::string& s) {
    while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
}

// Cuts the name to max_bytes at the end of a whole character.
void CapLength(std::string& s, size_t max_bytes) {
    size_t end = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = IsGbkLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
        if (i + n > max_bytes) break;
        i += n;
        end = i;
    }
    s.resize(end);
}

}  // namespace

std::string SanitizeFileName(std::string_view name, size_t max_bytes) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        unsigned char b = static_cast<unsigned char>(name[i]);
        unsigned char next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        if (IsGbkLead(b) && next >= 0x40 && next <= 0xFE && next != 0x7F) {
            if (out.size() + 2 > max_bytes) break;
            out.append(name.substr(i, 2));
            i += 2;
            continue;
        }
        if (out.size() + 1 > max_bytes) break;
        bool bad = b < 0x20 || b == 0x7F || b == '\\' || b == '/' || b == ':' || b == '*' || b == '?' ||
                   b == '"' || b == '<' || b == '>' || b == '|';
        // A lead byte without its trail byte is half a character.
        if (IsGbkLead(b)) bad = true;
        out.push_back(bad ? '_' : static_cast<char>(b));
        ++i;
    }
    StripTrailingDotsAndBlanks(out);
    if (IsReservedDevice(out)) {
        out.insert(out.begin(), '_');
        CapLength(out, max_bytes);
        StripTrailingDotsAndBlanks(out);
    }
    if (out.empty()) out = "_";
    return out;
}

}  // namespace quavio

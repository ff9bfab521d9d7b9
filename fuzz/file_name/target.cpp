// Text that becomes a file name: the result must name a file inside its
// folder that Windows accepts. The first byte chooses the length cap.
#include "common/file_name.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsDeviceName(std::string name) {
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (auto& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const char* n : {"CON", "PRN", "AUX", "NUL"})
        if (name == n) return true;
    return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
           name[3] >= '1' && name[3] <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t cap = data[0] < 0x80 ? quavio::kFileNameMaxBytes : data[0] - 0x80;
    std::string_view name = quavio::fuzz::View(data + 1, size - 1);
    std::string out = quavio::SanitizeFileName(name, cap);
    FUZZ_CHECK(!out.empty());
    FUZZ_CHECK(out.size() <= (cap > 0 ? cap : 1));
    FUZZ_CHECK(quavio::fuzz::IsValidGbk(out));
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(out[i]);
        if (b >= 0x81 && b <= 0xFE) {
            ++i;  // a trail byte may be 0x5C or 0x7C and is no separator
            continue;
        }
        FUZZ_CHECK(b >= 0x20 && b != 0x7F);
        FUZZ_CHECK(std::string_view("\\/:*?\"<>|").find(char(b)) == std::string_view::npos);
    }
    FUZZ_CHECK(out.back() != '.' && out.back() != ' ');
    FUZZ_CHECK(out != "." && out != "..");
    FUZZ_CHECK(!IsDeviceName(out));
    // Names that needed nothing keep their text.
    if (quavio::SanitizeFileName(out, cap) != out) FUZZ_CHECK(false);
    return 0;
}

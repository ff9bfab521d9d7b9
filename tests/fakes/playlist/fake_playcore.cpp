// A stand-in Playcore.dll for the playlist's tests: records every play call
// as one line "title|source|lyrics|extra" and hands the log back.
#include <windows.h>
#include <stdint.h>

#include <string>

namespace {
struct Record {
    std::string log;
    std::string copy;
};
Record& R() {
    static Record r;
    return r;
}
std::string Text(const char* p) { return p ? p : ""; }
}  // namespace

extern "C" {

int32_t __stdcall FakePlay(const char* title, const char* source, const char* lyrics, const char* extra) {
    R().log += Text(title) + "|" + Text(source) + "|" + Text(lyrics) + "|" + Text(extra) + "\n";
    return 1;
}

const char* __stdcall FakeLog() {
    R().copy = R().log;
    return R().copy.c_str();
}

int32_t __stdcall FakeClear() {
    R().log.clear();
    return 0;
}

}  // extern "C"

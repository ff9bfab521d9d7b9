// fakectl command <fake window name> <code> [argument ...]
// Tells a fake module window to call the program's command callback. An
// argument "#n" is the number n, anything else a text (sent as GBK).
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/text_convert.h"
#include "tests/fakes/modules/fake_kit.h"

namespace {

struct Search {
    std::wstring cls;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    wchar_t cls[128] = {};
    GetClassNameW(w, cls, 128);
    if (s->cls == cls) {
        s->found = w;
        return FALSE;
    }
    EnumChildWindows(w, Visit, lp);
    return s->found ? FALSE : TRUE;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 4 || std::wstring(argv[1]) != L"command") return 2;
    Search s{L"QuavioFake." + std::wstring(argv[2])};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
    if (!s.found) return 3;
    std::string data = quavio::WideToGbk(argv[3]);
    for (int i = 4; i < argc; ++i) data += '\x1f' + quavio::WideToGbk(argv[i]);
    COPYDATASTRUCT cds{fake::kCallCommand, static_cast<DWORD>(data.size()),
                       const_cast<char*>(data.data())};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(s.found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                             SMTO_ABORTIFHUNG, 10000, &result))
        return 4;
    return result ? 0 : 5;
}

// Fake 播放列表.dll: records every row request and plays the rows it was
// given through Playcore's play export, as the real playlist does, before
// it returns. Rows outside the list play nothing and return 0. Inserted
// songs become the next rows; with the play flag they play at once.
#include <stdint.h>

#include <map>
#include <string>

#include "common/callthunk.h"
#include "tests/fakes/playcore/fake_log.h"

using quavio::fakes::LogLine;
using quavio::fakes::Text;

namespace {

struct Row {
    std::string title, source, lyrics;
};

struct State {
    std::map<int32_t, Row> rows;
    int32_t played = 0;  // the row last played
} g;

}  // namespace

extern "C" {

int32_t __stdcall ListPlayRow(int32_t row, int32_t mode);

HWND __stdcall ListInit(HWND, HWND, int32_t, int32_t, int32_t, int32_t, int32_t) {
    LogLine("播放列表_初始化");
    return nullptr;
}

int32_t __stdcall ListInsert(const char* title, const char* lyrics, const char* source, const char*, const char*,
                             int32_t play) {
    LogLine("播放列表_插入表项 " + Text(title) + "|" + Text(source) + "|" + std::to_string(play));
    int32_t row = g.rows.empty() ? 1 : g.rows.rbegin()->first + 1;
    g.rows[row] = Row{Text(title), Text(source), Text(lyrics)};
    if (play) ListPlayRow(row, 0);
    return row;
}

int32_t __stdcall ListPlayRow(int32_t row, int32_t mode) {
    LogLine("播放列表_表项被双击 " + std::to_string(row) + " " + std::to_string(mode));
    auto it = g.rows.find(row);
    if (it == g.rows.end()) return 0;
    HMODULE playcore = GetModuleHandleA("Playcore.dll");
    FARPROC play = playcore ? GetProcAddress(playcore, "播放接口_播放") : nullptr;
    if (!play) return 0;
    int32_t args[4] = {reinterpret_cast<int32_t>(it->second.title.c_str()),
                       reinterpret_cast<int32_t>(it->second.source.c_str()),
                       reinterpret_cast<int32_t>(it->second.lyrics.c_str()), reinterpret_cast<int32_t>("")};
    quavio::CallStdcall(reinterpret_cast<const void*>(play), args, 4);
    g.played = row;
    return row;
}

int32_t __stdcall ListPlayedRow() { return g.played; }

void __stdcall FakeSetRow(int32_t row, const char* title, const char* source, const char* lyrics) {
    g.rows[row] = Row{Text(title), Text(source), Text(lyrics)};
}

void __stdcall FakeClearRows() {
    g.rows.clear();
    g.played = 0;
}

}  // extern "C"

#include "common/binder.h"
#include "modules/contract/names.h"
#include "program/shell.h"

namespace quavio {

void PlaycoreClient::Mode(int width, int height) {
    modules_.Call(names::kPlaycoreDll, names::kPlayMode, width, height);
}

HWND SeeklistClient::Init(HWND main, HWND skin_host, int x, int y, int width, int height,
                          CommandCallback command, CursorCallback cursor) {
    int32_t h = modules_.Call(names::kSeeklistDll, names::kSeekInit, main, skin_host, x, y, width,
                              height, command, cursor);
    return reinterpret_cast<HWND>(static_cast<intptr_t>(h));
}

void SeeklistClient::SetListAlpha(int alpha) {
    modules_.Call(names::kSeeklistDll, names::kSeekAlpha, alpha);
}

void SeeklistClient::Search(const char* keyword) {
    modules_.Call(names::kSeeklistDll, names::kSeekSearch, keyword);
}

}  // namespace quavio

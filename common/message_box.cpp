/*
 * Reads its environment variables on each call; with a log file named it returns before any window
 * is made, otherwise it converts the GBK texts to UTF-16 and shows the box.
 */
#include "common/message_box.h"

#include <stdio.h>
#include <stdlib.h>

#include "common/text_convert.h"

namespace quavio {

namespace {

std::wstring EnvW(const wchar_t* name) {
    wchar_t buffer[1024];
    DWORD n = GetEnvironmentVariableW(name, buffer, 1024);
    // On success n excludes the terminator; when the buffer is too small it is the size needed. A
    // value of 1024 characters or more therefore counts as unset.
    if (n == 0 || n >= 1024) return {};
    return std::wstring(buffer, n);
}

int DefaultAnswer(UINT type) {
    // The mask drops icon and default-button bits, so MB_YESNO with MB_ICONQUESTION still answers
    // IDYES.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

}  // namespace

int ShowMessageBoxOrLog(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    std::wstring log = EnvW(L"QUAVIO_MESSAGE_BOX_LOG");
    if (!log.empty()) {
        FILE* f = _wfopen(log.c_str(), L"ab");
        if (f) {
            fprintf(f, "%u|%s|%s\r\n", type, caption.c_str(), text.c_str());
            fclose(f);
        }
        std::wstring answer = EnvW(L"QUAVIO_MESSAGE_BOX_ANSWER");
        // Reached even when the log file could not be opened.
        return answer.empty() ? DefaultAnswer(type) : _wtoi(answer.c_str());
    }
    return MessageBoxW(owner, GbkToWide(text).c_str(), GbkToWide(caption).c_str(), type);
}

}  // namespace quavio

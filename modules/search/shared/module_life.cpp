/*
 * Makes sure an object is released on the thread that created it. Bind notes the thread and opens
 * a message-only window there; Unload releases directly on that thread, or else sends kMsgRelease,
 * which Proc answers on the owning thread. A null messenger_ afterwards shows that the release has
 * run.
 */
#include "modules/search/shared/module_life.h"

#include "common/threads.h"

namespace quavio::search {

namespace {

constexpr wchar_t kMessengerClass[] = L"QuavioSearchModuleOwner";
constexpr UINT kMsgRelease = WM_APP + 0x7F;
// A window thread that does not answer in this time keeps the object: it is
// better leaked than freed under that thread's feet.
constexpr UINT kReleaseWaitMs = 5000;

}  // namespace

void OwnerThread::Bind(void* object, Release release) {
    object_ = object;
    release_ = release;
    thread_ = GetCurrentThreadId();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OwnerThread::Proc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kMessengerClass;
    RegisterClassW(&wc);  // fails harmlessly when registered already
    messenger_ = CreateWindowExW(0, kMessengerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (messenger_) SetWindowLongPtrW(messenger_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Has to run on the owning thread, since DestroyWindow works only for the thread that created the
// window. Clearing both fields makes a second call do nothing.
void OwnerThread::ReleaseHere() {
    if (object_ && release_) release_(object_);
    object_ = nullptr;
    if (messenger_) DestroyWindow(messenger_);
    messenger_ = nullptr;
}

void OwnerThread::Unload() {
    if (GetCurrentThreadId() == thread_) {
        ReleaseHere();
    } else if (messenger_) {
        DWORD_PTR done = 0;
        SendMessageTimeoutW(messenger_, kMsgRelease, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, kReleaseWaitMs, &done);
    }
    // A window class can't be unregistered while a window of it exists, so this waits for the
    // messenger to be gone.
    if (!messenger_) UnregisterClassW(kMessengerClass, ThisModule());
}

LRESULT CALLBACK OwnerThread::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kMsgRelease) {
        if (auto* self = reinterpret_cast<OwnerThread*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) self->ReleaseHere();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace quavio::search

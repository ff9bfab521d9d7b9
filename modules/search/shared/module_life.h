// The one module object of a search DLL (Seeklist, Quickseek, Seekdemo):
// made at the first export call and freed when the host unloads the DLL.
// Its windows belong to the thread that made it, so it is freed there: at
// once when FreeLibrary runs on that thread, else (a worker held the last
// reference, see StartModuleThread) through a message that thread handles,
// waited for a bounded time. At process exit the system takes it all.
#pragma once
#include <windows.h>

namespace quavio::search {

// The thread-bound part: a message-only window on the owning thread that
// runs the release there when the unload comes from another thread.
class OwnerThread {
public:
    using Release = void (*)(void* object);
    // On the thread that makes the object.
    void Bind(void* object, Release release);
    // DLL_PROCESS_DETACH on FreeLibrary: releases the object on its thread.
    void Unload();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void ReleaseHere();

    void* object_ = nullptr;
    Release release_ = nullptr;
    DWORD thread_ = 0;
    HWND messenger_ = nullptr;
};

template <class T>
class ModuleLife {
public:
    T& Get() {
        if (!object_) {
            object_ = new T;
            owner_.Bind(object_, [](void* p) { delete static_cast<T*>(p); });
        }
        return *object_;
    }
    void Unload() {
        if (!object_) return;
        owner_.Unload();
        object_ = nullptr;
    }

private:
    T* object_ = nullptr;
    OwnerThread owner_;
};

}  // namespace quavio::search

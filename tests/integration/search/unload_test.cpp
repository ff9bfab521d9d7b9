// Unloading a search module while its worker still waits on the network
// (FreeLibrary from the window's thread, as a host that is done with it): the
// worker keeps the module's code and object until it ends, and the module,
// windows included, goes then, on the window's thread. The services answer
// slowly, so each worker is in flight at the unload.
#include <gtest/gtest.h>

#include "modules/contract/names.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/integration/search/harness.h"
#include "tests/integration/search/replies.h"

namespace quavio::search::itest {
namespace {

template <class F>
F Export(HMODULE dll, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(dll, name));
}

class SearchUnload : public ::testing::Test {
protected:
    void SetUp() override {
        WriteServices("搜索主机=127.0.0.1:" + std::to_string(fake::Port()) + "\r\n搜索标识=SIGN1\r\n" +
                      "联想主机=127.0.0.1:" + std::to_string(fake::Port()) + "\r\n");
        ASSERT_TRUE(fake::AddRoutes("[" + Route("/search/kg/slow", SearchReply(Songs("s", 3)), "\"delay\":1.5") +
                                    "," +
                                    Route("/v1/word_recommend", SuggestReply({u8"晴天"}, {}, {}), "\"delay\":1.5") +
                                    "]"));
        ASSERT_TRUE(main_.Create("SearchUnloadHost"));
    }
    // The module is unloaded and its window gone, with this thread pumping.
    void ExpectGoneAfterTheWorker(const char* dll_name, HWND window, const std::string& path, int requests_before) {
        EXPECT_TRUE(PumpUntil([&] { return fake::RequestCount(path) > requests_before; }, 5000)) << "no request";
        EXPECT_TRUE(IsWindow(window)) << "the worker still runs: the module stays";
        // The module is unloading by the time its name is gone: its release
        // on this thread may follow a moment later.
        EXPECT_TRUE(PumpUntil([&] { return GetModuleHandleA(dll_name) == nullptr && !IsWindow(window); }, 10000))
            << "still loaded: " << (GetModuleHandleA(dll_name) != nullptr) << ", window: " << IsWindow(window);
        PumpFor(300);  // nothing of the module runs any more
    }

    MainWindow main_;
};

TEST_F(SearchUnload, QuickseekQueryInFlight) {
    HMODULE dll = LoadLibraryA("Quickseek.dll");
    ASSERT_TRUE(dll);
    using InitFn = HWND(__stdcall*)(HWND, HWND, int32_t, int32_t, const void*);
    using SearchFn = void(__stdcall*)(const char*);
    HWND popup = Export<InitFn>(dll, names::kQuickInit)(main_.form.hwnd(), main_.box.hwnd(), 0, 0,
                                                         reinterpret_cast<const void*>(&RecordCommand));
    ASSERT_TRUE(IsWindow(popup));
    int before = fake::RequestCount("/v1/word_recommend");
    Export<SearchFn>(dll, names::kQuickSearch)("晴");
    PumpUntil([&] { return fake::RequestCount("/v1/word_recommend") > before; }, 5000);
    FreeLibrary(dll);
    ExpectGoneAfterTheWorker("Quickseek.dll", popup, "/v1/word_recommend", before);
}

TEST_F(SearchUnload, SeekdemoSearchInFlight) {
    HMODULE dll = LoadLibraryA("Seekdemo.dll");
    ASSERT_TRUE(dll);
    using EnterFn = HWND(__stdcall*)(HWND, int32_t, int32_t, int32_t, int32_t, int32_t);
    using SearchFn = void(__stdcall*)(const char*);
    HWND window = Export<EnterFn>(dll, names::kDemoEnter)(main_.skin.hwnd(), 0, 0, 600, 400,
                                                          int32_t(reinterpret_cast<intptr_t>(&RecordCommand)));
    ASSERT_TRUE(IsWindow(window));
    int before = fake::RequestCount("/search/kg/slow");
    Export<SearchFn>(dll, names::kDemoSearch)("slow");
    PumpUntil([&] { return fake::RequestCount("/search/kg/slow") > before; }, 5000);
    FreeLibrary(dll);
    ExpectGoneAfterTheWorker("Seekdemo.dll", window, "/search/kg/slow", before);
}

TEST_F(SearchUnload, SeeklistPageInFlight) {
    HMODULE dll = LoadLibraryA("Seeklist.dll");
    ASSERT_TRUE(dll);
    using InitFn = HWND(__stdcall*)(HWND, HWND, int32_t, int32_t, int32_t, int32_t, const void*, const void*);
    using SearchFn = void(__stdcall*)(const char*);
    HWND window = Export<InitFn>(dll, names::kSeekInit)(main_.form.hwnd(), main_.skin.hwnd(), 280, 60, 690, 530,
                                                        reinterpret_cast<const void*>(&RecordCommand),
                                                        reinterpret_cast<const void*>(&RecordCursor));
    ASSERT_TRUE(IsWindow(window));
    HWND list = nullptr;
    for (HWND c : ChildrenOfSize(main_.skin.hwnd(), 656, 530))
        if (!DirectChildren(c).empty() || !list) list = c;
    ASSERT_TRUE(list);
    ASSERT_TRUE(fake::AddRoutes("[" + Route("/search/kg/page", SearchReply(Songs("p", 20))) + "]"));
    auto search = Export<SearchFn>(dll, names::kSeekSearch);
    ASSERT_TRUE(RunAside([&] { search("page"); }));
    // Page 2 answers slowly; scrolling to the end asks for it.
    ASSERT_TRUE(fake::AddRoutes("[" + Route("/search/kg/page", SearchReply(Songs("q", 20)), "\"delay\":1.5") + "]"));
    int before = fake::RequestCount("/search/kg/page");
    for (HWND c : ChildrenOfSize(main_.skin.hwnd(), 656, 530))
        for (int i = 0; i < 3; ++i) SendMessageW(c, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount("/search/kg/page") > before; }, 5000));
    FreeLibrary(dll);
    ExpectGoneAfterTheWorker("Seeklist.dll", window, "/search/kg/page", before);
}

// No worker: the unload frees the module at once, on this thread.
TEST_F(SearchUnload, QuickseekWithoutAWorker) {
    HMODULE dll = LoadLibraryA("Quickseek.dll");
    ASSERT_TRUE(dll);
    using InitFn = HWND(__stdcall*)(HWND, HWND, int32_t, int32_t, const void*);
    HWND popup = Export<InitFn>(dll, names::kQuickInit)(main_.form.hwnd(), main_.box.hwnd(), 0, 0,
                                                         reinterpret_cast<const void*>(&RecordCommand));
    ASSERT_TRUE(IsWindow(popup));
    FreeLibrary(dll);
    EXPECT_EQ(GetModuleHandleA("Quickseek.dll"), nullptr);
    EXPECT_FALSE(IsWindow(popup));
}

}  // namespace
}  // namespace quavio::search::itest

#include "platform/download/download_module.h"

#include <memory>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/threads.h"
#include "common/tracker.h"
#include "modules/contract/names.h"

namespace quavio::download {
namespace {

constexpr wchar_t kClass[] = L"QuavioDownloadChoice";
constexpr UINT kMsgResolved = WM_APP + 0x21;  // lParam: Resolved*, owned by the receiver
constexpr UINT kMsgSubmit = WM_APP + 0x22;    // lParam: QualityRequest*, owned by the receiver

}  // namespace

struct DownloadModule::Resolved {
    std::string url;
    std::string title;
    std::string file_name;
    std::string quality;
};

DownloadModule& Module() {
    static DownloadModule* module = new DownloadModule();  // workers may outlive any unload order
    return *module;
}

LRESULT CALLBACK DownloadModule::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DownloadModule& m = Module();
    if (msg == kMsgResolved) {
        std::unique_ptr<Resolved> resolved(reinterpret_cast<Resolved*>(lp));
        m.AddToList(*resolved);
        return 0;
    }
    if (msg == kMsgSubmit) {
        std::unique_ptr<QualityRequest> request(reinterpret_cast<QualityRequest*>(lp));
        m.Submit(*request);
        return 0;
    }
    if (msg == WM_NCDESTROY && m.window_ == hwnd) {
        m.window_ = nullptr;
        m.choice_.Close();
    }
    return DefWindowProcW(hwnd, msg, wp, lp);  // WM_CLOSE destroys the window
}

HWND DownloadModule::Init(HWND main_window) {
    if (window_ && IsWindow(window_)) return window_;
    HINSTANCE instance = ThisModule();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"下载选择", WS_POPUP, 0, 0, 0, 0, main_window, nullptr,
                              instance, nullptr);
    main_ = main_window;
    // Fetchdock ends the process for a parent that is no window.
    if (window_ && main_window && IsWindow(main_window)) {
        HWND list = reinterpret_cast<HWND>(
            static_cast<intptr_t>(modules_.Call(names::kFetchdockDll, names::kFetchInit, main_window, 0)));
        // The list waits for its button.
        if (list && IsWindowVisible(list)) modules_.Call(names::kFetchdockDll, names::kFetchVisible, 0);
    }
    return window_;
}

void DownloadModule::Submit(const QualityRequest& request) {
    if (!window_) return;
    if (GetWindowThreadProcessId(window_, nullptr) != GetCurrentThreadId()) {
        auto copy = std::make_unique<QualityRequest>(request);
        if (PostMessageW(window_, kMsgSubmit, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
        return;
    }
    std::vector<QualityOption> offered = OfferedQualities(request);
    if (offered.empty()) return;  // nothing that could be fetched
    if (ReadConfigInt(cfg::kWindow, cfg::kChooseQuality, cfg::kChooseQualityDefault) == 0) {
        Choose(request.title, offered.front());
        return;
    }
    std::string title = request.title;
    choice_.on_pick = [this, title](const QualityOption& option) { Choose(title, option); };
    choice_.Show(main_, title, std::move(offered));
}

void DownloadModule::Choose(const std::string& title, const QualityOption& option) {
    TrackerSettings settings = TrackerSettingsFromConfig();
    HWND target = window_;
    StartThread([settings, title, option, target] {
        auto resolved = std::make_unique<Resolved>();
        std::string tracker_name;
        resolved->url = ResolveSongHash(option.hash, &tracker_name, settings);
        size_t dot = tracker_name.rfind('.');
        std::string ext_name = dot == std::string::npos ? std::string() : tracker_name.substr(dot + 1);
        resolved->title = title;
        resolved->file_name =
            DownloadFileName(title, tracker_name, DownloadExtension(resolved->url, ext_name, option.kind));
        resolved->quality = option.text;
        if (PostMessageW(target, kMsgResolved, 0, reinterpret_cast<LPARAM>(resolved.get()))) resolved.release();
    });
}

void DownloadModule::AddToList(const Resolved& r) {
    std::string folder = ReadConfigText(cfg::kWindow, cfg::kDownloadDir, "");
    modules_.Call(names::kFetchdockDll, names::kFetchAdd, r.url.c_str(), r.title.c_str(), folder.c_str(),
                  r.file_name.c_str(), r.quality.c_str());
    modules_.Call(names::kFetchdockDll, names::kFetchVisible, 1);
}

}  // namespace quavio::download

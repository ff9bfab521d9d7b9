#include "modules/fetchdock/module.h"

#include <memory>

#include "common/online.h"
#include "common/paths.h"
#include "common/threads.h"
#include "modules/fetchdock/download_worker.h"

namespace quavio::fetchdock {

// Never destroyed: it lives until the process ends, like the transfers
// that may still use it.
FetchdockModule& Module() {
    static FetchdockModule* module = new FetchdockModule();
    return *module;
}

FetchdockModule::FetchdockModule()
    : client_(session_, jar_),
      window_(DownloadWindow::Ports{
          [] { return IsOnline(); },
          [this](const TransferStart& start, uint32_t ticket) { return RunTransfer(start, ticket); },
          [this] {
              // The window is gone: its transfer stops by itself.
              if (cancel_) cancel_->store(true);
          }}) {
    client_.Init();
}

HWND FetchdockModule::Init(HWND parent) {
    if (!parent || !IsWindow(parent)) return nullptr;
    if (window_.IsLoaded()) return window_.hwnd();
    if (!window_.Load(parent)) return nullptr;
    return window_.hwnd();
}

void FetchdockModule::Visible(int32_t mode) { window_.SetVisible(mode); }

void FetchdockModule::AddTask(const std::string& url, const std::string& title, const std::string& folder,
                              const std::string& file_name, const std::string& quality) {
    window_.AddTask(url, title, DownloadFolderFor(folder), file_name, quality);
}

bool FetchdockModule::RunTransfer(const TransferStart& start, uint32_t ticket) {
    if (start.url.empty()) return false;
    if (cancel_) cancel_->store(true);  // a transfer still running belongs to no row now
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    // The thread keeps this DLL loaded, so an unload while a transfer runs
    // cannot pull its code away.
    return static_cast<bool>(StartModuleThread([this, start, ticket, cancel] {
        std::lock_guard<std::mutex> hold(client_lock_);
        DownloadRequest request;
        request.url = start.url;
        request.folder = start.folder;
        request.file_name = start.file_name;
        request.buffer_mb = kQueueBufferMb;
        request.control.cancel = cancel.get();
        request.progress = [this, ticket](int64_t total, int64_t done, int64_t) {
            window_.ReportProgress(ticket, total, done);
        };
        TransferEnd end = TransferEnd::kFailed;
        RunDownload(client_, request, &end);
        window_.ReportEnd(ticket, end);
    }));
}

}  // namespace quavio::fetchdock

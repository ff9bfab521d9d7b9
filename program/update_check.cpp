// The start-up look at the update page: fetched on a worker, applied on the
// window thread.
#include "common/config.h"
#include "common/config_keys.h"
#include "common/http_request.h"
#include "common/int_text.h"
#include "common/online.h"
#include "platform/forms/message_box.h"
#include "program/core/update_page.h"
#include "program/shell.h"

namespace quavio {

// The address goes into the lambda by value because the lambda runs on a worker after this
// function has returned. An empty host or no connection means no fetch is started at all.
void RunUpdateCheckWhenOnline(Shell& shell) {
    const std::string host = ReadConfigText(cfg::kServices, cfg::kUpdateHost);
    if (host.empty() || !IsOnline()) return;
    const std::string address = "http://" + host + "/quavio/quavio.html";
    StartUpdateFetch(shell, [address] {
        const Bytes body = HttpRequest(address);
        return std::string(body.begin(), body.end());
    });
}

// A page that does not split into exactly kUpdatePageLines lines leaves the config untouched and
// shows no message.
void ApplyUpdateReply(Shell& shell, std::string reply) {
    shell.update_reply = std::move(reply);
    shell.update_lines = SplitUpdatePage(shell.update_reply);
    if (shell.update_lines.size() != kUpdatePageLines) return;

    const IniFile config = Config();
    // Keys count from 1: the line at index 0 is written under key "1".
    for (size_t i = 0; i < kUpdatePageLines; ++i)
        config.WriteText(cfg::kVersion, IntToText(static_cast<int32_t>(i + 1)).c_str(),
                         BitText(shell.update_lines[i]));
    // Any difference from kOwnVersion brings up the message; the versions are not ordered.
    if (OfferedVersion(shell.update_lines) != kOwnVersion)
        forms::ShowMessageBox(shell.main_window, "有新版本,请到论坛下载新版本", "",
                              MB_ICONINFORMATION | MB_OK);
}

}  // namespace quavio

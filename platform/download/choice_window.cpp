#include "platform/download/choice_window.h"

#include "common/text_convert.h"

namespace quavio::download {
namespace {

// What each quality is, beside its name.
const char* Hint(QualityKind kind) {
    switch (kind) {
    case QualityKind::kLossless: return "无损  FLAC";
    case QualityKind::kHigh: return "高品  320K";
    case QualityKind::kStandard: return "标准  128K";
    case QualityKind::kVideo: return "MV  视频";
    }
    return "";
}

}  // namespace

POINT PlaceNearMouse(POINT mouse, SIZE size, const RECT& work) {
    POINT at{mouse.x - 16, mouse.y + 12};
    if (at.x + size.cx > work.right) at.x = work.right - size.cx;
    if (at.y + size.cy > work.bottom) at.y = mouse.y - 12 - size.cy;  // above the pointer instead
    if (at.x < work.left) at.x = work.left;
    if (at.y < work.top) at.y = work.top;
    return at;
}

void ChoiceWindow::Show(HWND owner, const std::string& title, std::vector<QualityOption> options) {
    Close();
    options_ = std::move(options);
    const int count = static_cast<int>(options_.size());
    const int height = kCaption + kTitleHeight + count * (kButtonHeight + kButtonGap) + kMargin;

    POINT mouse{};
    GetCursorPos(&mouse);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(mouse, MONITOR_DEFAULTTONEAREST), &monitor);
    POINT at = PlaceNearMouse(mouse, SIZE{kWidth, height}, monitor.rcWork);

    form_ = std::make_unique<forms::Form>();
    forms::FormSpec spec;
    spec.caption = "选择音质";
    spec.bounds = {at.x, at.y, kWidth, height};
    spec.owner = owner;
    spec.tool_window = true;
    if (!form_->Create(spec)) {
        form_.reset();
        return;
    }
    host_ = std::make_unique<forms::SkinHost>();
    host_->Create(*form_);
    host_->SetTitle("选择音质");
    host_->SetCaptionHeight(kCaption);
    host_->on_caption_button = [this](int) { Dismiss(); };

    title_ = std::make_unique<forms::Label>();
    title_->Create(host_->hwnd(), {kMargin, kCaption, kWidth - 2 * kMargin, kTitleHeight}, title);
    SetWindowTextW(title_->hwnd(), GbkToWide(title).c_str());

    int y = kCaption + kTitleHeight;
    for (size_t i = 0; i < options_.size(); ++i) {
        auto button = std::make_unique<forms::Button>();
        button->Create(host_->hwnd(), {kMargin, y, kWidth - 2 * kMargin, kButtonHeight}, Hint(options_[i].kind),
                       i == 0 ? forms::ButtonStyle::kAccent : forms::ButtonStyle::kPlain);
        // Readable from outside (tests, screen readers) by its quality name.
        SetWindowTextW(button->hwnd(), GbkToWide(options_[i].text).c_str());
        button->on_click = [this, i] { Pick(i); };
        buttons_.push_back(std::move(button));
        y += kButtonHeight + kButtonGap;
    }
    form_->on_key_down = [this](int key, int) {
        if (key == VK_ESCAPE) {
            Dismiss();
            return true;
        }
        if (key == VK_RETURN && !options_.empty()) {
            Pick(0);
            return true;
        }
        return false;
    };
    form_->Load(true);
    form_->BringToTop();
    if (!buttons_.empty()) buttons_.front()->Focus();
}

void ChoiceWindow::Pick(size_t index) {
    if (index >= options_.size()) return;
    QualityOption option = options_[index];
    Dismiss();
    if (on_pick) on_pick(option);
}

// Called from inside the window's own handlers: it hides now and is
// destroyed once the handler has returned.
void ChoiceWindow::Dismiss() {
    if (!form_ || !form_->IsCreated()) return;
    form_->Hide();
    PostMessageW(form_->hwnd(), WM_CLOSE, 0, 0);
}

void ChoiceWindow::Close() {
    buttons_.clear();
    title_.reset();
    host_.reset();
    if (form_) form_->Destroy();
    form_.reset();
    options_.clear();
}

}  // namespace quavio::download

// Check box and radio button. Radio buttons with the same parent and group
// number form one group: checking one (by the user or SetChecked) unchecks
// the others. SetChecked never fires on_change; on_click runs for every
// user click, on_change only when the state changed by it.
#pragma once
#include <functional>
#include <string>

#include "platform/forms/window.h"

namespace quavio::forms {

class CheckBox : public Control {
public:
    bool Create(HWND parent, const Rect& r, const std::string& caption);
    void SetCaption(const std::string& caption);
    virtual void SetChecked(bool checked);
    bool IsChecked() const { return checked_; }
    void SetFont(const Font& font);

    std::function<void()> on_click;
    std::function<void(bool checked)> on_change;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;
    virtual void UserToggle();

    std::string caption_;
    Font font_{};
    bool checked_ = false;
    bool pressed_ = false;
};

class RadioButton : public CheckBox {
public:
    bool Create(HWND parent, const Rect& r, const std::string& caption, int group = 0);
    void SetChecked(bool checked);
    int group() const { return group_; }

protected:
    void Paint(HDC dc, const RECT& client) override;
    void UserToggle() override;

private:
    void UncheckOthers();
    int group_ = 0;
};

}  // namespace quavio::forms

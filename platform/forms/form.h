// A form: a top-level window whose controls are made in code. Created
// hidden; Load() runs the created event and optionally shows it, or
// ShowModal() runs it modally. Key and mouse-down preview: keys pressed in
// any kit control of the form (also in panels of other modules embedded in
// it) reach on_key_down / on_key_up first.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/window.h"

namespace quavio::forms {

class SkinHost;

struct FormSpec {
    std::string caption;        // window title (GBK)
    Rect bounds{0, 0, 400, 300};  // screen position and size
    bool centred = false;       // centre on the screen instead of bounds.x/y
    HWND owner = nullptr;       // owner window (stays above it, no task-bar entry)
    bool tool_window = false;   // no task-bar button
    bool topmost = false;
    HICON icon = nullptr;       // big and small icon (not owned)
    bool no_activate = false;   // never takes the focus (pop-ups under an edit box)
};

enum class CursorKind { kDefault = 0, kArrow, kHand, kMove };

class Form : public Window {
public:
    Form();
    ~Form() override;

    // Creates the window, hidden and borderless (the skin host draws the
    // frame). No event runs yet.
    bool Create(const FormSpec& spec);
    // Runs on_created once, then shows the window when visible is true.
    void Load(bool visible = false);
    // Runs on_created once, disables the owner, shows the window and pumps
    // messages until EndModal or the window is destroyed. Returns the code
    // given to EndModal (0 when destroyed).
    int ShowModal();
    void EndModal(int code);
    bool IsLoaded() const { return loaded_; }
    // Sends WM_CLOSE: on_closing decides, then the window is destroyed.
    void Close();

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetTopmost(bool topmost);
    void BringToTop();
    // Mouse cursor over the whole form (children included). Also settable
    // from any thread with SetWindowCursor (cursor.h).
    void SetCursor(CursorKind kind);
    // Accept files dropped from the shell; on_files_dropped receives them.
    void AcceptFiles(bool accept);

    // The skin host covering the client area, when one was created on it.
    SkinHost* skin_host() const { return skin_host_; }

    // Events (window thread).
    std::function<void()> on_created;
    std::function<void()> on_shown;
    std::function<void()> on_hidden;
    // WM_CLOSE: return false to keep the window (the default keeps nothing).
    std::function<bool()> on_closing;
    std::function<void()> on_destroyed;
    // New screen position of the window.
    std::function<void(int x, int y)> on_moved;
    // New client size.
    std::function<void(int width, int height)> on_resized;
    // Key preview: virtual-key code and modifier bits (kModCtrl | kModShift |
    // kModAlt). Return true to swallow the key.
    std::function<bool(int key, int modifiers)> on_key_down;
    std::function<bool(int key, int modifiers)> on_key_up;
    // Left button went down anywhere in the form (screen coordinates).
    std::function<void(int x, int y)> on_mouse_down;
    // Paths of dropped files (GBK), in the shell's order.
    std::function<void(const std::vector<std::string>& paths)> on_files_dropped;
    // Any other message; return a value to answer it, nullopt to go on.
    std::function<std::optional<LRESULT>(UINT msg, WPARAM wp, LPARAM lp)> on_message;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    friend class SkinHost;
    bool KeyPreview(int key, int modifiers, bool up);
    HWND owner_ = nullptr;
    SkinHost* skin_host_ = nullptr;
    bool loaded_ = false;
    bool modal_ = false;
    int modal_code_ = 0;
    CursorKind cursor_ = CursorKind::kDefault;
    HWND last_focus_ = nullptr;
    bool forwarding_wheel_ = false;
};

// Modifier bits of the keyboard right now.
int CurrentModifiers();

}  // namespace quavio::forms

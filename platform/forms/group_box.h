// Group box: a panel that holds controls. Optionally framed with a caption;
// without a frame it is invisible and its children draw over whatever lies
// behind it. EmbedInto places the panel into another window (the skin host
// of another module's form) at (x, y): the panel becomes that window's child
// and its children draw over that window's skin.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/colour.h"
#include "platform/forms/window.h"

namespace quavio::forms {

class GroupBox : public Control {
public:
    GroupBox();
    ~GroupBox() override;
    bool Create(HWND parent, const Rect& r, const std::string& caption = "");
    void SetCaption(const std::string& caption);
    // A rounded frame (with the caption on it) around the panel.
    void SetFramed(bool on);
    // Fill the panel with a colour (alpha 0, the default: see-through).
    void SetFill(Argb colour);

    // Becomes a child of host at (x, y), keeping its size. False when host is
    // not a window.
    bool EmbedInto(HWND host, int x, int y);

    // Accept files dropped from the shell on the panel (and its children);
    // on_files_dropped receives their paths (GBK), in the shell's order. An
    // embedded panel takes drops for its module wherever it is shown.
    void AcceptFiles(bool accept);
    std::function<void(const std::vector<std::string>& paths)> on_files_dropped;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;
    bool PaintBackdrop(HDC dc, const RECT& client) override;
    bool BackdropIsOpaque() const override;

private:
    void Restyle();
    std::string caption_;
    bool framed_ = false;
    Argb fill_ = 0;
    // The fill, frame and caption as premultiplied pixels, drawn once per
    // size and look and blended over what lies behind on every paint.
    std::unique_ptr<PixelSurface> layer_;
};

}  // namespace quavio::forms

// The forms and skin kit: one include for everything.
//
// A window of the system is built in code, on the window thread:
//
//   forms::Form form;                       // hidden, borderless top-level
//   form.Create({"Quavio", {0, 0, 941, 650}});
//   forms::SkinHost host;                   // covers the client area
//   host.Create(form);
//   host.AddCaptionButton(1, forms::Glyph::kLayout);
//   host.on_caption_button = [&](int id) { ... };
//   forms::Edit box;                        // controls go on the host
//   box.Create(host.hwnd(), {317, 8, 262, 24});
//   form.on_created = [&] { ... };
//   form.Load(true);                        // created event, then shown
//
// Every object owns its window and destroys it with itself. Texts are GBK.
// Positions count from 1 where the forms count from 1 (list items, rows,
// pages, combo items); 0 means none. Changes made through the API never run
// change events; only the user's actions do. Events are std::function
// members, called on the window's thread.
//
// Across modules only window handles travel: a panel (GroupBox) embeds into
// another module's skin host by handle, and kit windows of different
// modules talk through the messages of messages.h.
#pragma once
#include "platform/forms/balloon_tip.h"
#include "platform/forms/button.h"
#include "platform/forms/choice.h"
#include "platform/forms/colour.h"
#include "platform/forms/colour_palette.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/cursor.h"
#include "platform/forms/edit.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/glyph.h"
#include "platform/forms/group_box.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/messages.h"
#include "platform/forms/opacity.h"
#include "platform/forms/page_container.h"
#include "platform/forms/picture.h"
#include "platform/forms/popup_menu.h"
#include "platform/forms/report_list.h"
#include "platform/forms/skin_host.h"
#include "platform/forms/slider.h"
#include "platform/forms/timer.h"
#include "platform/forms/tray_icon.h"
#include "platform/forms/types.h"
#include "platform/forms/window.h"

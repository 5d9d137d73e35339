#pragma once

// The editing of an amount box or a combo box's edit field by the form's editing model
// (long_text::LongEdit), whatever the text's length: every key, character, paste, cut, undo,
// redo, click and text message goes to the model, and the control only shows what it holds.
// A short text is handed to the control to letter and place its caret; a long one (more than
// long_text::kLongText) is kept from it, since Wine's edit control lays its whole line out on
// every change and paint in time that grows with the square of its length (a megabyte froze
// the window for a quarter of an hour), and the slice around the cursor is painted here. A
// short text set while an amount box is disabled is kept from the control too, until the box
// is enabled: the box paints it (disabled_box.h). The model tells which changes are the
// user's: those, and not the program's setting of the text (WM_SETTEXT), are told to the
// field's owner.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "menus.h"

namespace win32 {

// AttachLongEdit gives an edit control (an amount box, a combo box's edit field) the model, as
// a window procedure in front of the control's own. Attach it before any other, so that it
// stands next to the control: the others see each message first, as they would the control's.
// `edited` runs after each edit of the user's: a key, a paste, a cut, an undo or redo, an
// assistive tool's replacement of the selection.
void AttachLongEdit(HWND edit, std::function<void()> edited);

// What the editing menu of `edit` acts on, by its model (an edit of `edit` only while it is
// enabled), and the doing of one of its items.
EditState EditMenuState(HWND edit);
void RunEditItem(HWND edit, EditItem item);

// PaintBackground fills `edit`'s client area as its parent colours it (WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC while it is disabled), as for the control's own painting.
void PaintBackground(HWND edit, HDC dc);

// Whether `edit`'s text is long now, painted by this path rather than by the control.
bool IsLongEdit(HWND edit);

// The text of `edit` as UTF-8: a long one read straight from the model (no copy through
// WM_GETTEXT), a short one as the window gives it.
std::string EditText(HWND edit);
// The text of `edit` as its model holds it, valid until its next change.
std::wstring_view ModelText(HWND edit);
// A long text of `edit` as UTF-8, valid until its next change; empty for a short one.
std::string_view LongText(HWND edit);

}  // namespace win32

#pragma once

// The long-text path of an edit control. Wine's edit control lays its whole line out on every
// change and paint, in time that grows with the square of its length: a paste of a megabyte
// froze the window for a quarter of an hour. Once an edit would leave an edit control with a
// long text, the text is kept here instead, and the control is only its window: this path
// edits the text (keys, pastes, the clipboard messages, EM_ and WM_ text messages, the mouse),
// keeps one undo record as the edit control does, and paints the slice around the cursor.
// When an edit makes the text short again, the control gets it back and works as before.
// WM_GETTEXT gives the whole text either way; each change is an EN_CHANGE to the parent, as
// the control's own.

#include <windows.h>

#include <string>

namespace win32 {

// AttachLongEdit gives an edit control (an amount box, a combo box's edit field) the path, as
// a window procedure in front of the control's own. Attach it before any subclass, so that it
// stands next to the control: the subclasses see each message first, as they would see the
// control's own.
void AttachLongEdit(HWND edit);

// Whether `edit` holds its text on the long-text path now.
bool IsLongEdit(HWND edit);

// The text of `edit` as UTF-8, read straight from the long-text path when it holds it (no copy
// through WM_GETTEXT), else from the control.
std::string EditText(HWND edit);

}  // namespace win32

#pragma once

// A computed amount box, which is disabled, painted here: a disabled edit control letters its
// text in the grey of disabled text whatever WM_CTLCOLORSTATIC sets, and the computed amounts
// must read as well as the typed one. Its text is its editing model's (long_edit.h), which keeps
// a short one from the control while the box is disabled; a long one is painted by that path.
// The box tells a screen reader of a new text (EVENT_OBJECT_VALUECHANGE) as the control does.

#include <windows.h>

namespace win32 {

// AttachDisabledBox puts this painting in front of amount box `box`'s procedure, after its
// editing model (AttachLongEdit).
void AttachDisabledBox(HWND box);

// The smaller font that disabled box `box` last lettered its text in, so that a wide amount
// fits (the form's FitAmountPixels); null while it letters it in its own.
HFONT DisabledBoxLettering(HWND box);

}  // namespace win32

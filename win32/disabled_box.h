#pragma once

// A computed amount box, which is disabled, keeps its text here rather than in the edit control
// and is painted here. A disabled edit control letters its text in the grey of disabled text
// whatever WM_CTLCOLORSTATIC sets, and the computed amounts must read as well as the typed one;
// and under Wine the edit control lays out every text it is given (a fifth of a millisecond
// each, twice in every calculation). The text goes back into the control when the box is
// enabled; a long one stays with the control's long-text path. The box tells its parent and a
// screen reader of a new text (EN_CHANGE, EVENT_OBJECT_VALUECHANGE) as the control does.

#include <windows.h>

#include <functional>

namespace win32 {

// AttachDisabledBox puts this handling in front of amount box `box`'s procedure; `back` gives
// the brush of the box's back colour as it is when painted.
void AttachDisabledBox(HWND box, std::function<HBRUSH()> back);

// The smaller font that disabled box `box` last lettered its text in, so that a wide amount
// fits (the form's FitAmountPixels); null while it letters it in its own.
HFONT DisabledBoxLettering(HWND box);

}  // namespace win32

#pragma once

// What a control says to a screen reader beyond what the system finds in it: its name and its
// description. A control given either answers WM_GETOBJECT itself, from a procedure put in
// front of its own, with the system's own object for it, which tells these two from here and
// everything else as it would, so that every system (Wine's too) reads what the form said, and
// a reader holding the object reads the texts as they are now. COM, which the objects need,
// starts with the first one handed out: a start that no reader asks about has no need of it.

#include <windows.h>

#include <string_view>

namespace win32 {

enum class AccText { Name, Description };

// SetAccessibleText sets, or with "" clears, the name or the description of `hwnd`'s client
// object.
void SetAccessibleText(HWND hwnd, AccText which, std::string_view text);

// SetUnheard marks `hwnd` as one a reader passes over: its state says it is invisible.
void SetUnheard(HWND hwnd);

// EndAccessible ends COM on this thread where an object handed out started it.
void EndAccessible();

}  // namespace win32

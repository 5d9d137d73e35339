#pragma once

// What a control says to a screen reader beyond what the system finds in it: its name and its
// description. A control given either answers WM_GETOBJECT itself with the system's own
// object for it, which tells these two from here and everything else as it would, so that
// every system (Wine's too) reads what the form said, and a reader holding the object reads
// the texts as they are now.

#include <windows.h>

#include <memory>
#include <string>

namespace win32 {

struct AccessibleTexts {
    std::wstring name;         // empty: the system's own name
    std::wstring description;  // empty: none
    bool unheard = false;      // a reader passes over it: its state says it is invisible
};

// AnswerGetObject answers a WM_GETOBJECT for `hwnd`'s client object with an object over the
// system's own that gives `texts`; 0 for any other object, which the system answers.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<const AccessibleTexts>& texts);

// StartCom initialises COM on this thread, loading its library first; true if EndCom must
// balance it. The objects AnswerGetObject hands out need it.
bool StartCom();
void EndCom();

}  // namespace win32

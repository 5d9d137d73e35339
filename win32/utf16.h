#pragma once

// The form keeps its texts in UTF-8; the W functions of Windows take UTF-16. These convert at
// that boundary and nowhere else.

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// Widen gives `text` as UTF-16. An invalid UTF-8 sequence becomes U+FFFD.
std::wstring Widen(std::string_view text);

// Narrow gives `text` as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view text);

// WindowText gives a window's whole text, of any length, as UTF-8.
std::string WindowText(HWND window);

// AnswerGetText answers a WM_GETTEXT for a window whose text is `text`: as much of it as the
// buffer of `size` characters takes, ended by a NUL, and the count of characters copied.
LRESULT AnswerGetText(std::wstring_view text, WPARAM size, LPARAM buffer);

}  // namespace win32

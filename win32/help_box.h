#pragma once

// The help message: its text in a read-only edit field, which the user can select and copy
// (Ctrl+C), the address it names as a link that opens the browser, and an OK button.

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

namespace win32 {

// ShowHelpBox shows `text` under `title`, modal to `owner`, laid out at `dpi`, until it is
// closed: the text in a field that can be selected and copied, then each of `links`, the
// addresses the message links to, as a link of its own. The keys still down when the box
// closes (the Enter that closed it) are the box's: their releases reach no control.
void ShowHelpBox(HWND owner, std::wstring_view title, std::wstring_view text,
                 std::span<const std::wstring> links, int dpi);

// What the link does with the address: opens it with the shell (the default browser). Tests
// put in their own to see the request without a browser; null puts the shell's back.
using AddressOpener = void (*)(const wchar_t* address);
void SetAddressOpener(AddressOpener open);

}  // namespace win32

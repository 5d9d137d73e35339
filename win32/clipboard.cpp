/*
 * Copies Unicode text between the system clipboard and strings. Both directions open the clipboard
 * for the given owner and close it again before returning, so other programs are not locked out.
 */
#include "clipboard.h"

#include <algorithm>

namespace win32 {

std::optional<std::u16string> ClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
            // The block can be larger than its text, or lack a NUL; the search stops at whichever
            // comes first. Eight bytes holding "ab", a NUL and a leftover character give most = 4
            // and the text "ab".
            const std::size_t most = GlobalSize(data) / sizeof(char16_t);
            text = std::u16string(chars, std::find(chars, chars + most, u'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool PutOnClipboard(HWND owner, std::u16string_view text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    bool put = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t))) {
        if (auto* chars = static_cast<char16_t*>(GlobalLock(memory))) {
            *std::copy(text.begin(), text.end(), chars) = u'\0';
            GlobalUnlock(memory);
            // The clipboard owns the memory once it has taken it.
            put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        // Still ours to free when locking failed or the clipboard refused it.
        if (!put) GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

}  // namespace win32

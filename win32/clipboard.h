#pragma once

// The clipboard's text (CF_UNICODETEXT) as the window reads and writes it: a box's copy, cut
// and paste, and the amount menus' copy items.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "long_text.h"

namespace win32 {

// The clipboard's text, up to its first NUL within the memory it holds; none where it holds
// no text or cannot be opened.
std::optional<std::u16string> ClipboardText(HWND owner);
// Puts `text` on the clipboard as `owner`'s; says whether it is there.
bool PutOnClipboard(HWND owner, std::u16string_view text);
// Whether the clipboard offers text, asked without reading it.
bool ClipboardHasText();

// The clipboard as a box's editing model uses it, opened as `owner`'s.
class WindowClipboard final : public long_text::Clipboard {
public:
    explicit WindowClipboard(HWND owner) : owner_(owner) {}
    void Put(std::u16string_view text) override { PutOnClipboard(owner_, text); }
    std::optional<std::u16string> Text() override { return ClipboardText(owner_); }

private:
    HWND owner_;
};

}  // namespace win32

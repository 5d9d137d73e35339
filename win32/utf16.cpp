#include "utf16.h"

#include <algorithm>
#include <climits>

#include "long_text.h"

namespace win32 {

std::wstring Widen(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// The form's conversion rather than WideCharToMultiByte, which Wine takes twice as long over (a
// pasted text of megabytes is read on every key). A lone surrogate becomes U+FFFD, as there.
std::string Narrow(std::wstring_view text) {
    return long_text::Utf8({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

std::string WindowText(HWND window) {
    // Most texts are short: one message for them, two (length, then text) for the rest.
    wchar_t shortText[64];
    const int got = GetWindowTextW(window, shortText, 64);
    if (got < 63) return Narrow({shortText, static_cast<std::size_t>(got > 0 ? got : 0)});
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, wide.data(), length + 1);
    wide.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Narrow(wide);
}

LRESULT AnswerGetText(std::wstring_view text, WPARAM size, LPARAM buffer) {
    if (size == 0 || buffer == 0) return 0;
    const std::size_t count = std::min<std::size_t>(size - 1, text.size());
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    *std::copy_n(text.data(), count, out) = L'\0';
    return static_cast<LRESULT>(count);
}

}  // namespace win32

#include "utf16.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace win32 {

std::wstring Widen(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// By hand rather than WideCharToMultiByte, which Wine takes twice as long over (a pasted text
// of megabytes is read on every key). A lone surrogate becomes U+FFFD, as there.
std::string Narrow(std::wstring_view text) {
    const auto isHigh = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto isLow = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    // Four characters at once while they are ASCII, the usual case.
    const auto ascii4 = [&text](std::size_t i) {
        std::uint64_t four;
        std::memcpy(&four, text.data() + i, sizeof four);
        return (four & 0xFF80FF80FF80FF80ULL) == 0;
    };
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 4 <= text.size() && ascii4(i)) {
            length += 4;
            i += 3;
            continue;
        }
        const wchar_t c = text[i];
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    std::string narrow(length, '\0');
    char* out = narrow.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 4 <= text.size() && ascii4(i)) {
            std::uint64_t four;
            std::memcpy(&four, text.data() + i, sizeof four);
            // The low byte of each of the four code units, in order (Windows is little-endian).
            const auto bytes = static_cast<std::uint32_t>(
                (four & 0xFF) | ((four >> 8) & 0xFF00) | ((four >> 16) & 0xFF0000) |
                ((four >> 24) & 0xFF000000));
            std::memcpy(out, &bytes, sizeof bytes);
            out += 4;
            i += 3;
            continue;
        }
        char32_t c = text[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (isHigh(text[i]) && i + 1 < text.size() && isLow(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return narrow;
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

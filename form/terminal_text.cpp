#include "terminal_text.h"

namespace {

// The format characters that show nothing and the separators that a viewer may break a line
// at: what a terminal or a pager would obey or hide rather than show.
bool Unseen(char32_t c) {
    return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
           c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
}

// The code point of a character TerminalCharAt found whole, at `i` and `length` bytes long.
char32_t CodePoint(std::string_view text, std::size_t i, std::size_t length) {
    const auto byte = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (length == 1) return byte(i);
    char32_t c = byte(i) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    return c;
}

void AppendHex(std::string& out, char32_t value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

TerminalChar TerminalCharAt(std::string_view text, std::size_t i) {
    const auto byte = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        return {1,
                c >= 0x20 && c != 0x7F ? TerminalCharKind::Printable : TerminalCharKind::Control};
    }
    const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                               : c >= 0xE0 && c <= 0xEF ? 3
                               : c >= 0xF0 && c <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return {1, TerminalCharKind::NotUtf8};
    // The second byte's range leaves out overlong forms, surrogates and what lies past U+10FFFF.
    const unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    if (byte(i + 1) < low || byte(i + 1) > high) return {1, TerminalCharKind::NotUtf8};
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {1, TerminalCharKind::NotUtf8};
    }
    if (c == 0xC2 && byte(i + 1) <= 0x9F) return {2, TerminalCharKind::Control};  // C1
    if (Unseen(CodePoint(text, i, length))) return {length, TerminalCharKind::Unseen};
    return {length, TerminalCharKind::Printable};
}

std::size_t AppendTerminalEscaped(std::string& out, std::string_view text, std::size_t i,
                                  std::size_t most) {
    const std::size_t end = out.size() + most;
    while (i < text.size() && out.size() < end) {
        const TerminalChar c = TerminalCharAt(text, i);
        switch (c.kind) {
            case TerminalCharKind::Printable:
                out.append(text, i, c.length);
                break;
            case TerminalCharKind::Control:
            case TerminalCharKind::NotUtf8:
                // A C1 control as its code point, the second byte of its two.
                out += "\\x";
                AppendHex(out, static_cast<unsigned char>(text[i + c.length - 1]), 2);
                break;
            case TerminalCharKind::Unseen: {
                out += "\\u{";
                const char32_t code = CodePoint(text, i, c.length);
                AppendHex(out, code, code > 0xFFFF ? 5 : 4);
                out += '}';
                break;
            }
        }
        i += c.length;
    }
    return i;
}

std::string TerminalEscaped(std::string_view text) {
    std::string out;
    AppendTerminalEscaped(out, text, 0, std::string::npos);
    return out;
}

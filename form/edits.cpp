#include "edits.h"

#include "fee_schedule.h"
#include "number_text.h"

namespace {

// The length of the UTF-8 character at `pos`, 1 for a byte that starts none.
std::size_t CharLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return pos + length <= text.size() ? length : 1;
}

// Whether a character of a number ReadNumberStrict accepted is part of its value: a sign, a
// digit or a decimal point, in ASCII or in the forms an input method types.
bool KeepsInNumber(std::string_view c) {
    if (c.size() == 1) return c != " " && c != "\t" && c != ",";
    if (c == "\u3002" || c == "\u2212") return true;  // 。 −
    // U+FF0B..U+FF19, full-width '+' to '9', but not the full-width comma U+FF0C.
    if (c.size() == 3 && c.substr(0, 2) == "\xEF\xBC") {
        const auto last = static_cast<unsigned char>(c[2]);
        return last >= 0x8B && last <= 0x99 && last != 0x8C;
    }
    return false;  // a blank or a format character
}

// The length of the line break at `pos`, or 0 for none; CR LF is one.
std::size_t LineBreakAt(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if (c == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    if (c == '\n' || c == '\v' || c == '\f') return 1;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("\u0085")) return 2;
    if (rest.starts_with("\u2028") || rest.starts_with("\u2029")) return 3;
    return 0;
}

// The first line of `text` that holds more than spaces and tabs; all of a text of one line.
std::string_view FirstLine(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = LineBreakAt(text, pos);
        // Byte by byte: every break is ASCII or starts with a lead byte, which no character
        // holds inside it, and a broken character ends no line.
        if (length == 0) {
            ++pos;
            continue;
        }
        const std::string_view line = text.substr(start, pos - start);
        if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
        pos += length;
        start = pos;
    }
    return text.substr(start);
}

}  // namespace

std::string PastedText(std::string_view pasted) {
    const std::string_view text = FirstLine(pasted);
    if (!ReadNumberStrict(text)) return std::string(text);
    std::string number;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        const std::string_view c = text.substr(pos, length);
        if (KeepsInNumber(c)) number += c;
        pos += length;
    }
    return number;
}

std::optional<Event> EventOfEdit(std::string_view control, std::string_view text) {
    if (control == "Combo1_0") {
        if (!LevelFromText(text)) return std::nullopt;
        return Event::Combo1Click;
    }
    return WiredEventOf(control, EventKind::KeyUp);
}

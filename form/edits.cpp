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

}  // namespace

std::string PastedText(std::string_view text) {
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
    for (const WiredEvent& wired : kWiring) {
        if (wired.control == control && wired.kind == EventKind::KeyUp) return wired.event;
    }
    return std::nullopt;
}

#pragma once

// A text too long for a toolkit's line edit to lay out whole on every key (a paste of
// megabytes): what every front-end does the same way with it. The front-end lays out and
// paints only a slice of the text around the cursor, places that slice so the cursor stays
// where it stood on screen, hit-tests within it, and replaces the text in one piece rather
// than through an undo history that records every character. Positions are UTF-16 code
// units, as both toolkits count them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace long_text {

// Texts longer than this, in UTF-16 code units, take the long-text path.
inline constexpr std::size_t kLongText = 4096;

inline bool IsLong(std::size_t length) { return length > kLongText; }

// Whether replacing `selected` code units with `inserted` ones moves more than a long text's
// worth of them: too many for an undo history that keeps each character.
inline bool IsLargeEdit(std::size_t selected, std::size_t inserted) {
    return selected + inserted > kLongText;
}

// The part of a text that is laid out: [first, last).
struct Slice {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Characters laid out on each side of the cursor beyond the box's width in pixels: a
// character is at least a pixel wide (combining marks aside), so the slice fills the box.
inline constexpr std::size_t kSlack = 64;

// SliceAround gives the slice of `text` around `cursor` for a box `width` pixels wide: up to
// width + kSlack code units on each side, never splitting a surrogate pair.
Slice SliceAround(std::u16string_view text, std::size_t cursor, int width);

// Where the cursor stands in a box, given as x in pixels from the left of the text area.
// `wanted` is where it stood before (as the last layout puts its new position, or where the
// last cursor was drawn), none before any layout; `local` is the cursor's x within the
// slice's line and `lineWidth` that line's width; `width` the text area's. The text scrolls
// only as far as it must to keep the cursor inside; the text's end never leaves a gap at the
// right (when the slice reaches it), nor its start at the left. Before any layout the text's
// end stands at the right, as in a line edit just given its text.
double CursorX(std::optional<double> wanted, double local, double lineWidth, int width, bool sliceAtStart,
               bool sliceAtEnd);

// The position after and before `position`, a whole character away (a surrogate pair is
// one).
std::size_t NextPosition(std::u16string_view text, std::size_t position);
std::size_t PreviousPosition(std::u16string_view text, std::size_t position);

// Replaced gives `text` with [start, end) replaced by `insertion`, built in one allocation.
std::u16string Replaced(std::u16string_view text, std::size_t start, std::size_t end,
                        std::u16string_view insertion);

}  // namespace long_text

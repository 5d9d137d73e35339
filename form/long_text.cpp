/*
 * Index and position arithmetic for showing and editing a long UTF-16 line through a slice around
 * the cursor. Slice edges and cursor steps keep surrogate pairs whole.
 */
#include "long_text.h"

#include <algorithm>

namespace long_text {
namespace {

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

Slice SliceAround(std::u16string_view text, std::size_t cursor, int width) {
    cursor = std::min(cursor, text.size());
    // A negative width counts as 0, since the cast would turn it into a huge number.
    const std::size_t reach = static_cast<std::size_t>(std::max(width, 0)) + kSlack;
    std::size_t first = cursor > reach ? cursor - reach : 0;
    std::size_t last = std::min(text.size(), cursor + reach);
    if (first > 0 && IsLowSurrogate(text[first])) --first;
    if (last < text.size() && IsLowSurrogate(text[last])) ++last;
    return {first, last};
}

double CursorX(std::optional<double> wanted, double local, double lineWidth, int width, bool sliceAtStart,
               bool sliceAtEnd) {
    const double right = width - 1;
    const double endAtRight = right - (lineWidth - local);
    double x = std::clamp(wanted.value_or(endAtRight), 0.0, std::max(right, 0.0));
    if (sliceAtEnd) x = std::max(x, endAtRight);
    // Applied last, so the start wins for a short line: with line and local both 40, 99 becomes 40
    // and the text begins at the left edge.
    if (sliceAtStart) x = std::min(x, local);
    return x;
}

std::size_t NextPosition(std::u16string_view text, std::size_t position) {
    if (position >= text.size()) return text.size();
    ++position;
    if (position < text.size() && IsLowSurrogate(text[position])) ++position;
    return position;
}

std::size_t PreviousPosition(std::u16string_view text, std::size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return 0;
    --position;
    if (position > 0 && IsLowSurrogate(text[position])) --position;
    return position;
}

std::u16string Replaced(std::u16string_view text, std::size_t start, std::size_t end,
                        std::u16string_view insertion) {
    end = std::min(end, text.size());
    // Limited after the end, so a start beyond it becomes a plain insertion there.
    start = std::min(start, end);
    std::u16string result;
    result.reserve(text.size() - (end - start) + insertion.size());
    result.append(text.substr(0, start)).append(insertion).append(text.substr(end));
    return result;
}

}  // namespace long_text

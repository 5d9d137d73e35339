#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sheet.h"

// ColumnsOf gives how many columns of a fixed-width font `text` (UTF-8) takes: two for each
// wide East Asian character (the CJK ideographs, kana, hangul, the full-width forms and
// punctuation), none for a combining or format character, one for the rest, the signs of
// ambiguous width among them ("—", "×", "–"), as terminals outside East Asia draw them.
std::size_t ColumnsOf(std::string_view text);

// SheetText lays a calculation sheet out as plain UTF-8 text for a fixed-width font: the title
// centred over the page, the date at its right, each section's rows with their captions in a
// column and the lines under a value below it, and the band table in aligned columns.
std::string SheetText(const Sheet& sheet);

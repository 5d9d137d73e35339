/*
 * Lays a sheet out by measured columns rather than bytes, since UTF-8 characters differ in both
 * byte length and drawn width. Text is decoded one code point at a time, each counts as zero, one
 * or two columns, and the sums decide the padding. Body lines are gathered first; the widest of
 * them, or the date line, sets the page width against which the title and date are then placed.
 */
#include "sheet_text.h"

#include <algorithm>
#include <vector>

namespace {

// The code point that starts at text[i], and how many bytes it takes; a byte that starts none
// counts as one character of its own.
char32_t Decode(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char first = byte(0);
    length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text counts as a single byte, so the loop below never
    // reads past the view.
    if (i + length > text.size()) length = 1;
    if (length == 1) return first;
    // The shift leaves just the payload bits of the lead byte: for E4 B8 AD the length is 3, the
    // mask 0x0F and the result 0x4E2D.
    char32_t c = first & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(k) & 0x3F);
    return c;
}

bool Wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool Invisible(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF ||
           c == 0x00AD;
}

std::string Padded(std::string_view text, std::size_t columns) {
    std::string padded(text);
    // The min keeps the unsigned subtraction from wrapping; a text wider than the column stays
    // whole and gets no padding.
    padded.append(columns - std::min(columns, ColumnsOf(text)), ' ');
    return padded;
}

std::string TrimmedEnd(std::string line) {
    // For a line of spaces alone the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

constexpr std::string_view kIndent = "  ";
constexpr std::string_view kGap = "  ";

}  // namespace

std::size_t ColumnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = Decode(text, i, length);
        columns += Invisible(c) ? 0 : Wide(c) ? 2 : 1;
    }
    return columns;
}

std::string SheetText(const Sheet& sheet) {
    // The body first, so that the title and the date can take its width.
    std::vector<std::string> body;
    std::size_t captions = 0;
    for (const SheetSection& section : sheet.sections) {
        for (const SheetRow& row : section.rows)
            captions = std::max(captions, ColumnsOf(row.caption));
    }
    // Lines under a value start where the value does: with captions 8 columns wide, after 2 + 8 +
    // 2 = 12 spaces.
    const std::string under(kIndent.size() + captions + kGap.size(), ' ');
    for (const SheetSection& section : sheet.sections) {
        body.push_back(section.heading);
        for (const SheetRow& row : section.rows) {
            body.push_back(std::string(kIndent) + Padded(row.caption, captions) +
                           std::string(kGap) + row.value);
            for (const std::string& line : row.lines) body.push_back(under + line);
        }
        body.emplace_back();
    }
    const SheetTable& bands = sheet.bands;
    body.push_back(bands.heading);
    if (!bands.note.empty()) body.push_back(std::string(kIndent) + bands.note);
    std::vector<std::size_t> widths(bands.columns.size(), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        widths[c] = ColumnsOf(bands.columns[c]);
        for (const auto& cells : bands.rows) {
            if (c < cells.size()) widths[c] = std::max(widths[c], ColumnsOf(cells[c]));
        }
    }
    const auto tableLine = [&](const std::vector<std::string>& cells) {
        std::string line(kIndent);
        // The headings fix the number of columns: a shorter row ends early, and cells beyond the
        // last heading are dropped.
        for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
            line += Padded(cells[c], widths[c]) + std::string(kGap);
        }
        return TrimmedEnd(line);
    };
    if (!bands.columns.empty()) body.push_back(tableLine(bands.columns));
    for (const auto& cells : bands.rows) body.push_back(tableLine(cells));

    const std::string date = sheet.date.caption + "：" + sheet.date.value;
    // Starting from the date's width keeps the subtraction that right-aligns it from going below
    // zero.
    std::size_t width = ColumnsOf(date);
    for (const std::string& line : body) width = std::max(width, ColumnsOf(line));

    // The title does not widen the page: 12 columns on a page of 40 get 14 spaces, and a title
    // wider than the page gets none.
    std::string text(std::string((width - std::min(width, ColumnsOf(sheet.title))) / 2, ' ') +
                     sheet.title + "\n");
    text += std::string(width - ColumnsOf(date), ' ') + date + "\n\n";
    for (const std::string& line : body) text += line + "\n";
    return text;
}

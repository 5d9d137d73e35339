/*
 * Turns a sheet into positioned text runs, tints, frames and rules, measuring text through the
 * front-end's SheetMeasure and painting nothing itself. LaySheet builds a Layout for a scale and
 * calls Lay, which works down the page, carrying y from the title through the sections to the band
 * table and collecting the pieces in laid_. Text places each string by way of WrapSheetText, which
 * turns to Break when a line is too wide. Scaling shrinks faces, gaps and pens but not the page
 * width, so text wraps differently at each scale and a height is found by laying the sheet out
 * again.
 */
#include "sheet_layout.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const SheetLayout& kLayout = kSheetLayout;

// True for a UTF-8 continuation byte, 10xxxxxx. Break cuts just before bytes that fail this test,
// which keeps a character whole.
bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The longest line that `text` starts with in `face` within `width`, by the rule of
// WrapSheetText; gives its length and where the next line starts.
std::pair<std::size_t, std::size_t> Break(const SheetMeasure& measure, std::string_view text,
                                          SheetFace face, double width) {
    // The ends of its characters, and the most of them that fit, found by halving.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        // For "a评", one byte and then three, the ends are 1 and 4.
        if (i == text.size() || !Continues(text[i])) ends.push_back(i);
    }
    // The text must not be empty and must be too wide as a whole, both of which WrapSheetText has
    // checked: `over` starts at the full count without being measured.
    std::size_t fits = 1;  // characters; one at the least, however narrow the cell
    std::size_t over = ends.size();
    // `fits` characters fit, or are the one allowed at the least, and `over` do not. With ten
    // characters of which six fit, the pair goes 1/10, 5/10, 5/7, 6/7 and stops.
    while (over - fits > 1) {
        const std::size_t mid = (fits + over) / 2;
        if (measure.Measure(text.substr(0, ends[mid - 1]), face).width <= width) {
            fits = mid;
        } else {
            over = mid;
        }
    }
    const std::size_t end = ends[fits - 1];
    // A blank just past what fits ends the line as well as one within it.
    const std::size_t blank = text.substr(0, end + 1).find_last_of(' ');
    // With "ab cd" and room for two characters, the blank at 2 is found, so the line is "ab" and
    // the next starts at 3.
    if (blank != std::string_view::npos && blank > 0) {
        std::size_t next = blank;
        while (next < text.size() && text[next] == ' ') ++next;
        std::size_t last = blank;
        while (last > 0 && text[last - 1] == ' ') --last;
        // When nothing but blanks comes before the break, the line would be empty, so the comma
        // and character rules decide instead.
        if (last > 0) return {last, next};
    }
    // Unlike a blank, the comma stays on the line and so has to fit itself: "1,234,567" with room
    // for six characters breaks into "1,234," and "567".
    const std::size_t comma = text.substr(0, end).find_last_of(',');
    if (comma != std::string_view::npos) return {comma + 1, comma + 1};
    // At least one whole character is taken, so the caller's loop moves forward even in a cell too
    // narrow for it.
    return {end, end};
}

// Lays the sheet out at one scale, `width` units wide.
class Layout {
public:
    // `width` is in page units and is not scaled, while the millimetre and point factors are. At
    // 254 units to the inch and a scale of 0.5, mm_ is 5.
    Layout(const SheetMeasure& measure, double width, double scale)
        : measure_(measure),
          width_(width),
          scale_(scale),
          mm_(measure.UnitsPerInch() / 25.4 * scale),
          pt_(measure.UnitsPerInch() / 72 * scale) {
        laid_.scale = scale;
        laid_.framePen = pt_ * kLayout.framePoints;
    }

    LaidSheet Lay(const Sheet& sheet) {
        double y = Text(sheet.title, Face(kTitlePoints, true), 0, 0, width_, SheetAlign::Centre);
        y += Mm(kLayout.titleGap);
        y += Text(sheet.date.caption + "：" + sheet.date.value, Face(kBodyPoints), 0, y, width_,
                  SheetAlign::Right);
        y += Mm(kLayout.ruleGap);
        laid_.rules.push_back({0, width_, y, pt_ * kLayout.rulePoints});
        y += Mm(kLayout.afterRule);

        // One caption column for every section, as wide as the widest caption needs.
        double captionWidth = Mm(kLayout.captionWidth);
        for (const SheetSection& section : sheet.sections) {
            for (const SheetRow& row : section.rows) {
                captionWidth = std::max(captionWidth,
                                        Mm(kLayout.captionRoom) +
                                            measure_.Measure(row.caption, Face(kBodyPoints)).width);
            }
        }
        // The cap keeps half the width for the value column; a caption too wide for its own column
        // wraps in Section.
        captionWidth = std::min(captionWidth, width_ / 2);
        for (const SheetSection& section : sheet.sections) {
            y = Section(y, section, captionWidth) + Mm(kLayout.sectionGap);
        }
        laid_.height = Bands(y, sheet.bands);
        // This empties laid_, a member that a plain return would copy, so a Layout serves for one
        // Lay.
        return std::move(laid_);
    }

private:
    double Mm(double mm) const { return mm * mm_; }
    SheetFace Face(double points, bool bold = false) const { return {points * scale_, bold}; }

    // Puts `text`'s lines within `width` from (x, y), each aligned in that width; gives their
    // height.
    double Text(std::string_view text, SheetFace face, double x, double y, double width,
                SheetAlign align) {
        double height = 0;
        for (SheetLine& line : WrapSheetText(measure_, text, face, width)) {
            // Negative when a single character is wider than the cell: centred text then overhangs
            // both sides, and right-aligned text starts to the left of x.
            const double room = width - line.extent.width;
            const double left = align == SheetAlign::Left    ? x
                                : align == SheetAlign::Right ? x + room
                                                             : x + room / 2;
            // An empty line draws nothing but still adds its measured height below.
            if (!line.text.empty()) {
                laid_.runs.push_back({std::move(line.text), face, left, y + height,
                                      y + height + line.extent.ascent, line.extent.width});
            }
            height += line.extent.height;
        }
        return height;
    }

    // A section: its heading, then each row's caption and its value with the lines under it,
    // every cell ruled.
    double Section(double y, const SheetSection& section, double captionWidth) {
        const double pad = Mm(kLayout.cellPad);
        y += Text(section.heading, Face(kHeadingPoints, true), 0, y, width_, SheetAlign::Left) +
             Mm(kLayout.headingGap);
        // With a width of 180, a caption column of 40 and a pad of 2, values start at 42 and wrap
        // at 136.
        const double valueX = captionWidth + pad;
        const double valueWidth = width_ - captionWidth - 2 * pad;
        for (const SheetRow& row : section.rows) {
            double content = pad;
            content += Text(row.value, Face(kBodyPoints, row.emphasis == Emphasis::Strong), valueX,
                            y + content, valueWidth, SheetAlign::Left);
            for (const std::string& line : row.lines) {
                content += Mm(kLayout.lineGap);
                content += Text(line, Face(kLinePoints), valueX, y + content, valueWidth,
                                SheetAlign::Left);
            }
            content += pad;
            const double caption = 2 * pad + Text(row.caption, Face(kBodyPoints), pad, y + pad,
                                                  captionWidth - 2 * pad, SheetAlign::Left);
            // Both cells take the height of the taller one, known once their texts are placed.
            // Tints and frames can follow the runs here because LaidSheet keeps each kind in its
            // own list.
            const double height = std::max(content, caption);
            laid_.tints.push_back({{0, y, captionWidth, height}, kLayout.captionTint});
            laid_.frames.push_back({0, y, captionWidth, height});
            laid_.frames.push_back({captionWidth, y, width_ - captionWidth, height});
            y += height;
        }
        return y;
    }

    // The band table: its heading, then a row of column headings and one for each band, in
    // columns of kLayout's shares of the width; or the note that stands in its place.
    double Bands(double y, const SheetTable& table) {
        y += Text(table.heading, Face(kHeadingPoints, true), 0, y, width_, SheetAlign::Left) +
             Mm(kLayout.headingGap);
        if (!table.note.empty()) {
            return y + Text(table.note, Face(kBodyPoints), 0, y, width_, SheetAlign::Left);
        }
        const double pad = Mm(kLayout.bandPad);
        const auto& shares = kLayout.bandShares;
        // Places one row at y and moves y, captured by reference, below it. Cells beyond the
        // number of shares are dropped, and a shorter row gets frames just for the cells it has.
        const auto row = [&](const std::vector<std::string>& cells, bool heading, bool marked) {
            const SheetFace face = Face(kLinePoints, heading || marked);
            const std::size_t count = std::min(cells.size(), shares.size());
            double height = 0;
            double x = 0;
            for (std::size_t c = 0; c < count; ++c) {
                const double cell = shares[c] * width_;
                height =
                    std::max(height, Text(cells[c], face, x + pad, y + pad, cell - 2 * pad,
                                          heading ? SheetAlign::Centre : kLayout.bandAligns[c]));
                x += cell;
            }
            height += 2 * pad;
            if (heading || marked) {
                laid_.tints.push_back(
                    {{0, y, width_, height}, heading ? kLayout.captionTint : kLayout.markTint});
            }
            x = 0;
            // A second pass, because the frames share the height of the tallest cell, which the
            // first pass finds.
            for (std::size_t c = 0; c < count; ++c) {
                laid_.frames.push_back({x, y, shares[c] * width_, height});
                x += shares[c] * width_;
            }
            y += height;
        };
        row(table.columns, true, false);
        // `marked` is matched against the index in table.rows, so the row of column headings does
        // not count.
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            row(table.rows[i], false, table.marked == i);
        return y;
    }

    const SheetMeasure& measure_;
    double width_;
    double scale_;
    double mm_;  // units of a millimetre, at the scale
    double pt_;  // and of a point
    LaidSheet laid_;
};

}  // namespace

std::vector<SheetLine> WrapSheetText(const SheetMeasure& measure, std::string_view text,
                                     SheetFace face, double width) {
    std::vector<SheetLine> lines;
    for (;;) {
        const std::size_t newline = text.find('\n');
        std::string_view rest = text.substr(0, newline);
        for (;;) {
            SheetExtent extent = measure.Measure(rest, face);
            // The test for an empty rest ends the loop even if `width` is negative, and keeps
            // Break from being given an empty text.
            if (extent.width <= width || rest.empty()) {
                lines.push_back({std::string(rest), extent});
                break;
            }
            const auto [length, next] = Break(measure, rest, face, width);
            const std::string_view line = rest.substr(0, length);
            lines.push_back({std::string(line), measure.Measure(line, face)});
            rest.remove_prefix(next);
            // Dropped trailing blanks can use up the rest; stopping here avoids an extra empty
            // line after them.
            if (rest.empty()) break;
        }
        // A line break at the very end still leads to one more, empty line, since the loop goes
        // round again with nothing left.
        if (newline == std::string_view::npos) return lines;
        text.remove_prefix(newline + 1);
    }
}

LaidSheet LaySheet(const Sheet& sheet, const SheetMeasure& measure, double width, double height) {
    const auto at = [&](double scale) { return Layout(measure, width, scale).Lay(sheet); };
    LaidSheet laid = at(1);
    if (laid.height <= height) return laid;
    // SheetScale asks for the height at the scales it tries. The height at 1 is already known, so
    // that case is answered without another layout.
    const double scale = SheetScale(
        height, [&](double scale) { return scale == 1 ? laid.height : at(scale).height; });
    return at(scale);
}

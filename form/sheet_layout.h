#pragma once

// The calculation sheet laid out on its page once, for every front-end that paints it: where
// each text, tint, frame and rule goes, how a text too wide for its cell wraps, and how much
// smaller a sheet taller than its page is lettered. A front-end only measures texts in its
// faces (SheetMeasure) and paints what LaySheet gives.

#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "sheet.h"

// A face of the sheet: the Song face at a size in points, at the scale the sheet is lettered.
struct SheetFace {
    double points;
    bool bold;
    bool operator==(const SheetFace&) const = default;
};

// A text on one line, as the front-end's toolkit letters it, in the measure's units.
struct SheetExtent {
    double width;
    double height;  // of the line: its ascent and descent
    double ascent;
};

// What a front-end tells the layout: its page's units and the size of a text in a face.
class SheetMeasure {
public:
    virtual ~SheetMeasure() = default;
    // How many of its units make an inch on the page (the device's resolution).
    virtual double UnitsPerInch() const = 0;
    // The extent of `text` (UTF-8, one line, no line break in it) lettered in `face`.
    virtual SheetExtent Measure(std::string_view text, SheetFace face) const = 0;
};

// One line of text as it stands on the page: drawn from `x` with its top at `top` (its
// baseline at `baseline`), `width` wide.
struct SheetRun {
    std::string text;
    SheetFace face;
    double x, top, baseline, width;
};

struct SheetRect {
    double x, y, width, height;
};

struct SheetTint {
    SheetRect rect;
    ColorValue colour;
};

// A line `pen` wide, centred on the line from (x0, y) to (x1, y).
struct SheetRule {
    double x0, x1, y;
    double pen;
};

// The laid-out sheet, in the measure's units from the top-left corner of the part of the page
// inside its margins; painted in order: the tints, then the frames and the rule, then the runs.
struct LaidSheet {
    double scale = 1;   // at which it is lettered, from kSmallestSheetScale to 1
    double height = 0;  // where it ends
    std::vector<SheetTint> tints;
    std::vector<SheetRect> frames;  // the cells' outlines, each `framePen` wide
    double framePen = 0;
    std::vector<SheetRule> rules;
    std::vector<SheetRun> runs;
};

// WrapSheetText breaks `text` into the lines it takes in `face` within `width`: at a line break;
// else at the last blank that lets a line fit, the blank dropped; else after the last comma that
// does (the digit groups of a long amount); else after the last character that does, one at the
// least. Each line with its extent; an empty text is one empty line.
struct SheetLine {
    std::string text;
    SheetExtent extent;
};
std::vector<SheetLine> WrapSheetText(const SheetMeasure& measure, std::string_view text,
                                     SheetFace face, double width);

// LaySheet lays `sheet` out on `width` by `height` units of its page as kSheetLayout says: the
// title and the date at the right over a rule; each section's heading over a ruled table of a
// tinted caption column, as wide as the widest caption needs, and the values with their lines
// in a smaller face; the band table, its column headings and the band used in bold on tints.
// A sheet taller than `height` is lettered smaller, every face and measure alike, at the scale
// SheetScale finds for it.
LaidSheet LaySheet(const Sheet& sheet, const SheetMeasure& measure, double width, double height);

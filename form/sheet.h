#pragma once

// The fee calculation sheet: one printable page made from what the window holds when the user
// asks for it. It is data only: rows, headings and what stands out. LaySheet (sheet_layout.h)
// lays it out on a printed page for the desktop windows; the page's print style sheet and
// zelmo-calc's plain text set out the same data their own way; none writes anything of its
// own into it.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "form_view.h"

// The sheet's own words; every other caption is the window's.
namespace sheet_text {
inline constexpr std::string_view kTitle = "评估收费计算单";
inline constexpr std::string_view kDate = "日期";
inline constexpr std::string_view kConditions = "计算条件";
inline constexpr std::string_view kKnown = "已知金额";
inline constexpr std::string_view kResults = "计算结果";
inline constexpr std::string_view kSchedule = "收费标准";  // after the level: 上限收费标准
inline constexpr std::string_view kBand = "档次";
inline constexpr std::string_view kRate = "费率";
inline constexpr std::string_view kConstant = "速算增加数";
inline constexpr std::string_view kUsed = "适用";
inline constexpr std::string_view kUsedMark = "本档";
inline constexpr std::string_view kBelow = "以下";
inline constexpr std::string_view kAbove = "以上";
inline constexpr std::string_view kNoLevel = "未选计费水平，不列收费标准";
}  // namespace sheet_text

// The printed page, the same on every front-end: A4 portrait with a letter's margins, in
// millimetres, and the sizes of its faces in points.
struct SheetPage {
    double width, height;
    double left, top, right, bottom;
};
inline constexpr SheetPage kSheetPage = {210, 297, 25, 25, 25, 25};
inline constexpr double kTitlePoints = 18;
inline constexpr double kHeadingPoints = 12;
inline constexpr double kBodyPoints = 10.5;  // 五号, a letter's body size
inline constexpr double kLinePoints = 9;     // the lines under a value, and the band table

// How the page is laid out (LaySheet, and the page's print style sheet), in millimetres where
// not said otherwise: from the top, the title, the date at the right, a rule, then each
// section's heading over a ruled table of a caption column (tinted) and the values with their
// lines, and the band table with its column headings and the band used on tints.
enum class SheetAlign { Left, Centre, Right };
struct SheetLayout {
    double titleGap = 3;      // between the title and the date
    double ruleGap = 2;       // between the date and the rule under it
    double afterRule = 6;
    double headingGap = 1.5;  // between a heading and its table
    double sectionGap = 7;    // after each section's table
    double captionWidth = 28; // the caption column, at least; wider for a wider caption, up
                              // to half the width
    double captionRoom = 4;   // beyond the widest caption
    double cellPad = 2;       // inside a row's cells
    double lineGap = 0.8;     // above each line under a value
    double bandPad = 1.5;     // inside the band table's cells
    double rulePoints = 1.5;  // the rule under the date
    double framePoints = 0.5; // the cells' frames
    std::array<double, 5> bandShares = {0.1, 0.42, 0.14, 0.2, 0.14};  // of the width
    std::array<SheetAlign, 5> bandAligns = {SheetAlign::Centre, SheetAlign::Left,
                                            SheetAlign::Right, SheetAlign::Right,
                                            SheetAlign::Centre};
    ColorValue captionTint{0x00EEEEEE};  // the captions and the column headings
    ColorValue markTint{0x00DAEFE2};     // the band used (0x00BBGGRR)
};
inline constexpr SheetLayout kSheetLayout{};

// The smallest scale a sheet is lettered at to stay on its page: an amount of thousands of
// digits may still run off it rather than print as specks.
inline constexpr double kSmallestSheetScale = 0.05;

// SheetScale gives the factor, from kSmallestSheetScale to 1, by which a sheet is lettered so
// that it stands on the `room` of its page's height (amounts of hundreds of digits wrap to
// many lines): 1 when it fits as it is, else the largest scale, found to within 1/4096 by
// halving, at which it fits. `heightAt(scale)` gives the sheet's height on the page, in the
// units of `room`, lettered at that scale and laid out as much wider as it is smaller.
double SheetScale(double room, const std::function<double(double)>& heightAt);

// A local calendar date.
struct SheetDate {
    int year;
    unsigned month;  // 1 to 12
    unsigned day;    // 1 to 31
};

// LocalToday gives the system's local date.
SheetDate LocalToday();

// DateText writes a date as the sheet does: 2027年1月4日.
std::string DateText(SheetDate date);

enum class Emphasis { Plain, Strong };

// One row of a section: a caption, a value, and the lines under the value (its capitals, how
// it was reached, or why it cannot be computed).
struct SheetRow {
    std::string caption;
    std::string value;
    std::vector<std::string> lines;
    Emphasis emphasis = Emphasis::Plain;
};

struct SheetSection {
    std::string heading;
    std::vector<SheetRow> rows;
};

// The fee level's bands: a heading, the column captions, a row of cells per band, and the
// band the calculation used, if any (its row also says kUsedMark in the last column).
struct SheetTable {
    std::string heading;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::optional<std::size_t> marked;
    std::string note;  // in place of the rows when there is no level to show
};

struct Sheet {
    std::string title;
    SheetRow date;  // the caption 日期 and the date
    std::vector<SheetSection> sections;
    SheetTable bands;
};

// SheetRowText gives the row of `sheet`'s sections captioned `caption`, as its value and the
// lines under it joined by " | ", or nullopt when no row has that caption.
std::optional<std::string> SheetRowText(const Sheet& sheet, std::string_view caption);

// What a sheet is made from: which amount is known, the boxes' and the settings' texts as the
// window shows them, and the calculation the boxes show, if any.
struct SheetSource {
    KnownField known = KnownField::KnownIncome;
    std::array<std::string, kAmountCount> boxes;
    std::array<std::string, 3> settings;  // indexed by Setting
    std::optional<ShownCalculation> shown;
};

// SourceOf reads what a sheet is made from out of `view`: the known field is the shown
// calculation's, or else the one the boxes' colours mark (KnownFieldOf).
SheetSource SourceOf(const FormView& view);

// MakeSheet makes the sheet of what `view` shows on `date`: the known amount (the box the
// calculation reads, named as its button, its figure as the calculation read it and its
// capitals as 复制大写金额 copies them), the three settings as the last calculation used
// them, then each computed box in order with its text, its capitals and how it was reached
// (its tooltip's explanation), or "—" and its reason, and the band table of the level used.
// After a button has reset the boxes and nothing has been calculated since, the boxes' texts
// stand alone, without an explanation.
Sheet MakeSheet(const FormView& view, SheetDate date);
Sheet MakeSheet(const SheetSource& source, SheetDate date);

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calc_state.h"
#include "calculations.h"
#include "known_field.h"

// Explain says, in the window's words, how the last calculation of `field` reached the amount
// of `box` (0 to 2, Text1 to Text3, not the known one), from its steps and the CalcState it
// left: "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125" for the appraisal fee
// from the fee base, "82,125 × 5% = 4,106.25" for the amount in hand. The values a step used
// stand as UsedFigure writes them, what it reached as ResultFigure does.
std::string Explain(KnownField field, std::size_t box, const CalcSteps& steps,
                    const CalcState& state);

// The figures of an explanation, written so that a reader can check every step with pencil
// and paper: at most 15 significant digits (as NumberToText rounds them), in groups of three
// with commas, "-" before a negative value that is not written as zero, no trailing zeros
// after the full stop.
//
// UsedFigure writes a value as a step used it: 1.125 gives "1.125", 14999.984999999999 (the
// double nearest 999,999 × 1.5%) gives "14,999.985", 1e23 gives
// "100,000,000,000,000,000,000,000".
std::string UsedFigure(double value);
// ResultFigure writes what a step reached, to the fen: the decimal UsedFigure writes, rounded
// to two decimals with halves away from zero. 2.675 gives "2.68" and 14999.984999999999
// "14,999.99", though each double lies below its half fen, since the reader rounds the decimal
// that is written.
std::string ResultFigure(double value);

// The figures of an explanation, for a text that shows them beside it: a value as a step uses
// it (UsedFigure: "51,250"), and a factor as a percentage (0.002 gives "0.2%").
std::string ExplainedValue(double value);
std::string ExplainedPercent(double factor);

// WholeNumberOfShown gives a computed box's amount as a whole number without separators, its
// digits as shown ("82,125" gives "82125", "-005" gives "-5"), or an empty text for "—".
std::string WholeNumberOfShown(std::string_view shown);

// CapitalsOfShown gives "人民币" and the capitals of the amount that a computed box shows
// ("82,125" gives 人民币捌万贰仟壹佰贰拾伍元整), or an empty text for "—".
std::string CapitalsOfShown(std::string_view shown);

// CapitalsOfTyped gives "人民币" and the capitals of the amount typed into the known box, to
// the fen as ResultFigure rounds it ("2.675" gives 人民币贰元陆角捌分), or an empty text when
// it has none (a trillion or more).
std::string CapitalsOfTyped(std::string_view typed);

// The tooltip of a computed box: how its amount was reached, then its capitals on a line of
// their own.
std::string AmountNote(KnownField field, std::size_t box, std::string_view shown,
                       const CalcSteps& steps, const CalcState& state);

// The items that copy an amount box's amount, in the order of its context menu. A computed box
// offers all three; the known box adds the capitals to its editing menu.
enum class CopyItem { Shown, WholeNumber, Capitals };
struct CopyMenuItem {
    CopyItem item;
    std::string_view caption;
};
inline constexpr std::array<CopyMenuItem, 3> kCopyItems = {{
    {CopyItem::Shown, "复制"},
    {CopyItem::WholeNumber, "复制数值"},
    {CopyItem::Capitals, "复制大写金额"},
}};

// CopyText gives what `item` copies from a computed box showing `shown`: the text as shown,
// WholeNumberOfShown, or CapitalsOfShown; an empty text when there is nothing to copy.
std::string CopyText(CopyItem item, std::string_view shown);

// Which amount box a menu belongs to: the known one, which takes the typing, or a computed one.
enum class BoxRole { Known, Computed };

// CopyItemsOf gives the copy items of an amount box's menu: all of kCopyItems for a computed
// box, the capitals alone, after the editing items, for the known box (the one that is
// enabled).
std::span<const CopyMenuItem> CopyItemsOf(BoxRole role);

// CopiedText gives what `item` of a box's menu copies from the box's text `text`: CopyText for
// a computed box; for the known box, CapitalsOfTyped of what was typed. Empty when there is
// nothing to copy, and the menu shows the item disabled.
std::string CopiedText(BoxRole role, CopyItem item, std::string_view text);

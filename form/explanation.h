#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calc_state.h"
#include "calculations.h"
#include "known_field.h"
#include "menus.h"  // the copy items, which copy an amount in the forms above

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

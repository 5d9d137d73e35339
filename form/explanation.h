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
// stand as they were used (UsedFigure), what it reached to the fen (ResultFigure), each with
// separators and with every digit of its whole part as the boxes write it.
std::string Explain(KnownField field, std::size_t box, const CalcSteps& steps,
                    const CalcState& state);

// WholeNumberOfShown gives a computed box's amount as a whole number without separators, its
// digits as shown ("82,125" gives "82125", "-005" gives "-5"), or an empty text for "—".
std::string WholeNumberOfShown(std::string_view shown);

// CapitalsOfShown gives "人民币" and the capitals of the amount that a computed box shows
// ("82,125" gives 人民币捌万贰仟壹佰贰拾伍元整), or an empty text for "—".
std::string CapitalsOfShown(std::string_view shown);

// CapitalsOfTyped gives "人民币" and the capitals of the amount typed into the known box, as
// the calculations read it (to the fen), or an empty text when it has none (a trillion or
// more).
std::string CapitalsOfTyped(std::string_view typed);

// The tooltip of a computed box: how its amount was reached, then its capitals on a line of
// their own.
std::string AmountNote(KnownField field, std::size_t box, std::string_view shown,
                       const CalcSteps& steps, const CalcState& state);

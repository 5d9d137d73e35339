#pragma once

// What a calculation gives the window: which boxes its texts go into, and the words for an
// amount it cannot compute. The form's calculations and its spoken results both read these.

#include <array>
#include <cstddef>
#include <string_view>

#include "calc_state.h"
#include "calculations.h"
#include "known_field.h"

using Calculation = CalcTexts (*)(CalcState&, std::string_view, std::string_view, std::string_view,
                                  std::string_view, CalcSteps*);

// Each known field's calculation and the boxes that its two texts go into, first then second;
// indexed by KnownField.
struct CalculationRow {
    Calculation run;
    std::size_t first;
    std::size_t second;
};
inline constexpr std::array<CalculationRow, kAmountCount> kCalculations = {{
    {CalcFromIncome, 1, 2},
    {CalcFromFee, 0, 2},
    {CalcFromGain, 1, 0},
}};

// ReasonText says, in the window's words, why a box shows kNotComputable; empty for None.
std::string_view ReasonText(Uncomputable why);

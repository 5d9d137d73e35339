#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "calc_state.h"
#include "calculations.h"
#include "form_view.h"
#include "known_field.h"
#include "results.h"

// RunCalculation runs the calculation of `field` on the texts of its box, Combo2, Combo3 and
// Combo1_0, read in that order, and shows the two texts it returns in the two other boxes,
// first then second, each with its note as its tooltip and its description: why it cannot be
// computed, or how it was reached and its capitals (AmountNote); then the descriptions that say
// the results (DescribeResults), and records itself as the one the boxes show (Shown). The
// known box is not written.
void RunCalculation(CalcState& state, FormView& view, KnownField field);

// KnownFieldOf finds the known field from the boxes' back colours, compared as whole values:
// Text1 KnownColor, the fee base; else Text2 KnownColor, the fee; else the amount in hand,
// whatever Text3's colour (which is not read).
KnownField KnownFieldOf(const FormView& view);

// Recalculate runs the calculation of the known field (KnownFieldOf).
void Recalculate(CalcState& state, FormView& view);

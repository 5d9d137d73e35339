#pragma once

#include "calc_state.h"
#include "known_field.h"

class QComboBox;

// The controls that the calculations read and write.
struct Controls {
    AmountControls amounts;  // Text1, Text2, Text3 and Label2
    QComboBox* level;        // Combo1_0, the fee level
    QComboBox* discount;     // Combo2, the discount or markup in percent
    QComboBox* share;        // Combo3, the share in percent
};

// RunCalculation runs the calculation of `field` on the texts of its box, Combo2, Combo3 and
// Combo1_0, and shows the two texts it returns in the two other boxes, first then second; a
// box whose amount cannot be computed gets the reason as its tooltip. The known box is not
// written.
void RunCalculation(CalcState& state, const Controls& controls, KnownField field);

// Recalculate finds the known field from the boxes' back colours (Text1 KnownColor: the fee
// base; else Text2 KnownColor: the fee; else the amount in hand, whatever Text3's colour) and
// runs its calculation.
void Recalculate(CalcState& state, const Controls& controls);

// Wire connects the events that calculate: a key release in an amount box runs that box's
// calculation; a key release in Combo2 or Combo3, and an item picked from the list of any of
// the three combo boxes, run Recalculate. A key release that is an auto-repeat does not count,
// and an input-method commit counts as one key release. `state` must outlive the controls.
void Wire(CalcState& state, const Controls& controls);

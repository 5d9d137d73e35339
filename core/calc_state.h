#pragma once

// The working values that the three calculations share. The window owns one for its whole
// life; nothing resets it, so a value that one calculation leaves is what the next one finds.
struct CalcState {
    double income = 0;    // fee base, in currency units
    double fee = 0;       // appraisal fee after the discount or markup
    double gain = 0;      // amount in hand
    double share = 0;     // share percentage / 100
    double discount = 0;  // discount-or-markup percentage / 100
};

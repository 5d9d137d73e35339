#pragma once

#include "fee_schedule.h"

// rate * base + constant of the band that holds `base` (above 0), computed outside the core.
double ScheduleFeeRecomputed(FeeLevel level, double base);

// Whether this machine runs the code of fp_contract_fused.cpp.
bool CanRunFused();

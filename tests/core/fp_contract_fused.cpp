// Built for a machine with fused multiply-add (-mfma on x86-64), as code outside the core that
// includes its headers is: the schedule's arithmetic written again here must round as the
// core's does.

#include "fp_contract_fused.h"

double ScheduleFeeRecomputed(FeeLevel level, double base) {
    const FeeBand& band = FeeSchedule[BandOfBase(base) - 1];
    const auto l = static_cast<std::size_t>(level);
    return band.rate[l] * base + band.constant[l];
}

#include "fee_schedule.h"

#include <limits>

namespace {

constexpr double kNoEnd = std::numeric_limits<double>::infinity();

std::size_t Index(FeeLevel level) { return static_cast<std::size_t>(level); }

}  // namespace

// Rates, constants and thresholds per level: Upper, Middle, Lower. Each constant keeps the fee
// continuous at the band's lower bound; each threshold is the fee at its upper bound.
// clang-format off
const std::array<FeeBand, kBandCount> FeeSchedule = {{
    {0, 1'000'000, {0.015, 0.012, 0.009}, {0, 0, 0}, {15000, 12000, 9000}},
    {1'000'000, 10'000'000, {0.00625, 0.005, 0.00375}, {8750, 7000, 5250}, {71250, 57000, 42750}},
    {10'000'000, 50'000'000, {0.002, 0.0016, 0.0012}, {51250, 41000, 30750},
     {151250, 121000, 90750}},
    {50'000'000, 100'000'000, {0.00125, 0.001, 0.00075}, {88750, 71000, 53250},
     {213750, 171000, 128250}},
    {100'000'000, 1'000'000'000, {0.00025, 0.0002, 0.00015}, {188750, 151000, 113250},
     {438750, 351000, 263250}},
    {1'000'000'000, kNoEnd, {0.0002, 0.00015, 0.0001}, {238750, 201000, 163250},
     {kNoEnd, kNoEnd, kNoEnd}},
}};
// clang-format on

std::optional<FeeLevel> LevelFromText(std::string_view text) {
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        if (text == kLevelTexts[i]) return static_cast<FeeLevel>(i);
    }
    return std::nullopt;
}

std::size_t BandOfBase(double base) {
    if (!(base > 0)) return base <= 0 ? 0 : kBandCount;  // NaN: the last band, as for a base above every bound
    for (std::size_t i = 0; i < kBandCount; ++i) {
        if (base <= FeeSchedule[i].upperBound) return i + 1;
    }
    return kBandCount;
}

std::size_t BandOfFee(FeeLevel level, double fee) {
    if (!(fee > 0)) return fee <= 0 ? 0 : kBandCount;
    for (std::size_t i = 0; i < kBandCount; ++i) {
        if (fee <= FeeSchedule[i].feeThreshold[Index(level)]) return i + 1;
    }
    return kBandCount;
}

double ScheduleFee(FeeLevel level, double base) {
    const std::size_t band = BandOfBase(base);
    if (band == 0) return 0;
    const std::size_t l = Index(level);
    // The first band's constant is 0, and adding 0 to a positive product changes nothing.
    return FeeSchedule[band - 1].rate[l] * base + FeeSchedule[band - 1].constant[l];
}

double ScheduleIncome(FeeLevel level, double fee) {
    const std::size_t band = BandOfFee(level, fee);
    if (band == 0) return 0;
    const std::size_t l = Index(level);
    return (fee - FeeSchedule[band - 1].constant[l]) / FeeSchedule[band - 1].rate[l];
}

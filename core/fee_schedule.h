#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The three fee levels, in the order in which the fee-level list shows them.
enum class FeeLevel { Upper, Middle, Lower };

inline constexpr std::size_t kLevelCount = 3;

// The text that names each level, indexed by FeeLevel; the window's fee-level list shows
// exactly these.
inline constexpr std::array<std::string_view, kLevelCount> kLevelTexts = {"上限", "中间", "下限"};

// LevelFromText gives the level that `text` names, compared exactly (no trimming, no folding of
// case or width), or nullopt when it names none.
std::optional<FeeLevel> LevelFromText(std::string_view text);

// One band of the progressive schedule. Within the band, fee = rate * base + constant. A base
// equal to lowerBound belongs to the band below; a fee equal to feeThreshold (the fee at
// upperBound) belongs to this band. The last band runs without end: its upperBound and
// feeThreshold are infinite.
struct FeeBand {
    double lowerBound;
    double upperBound;
    std::array<double, kLevelCount> rate;
    std::array<double, kLevelCount> constant;
    std::array<double, kLevelCount> feeThreshold;
};

inline constexpr std::size_t kBandCount = 6;

// The schedule, in band order.
extern const std::array<FeeBand, kBandCount> FeeSchedule;

// BandOfBase gives the band, 1 to 6, that holds a fee base (a base equal to a band's upper
// bound belongs to it), or 0 for a base of 0 or less, which no band charges.
std::size_t BandOfBase(double base);

// BandOfFee gives the band, 1 to 6, that the level's fee thresholds pick for a fee (a fee equal
// to a threshold belongs to the band below it), or 0 for a fee of 0 or less.
std::size_t BandOfFee(FeeLevel level, double fee);

// ScheduleFee gives the fee before discount or markup for a fee base: 0 for a base of 0 or
// less, otherwise rate * base + constant of the band that holds the base.
double ScheduleFee(FeeLevel level, double base);

// ScheduleIncome gives the fee base for a fee before discount or markup: 0 for a fee of 0 or
// less, otherwise (fee - constant) / rate of the band picked by the level's fee thresholds.
double ScheduleIncome(FeeLevel level, double fee);

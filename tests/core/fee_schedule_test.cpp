/*
 * Checks the fee table and the two functions that read it, one turning a base into a fee and the
 * other a fee back into a base. The table is first tested for continuity in itself, then each
 * direction against worked values at and around the band bounds, and last both together as a round
 * trip. Most comparisons are exact, so a change in the order of the arithmetic can fail them even
 * where the formula stays equivalent.
 */
#include "fee_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr FeeLevel kLevels[] = {FeeLevel::Upper, FeeLevel::Middle, FeeLevel::Lower};
constexpr double kInf = std::numeric_limits<double>::infinity();

const char* Name(FeeLevel level) {
    switch (level) {
        case FeeLevel::Upper:
            return "Upper";
        case FeeLevel::Middle:
            return "Middle";
        case FeeLevel::Lower:
            return "Lower";
    }
    // Reached only by a value outside the three enumerators, so that a failure message still has
    // text to print.
    return "?";
}

TEST(LevelFromText, MatchesExactly) {
    EXPECT_EQ(LevelFromText("上限"), FeeLevel::Upper);
    EXPECT_EQ(LevelFromText("中间"), FeeLevel::Middle);
    EXPECT_EQ(LevelFromText("下限"), FeeLevel::Lower);
    // Nothing is trimmed, and neither a prefix nor a repetition counts as a match.
    for (const char* text : {"上限 ", " 上限", "", "上", "upper", "上限上限"}) {
        EXPECT_EQ(LevelFromText(text), std::nullopt) << "text: \"" << text << '"';
    }
}

// The table is continuous: at each upper bound both neighbouring bands give exactly the
// band's fee threshold, in doubles. A mistyped rate, constant or threshold breaks this.
TEST(FeeSchedule, ThresholdsAreTheFeesAtTheBoundsFromEitherBand) {
    // Stops one band short: each step reads the band after it, and the last band's upper bound is
    // infinite.
    for (std::size_t b = 0; b + 1 < kBandCount; ++b) {
        const FeeBand& band = FeeSchedule[b];
        const FeeBand& next = FeeSchedule[b + 1];
        EXPECT_EQ(next.lowerBound, band.upperBound) << "band " << b + 1;
        for (std::size_t l = 0; l < kLevelCount; ++l) {
            // For the upper level at 1,000,000, band 1 gives 0.015 * 1,000,000 = 15000 and band 2
            // gives 6250 + 8750 = 15000.
            EXPECT_EQ(band.rate[l] * band.upperBound + band.constant[l], band.feeThreshold[l])
                << "band " << b + 1 << " level " << l;
            EXPECT_EQ(next.rate[l] * band.upperBound + next.constant[l], band.feeThreshold[l])
                << "band " << b + 2 << " level " << l;
        }
    }
    EXPECT_EQ(FeeSchedule.front().lowerBound, 0);
    EXPECT_EQ(FeeSchedule.back().upperBound, kInf);
}

// `in` is a base and `out` a fee in the fee test; the income test swaps them.
struct ScheduleCase {
    FeeLevel level;
    double in;
    double out;
};

TEST(ScheduleFee, TakesTheBandThatHoldsTheBase) {
    // clang-format off
    const ScheduleCase cases[] = {
        // Band 1 and its upper bound, which belongs to it.
        {FeeLevel::Upper, 300, 4.5},
        {FeeLevel::Middle, 300, 3.6},
        {FeeLevel::Upper, 1'000'000, 15000},
        // Just above a bound is the band above.
        {FeeLevel::Upper, 1'000'001, 0.00625 * 1'000'001 + 8750},
        {FeeLevel::Upper, 10'000'000, 71250},
        {FeeLevel::Upper, 20'000'000, 91250},
        {FeeLevel::Middle, 20'000'000, 73000},
        {FeeLevel::Lower, 20'000'000, 54750},
        {FeeLevel::Upper, 1'000'000'000, 438750},
        // Band 6, whose rates are not 0.8 and 0.6 times the upper level's.
        {FeeLevel::Upper, 2'000'000'000, 638750},
        {FeeLevel::Middle, 2'000'000'000, 501000},
        {FeeLevel::Lower, 2'000'000'000, 363250},
        {FeeLevel::Upper, kInf, kInf},
    };
    // clang-format on
    for (const ScheduleCase& c : cases) {
        EXPECT_EQ(ScheduleFee(c.level, c.in), c.out) << Name(c.level) << " base " << c.in;
    }
    // The table row above computes its expected value by the formula; this literal pins the result
    // itself, 6250.00625 + 8750.
    EXPECT_EQ(ScheduleFee(FeeLevel::Upper, 1'000'001), 15000.00625);
}

TEST(ScheduleIncome, PicksTheBandByTheFeeThresholds) {
    // clang-format off
    const ScheduleCase cases[] = {
        {FeeLevel::Upper, 15000, 1'000'000},
        {FeeLevel::Upper, 15000.00625, 1'000'001},
        {FeeLevel::Upper, 71250, 10'000'000},
        {FeeLevel::Upper, 438750, 1'000'000'000},
        {FeeLevel::Upper, 638750, 2'000'000'000},
        {FeeLevel::Middle, 73000, 20'000'000},
        // A fee equal to a threshold belongs to the lower band: fee / rate, not via band 2.
        {FeeLevel::Lower, 9000, 9000 / 0.009},
        {FeeLevel::Upper, 20000, 1'800'000},
    };
    // clang-format on
    for (const ScheduleCase& c : cases) {
        EXPECT_EQ(ScheduleIncome(c.level, c.in), c.out) << Name(c.level) << " fee " << c.in;
    }
    // One step of a double above 1,000,000, which shows that the division by band 1's rate was
    // taken.
    EXPECT_EQ(ScheduleIncome(FeeLevel::Lower, 9000), 1000000.0000000001);
}

TEST(Schedule, GivesZeroForZeroOrLessAtEveryLevel) {
    for (FeeLevel level : kLevels) {
        // Negative input must not run through band 1's rate, which would turn -1e12 into a
        // negative fee.
        for (double v : {0.0, -0.0, -1.0, -1e12, -kInf}) {
            EXPECT_EQ(ScheduleFee(level, v), 0) << Name(level) << " base " << v;
            EXPECT_EQ(ScheduleIncome(level, v), 0) << Name(level) << " fee " << v;
        }
    }
}

TEST(Schedule, InverseGivesTheBaseBack) {
    for (FeeLevel level : kLevels) {
        // The bases straddle the first bound closely: at the upper level 1,000,000.5 gives
        // 15000.003125, just over the 15000 threshold, so the inverse must choose band 2 as well.
        for (double base : {1.0, 777.0, 999'999.5, 1'000'000.0, 1'000'000.5, 3e6, 1e7, 4.9e7,
                            5e7 + 1, 1e8, 5e8, 1e9, 1e9 + 1, 7.5e12}) {
            const double back = ScheduleIncome(level, ScheduleFee(level, base));
            // The tolerance is relative because multiplying and then dividing can each round; it
            // allows 1e-12 at base 1 and 7.5 at 7.5e12.
            EXPECT_NEAR(back, base, base * 1e-12) << Name(level) << " base " << base;
        }
    }
}

}  // namespace

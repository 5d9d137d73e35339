#include "calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const std::string kHuge(400, '9');  // beyond the range of a double

enum class From { Income, Fee, Gain };

// One calculation, with the window's opening settings unless a row says otherwise.
struct Step {
    From from;
    const char* amount;
    const char* discount = "100";
    const char* share = "10";
    const char* level = "上限";
};

CalcTexts Calculate(CalcState& state, const Step& s) {
    switch (s.from) {
        case From::Income:
            return CalcFromIncome(state, s.amount, s.discount, s.share, s.level);
        case From::Fee:
            return CalcFromFee(state, s.amount, s.discount, s.share, s.level);
        case From::Gain:
            return CalcFromGain(state, s.amount, s.discount, s.share, s.level);
    }
    return {};
}

void ExpectState(const CalcState& actual, const CalcState& expected, const std::string& row) {
    EXPECT_EQ(actual.income, expected.income) << row << ": income";
    EXPECT_EQ(actual.fee, expected.fee) << row << ": fee";
    EXPECT_EQ(actual.gain, expected.gain) << row << ": gain";
    EXPECT_EQ(actual.share, expected.share) << row << ": share";
    EXPECT_EQ(actual.discount, expected.discount) << row << ": discount";
}

// A run on a fresh state: the two texts returned and all five values stored, bit for bit.
struct OneRun {
    const char* name;
    Step step;
    const char* first;
    const char* second;
    CalcState after;
};

void CheckOneRun(const OneRun& c) {
    CalcState state;
    const CalcTexts texts = Calculate(state, c.step);
    EXPECT_EQ(texts.first.text, c.first) << c.name;
    EXPECT_EQ(texts.second.text, c.second) << c.name;
    ExpectState(state, c.after, c.name);
}

TEST(CalcFromIncome, ShowsTheFeeAndTheAmountInHand) {
    // clang-format off
    const OneRun cases[] = {
        // Band edges: a base equal to an upper bound stays in the lower band.
        {"band 1 top", {From::Income, "1000000"}, "15,000", "1,500", {1000000, 15000, 1500, 0.1, 1}},
        {"band 2 start", {From::Income, "1000001"}, "15,000", "1,500",
         {1000001, 15000.00625, 1500.0006250000001, 0.1, 1}},
        {"fraction rounds up", {From::Income, "1000100"}, "15,001", "1,500",
         {1000100, 15000.625, 1500.0625, 0.1, 1}},
        // The fee shown is rounded half to even; the amount in hand is not rounded first.
        {"half to even", {From::Income, "300"}, "004", "000", {300, 4.5, 0.45, 0.1, 1}},
        {"worked example", {From::Income, "20000000", "90", "5"}, "82,125", "4,106",
         {20000000, 82125, 4106.25, 0.05, 0.9}},
        {"middle level", {From::Income, "5000000", "80", "10", "中间"}, "25,600", "2,560",
         {5000000, 25600, 2560, 0.1, 0.8}},
        {"lower level, markup", {From::Income, "100000000", "200", "90", "下限"}, "256,500",
         "230,850", {100000000, 256500, 230850, 0.9, 2}},
        {"band 6", {From::Income, "2000000000"}, "638,750", "63,875",
         {2000000000, 638750, 63875, 0.1, 1}},
        // Texts without a positive leading number.
        {"empty", {From::Income, ""}, "000", "000", {0, 0, 0, 0.1, 1}},
        {"negative", {From::Income, "-5"}, "000", "000", {-5, 0, 0, 0.1, 1}},
        {"letters", {From::Income, "abc"}, "000", "000", {0, 0, 0, 0.1, 1}},
        {"commas end the number", {From::Income, "1,000,000"}, "000", "000",
         {1, 0.015, 0.0015, 0.1, 1}},
        {"negative discount", {From::Income, "1000000", "-50"}, "-7,500", "-750",
         {1000000, -7500, -750, 0.1, -0.5}},
        {"full-width digits", {From::Income, "２００００００"}, "21,250", "2,125",
         {2000000, 21250, 2125, 0.1, 1}},
    };
    // clang-format on
    for (const OneRun& c : cases) CheckOneRun(c);
}

TEST(CalcFromFee, WorksBackToTheFeeBase) {
    // clang-format off
    const OneRun cases[] = {
        {"band 1 top", {From::Fee, "15000"}, "1,000,000", "1,500", {1000000, 15000, 1500, 0.1, 1}},
        // The schedule is inverted on the typed fee, then divided by the discount.
        {"discount after inverse", {From::Fee, "20000", "80"}, "2,250,000", "2,000",
         {2250000, 20000, 2000, 0.1, 0.8}},
        {"half to even", {From::Fee, "15", "80", "10", "中间"}, "1,562", "002",
         {1562.5, 15, 1.5, 0.1, 0.8}},
        {"lower level", {From::Fee, "20000", "90", "10", "下限"}, "4,370,370", "2,000",
         {4370370.37037037, 20000, 2000, 0.1, 0.9}},
        {"thousands separator ends it", {From::Fee, "15,000"}, "1,000", "002",
         {1000, 15, 1.5, 0.1, 1}},
        {"zero", {From::Fee, "0"}, "000", "000", {0, 0, 0, 0.1, 1}},
        {"negative", {From::Fee, "-5"}, "000", "-001", {0, -5, -0.5, 0.1, 1}},
        {"letters", {From::Fee, "x"}, "000", "000", {0, 0, 0, 0.1, 1}},
    };
    // clang-format on
    for (const OneRun& c : cases) CheckOneRun(c);
}

TEST(CalcFromGain, DerivesTheFeeThenTheFeeBase) {
    // clang-format off
    const OneRun cases[] = {
        {"band 1 top", {From::Gain, "1500"}, "15,000", "1,000,000", {1000000, 15000, 1500, 0.1, 1}},
        {"discount after inverse", {From::Gain, "2000", "80"}, "20,000", "2,250,000",
         {2250000, 20000, 2000, 0.1, 0.8}},
        // The fee stays unrounded; the fee base is stored to two decimals.
        {"two decimals stored", {From::Gain, "1000", "100", "30"}, "3,333", "222,222",
         {222222.22, 3333.3333333333335, 1000, 0.3, 1}},
        // Formatting rounds halves away from zero, unlike the fee-known case.
        {"half away from zero", {From::Gain, "1.5", "80", "10", "中间"}, "015", "1,563",
         {1562.5, 15, 1.5, 0.1, 0.8}},
        {"lower level", {From::Gain, "3000", "90", "10", "下限"}, "30,000", "7,333,333",
         {7333333.33, 30000, 3000, 0.1, 0.9}},
        {"zero", {From::Gain, "0"}, "000", "000", {0, 0, 0, 0.1, 1}},
        {"negative", {From::Gain, "-100"}, "-1,000", "000", {0, -1000, -100, 0.1, 1}},
        // The discount goes through its 15-digit text: 33.3333333333333 %, not 16 digits.
        {"discount through text", {From::Gain, "1500", "33.33333333333333"}, "15,000",
         "3,000,000", {3000000, 15000, 1500, 0.1, 0.333333333333333}},
        {"grouped discount", {From::Gain, "1500", " 1,000 "}, "15,000", "100,000",
         {100000, 15000, 1500, 0.1, 10}},
    };
    // clang-format on
    for (const OneRun& c : cases) CheckOneRun(c);
}

// The same percentage texts give the same factors in all three calculations.
TEST(CalcFromGain, ReadsTheListedDiscountsAsTheOtherCalculationsDo) {
    for (const char* discount : {"200", "150", "110", "100", "90", "80"}) {
        CalcState fromGain;
        CalcState fromFee;
        CalcFromGain(fromGain, "1", discount, "10", "上限");
        CalcFromFee(fromFee, "1", discount, "10", "上限");
        EXPECT_EQ(fromGain.discount, fromFee.discount) << discount;
    }
}

// A sequence of calculations on one state, with the texts expected after each.
struct SequenceStep {
    Step step;
    const char* first;
    const char* second;
};

void CheckSequence(const char* name, std::initializer_list<SequenceStep> steps,
                   CalcState state = {}) {
    int i = 0;
    for (const SequenceStep& s : steps) {
        const CalcTexts texts = Calculate(state, s.step);
        EXPECT_EQ(texts.first.text, s.first) << name << ", step " << i;
        EXPECT_EQ(texts.second.text, s.second) << name << ", step " << i;
        ++i;
    }
}

TEST(Calculations, CarryTheDerivedValueOnWhenNoLevelIsNamed) {
    CheckSequence("fee discounted again on every run",
                  {{{From::Income, "1000000"}, "15,000", "1,500"},
                   {{From::Income, "1000000", "80", "10", "上限x"}, "12,000", "1,200"},
                   {{From::Income, "1000000", "80", "10", "上限x"}, "9,600", "960"},
                   {{From::Income, "1000000", "80", "10", "上限x"}, "7,680", "768"}});
    CheckSequence("fee kept at a discount of 100",
                  {{{From::Income, "1000000"}, "15,000", "1,500"},
                   {{From::Income, "5", "100", "10", ""}, "15,000", "1,500"},
                   {{From::Income, "5", "100", "10", ""}, "15,000", "1,500"}});
    CheckSequence("fee base divided again from the fee",
                  {{{From::Fee, "15000"}, "1,000,000", "1,500"},
                   {{From::Fee, "15000", "80", "10", "?"}, "1,250,000", "1,500"},
                   {{From::Fee, "20000", "80", "10", "?"}, "1,562,500", "2,000"}});
    CheckSequence("fee base divided again from the amount in hand",
                  {{{From::Gain, "1500"}, "15,000", "1,000,000"},
                   {{From::Gain, "1500", "80", "10", "中"}, "15,000", "1,250,000"},
                   {{From::Gain, "3000", "80", "10", "中"}, "30,000", "1,562,500"}});
    // Every calculation leaves its values for the others.
    CheckSequence("fee typed, then carried into the fee-base calculation",
                  {{{From::Fee, "20000"}, "1,800,000", "2,000"},
                   {{From::Income, "1", "100", "10", "none"}, "20,000", "2,000"}});
    CheckSequence("fee base from the fee-base calculation, carried into the others",
                  {{{From::Income, "5000000"}, "40,000", "4,000"},
                   {{From::Fee, "1", "50", "10", "none"}, "10,000,000", "000"},
                   {{From::Gain, "1", "50", "10", "none"}, "010", "20,000,000"}});
    CheckSequence("nothing carried before the first calculation",
                  {{{From::Income, "1000000", "100", "10", "none"}, "000", "000"}});
}

// The em dash stands for a value that cannot be computed; its field keeps the value it had.
struct NotComputableCase {
    const char* name;
    Step step;
    const char* first;
    Uncomputable firstWhy;
    const char* second;
    Uncomputable secondWhy;
    CalcState after;
};

TEST(Calculations, ShowAnEmDashForWhatCannotBeComputed) {
    constexpr auto kNone = Uncomputable::None;
    constexpr auto kRange = Uncomputable::OutOfRange;
    // What the runs before left: a fee-base calculation at the opening settings.
    const CalcState before{1000000, 15000, 1500, 0.1, 1};
    const std::string huge = kHuge;
    const std::string minusHuge = "-" + kHuge;
    // clang-format off
    const NotComputableCase cases[] = {
        // From the fee base: only overflow can stop it; values read are stored as read.
        {"income too large", {From::Income, huge.c_str()}, "—", kRange, "—", kRange,
         {kInf, 15000, 1500, 0.1, 1}},
        {"discount too large", {From::Income, "5", huge.c_str()}, "—", kRange, "—", kRange,
         {5, 15000, 1500, 0.1, kInf}},
        {"share too large", {From::Income, "1000000", "100", huge.c_str()}, "15,000", kNone, "—",
         kRange, {1000000, 15000, 1500, kInf, 1}},
        {"infinite base times zero discount", {From::Income, huge.c_str(), "0"}, "—", kRange, "—",
         kRange, {kInf, 15000, 1500, 0.1, 0}},
        // From the fee: the division by the discount.
        {"zero discount", {From::Fee, "15000", "0"}, "—", Uncomputable::ZeroDiscount, "1,500",
         kNone, {1000000, 15000, 1500, 0.1, 0}},
        {"empty discount", {From::Fee, "0", ""}, "—", Uncomputable::ZeroDiscount, "000", kNone,
         {1000000, 0, 0, 0.1, 0}},
        {"fee too large", {From::Fee, huge.c_str()}, "—", kRange, "—", kRange,
         {1000000, kInf, 1500, 0.1, 1}},
        // From the amount in hand: the share, the strict discount and the discount.
        {"zero share", {From::Gain, "1500", "100", "0"}, "—", Uncomputable::ZeroShare, "—",
         Uncomputable::ZeroShare, {1000000, 15000, 1500, 0, 1}},
        {"zero share, zero amount", {From::Gain, "0", "100", ""}, "—", Uncomputable::ZeroShare,
         "—", Uncomputable::ZeroShare, {1000000, 15000, 0, 0, 1}},
        {"zero share, no level", {From::Gain, "1500", "80", "0", "none"}, "—",
         Uncomputable::ZeroShare, "1,250,000", kNone, {1250000, 15000, 1500, 0, 0.8}},
        {"discount not a number", {From::Gain, "2000", "90%"}, "20,000", kNone, "—",
         Uncomputable::DiscountNotANumber, {1000000, 20000, 2000, 0.1, 1}},
        {"empty discount, strict", {From::Gain, "2000", ""}, "20,000", kNone, "—",
         Uncomputable::DiscountNotANumber, {1000000, 20000, 2000, 0.1, 1}},
        {"zero discount, strict", {From::Gain, "2000", "0"}, "20,000", kNone, "—",
         Uncomputable::ZeroDiscount, {1000000, 20000, 2000, 0.1, 0}},
        {"amount too large", {From::Gain, minusHuge.c_str()}, "—", kRange, "—", kRange,
         {1000000, 15000, -kInf, 0.1, 1}},
        // Dividing by a percentage beyond the range gives no number either, where it would
        // give 0.
        {"discount too large, fee known", {From::Fee, "15000", huge.c_str()}, "—", kRange,
         "1,500", kNone, {1000000, 15000, 1500, 0.1, kInf}},
        {"share too large, amount in hand known", {From::Gain, "4106", "100", huge.c_str()}, "—",
         kRange, "—", kRange, {1000000, 15000, 4106, kInf, 1}},
        {"share too large, no level", {From::Gain, "4106", "100", huge.c_str(), "none"}, "—",
         kRange, "1,000,000", kNone, {1000000, 15000, 4106, kInf, 1}},
        {"discount too large, strict", {From::Gain, "2000", huge.c_str()}, "20,000", kNone, "—",
         kRange, {1000000, 20000, 2000, 0.1, 1}},
    };
    // clang-format on
    for (const NotComputableCase& c : cases) {
        CalcState state = before;
        const CalcTexts texts = Calculate(state, c.step);
        EXPECT_EQ(texts.first.text, c.first) << c.name;
        EXPECT_EQ(texts.first.why, c.firstWhy) << c.name;
        EXPECT_EQ(texts.second.text, c.second) << c.name;
        EXPECT_EQ(texts.second.why, c.secondWhy) << c.name;
        ExpectState(state, c.after, c.name);
        // The next valid input computes normally again.
        const CalcTexts next = Calculate(state, {From::Income, "1000000"});
        EXPECT_EQ(next.first.text, "15,000") << c.name << ", next run";
        EXPECT_EQ(next.second.text, "1,500") << c.name << ", next run";
    }
}

}  // namespace

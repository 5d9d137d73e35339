#include "explanation.h"

#include <gtest/gtest.h>

#include <string>

#include "calc_state.h"
#include "calculations.h"
#include "known_field.h"
#include "results.h"

namespace {

// Every figure is one a reader can check with pencil and paper: at most 15 significant digits,
// and a result rounded to the fen from the decimal that is written, halves away from zero.
TEST(Figures, FifteenDigitsAndTheFenOfTheWrittenDecimal) {
    const struct {
        double value;
        const char* used;
        const char* result;
    } cases[] = {
        {20000000, "20,000,000", "20,000,000"},
        {4106.25, "4,106.25", "4,106.25"},
        {1.125, "1.125", "1.13"},  // exactly half a fen: up, as the capitals
        {-1.125, "-1.125", "-1.13"},
        {0.005, "0.005", "0.01"},
        // The doubles lie below the half fen that is written: the written decimal decides.
        {2.675, "2.675", "2.68"},
        {1.005, "1.005", "1.01"},
        {-2.675, "-2.675", "-2.68"},
        {999999 * 0.015, "14,999.985", "14,999.99"},
        {0.005 / 0.015, "0.333333333333333", "0.33"},
        {9.999, "9.999", "10"},  // the carry runs through the nines
        {999999999999.995, "999,999,999,999.995", "1,000,000,000,000"},
        {-0.004, "-0.004", "0"},
        {-0.005, "-0.005", "-0.01"},
        {-0.0, "0", "0"},
        {0, "0", "0"},
        {1e-300, "0.", "0"},  // checked by its start below: 300 places written plainly
        // Beyond 15 digits the rest are written as zeros, not as the double's binary digits.
        {1e23, "100,000,000,000,000,000,000,000", "100,000,000,000,000,000,000,000"},
        {123456789012345678.0, "123,456,789,012,346,000", "123,456,789,012,346,000"},
        {1e308, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::string used = UsedFigure(c.value);
        const std::string result = ResultFigure(c.value);
        if (c.value == 1e-300) {
            EXPECT_TRUE(used.starts_with("0.000")) << used;
            EXPECT_EQ(used.size(), 302u);
        } else if (c.value == 1e308) {
            // "100,000,...": 309 digits, 102 commas, one 1 and the rest zeros.
            EXPECT_EQ(used, result);
            EXPECT_EQ(used.size(), 309u + 102u);
            EXPECT_TRUE(used.starts_with("100,000,000,000,000,0")) << used.substr(0, 40);
            EXPECT_EQ(used.find_first_not_of("0,", 1), std::string::npos);
        } else {
            EXPECT_EQ(used, c.used) << c.used;
            EXPECT_EQ(result, c.result) << c.used;
        }
    }
}

struct ExplainCase {
    const char* name;
    KnownField field;
    const char* amount;
    const char* discount;
    const char* share;
    const char* level;
    std::size_t box;
    const char* explained;
};

// Explanations whose doubles would round the other way from the figures they write, a chain of
// steps, and the band edges of each level, both ways through the schedule.
TEST(Explain, EveryStepChecksOnPaper) {
    // clang-format off
    const ExplainCase cases[] = {
        {"fee_2_675", KnownField::KnownFee, "2.675", "100", "100", "上限", 2, "2.675 × 100% = 2.68"},
        {"fee_1_005", KnownField::KnownFee, "1.005", "100", "100", "上限", 2, "1.005 × 100% = 1.01"},
        {"fee_1_005_base", KnownField::KnownFee, "1.005", "100", "100", "上限", 0,
         "上限第1档：1.005 ÷ 1.5% = 67；÷ 100% = 67"},
        {"gain_2_675", KnownField::KnownGain, "2.675", "100", "100", "上限", 1, "2.675 ÷ 100% = 2.68"},
        // The fee the next step uses is the one the first step reached, written as the reader
        // would carry it.
        {"income_999999_fee", KnownField::KnownIncome, "999999", "100", "10", "上限", 1,
         "上限第1档：999,999 × 1.5% = 14,999.99；× 100% = 14,999.99"},
        {"income_999999_gain", KnownField::KnownIncome, "999999", "100", "10", "上限", 2,
         "14,999.985 × 10% = 1,500"},
        // The first band's top: a base of 1,000,000 belongs to it.
        {"upper_top_of_band_1", KnownField::KnownIncome, "1000000", "100", "10", "上限", 1,
         "上限第1档：1,000,000 × 1.5% = 15,000；× 100% = 15,000"},
        {"middle_top_of_band_1", KnownField::KnownIncome, "1000000", "100", "10", "中间", 1,
         "中间第1档：1,000,000 × 1.2% = 12,000；× 100% = 12,000"},
        {"lower_top_of_band_1", KnownField::KnownIncome, "1000000", "100", "10", "下限", 1,
         "下限第1档：1,000,000 × 0.9% = 9,000；× 100% = 9,000"},
        // A fen above it: the second band.
        {"upper_bottom_of_band_2", KnownField::KnownIncome, "1000000.01", "100", "10", "上限", 1,
         "上限第2档：1,000,000.01 × 0.625% + 8,750 = 15,000；× 100% = 15,000"},
        {"middle_bottom_of_band_2", KnownField::KnownIncome, "1000000.01", "100", "10", "中间", 1,
         "中间第2档：1,000,000.01 × 0.5% + 7,000 = 12,000；× 100% = 12,000"},
        {"lower_bottom_of_band_2", KnownField::KnownIncome, "1000000.01", "100", "10", "下限", 1,
         "下限第2档：1,000,000.01 × 0.375% + 5,250 = 9,000；× 100% = 9,000"},
        // Back from the fee at each level's first threshold, which belongs to the first band.
        {"upper_fee_threshold", KnownField::KnownFee, "15000", "100", "10", "上限", 0,
         "上限第1档：15,000 ÷ 1.5% = 1,000,000；÷ 100% = 1,000,000"},
        {"middle_fee_threshold", KnownField::KnownFee, "12000", "100", "10", "中间", 0,
         "中间第1档：12,000 ÷ 1.2% = 1,000,000；÷ 100% = 1,000,000"},
        {"lower_fee_threshold", KnownField::KnownFee, "9000", "100", "10", "下限", 0,
         "下限第1档：9,000 ÷ 0.9% = 1,000,000；÷ 100% = 1,000,000"},
        {"upper_fee_above_threshold", KnownField::KnownFee, "15000.01", "100", "10", "上限", 0,
         "上限第2档：(15,000.01 − 8,750) ÷ 0.625% = 1,000,001.6；÷ 100% = 1,000,001.6"},
        // A huge base: every figure in 15 digits, the rest zeros.
        {"huge_base", KnownField::KnownIncome, "499999999999999999999999", "100", "10", "上限", 2,
         "100,000,000,000,000,000,000 × 10% = 10,000,000,000,000,000,000"},
        {"negative_zero", KnownField::KnownIncome, "-0", "100", "10", "上限", 1,
         "上限：计费基数不大于零，按 0 计；× 100% = 0"},
    };
    // clang-format on
    for (const ExplainCase& c : cases) {
        CalcState state;
        CalcSteps steps;
        const auto field = static_cast<std::size_t>(c.field);
        kCalculations[field].run(state, c.amount, c.discount, c.share, c.level, &steps);
        EXPECT_EQ(Explain(c.field, c.box, steps, state), c.explained) << c.name;
    }
}

// The known box's 复制大写金额 rounds what was typed as the explanation writes it.
TEST(CapitalsOfTyped, RoundTheWrittenDecimal) {
    const struct {
        std::string typed;
        const char* capitals;
    } cases[] = {
        {"2.675", "人民币贰元陆角捌分"},
        {"1.005", "人民币壹元零壹分"},
        {"-2.675", "人民币负贰元陆角捌分"},
        {"1.004", "人民币壹元整"},
        {"999999999999.99", "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"999999999999.995", ""},   // a trillion, which has no capitals
        {"1e308", "人民币壹元整"},  // reads as 1
        {"9" + std::string(400, '9'), ""},
        {"", "人民币零元整"},
    };
    for (const auto& c : cases) EXPECT_EQ(CapitalsOfTyped(c.typed), c.capitals) << c.typed;
}

}  // namespace

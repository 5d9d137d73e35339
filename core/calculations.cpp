#include "calculations.h"

#include <cmath>
#include <optional>

#include "fee_schedule.h"
#include "number_text.h"

namespace {

double ReadPercent(std::string_view text) { return ReadNumber(text) / 100; }

AmountText NotComputable(Uncomputable why) { return {std::string(kNotComputable), why}; }

// The reason a quotient by `divisor` is not finite: the divisor itself when it is 0.
Uncomputable QuotientFailure(double divisor, Uncomputable zeroDivisor) {
    return divisor == 0 ? zeroDivisor : Uncomputable::OutOfRange;
}

}  // namespace

CalcTexts CalcFromIncome(CalcState& state, std::string_view incomeText,
                         std::string_view discountText, std::string_view shareText,
                         std::string_view levelText) {
    state.income = ReadNumber(incomeText);
    state.discount = ReadPercent(discountText);
    state.share = ReadPercent(shareText);
    const std::optional<FeeLevel> level = LevelFromText(levelText);
    // With no level the fee goes on from the last calculation, discounted once more.
    const double scheduled = level ? ScheduleFee(*level, state.income) : state.fee;

    const double fee = scheduled * state.discount;
    if (!std::isfinite(fee)) {
        return {NotComputable(Uncomputable::OutOfRange), NotComputable(Uncomputable::OutOfRange)};
    }
    state.fee = fee;
    CalcTexts texts{{FormatAmount(RoundAmount(fee, 0))}, {}};

    const double gain = fee * state.share;
    if (std::isfinite(gain)) {
        state.gain = gain;
        texts.second = {FormatAmount(gain)};
    } else {
        texts.second = NotComputable(Uncomputable::OutOfRange);
    }
    return texts;
}

CalcTexts CalcFromFee(CalcState& state, std::string_view feeText, std::string_view discountText,
                      std::string_view shareText, std::string_view levelText) {
    state.fee = ReadNumber(feeText);
    state.discount = ReadPercent(discountText);
    state.share = ReadPercent(shareText);
    const std::optional<FeeLevel> level = LevelFromText(levelText);
    // The schedule is inverted on the fee as typed; the discount divides the base afterwards.
    const double scheduled = level ? ScheduleIncome(*level, state.fee) : state.income;

    CalcTexts texts;
    const double income = scheduled / state.discount;
    if (std::isfinite(income)) {
        state.income = income;
        texts.first = {FormatAmount(RoundAmount(income, 0))};
    } else {
        texts.first = NotComputable(QuotientFailure(state.discount, Uncomputable::ZeroDiscount));
    }

    const double gain = state.fee * state.share;
    if (std::isfinite(gain)) {
        state.gain = gain;
        texts.second = {FormatAmount(gain)};
    } else {
        texts.second = NotComputable(Uncomputable::OutOfRange);
    }
    return texts;
}

CalcTexts CalcFromGain(CalcState& state, std::string_view gainText, std::string_view discountText,
                       std::string_view shareText, std::string_view levelText) {
    state.gain = ReadNumber(gainText);
    // The discount goes through its 15-digit text, so "90" gives exactly 0.9. A text that is
    // not wholly a number leaves the discount as it was and the fee base uncomputable.
    const std::optional<double> percent = ReadNumberStrict(discountText);
    if (percent) state.discount = ReadNumber(NumberToText(*percent / 100));
    state.share = ReadPercent(shareText);

    CalcTexts texts;
    // The fee is fixed before the level is looked at: it depends on the share alone.
    const double fee = state.gain / state.share;
    const bool feeComputable = std::isfinite(fee);
    if (feeComputable) {
        state.fee = fee;
        texts.first = {FormatAmount(fee)};
    } else {
        texts.first = NotComputable(QuotientFailure(state.share, Uncomputable::ZeroShare));
    }

    const std::optional<FeeLevel> level = LevelFromText(levelText);
    if (!percent) {
        texts.second = NotComputable(Uncomputable::DiscountNotANumber);
    } else if (level && !feeComputable) {
        texts.second = NotComputable(texts.first.why);
    } else {
        const double scheduled = level ? ScheduleIncome(*level, fee) : state.income;
        const double income = RoundAmount(scheduled / state.discount, 2);
        if (std::isfinite(income)) {
            state.income = income;
            texts.second = {FormatAmount(income)};
        } else {
            texts.second =
                NotComputable(QuotientFailure(state.discount, Uncomputable::ZeroDiscount));
        }
    }
    return texts;
}

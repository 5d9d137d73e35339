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

enum class Shown { Rounded, AsIs };

// Stores a derived value into its field and gives its display text, rounded half to even
// first or as it is; a value that is not finite leaves the field alone and gives the em dash.
AmountText Store(double value, double& field, Shown shown, Uncomputable whyNot) {
    if (!std::isfinite(value)) return NotComputable(whyNot);
    field = value;
    return {FormatAmount(shown == Shown::Rounded ? RoundAmount(value, 0) : value)};
}

void Record(CalcSteps* steps, std::optional<FeeLevel> level, std::size_t band, double input,
            double scheduled) {
    if (steps != nullptr) *steps = {level, level ? band : 0, input, scheduled};
}

}  // namespace

CalcTexts CalcFromIncome(CalcState& state, std::string_view incomeText,
                         std::string_view discountText, std::string_view shareText,
                         std::string_view levelText, CalcSteps* steps) {
    state.income = ReadNumber(incomeText);
    state.discount = ReadPercent(discountText);
    state.share = ReadPercent(shareText);
    const std::optional<FeeLevel> level = LevelFromText(levelText);
    // With no level the fee goes on from the last calculation, discounted once more.
    const double scheduled = level ? ScheduleFee(*level, state.income) : state.fee;
    Record(steps, level, BandOfBase(state.income), state.income, scheduled);

    const double fee = scheduled * state.discount;
    if (!std::isfinite(fee)) {
        return {NotComputable(Uncomputable::OutOfRange), NotComputable(Uncomputable::OutOfRange)};
    }
    return {Store(fee, state.fee, Shown::Rounded, Uncomputable::OutOfRange),
            Store(fee * state.share, state.gain, Shown::AsIs, Uncomputable::OutOfRange)};
}

CalcTexts CalcFromFee(CalcState& state, std::string_view feeText, std::string_view discountText,
                      std::string_view shareText, std::string_view levelText, CalcSteps* steps) {
    state.fee = ReadNumber(feeText);
    state.discount = ReadPercent(discountText);
    state.share = ReadPercent(shareText);
    const std::optional<FeeLevel> level = LevelFromText(levelText);
    // The schedule is inverted on the fee as typed; the discount divides the base afterwards.
    const double scheduled = level ? ScheduleIncome(*level, state.fee) : state.income;
    Record(steps, level, level ? BandOfFee(*level, state.fee) : 0, state.fee, scheduled);

    // Divided by a discount beyond the range of a double the base would come out 0: no
    // number at all, as multiplying by it gives.
    return {std::isfinite(state.discount)
                ? Store(scheduled / state.discount, state.income, Shown::Rounded,
                        QuotientFailure(state.discount, Uncomputable::ZeroDiscount))
                : NotComputable(Uncomputable::OutOfRange),
            Store(state.fee * state.share, state.gain, Shown::AsIs, Uncomputable::OutOfRange)};
}

CalcTexts CalcFromGain(CalcState& state, std::string_view gainText, std::string_view discountText,
                       std::string_view shareText, std::string_view levelText, CalcSteps* steps) {
    state.gain = ReadNumber(gainText);
    // The discount goes through its 15-digit text, so "90" gives exactly 0.9. A text that is
    // not wholly a number leaves the discount as it was and the fee base uncomputable.
    const std::optional<double> percent = ReadNumberStrict(discountText);
    if (percent) state.discount = ReadNumber(NumberToText(*percent / 100));
    state.share = ReadPercent(shareText);

    CalcTexts texts;
    // The fee is fixed before the level is looked at: it depends on the share alone.
    const double fee = state.gain / state.share;
    // A share beyond the range of a double would make the fee 0: no number at all.
    texts.first = std::isfinite(state.share)
                      ? Store(fee, state.fee, Shown::AsIs,
                              QuotientFailure(state.share, Uncomputable::ZeroShare))
                      : NotComputable(Uncomputable::OutOfRange);

    const std::optional<FeeLevel> level = LevelFromText(levelText);
    Record(steps, level, level ? BandOfFee(*level, fee) : 0, fee, state.income);
    if (!percent) {
        // A number too large for a double is a number, but beyond the range.
        texts.second =
            NotComputable(std::isinf(ReadNumber(discountText)) ? Uncomputable::OutOfRange
                                                               : Uncomputable::DiscountNotANumber);
    } else if (level && texts.first.why != Uncomputable::None) {
        texts.second = NotComputable(texts.first.why);  // the fee base depends on the fee
    } else {
        const double scheduled = level ? ScheduleIncome(*level, fee) : state.income;
        Record(steps, level, level ? BandOfFee(*level, fee) : 0, fee, scheduled);
        // Stored to two decimals, and shown without rounding again.
        texts.second = Store(RoundAmount(scheduled / state.discount, 2), state.income, Shown::AsIs,
                             QuotientFailure(state.discount, Uncomputable::ZeroDiscount));
    }
    return texts;
}

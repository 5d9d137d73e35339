#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc_state.h"
#include "fee_schedule.h"

// Why a box shows kNotComputable instead of an amount.
enum class Uncomputable {
    None,                // the amount is shown
    ZeroDiscount,        // it divides by a discount or markup of 0
    ZeroShare,           // it divides by a share of 0
    DiscountNotANumber,  // the discount text is not wholly a number
    OutOfRange,          // the result lies beyond the range of a double
};

// One display text a calculation returns, and why it is kNotComputable if it is.
struct AmountText {
    std::string text;
    Uncomputable why = Uncomputable::None;
};

// The two display texts a calculation returns, in the order in which the caller sets them.
struct CalcTexts {
    AmountText first;
    AmountText second;
};

// How a calculation reached its amounts, for a front-end to explain them; the amounts
// themselves are in CalcState after it.
struct CalcSteps {
    // The level named, or nullopt when the level text named none and the value that the last
    // calculation left went on.
    std::optional<FeeLevel> level;
    // The band of the schedule used, 1 to 6; 0 with no level, or when the schedule gave 0 for
    // an amount of 0 or less.
    std::size_t band = 0;
    // What went into the schedule (the fee base, or the fee) and what came out of it, or the
    // value kept from the last run: the fee before the discount or markup when the fee base
    // is known, the fee base before it otherwise.
    double scheduleInput = 0;
    double scheduled = 0;
};

// Each calculation reads its known amount, the discount text (percent), the share text
// (percent) and the fee-level text, stores what it reads and derives the two other amounts
// into `state`, and returns their display texts. When the level text names no level, the
// schedule step is skipped and the value the last calculation left goes on.
//
// A derived value that is not a finite number is neither stored nor shown: its box, and every
// box whose value depends on it, shows kNotComputable, and its field keeps the value it had
// before the run. Values read from the texts are stored as read. When `steps` is given, it
// receives how the amounts were reached.

// CalcFromIncome: the fee base is known. Returns the texts of the appraisal fee, then of the
// amount in hand.
CalcTexts CalcFromIncome(CalcState& state, std::string_view incomeText,
                         std::string_view discountText, std::string_view shareText,
                         std::string_view levelText, CalcSteps* steps = nullptr);

// CalcFromFee: the appraisal fee is known. Returns the texts of the fee base, then of the
// amount in hand.
CalcTexts CalcFromFee(CalcState& state, std::string_view feeText, std::string_view discountText,
                      std::string_view shareText, std::string_view levelText,
                      CalcSteps* steps = nullptr);

// CalcFromGain: the amount in hand is known. The discount text must be wholly a number; the
// fee base is stored rounded to two decimals. Returns the texts of the appraisal fee, then of
// the fee base.
CalcTexts CalcFromGain(CalcState& state, std::string_view gainText, std::string_view discountText,
                       std::string_view shareText, std::string_view levelText,
                       CalcSteps* steps = nullptr);

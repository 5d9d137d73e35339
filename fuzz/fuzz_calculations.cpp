// Arbitrary sequences of the three calculations on one CalcState, with arbitrary texts: every
// display text is the em dash or a well-formed amount, and every value a run derives is finite
// or left as it was; and the steps a run reports give exactly the amounts it stored.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "calculations.h"
#include "number_text.h"
#include "properties.h"

namespace {

// A derived field after a run: finite, or what it was before the run.
bool DerivedOk(double after, double before) {
    return std::isfinite(after) || after == before || (std::isnan(after) && std::isnan(before));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    CalcState state;
    while (in.remaining_bytes() > 0) {
        const int which = in.ConsumeIntegralInRange(0, 2);
        const std::string known = in.ConsumeRandomLengthString(64);
        const std::string discount = in.ConsumeRandomLengthString(16);
        const std::string share = in.ConsumeRandomLengthString(16);
        const std::string level = in.ConsumeRandomLengthString(8);
        const CalcState before = state;
        CalcTexts texts;
        CalcSteps steps;
        switch (which) {
            case 0:
                texts = CalcFromIncome(state, known, discount, share, level, &steps);
                FUZZ_CHECK(DerivedOk(state.fee, before.fee));
                FUZZ_CHECK(DerivedOk(state.gain, before.gain));
                if (texts.first.why == Uncomputable::None) {
                    FUZZ_CHECK(state.fee == steps.scheduled * state.discount);
                }
                break;
            case 1:
                texts = CalcFromFee(state, known, discount, share, level, &steps);
                FUZZ_CHECK(DerivedOk(state.income, before.income));
                FUZZ_CHECK(DerivedOk(state.gain, before.gain));
                if (texts.first.why == Uncomputable::None) {
                    FUZZ_CHECK(state.income == steps.scheduled / state.discount);
                }
                break;
            default:
                texts = CalcFromGain(state, known, discount, share, level, &steps);
                FUZZ_CHECK(DerivedOk(state.fee, before.fee));
                FUZZ_CHECK(DerivedOk(state.income, before.income));
                if (texts.second.why == Uncomputable::None) {
                    FUZZ_CHECK(state.income == RoundAmount(steps.scheduled / state.discount, 2));
                }
                break;
        }
        // A named level's band is the one the schedule used on what went into it.
        if (steps.level && steps.band > 0 && which == 0) {
            const FeeBand& band = FeeSchedule[steps.band - 1];
            const auto l = static_cast<std::size_t>(*steps.level);
            FUZZ_CHECK(steps.scheduled == band.rate[l] * steps.scheduleInput + band.constant[l]);
        }
        for (const AmountText* t : {&texts.first, &texts.second}) {
            FUZZ_CHECK(IsWellFormedAmount(t->text));
            FUZZ_CHECK((t->text == kNotComputable) == (t->why != Uncomputable::None));
        }
        // Values read from texts are never NaN.
        FUZZ_CHECK(!std::isnan(state.discount) && !std::isnan(state.share));
    }
    return 0;
}

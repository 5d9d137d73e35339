#include "calculation.h"

#include <string>

#include "explanation.h"
#include "spoken.h"

std::string_view ReasonText(Uncomputable why) {
    switch (why) {
        case Uncomputable::None:
            break;
        case Uncomputable::ZeroDiscount:
            return "折扣或加成为零，无法计算";
        case Uncomputable::ZeroShare:
            return "分成比例为零，无法计算";
        case Uncomputable::DiscountNotANumber:
            return "折扣或加成不是一个数，无法计算";
        case Uncomputable::OutOfRange:
            return "数值超出范围，无法计算";
    }
    return {};
}

void RunCalculation(CalcState& state, FormView& view, KnownField field) {
    const auto known = static_cast<std::size_t>(field);
    const CalculationRow& row = kCalculations[known];
    const std::string knownText = view.BoxText(known);
    const std::string discountText = view.ComboText(Setting::Discount);
    const std::string shareText = view.ComboText(Setting::Share);
    const std::string levelText = view.ComboText(Setting::Level);
    CalcSteps steps;
    const CalcTexts texts = row.run(state, knownText, discountText, shareText, levelText, &steps);
    const auto note = [&](std::size_t box, const AmountText& amount) {
        return amount.why != Uncomputable::None ? std::string(ReasonText(amount.why))
                                                : AmountNote(field, box, amount.text, steps, state);
    };
    view.ShowAmount(row.first, texts.first.text, note(row.first, texts.first));
    view.ShowAmount(row.second, texts.second.text, note(row.second, texts.second));
    DescribeResults(view, field, texts);
}

void Recalculate(CalcState& state, FormView& view) {
    if (view.BackColor(0) == KnownColor) {
        RunCalculation(state, view, KnownField::KnownIncome);
    } else if (view.BackColor(1) == KnownColor) {
        RunCalculation(state, view, KnownField::KnownFee);
    } else {
        RunCalculation(state, view, KnownField::KnownGain);
    }
}

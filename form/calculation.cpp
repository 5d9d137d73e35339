/*
 * Carries one calculation from the view's texts through the table row chosen by the known field,
 * then back to the view as two amounts with their explanations. A recalculation first recovers the
 * known field from the box colours.
 */
#include "calculation.h"

#include <string>

#include "explanation.h"
#include "spoken.h"

void RunCalculation(CalcState& state, FormView& view, KnownField field) {
    // One number picks both the box to read and the row to run, so KnownField, the boxes and
    // kCalculations must keep the same order.
    const auto known = static_cast<std::size_t>(field);
    const CalculationRow& row = kCalculations[known];
    const std::string knownText = view.BoxText(known);
    const std::string discountText = view.ComboText(Setting::Discount);
    const std::string shareText = view.ComboText(Setting::Share);
    const std::string levelText = view.ComboText(Setting::Level);
    CalcSteps steps;
    // Must precede the notes below, which read the steps and state this call fills in.
    const CalcTexts texts = row.run(state, knownText, discountText, shareText, levelText, &steps);
    const auto note = [&](std::size_t box, const AmountText& amount) {
        return amount.why != Uncomputable::None ? std::string(ReasonText(amount.why))
                                                : AmountNote(field, box, amount.text, steps, state);
    };
    // A computed box is heard as its tooltip reads: how its amount was reached, or why not.
    const auto show = [&](std::size_t box, const AmountText& amount) {
        const std::string text = note(box, amount);
        view.ShowAmount(box, amount.text, text);
        view.Describe(layout::BoxOf(box), text);
    };
    show(row.first, texts.first);
    show(row.second, texts.second);
    DescribeResults(view, field, texts);
    view.SetShown(ShownCalculation{field, steps, state, texts});
}

// Box 0 wins over box 1; with neither in KnownColor, the result is KnownGain unchecked.
KnownField KnownFieldOf(const FormView& view) {
    if (view.BackColor(0) == KnownColor) return KnownField::KnownIncome;
    if (view.BackColor(1) == KnownColor) return KnownField::KnownFee;
    return KnownField::KnownGain;
}

void Recalculate(CalcState& state, FormView& view) {
    RunCalculation(state, view, KnownFieldOf(view));
}

/*
 * Composes the descriptions a screen reader speaks and hands them to the controls through
 * FormView::Describe. DescribeKnownField and DescribeResults write the known box themselves and
 * leave the setting combos to DescribeSettings. Describe flattens a text to one line and passes it
 * to SetDescription if it differs from the control's last one.
 */
#include "spoken.h"

#include <array>
#include <cstddef>
#include <utility>

#include "results.h"

namespace {

// The pause goes in just between two non-empty parts: Level has no unit, so its combo says the
// results alone, or nothing before a calculation.
std::string SettingDescription(Setting setting, std::string_view results) {
    std::string text(SettingUnit(setting));
    if (!text.empty() && !results.empty()) text += "；";
    text += results;
    return text;
}

void DescribeSettings(FormView& view, std::string_view results) {
    for (std::size_t i = 0; i < layout::kSettingCombos.size(); ++i) {
        // The cast relies on Setting's values running from 0 in step with kSettingCombos.
        const auto setting = static_cast<Setting>(i);
        view.Describe(layout::SettingCombo(setting), SettingDescription(setting, results));
    }
}

}  // namespace

std::string SpokenDescription(std::string_view text) {
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::string spoken;
    for (const char c : text) {
        if (c == '\n') {
            spoken += "；";
        } else {
            spoken += c;
        }
    }
    return spoken;
}

void FormView::Describe(layout::ControlId control, std::string_view text) {
    std::string spoken = SpokenDescription(text);
    std::string& last = descriptions_[control.index];
    // Compared after flattening, so a text that differs just in trailing line breaks counts as
    // unchanged.
    if (last == spoken) return;
    last = std::move(spoken);
    SetDescription(control, last);
}

std::string_view SettingUnit(Setting setting) {
    return setting == Setting::Level ? std::string_view{} : std::string_view{"百分比"};
}

std::string SpokenResults(KnownField field, const CalcTexts& texts) {
    const CalculationRow& row = kCalculations[static_cast<std::size_t>(field)];
    // Indexed by box, so the amounts are spoken in box order: with row.first 2 and row.second 0,
    // texts.second comes first. A box left null has no computed amount and is skipped.
    std::array<const AmountText*, kAmountCount> shown{};
    shown[row.first] = &texts.first;
    shown[row.second] = &texts.second;
    std::string spoken;
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        if (shown[box] == nullptr) continue;
        if (!spoken.empty()) spoken += "，";
        spoken += kKnownFields[box].amount;
        if (shown[box]->why == Uncomputable::None) {
            spoken += " ";
            spoken += shown[box]->text;
        } else {
            spoken += "：";
            spoken += ReasonText(shown[box]->why);
        }
    }
    return spoken;
}

void DescribeResults(FormView& view, KnownField field, const CalcTexts& texts) {
    const auto known = static_cast<std::size_t>(field);
    const std::string results = SpokenResults(field, texts);
    view.Describe(layout::BoxOf(known), results + "。" + std::string(kKnownFields[known].note));
    DescribeSettings(view, results);
}

void DescribeKnownField(FormView& view, KnownField field) {
    const auto known = static_cast<std::size_t>(field);
    view.Describe(layout::BoxOf(known), kKnownFields[known].note);
    // Empty results take the amounts of an earlier calculation out of the combos' descriptions.
    DescribeSettings(view, {});
    // Every button is described again, so the one known before loses its mark.
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        view.Describe(layout::ButtonOf(i),
                      i == known ? kKnownButtonDescription : kButtonDescription);
    }
}

#include "explanation.h"

#include <algorithm>
#include <string_view>

#include "capital_amount.h"
#include "number_text.h"

namespace {

// The values a step used, as they were used, and what it reached, to the fen by the rule of
// the capitals: so that the arithmetic reads true and the tooltip's figures agree with the
// box and its capitals.
std::string Used(double value) { return UsedFigure(value); }
std::string Result(double value) { return ResultFigure(value); }

// A factor as a percentage: 0.002 gives 0.2%, 0.9 gives 90%.
std::string Percent(double factor) { return NumberToText(factor * 100) + "%"; }

std::string LevelName(FeeLevel level) {
    return std::string(kLevelTexts[static_cast<std::size_t>(level)]);
}

// How the schedule took the amount that went into it; `kept` names the value that goes on
// when no level was named.
std::string Schedule(const CalcSteps& steps, bool forward, std::string_view kept) {
    if (!steps.level)
        return "未选计费水平，沿用上次的" + std::string(kept) + " " + Used(steps.scheduled);
    const std::string level = LevelName(*steps.level);
    if (steps.band == 0) {
        return level + "：" + (forward ? "计费基数" : "评估费") + "不大于零，按 0 计";
    }
    const FeeBand& band = FeeSchedule[steps.band - 1];
    const std::size_t l = static_cast<std::size_t>(*steps.level);
    const std::string rate = Percent(band.rate[l]);
    const std::string head = level + "第" + std::to_string(steps.band) + "档：";
    const std::string input = Used(steps.scheduleInput);
    const std::string constant = Used(band.constant[l]);
    const bool noConstant = band.constant[l] == 0;
    if (forward) {
        return head + input + " × " + rate + (noConstant ? "" : " + " + constant) + " = " +
               Result(steps.scheduled);
    }
    return head + (noConstant ? input : "(" + input + " − " + constant + ")") + " ÷ " + rate +
           " = " + Result(steps.scheduled);
}

}  // namespace

std::string Explain(KnownField field, std::size_t box, const CalcSteps& steps,
                    const CalcState& state) {
    const std::string discount = Percent(state.discount);
    const std::string share = Percent(state.share);
    switch (field) {
        case KnownField::KnownIncome:
            if (box == 1) {
                return Schedule(steps, true, "评估费") + "；× " + discount + " = " +
                       Result(state.fee);
            }
            return Used(state.fee) + " × " + share + " = " + Result(state.gain);
        case KnownField::KnownFee:
            if (box == 0) {
                return Schedule(steps, false, "计费基数") + "；÷ " + discount + " = " +
                       Result(state.income);
            }
            return Used(state.fee) + " × " + share + " = " + Result(state.gain);
        case KnownField::KnownGain:
            if (box == 1) return Used(state.gain) + " ÷ " + share + " = " + Result(state.fee);
            return Schedule(steps, false, "计费基数") + "；÷ " + discount + " = " +
                   Result(state.income);
    }
    return {};
}

std::string ExplainedValue(double value) { return Used(value); }
std::string ExplainedPercent(double factor) { return Percent(factor); }

std::string WholeNumberOfShown(std::string_view shown) {
    if (shown == kNotComputable) return {};
    // The digits as shown, every one of them: without the commas and the zeros that pad it.
    std::string digits;
    for (char c : shown) {
        if (c != ',') digits += c;
    }
    const std::size_t sign = digits.starts_with('-') ? 1 : 0;
    const std::size_t first = std::min(digits.find_first_not_of('0', sign), digits.size() - 1);
    digits.erase(sign, first - sign);
    return digits == "-0" ? "0" : digits;
}

std::string CapitalsOfShown(std::string_view shown) {
    return shown == kNotComputable ? std::string() : CapitalsOfTyped(WholeNumberOfShown(shown));
}

std::string CapitalsOfTyped(std::string_view typed) {
    const std::optional<std::string> capitals = CapitalAmount(ReadNumber(typed));
    return capitals ? "人民币" + *capitals : std::string();
}

std::string AmountNote(KnownField field, std::size_t box, std::string_view shown,
                       const CalcSteps& steps, const CalcState& state) {
    std::string note = Explain(field, box, steps, state);
    const std::string capitals = CapitalsOfShown(shown);
    if (!capitals.empty()) note += "\n" + capitals;
    return note;
}

std::span<const CopyMenuItem> CopyItemsOf(bool known) {
    constexpr auto capitals = static_cast<std::size_t>(CopyItem::Capitals);
    return known ? std::span(kCopyItems).subspan(capitals, 1) : std::span(kCopyItems);
}

std::string CopiedText(bool known, CopyItem item, std::string_view text) {
    if (!known) return CopyText(item, text);
    return item == CopyItem::Capitals ? CapitalsOfTyped(text) : std::string();
}

std::string CopyText(CopyItem item, std::string_view shown) {
    switch (item) {
        case CopyItem::Shown:
            return std::string(shown);
        case CopyItem::WholeNumber:
            return WholeNumberOfShown(shown);
        case CopyItem::Capitals:
            return CapitalsOfShown(shown);
    }
    return {};
}

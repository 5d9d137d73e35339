#include "explanation.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "capital_amount.h"
#include "number_text.h"

namespace {

// `plain` ("-1234.5", digits with an optional sign and full stop) with commas in its whole
// part, trailing zeros after the point and a bare point dropped, and "-0" written "0".
std::string Grouped(std::string plain) {
    if (plain.find('.') != std::string::npos) {
        while (plain.back() == '0') plain.pop_back();
        if (plain.back() == '.') plain.pop_back();
    }
    if (plain.front() == '-' && plain.find_first_not_of("0.", 1) == std::string::npos) {
        plain.erase(0, 1);
    }
    const std::size_t sign = plain.front() == '-' ? 1 : 0;
    const std::size_t end = std::min(plain.find('.'), plain.size());
    std::string text(plain, 0, sign);
    text.reserve(plain.size() + plain.size() / 3);
    for (std::size_t i = sign; i < end; ++i) {
        if (i > sign && (end - i) % 3 == 0) text += ',';
        text += plain[i];
    }
    text.append(plain, end);
    return text;
}

// The plain decimal of ResultFigure, without commas: NumberToText's, rounded to the fen with
// halves away from zero.
std::string Fen(double value) {
    std::string text = NumberToText(value);
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point <= 3) return text;
    const bool up = text[point + 3] >= '5';
    text.resize(point + 3);
    if (!up) return text;
    // Add one in the last kept place, carrying through the nines.
    for (std::size_t i = text.size();;) {
        if (i == 0 || text[i - 1] == '-') {
            text.insert(i, 1, '1');
            return text;
        }
        --i;
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
}

// A factor as a percentage: 0.002 gives 0.2%, 0.9 gives 90%.
std::string Percent(double factor) { return NumberToText(factor * 100) + "%"; }

// The level's numeric value is the index, so kLevelTexts must list its names in the order of
// FeeLevel.
std::string LevelName(FeeLevel level) {
    return std::string(kLevelTexts[static_cast<std::size_t>(level)]);
}

// Which way the schedule was run: from the fee base to the fee, or back from the fee.
enum class Way { Forward, Back };

// How the schedule took the amount that went into it; `kept` names the value that goes on
// when no level was named.
std::string Schedule(const CalcSteps& steps, Way way, std::string_view kept) {
    if (!steps.level)
        return "未选计费水平，沿用上次的" + std::string(kept) + " " + UsedFigure(steps.scheduled);
    const std::string level = LevelName(*steps.level);
    if (steps.band == 0) {
        return level + "：" + (way == Way::Forward ? "计费基数" : "评估费") + "不大于零，按 0 计";
    }
    const FeeBand& band = FeeSchedule[steps.band - 1];
    const std::size_t l = static_cast<std::size_t>(*steps.level);
    const std::string rate = Percent(band.rate[l]);
    const std::string head = level + "第" + std::to_string(steps.band) + "档：";
    const std::string input = UsedFigure(steps.scheduleInput);
    const std::string constant = UsedFigure(band.constant[l]);
    const bool noConstant = band.constant[l] == 0;
    if (way == Way::Forward) {
        return head + input + " × " + rate + (noConstant ? "" : " + " + constant) + " = " +
               ResultFigure(steps.scheduled);
    }
    return head + (noConstant ? input : "(" + input + " − " + constant + ")") + " ÷ " + rate +
           " = " + ResultFigure(steps.scheduled);
}

}  // namespace

std::string UsedFigure(double value) {
    return std::isfinite(value) ? Grouped(NumberToText(value)) : NumberToText(value);
}

std::string ResultFigure(double value) {
    return std::isfinite(value) ? Grouped(Fen(value)) : NumberToText(value);
}

std::string Explain(KnownField field, std::size_t box, const CalcSteps& steps,
                    const CalcState& state) {
    const std::string discount = Percent(state.discount);
    const std::string share = Percent(state.share);
    switch (field) {
        case KnownField::KnownIncome:
            if (box == 1) {
                return Schedule(steps, Way::Forward, "评估费") + "；× " + discount + " = " +
                       ResultFigure(state.fee);
            }
            return UsedFigure(state.fee) + " × " + share + " = " + ResultFigure(state.gain);
        case KnownField::KnownFee:
            if (box == 0) {
                return Schedule(steps, Way::Back, "计费基数") + "；÷ " + discount + " = " +
                       ResultFigure(state.income);
            }
            return UsedFigure(state.fee) + " × " + share + " = " + ResultFigure(state.gain);
        case KnownField::KnownGain:
            if (box == 1)
                return UsedFigure(state.gain) + " ÷ " + share + " = " + ResultFigure(state.fee);
            return Schedule(steps, Way::Back, "计费基数") + "；÷ " + discount + " = " +
                   ResultFigure(state.income);
    }
    return {};
}

std::string ExplainedValue(double value) { return UsedFigure(value); }
std::string ExplainedPercent(double factor) { return Percent(factor); }

std::string WholeNumberOfShown(std::string_view shown) {
    if (shown == kNotComputable) return {};
    // The digits as shown, every one of them: without the commas and the zeros that pad it.
    std::string digits;
    for (char c : shown) {
        if (c != ',') digits += c;
    }
    const std::size_t sign = digits.starts_with('-') ? 1 : 0;
    // Stops at the last character when only zeros are found, so "000" keeps one zero. For "-005"
    // the sign is 1 and the first digit to keep is at 3, so two characters go and "-5" is left.
    const std::size_t first = std::min(digits.find_first_not_of('0', sign), digits.size() - 1);
    digits.erase(sign, first - sign);
    // "-000" comes down to "-0", which is given without its sign.
    return digits == "-0" ? "0" : digits;
}

std::string CapitalsOfShown(std::string_view shown) {
    return shown == kNotComputable ? std::string() : CapitalsOfTyped(WholeNumberOfShown(shown));
}

std::string CapitalsOfTyped(std::string_view typed) {
    // The fen that the explanation writes, read back: two decimals below a trillion read as
    // doubles that round back to the same fen.
    const double value = ReadNumber(typed);
    if (!std::isfinite(value)) return {};
    const std::optional<std::string> capitals = CapitalAmount(ReadNumber(Fen(value)));
    return capitals ? "人民币" + *capitals : std::string();
}

std::string AmountNote(KnownField field, std::size_t box, std::string_view shown,
                       const CalcSteps& steps, const CalcState& state) {
    std::string note = Explain(field, box, steps, state);
    const std::string capitals = CapitalsOfShown(shown);
    // The line break is added only along with capitals, so a note without them has no empty last
    // line.
    if (!capitals.empty()) note += "\n" + capitals;
    return note;
}

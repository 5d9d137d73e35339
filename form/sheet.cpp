#include "sheet.h"

#include <cmath>
#include <ctime>

#include "calculation.h"
#include "explanation.h"
#include "fee_schedule.h"
#include "layout.h"
#include "number_text.h"
#include "results.h"

namespace {

using namespace sheet_text;

std::string Text(std::string_view text) { return std::string(text); }

// A setting's text as typed, which may be any length: its first kMostTyped characters and "…"
// when it is longer, so that the sheet stays one page.
constexpr std::size_t kMostTyped = 40;
std::string Typed(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > kMostTyped) return Text(text.substr(0, i)) + "…";
    }
    return Text(text);
}

// A setting's caption: its label's, without the colon that joins it to its combo box.
std::string SettingCaption(Setting setting) {
    std::string_view caption = layout::FieldNameOf(setting);
    constexpr std::string_view colon = "：";
    if (caption.ends_with(colon)) caption.remove_suffix(colon.size());
    return Text(caption);
}

// The unit that follows a percentage's combo box in the window.
std::string_view UnitOf(Setting setting) {
    return layout::kControls[layout::IdOf(setting == Setting::Discount ? "Label1_3" : "Label1_4")
                                 .index]
        .text;
}

// Working back from the amount in hand, a discount that is not wholly a number, or one beyond
// the range of a double, is not read: the working value keeps the last discount.
bool DiscountWasRead(const ShownCalculation& shown, std::string_view text) {
    return shown.field != KnownField::KnownGain || ReadNumberStrict(text).has_value();
}

// A percentage setting as the calculation used it, as its explanation writes it; its text as
// the window shows it when no calculation read it, or read it as a number beyond a double.
std::string PercentValue(const SheetSource& source, Setting setting) {
    const std::optional<ShownCalculation>& shown = source.shown;
    const std::string& text = source.settings[static_cast<std::size_t>(setting)];
    if (shown && (setting == Setting::Share || DiscountWasRead(*shown, text))) {
        const double used = setting == Setting::Share ? shown->state.share : shown->state.discount;
        if (std::isfinite(used)) return ExplainedPercent(used);
    }
    return Typed(text) + Text(UnitOf(setting));
}

SheetRow KnownRow(const SheetSource& source) {
    const auto box = static_cast<std::size_t>(source.known);
    const std::string& typed = source.boxes[box];
    const double value = ReadNumber(typed);
    SheetRow row{Text(kKnown), Text(kKnownFields[box].amount) + " ", {}};
    if (!std::isfinite(value)) {
        row.value += kNotComputable;
        row.lines.push_back(Text(ReasonText(Uncomputable::OutOfRange)));
        return row;
    }
    row.value += ExplainedValue(value);
    if (std::string capitals = CapitalsOfTyped(typed); !capitals.empty()) {
        row.lines.push_back(std::move(capitals));
    }
    return row;
}

// Why the calculation could not compute the amount of a box it wrote.
Uncomputable WhyNot(const ShownCalculation& shown, std::size_t box) {
    const CalculationRow& order = kCalculations[static_cast<std::size_t>(shown.field)];
    return (box == order.first ? shown.texts.first : shown.texts.second).why;
}

SheetRow ComputedRow(const SheetSource& source, std::size_t box) {
    const std::optional<ShownCalculation>& shown = source.shown;
    SheetRow row{Text(kKnownFields[box].amount), source.boxes[box], {}, Emphasis::Strong};
    if (shown) {
        if (const Uncomputable why = WhyNot(*shown, box); why != Uncomputable::None) {
            row.lines.push_back(Text(ReasonText(why)));
            return row;
        }
    }
    if (std::string capitals = CapitalsOfShown(row.value); !capitals.empty()) {
        row.lines.push_back(std::move(capitals));
    }
    if (shown) row.lines.push_back(Explain(shown->field, box, shown->steps, shown->state));
    return row;
}

std::string BaseRange(const FeeBand& band) {
    if (band.lowerBound == 0) return ExplainedValue(band.upperBound) + " " + Text(kBelow);
    if (std::isinf(band.upperBound)) return ExplainedValue(band.lowerBound) + " " + Text(kAbove);
    return ExplainedValue(band.lowerBound) + " – " + ExplainedValue(band.upperBound);
}

// The band the calculation used, marked only where the sheet explains it: beside the amount
// the schedule gave, when that amount is shown.
std::size_t UsedBand(const ShownCalculation& shown) {
    const std::size_t scheduled = shown.field == KnownField::KnownIncome ? 1 : 0;
    return WhyNot(shown, scheduled) == Uncomputable::None ? shown.steps.band : 0;
}

SheetTable BandTable(std::optional<FeeLevel> level, std::size_t usedBand) {
    SheetTable table;
    if (!level) {
        table.heading = Text(kSchedule);
        table.note = Text(kNoLevel);
        return table;
    }
    const auto l = static_cast<std::size_t>(*level);
    table.heading = Text(kLevelTexts[l]) + Text(kSchedule);
    table.columns = {Text(kBand), Text(kKnownFields[0].amount), Text(kRate), Text(kConstant),
                     Text(kUsed)};
    for (std::size_t i = 0; i < kBandCount; ++i) {
        const FeeBand& band = FeeSchedule[i];
        const bool used = usedBand == i + 1;
        table.rows.push_back({std::to_string(i + 1), BaseRange(band),
                              ExplainedPercent(band.rate[l]), ExplainedValue(band.constant[l]),
                              used ? Text(kUsedMark) : ""});
        if (used) table.marked = i;
    }
    return table;
}

}  // namespace

std::optional<std::string> SheetRowText(const Sheet& sheet, std::string_view caption) {
    for (const SheetSection& section : sheet.sections) {
        for (const SheetRow& row : section.rows) {
            if (row.caption != caption) continue;
            std::string text = row.value;
            for (const std::string& line : row.lines) text += " | " + line;
            return text;
        }
    }
    return std::nullopt;
}

SheetDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
            static_cast<unsigned>(local.tm_mday)};
}

std::string DateText(SheetDate date) {
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
           std::to_string(date.day) + "日";
}

SheetSource SourceOf(const FormView& view) {
    SheetSource source;
    source.shown = view.Shown();
    source.known = source.shown ? source.shown->field : KnownFieldOf(view);
    for (std::size_t box = 0; box < kAmountCount; ++box) source.boxes[box] = view.BoxText(box);
    for (std::size_t i = 0; i < source.settings.size(); ++i) {
        source.settings[i] = view.ComboText(static_cast<Setting>(i));
    }
    return source;
}

Sheet MakeSheet(const FormView& view, SheetDate date) { return MakeSheet(SourceOf(view), date); }

Sheet MakeSheet(const SheetSource& source, SheetDate date) {
    const std::optional<ShownCalculation>& shown = source.shown;
    const auto known = static_cast<std::size_t>(source.known);
    const std::string& levelText = source.settings[static_cast<std::size_t>(Setting::Level)];

    Sheet sheet;
    sheet.title = Text(kTitle);
    sheet.date = {Text(kDate), DateText(date), {}};

    SheetSection conditions{Text(kConditions), {KnownRow(source)}};
    const std::optional<FeeLevel> level = shown ? shown->steps.level : LevelFromText(levelText);
    conditions.rows.push_back(
        {SettingCaption(Setting::Level),
         level ? Text(kLevelTexts[static_cast<std::size_t>(*level)]) : Typed(levelText),
         {}});
    for (Setting setting : {Setting::Discount, Setting::Share}) {
        conditions.rows.push_back({SettingCaption(setting), PercentValue(source, setting), {}});
    }
    sheet.sections.push_back(std::move(conditions));

    SheetSection results{Text(kResults), {}};
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        if (box != known) results.rows.push_back(ComputedRow(source, box));
    }
    sheet.sections.push_back(std::move(results));

    sheet.bands = BandTable(level, shown ? UsedBand(*shown) : 0);
    return sheet;
}

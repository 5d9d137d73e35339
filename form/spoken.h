#pragma once

#include <string>
#include <string_view>

#include "calculations.h"
#include "form_view.h"
#include "known_field.h"

// What a screen reader hears of the window beyond the controls' names and texts. The results
// are in disabled boxes that take no focus and the note belongs to no control, so the known box
// and the setting combos carry them in their descriptions, where they are spoken when they
// change while the control has the focus, and on "where am I".

// SpokenDescription gives a description as a screen reader is handed it, one line: a line
// break within it (a tooltip's, between an explanation and its capitals) a pause, "；", and
// none at its end.
std::string SpokenDescription(std::string_view text);

// A button's description: what it does, and whether its amount is the known one.
inline constexpr std::string_view kButtonDescription = "设为已知金额";
inline constexpr std::string_view kKnownButtonDescription = "设为已知金额，现为已知";

// The unit of a setting's number: 百分比 for the discount and the share, none for the level.
std::string_view SettingUnit(Setting setting);

// SpokenResults says the two computed amounts of a calculation of `field`, top box first, by
// name: "评估费 82,125，到手金额 4,106"; an amount that cannot be computed by its reason
// ("评估费：折扣或加成为零，无法计算").
std::string SpokenResults(KnownField field, const CalcTexts& texts);

// DescribeResults sets the descriptions after a calculation of `field`: the known box says the
// results and the note, each setting combo its unit and the results. (Each computed box says
// its own note, which RunCalculation gives it with its text.)
void DescribeResults(FormView& view, KnownField field, const CalcTexts& texts);

// DescribeKnownField sets the descriptions once `field` has become the known one, before any
// calculation: the known box says the note, the setting combos their units, and each button
// whether it is the known one.
void DescribeKnownField(FormView& view, KnownField field);

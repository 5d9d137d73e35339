#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "colour.h"

// Which amount the user gives. No variable of this type is kept: the known field is the amount
// box whose back colour is KnownColor (see Recalculate).
enum class KnownField { KnownIncome, KnownFee, KnownGain };

// The amount boxes are numbered 0 to 2 (Text1, Text2, Text3), in the order of KnownField.
inline constexpr std::size_t kAmountCount = 3;

// The back colour that marks the known amount's box: light green.
inline constexpr ColorValue KnownColor{0x00C0FFC0};

// The box, button and note of each known field, indexed by KnownField.
struct KnownFieldRow {
    std::string_view box;
    std::string_view button;
    std::string_view note;    // what Label2 shows while this amount is known
    std::string_view amount;  // the amount's name, as its button and a screen reader say it
};
inline constexpr std::array<KnownFieldRow, kAmountCount> kKnownFields = {{
    {"Text1", "Command1", "注：已知“计费基数”求其他两项。", "计费基数"},
    {"Text2", "Command2", "注：已知“评估费”求其他两项。", "评估费"},
    {"Text3", "Command3", "注：已知“到手金额”求其他两项。", "到手金额"},
}};

#pragma once

#include <array>
#include <string_view>

#include "colour.h"

class AmountBox;
class QLabel;

// Which amount the user gives. The window keeps no variable of this type: the known field is
// the amount box whose back colour is KnownColor (see Recalculate).
enum class KnownField { KnownIncome, KnownFee, KnownGain };

inline constexpr std::size_t kAmountCount = 3;

// The back colour that marks the known amount's box: light green.
inline constexpr ColorValue KnownColor{0x00C0FFC0};

// The box, button and note of each known field, indexed by KnownField.
struct KnownFieldRow {
    std::string_view box;
    std::string_view button;
    std::string_view note;  // what Label2 shows while this amount is known
};
inline constexpr std::array<KnownFieldRow, kAmountCount> kKnownFields = {{
    {"Text1", "Command1", "注：已知“计费基数”求其他两项。"},
    {"Text2", "Command2", "注：已知“评估费”求其他两项。"},
    {"Text3", "Command3", "注：已知“到手金额”求其他两项。"},
}};

// The amount boxes Text1, Text2 and Text3 and the note Label2, as SelectKnownField sets them.
struct AmountControls {
    std::array<AmountBox*, kAmountCount> boxes;
    QLabel* note;
};

// SelectKnownField makes `field` the known amount: it enables its box alone, gives it the
// 3-D look and the others the flat one, empties it and writes "0" into the others, moves the
// focus into it, paints it KnownColor and the others the window colour, and shows its note.
// It calculates nothing.
void SelectKnownField(const AmountControls& controls, KnownField field);

#pragma once

// The window and its controls as data: the form builds every control from these tables and
// the tests read them back. A control-array element is named "Name_index": Combo1_0 and
// Label1_0 to Label1_4.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "colour.h"
#include "fee_schedule.h"
#include "known_field.h"
#include "twips.h"

// The three setting combo boxes.
enum class Setting {
    Level,     // Combo1_0, the fee level
    Discount,  // Combo2, the discount or markup in percent
    Share,     // Combo3, the share in percent
};

namespace layout {

using ::TwipsRect;

enum class Kind { PictureBox, Label, ComboBox, CommandButton, TextBox };

struct Control {
    std::string_view name = {};
    Kind kind = Kind::Label;
    TwipsRect rect = {};
    double fontPoints = 0;                         // 0: no font of its own, the form's font shows
    std::string_view text = {};                    // the caption, or the text at creation
    std::span<const std::string_view> items = {};  // a combo box's list, in order
    bool enabled = true;
    std::optional<ColorValue> backColor = {};  // unset: the kind's colour (BackColorOf)
    int tabIndex = 0;
    std::string_view accessibleName = {};  // labels have none: their caption is their name
    std::string_view buddy = {};           // the control a label names for a screen reader
    // Whether a screen reader reads it: not a label that says what a control's description
    // says already (the "%" after a percentage, whose combo says 百分比).
    bool heard = true;
};

// The form: its caption, client area in twips, back colour and font.
struct Form {
    std::string_view name;
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    ColorValue backColor;
    double fontPoints;
};

inline constexpr Form kForm = {"Form1", "Zelmo—评估费计算器", 10395, 5955, kActiveBorder, 15.75};

// The lists of the discount-or-markup and share combo boxes (percent); the fee-level list is
// the core's own kLevelTexts.
inline constexpr std::array<std::string_view, 6> kDiscountItems = {"200", "150", "110",
                                                                   "100", "90",  "80"};
inline constexpr std::array<std::string_view, 4> kShareItems = {"5", "10", "30", "90"};

inline constexpr std::array<Control, 16> kControls = {{
    {.name = "Picture1",
     .kind = Kind::PictureBox,
     .rect = {0, 0, 1215, 1335},
     .fontPoints = 9,
     .tabIndex = 9,
     .accessibleName = "Zelmo 徽标"},
    {.name = "Label1_0",
     .kind = Kind::Label,
     .rect = {2880, 240, 1575, 375},
     .fontPoints = 14.25,
     .text = "计费水平：",
     .tabIndex = 10,
     .buddy = "Combo1_0"},
    {.name = "Combo1_0",
     .kind = Kind::ComboBox,
     .rect = {4320, 240, 1035, 405},
     .fontPoints = 14.25,
     .text = "上限",
     .items = kLevelTexts,
     .tabIndex = 0},
    {.name = "Label1_1",
     .kind = Kind::Label,
     .rect = {5880, 240, 1935, 375},
     .fontPoints = 14.25,
     .text = "折扣或加成：",
     .tabIndex = 11,
     .buddy = "Combo2"},
    {.name = "Combo2",
     .kind = Kind::ComboBox,
     .rect = {7440, 240, 945, 405},
     .fontPoints = 14.25,
     .text = "100",
     .items = kDiscountItems,
     .tabIndex = 1},
    {.name = "Label1_3",
     .kind = Kind::Label,
     .rect = {8520, 240, 255, 375},
     .fontPoints = 14.25,
     .text = "%",
     .tabIndex = 13,
     .heard = false},
    {.name = "Command1",
     .kind = Kind::CommandButton,
     .rect = {120, 1320, 2500, 620},
     .text = "计费基数",
     .tabIndex = 3,
     .accessibleName = "计费基数"},
    {.name = "Text1",
     .kind = Kind::TextBox,
     .rect = {2640, 1200, 7665, 960},
     .fontPoints = 42,
     .text = "",
     .backColor = KnownColor,
     .tabIndex = 2,
     .accessibleName = "计费基数"},
    {.name = "Command2",
     .kind = Kind::CommandButton,
     .rect = {120, 2520, 2500, 620},
     .text = "评估费",
     .tabIndex = 7,
     .accessibleName = "评估费"},
    {.name = "Text2",
     .kind = Kind::TextBox,
     .rect = {2640, 2280, 7655, 960},
     .fontPoints = 42,
     .text = "0",
     .enabled = false,
     .tabIndex = 5,
     .accessibleName = "评估费"},
    {.name = "Label1_2",
     .kind = Kind::Label,
     .rect = {4560, 3480, 1575, 375},
     .fontPoints = 14.25,
     .text = "分成比例：",
     .tabIndex = 12,
     .buddy = "Combo3"},
    {.name = "Combo3",
     .kind = Kind::ComboBox,
     .rect = {5880, 3480, 1245, 405},
     .fontPoints = 14.25,
     .text = "10",
     .items = kShareItems,
     .tabIndex = 4},
    {.name = "Label1_4",
     .kind = Kind::Label,
     .rect = {7200, 3480, 255, 375},
     .fontPoints = 14.25,
     .text = "%",
     .tabIndex = 14,
     .heard = false},
    {.name = "Command3",
     .kind = Kind::CommandButton,
     .rect = {120, 4200, 2500, 620},
     .text = "到手金额",
     .tabIndex = 8,
     .accessibleName = "到手金额"},
    {.name = "Text3",
     .kind = Kind::TextBox,
     .rect = {2640, 4080, 7655, 960},
     .fontPoints = 42,
     .text = "0",
     .enabled = false,
     .tabIndex = 6,
     .accessibleName = "到手金额"},
    {.name = "Label2",
     .kind = Kind::Label,
     .rect = {360, 5280, 9855, 495},
     .text = kKnownFields[0].note,
     .tabIndex = 15},
}};

// The label whose caption is the note (FormView::SetNote).
inline constexpr std::string_view kNoteLabel = "Label2";

// A control by its place in kControls, the order in which every front-end keeps them.
struct ControlId {
    std::size_t index;
    friend constexpr bool operator==(ControlId, ControlId) = default;
};

// IdOf gives the control named `name`; in a constant expression, a name that is not in the
// table does not compile.
constexpr ControlId IdOf(std::string_view name) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name) return {i};
    }
    throw std::invalid_argument("no control of that name");
}

// The setting combos' names, indexed by Setting.
inline constexpr std::array<std::string_view, 3> kSettingCombos = {"Combo1_0", "Combo2", "Combo3"};

constexpr ControlId SettingCombo(Setting setting) {
    return IdOf(kSettingCombos[static_cast<std::size_t>(setting)]);
}
// Each known field's box and button, indexed by KnownField.
constexpr ControlId BoxOf(std::size_t box) { return IdOf(kKnownFields[box].box); }
constexpr ControlId ButtonOf(std::size_t box) { return IdOf(kKnownFields[box].button); }

// The controls that take the focus, in their tab order: all but the labels, by tab index.
inline constexpr std::size_t kFocusableCount = static_cast<std::size_t>(std::count_if(
    kControls.begin(), kControls.end(), [](const Control& c) { return c.kind != Kind::Label; }));
inline constexpr auto kTabOrder = [] {
    std::array<ControlId, kFocusableCount> order{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind != Kind::Label) order[count++] = {i};
    }
    std::sort(order.begin(), order.end(), [](ControlId a, ControlId b) {
        return kControls[a.index].tabIndex < kControls[b.index].tabIndex;
    });
    return order;
}();

// The label that names `control` for a screen reader (its buddy), if any.
constexpr std::optional<ControlId> LabelOf(ControlId control) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == Kind::Label &&
            kControls[i].buddy == kControls[control.index].name) {
            return ControlId{i};
        }
    }
    return std::nullopt;
}

// The order a screen reader meets the controls in, where a front-end's windows stand in the
// order they are made (Win32's z-order): the controls in the tab order, each label just before
// the control it names (a reader names a field after the label before it), then the labels
// that name nothing, by tab index.
inline constexpr auto kReadingOrder = [] {
    std::array<ControlId, kControls.size()> order{};
    std::size_t count = 0;
    for (ControlId control : kTabOrder) {
        if (const std::optional<ControlId> label = LabelOf(control)) order[count++] = *label;
        order[count++] = control;
    }
    const std::size_t named = count;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == Kind::Label && kControls[i].buddy.empty()) order[count++] = {i};
    }
    std::sort(order.begin() + named, order.begin() + count, [](ControlId a, ControlId b) {
        return kControls[a.index].tabIndex < kControls[b.index].tabIndex;
    });
    return order;
}();

// The name of a setting combo's text field, where the focus stands in it: the caption of the
// label that names the combo, since the field has no label of its own.
constexpr std::string_view FieldNameOf(Setting setting) {
    const std::optional<ControlId> label = LabelOf(SettingCombo(setting));
    return label ? kControls[label->index].text : std::string_view{};
}

// BackColorOf gives a control's back colour: its own, or else its kind's: the window colour
// behind text and combo boxes, the button face behind the rest.
constexpr ColorValue BackColorOf(const Control& control) {
    if (control.backColor) {
        return *control.backColor;
    }
    const bool field = control.kind == Kind::TextBox || control.kind == Kind::ComboBox;
    return field ? kWindowBackground : kButtonFace;
}

// ForeColorOf gives the colour of a control's lettering: window text in text and combo boxes,
// button text elsewhere.
constexpr ColorValue ForeColorOf(const Control& control) {
    const bool field = control.kind == Kind::TextBox || control.kind == Kind::ComboBox;
    return field ? kWindowText : kButtonText;
}

// The menu bar: each menu with its items, in order. A menu item is named as a control is,
// and the wiring table delivers its Click.
struct MenuItem {
    std::string_view name;
    std::string_view caption;
};
struct Menu {
    std::string_view name;
    std::string_view caption;
    std::span<const MenuItem> items;
};
inline constexpr std::array<MenuItem, 1> kFileItems = {{{"quit", "退出"}}};
inline constexpr std::array<MenuItem, 1> kHelpItems = {{{"help", "帮助"}}};
inline constexpr std::array<Menu, 2> kMenus = {{
    {"file", "文件", kFileItems},
    {"helo", "帮助", kHelpItems},
}};

// The file menu's items for the calculation sheet, above its own item: each front-end prints
// the sheet, or saves it as a PDF where it can, itself.
struct SheetMenuItem {
    std::string_view name;
    std::string_view caption;
    std::string_view keys;  // the shortcut, as Qt and the menus write it, or none
};
inline constexpr std::array<SheetMenuItem, 2> kSheetMenuItems = {{
    {"printSheet", "打印计算单…", "Ctrl+P"},
    {"saveSheetPdf", "另存为 PDF…", ""},
}};

}  // namespace layout

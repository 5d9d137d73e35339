// The form's decisions over a recorded view: the choice of the known field by colour, the
// known-field buttons, Load, the wired events and the sequences of them that need no toolkit.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calculation.h"
#include "commands.h"
#include "edits.h"
#include "events.h"
#include "recording_view.h"
#include "spoken.h"

namespace {

bool SameState(const CalcState& a, const CalcState& b) {
    return a.income == b.income && a.fee == b.fee && a.gain == b.gain && a.share == b.share &&
           a.discount == b.discount;
}

std::size_t BoxNamed(std::string_view name) {
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        if (kKnownFields[i].box == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no amount box " << name;
    return 0;
}

Event EventOf(std::string_view control, EventKind kind) {
    const auto* wired = std::find_if(kWiring.begin(), kWiring.end(), [&](const WiredEvent& w) {
        return w.control == control && w.kind == kind;
    });
    EXPECT_NE(wired, kWiring.end()) << control << " raises no such event";
    return wired == kWiring.end() ? Event::QuitClick : wired->event;
}

// Runs one step on the view; returns an error message, or an empty one.
//   set NAME TEXT        a box's or setting combo's text, with no event
//   keyup NAME           NAME's key release, as the front-end delivers it
//   click NAME           NAME's click (a combo: an item picked, already in its text)
//   edit NAME TEXT       the user changes NAME's text to TEXT with no key (a mouse paste, a
//                        drop, a menu's 删除): what the change runs, runs
//   paste NAME TEXT      the user pastes TEXT over NAME's whole text, with no key
//   expect T1|T2|T3      the texts of Text1, Text2 and Text3
//   reasons R1|R2|R3     text each box's reason holds ("" for none: no 无法计算 in its note)
//   note NAME TEXT       a box's whole note, "\\n" standing for a line break
//   heard NAME TEXT      the whole description a screen reader reads of control NAME
std::string RunStep(CalcState& state, RecordingView& view, const std::string& step) {
    std::istringstream words(step);
    std::string verb, name;
    words >> verb >> name;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') {
        rest.erase(0, 1);
    }
    if (verb == "paste") {
        rest = PastedText(rest);
        verb = "edit";
    }
    if (verb == "set" || verb == "edit") {
        const auto* combo = std::find(kSettingCombos.begin(), kSettingCombos.end(), name);
        if (combo != kSettingCombos.end()) {
            view.settings[static_cast<std::size_t>(combo - kSettingCombos.begin())] = rest;
        } else {
            view.boxes[BoxNamed(name)].text = rest;
        }
        if (verb == "edit") {
            if (const auto event = EventOfEdit(name, rest)) HandleEvent(state, view, *event);
        }
    } else if (verb == "keyup" || verb == "click") {
        HandleEvent(state, view,
                    EventOf(name, verb == "keyup" ? EventKind::KeyUp : EventKind::Click));
    } else if (verb == "expect") {
        const std::string expected = name + (rest.empty() ? "" : " " + rest);
        if (view.Texts() != expected) {
            return "shows " + view.Texts();
        }
    } else if (verb == "reasons") {
        std::vector<std::string> expected;
        std::istringstream parts(name + (rest.empty() ? "" : " " + rest));
        for (std::string part; std::getline(parts, part, '|');) {
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
            expected.push_back(part);
        }
        expected.resize(kAmountCount);
        for (std::size_t i = 0; i < kAmountCount; ++i) {
            const std::string& reason = view.boxes[i].reason;
            const bool reasoned = reason.find("无法计算") != std::string::npos;
            if (expected[i].empty() ? reasoned : reason.find(expected[i]) == std::string::npos) {
                return "reason of box " + std::to_string(i + 1) + ": " + reason;
            }
        }
    } else if (verb == "note" || verb == "heard") {
        std::string expected = rest;
        for (std::size_t at; (at = expected.find("\\n")) != std::string::npos;) {
            expected.replace(at, 2, "\n");
        }
        const std::string& actual =
            verb == "note" ? view.boxes[BoxNamed(name)].reason : view.descriptions[name];
        if (actual != expected) return verb + " of " + name + ": " + actual;
    } else {
        return "no step " + verb;
    }
    return {};
}

struct Sequence {
    const char* name;
    std::vector<std::string> steps;
};

// Setting events and key releases from the opening settings (上限, 100, 10).
const Sequence kSequences[] = {
    {"fee base, then level and discount picked",
     {"set Text1 5000000", "keyup Text1", "expect 5000000 | 40,000 | 4,000", "set Combo1_0 下限",
      "click Combo1_0", "expect 5000000 | 24,000 | 2,400", "set Combo2 90", "click Combo2",
      "expect 5000000 | 21,600 | 2,160"}},
    {"fee known, a setting event",
     {"click Command2", "set Text2 20000", "set Combo1_0 下限", "set Combo2 90", "keyup Combo3",
      "expect 4,370,370 | 20000 | 2,000"}},
    {"amount in hand known, a setting event",
     {"click Command3", "set Text3 3000", "set Combo1_0 下限", "set Combo2 90", "click Combo3",
      "expect 7,333,333 | 30,000 | 3000"}},
    // With a level text that names no level the fee goes on from the run before, so the
    // number of runs shows: each multiplies the kept fee by the discount once more.
    {"no level: each release in Combo2 discounts again",
     {"set Text1 5000000", "keyup Text1", "set Combo1_0 上", "set Combo2 90", "keyup Combo2",
      "expect 5000000 | 36,000 | 3,600", "keyup Combo2", "expect 5000000 | 32,400 | 3,240"}},
    {"no level: a pick with an arrow key raises click and key-up, two runs",
     {"set Text1 5000000", "keyup Text1", "set Combo1_0 上", "set Combo2 90", "click Combo2",
      "keyup Combo2", "expect 5000000 | 32,400 | 3,240"}},
    {"no level, fee known: the fee base is divided again",
     {"click Command2", "set Text2 15000", "keyup Text2", "expect 1,000,000 | 15000 | 1,500",
      "set Combo1_0 x", "set Combo2 80", "keyup Text2", "expect 1,250,000 | 15000 | 1,500",
      "keyup Combo3", "expect 1,562,500 | 15000 | 1,500"}},
    // The button's own box is empty and the others "0" until the next run, which reads the
    // empty box as 0.
    {"after Command2, 30 picked for the share",
     {"click Command2", "expect 0 |  | 0", "set Combo3 30", "click Combo3", "expect 000 |  | 000"}},
    {"after Command3, 30 picked for the share",
     {"click Command3", "expect 0 | 0 | ", "set Combo3 30", "click Combo3", "expect 000 | 000 | "}},
    // Where an amount cannot be computed its box shows a dash and says why; the next
    // computable run clears the reason.
    {"fee known, a discount of 0",
     {"click Command2", "set Combo2 0", "set Text2 15000", "keyup Text2",
      "expect — | 15000 | 1,500", "reasons 折扣或加成为零 | | ", "set Combo2 100", "keyup Combo2",
      "expect 1,000,000 | 15000 | 1,500", "reasons | | "}},
    {"amount in hand known, the share deleted",
     {"click Command3", "set Text3 1500", "keyup Text3", "set Combo3", "keyup Combo3",
      "expect — | — | 1500", "reasons 分成比例为零 | 分成比例为零 |", "set Combo3 1",
      "keyup Combo3", "expect 49,375,000 | 150,000 | 1500", "reasons | | "}},
    {"amount in hand known, a discount that is not wholly a number",
     {"click Command3", "set Text3 1500", "set Combo2 100%", "keyup Combo2",
      "expect — | 15,000 | 1500", "reasons 不是一个数 | | "}},
    // A computed box's note says how its amount was reached, and gives its capitals.
    {"the worked example explained",
     {"set Combo2 90", "set Combo3 5", "set Text1 20000000", "keyup Text1",
      "note Text2 上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125\\n"
      "人民币捌万贰仟壹佰贰拾伍元整",
      "note Text3 82,125 × 5% = 4,106.25\\n人民币肆仟壹佰零陆元整"}},
    {"the first band has no constant, a base of 0 no band",
     {"set Text1 300", "keyup Text1",
      "note Text2 上限第1档：300 × 1.5% = 4.5；× 100% = 4.5\\n人民币肆元整", "set Text1 0",
      "keyup Text1", "note Text2 上限：计费基数不大于零，按 0 计；× 100% = 0\\n人民币零元整"}},
    {"the fee known, explained back through the schedule",
     {"click Command2", "set Text2 20000", "set Combo1_0 下限", "set Combo2 90", "keyup Text2",
      "note Text1 下限第2档：(20,000 − 5,250) ÷ 0.375% = 3,933,333.33；÷ 90% = 4,370,370.37\\n"
      "人民币肆佰叁拾柒万零叁佰柒拾元整",
      "note Text3 20,000 × 10% = 2,000\\n人民币贰仟元整"}},
    {"the amount in hand known, explained",
     {"click Command3", "set Text3 3000", "set Combo1_0 下限", "set Combo2 90", "keyup Text3",
      "note Text2 3,000 ÷ 10% = 30,000\\n人民币叁万元整",
      "note Text1 下限第2档：(30,000 − 5,250) ÷ 0.375% = 6,600,000；÷ 90% = 7,333,333.33\\n"
      "人民币柒佰叁拾叁万叁仟叁佰叁拾叁元整"}},
    {"no level: the kept fee goes on, and the note says so",
     {"set Text1 5000000", "keyup Text1", "set Combo1_0 上", "set Combo2 90", "keyup Combo2",
      "note Text2 未选计费水平，沿用上次的评估费 40,000；× 90% = 36,000\\n人民币叁万陆仟元整"}},
    // A screen reader cannot reach the disabled result boxes by focus, so the known box says
    // the results and the note, and the settings say them beside their unit.
    {"the worked example heard",
     {"set Combo2 90", "set Combo3 5", "set Text1 20000000", "keyup Text1",
      "heard Text1 评估费 82,125，到手金额 4,106。注：已知“计费基数”求其他两项。",
      "heard Combo2 百分比；评估费 82,125，到手金额 4,106",
      "heard Combo1_0 评估费 82,125，到手金额 4,106",
      "heard Text2 上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125\\n"
      "人民币捌万贰仟壹佰贰拾伍元整"}},
    {"a button: the new box says the note, the buttons which is known, results are gone",
     {"set Text1 20000000", "keyup Text1", "click Command3", "heard Text3 注：已知“到手金额”求其他两项。",
      "heard Combo3 百分比", "heard Combo1_0 ", "heard Command3 设为已知金额，现为已知",
      "heard Command1 设为已知金额", "heard Text1 ", "set Text3 3000", "keyup Text3",
      "heard Text3 计费基数 3,400,000，评估费 30,000。注：已知“到手金额”求其他两项。"}},
    {"a dash is heard with its reason",
     {"click Command2", "set Combo2 0", "set Text2 15000", "keyup Text2",
      "heard Text2 计费基数：折扣或加成为零，无法计算，到手金额 1,500。注：已知“评估费”求其他两项。",
      "heard Text1 折扣或加成为零，无法计算"}},
    // Every change of the text runs the calculation, whatever made it.
    {"a mouse paste and a menu's delete in the known box",
     {"set Combo2 90", "set Combo3 5", "set Text1 20000000", "keyup Text1", "edit Text1 5000000",
      "expect 5000000 | 36,000 | 1,800", "click Command2", "edit Text2 91250",
      "expect 22,222,222 | 91250 | 4,563", "edit Text2", "expect 000 |  | 000"}},
    {"a paste or drop in a setting",
     {"set Text1 20000000", "keyup Text1", "edit Combo3 5", "expect 20000000 | 91,250 | 4,563",
      "edit Combo2 90", "expect 20000000 | 82,125 | 4,106"}},
    // A copied amount pastes back as the number it shows, in every box and setting.
    {"91,250 pasted into the fee box",
     {"click Command2", "paste Text2 91,250", "expect 20,000,000 | 91250 | 9,125",
      "paste Text2 \u00A0" "91,250\u200B", "expect 20,000,000 | 91250 | 9,125"}},
    {"a grouped number pasted into the discount, and a text that is no number",
     {"set Text1 20000000", "keyup Text1", "paste Combo2 1,000", "expect 20000000 | 912,500 | 91,250",
      "paste Combo2 90,5", "expect 20000000 | 82,125 | 8,213"}},
    // A level typed in takes effect once it names a level, and only then: a half-typed text
    // would carry the last fee over and discount it again.
    {"a level typed into the level list",
     {"set Text1 20000000", "keyup Text1", "expect 20000000 | 91,250 | 9,125", "set Combo2 90",
      "edit Combo1_0 ", "edit Combo1_0 下", "expect 20000000 | 91,250 | 9,125",
      "edit Combo1_0 下限", "expect 20000000 | 49,275 | 4,928", "edit Combo1_0 下限x",
      "expect 20000000 | 49,275 | 4,928", "edit Combo1_0 下限", "expect 20000000 | 49,275 | 4,928"}},
    // Characters copied along with a number, unseen, are passed over.
    {"unseen characters before the fee base",
     {"set Text1 \u00A0" "20000000", "keyup Text1", "expect \u00A0" "20000000 | 91,250 | 9,125",
      "set Text1 \u200B\u200F\u202E\u3000" "20000000", "keyup Text1",
      "expect \u200B\u200F\u202E\u3000" "20000000 | 91,250 | 9,125"}},
    {"fee base beyond the range of a double",
     {"set Text1 1" + std::string(400, '0'), "keyup Text1",
      "expect 1" + std::string(400, '0') + " | — | —", "reasons | 超出范围 | 超出范围"}},
};

TEST(Events, SequencesShowWhatTheCoreComputes) {
    for (const Sequence& sequence : kSequences) {
        CalcState state;
        RecordingView view;
        for (const std::string& step : sequence.steps) {
            const std::string error = RunStep(state, view, step);
            EXPECT_EQ(error, "") << sequence.name << ": " << step;
            if (!error.empty()) {
                break;
            }
        }
    }
}

// Recalculate runs the calculation of the first of Text1 and Text2 whose back colour is
// exactly KnownColor, and otherwise that of the amount in hand. Every box holds an amount as
// typed; the one left as typed is the box that was read.
TEST(Recalculate, ChoosesTheKnownFieldByWholeColourValues) {
    constexpr std::uint32_t known = KnownColor.value;
    constexpr std::uint32_t window = kWindowBackground.value;
    const std::string fromIncome = "1000000 | 15,000 | 1,500";
    const std::string fromFee = "1,000,000 | 15000 | 1,500";
    const std::string fromGain = "1,000,000 | 15,000 | 1500";
    struct Case {
        const char* name;
        std::array<std::uint32_t, 3> colors;
        const std::string& expected;
    };
    const Case cases[] = {
        {"Text1 known", {known, window, window}, fromIncome},
        {"Text2 known", {window, known, window}, fromFee},
        {"Text3 known", {window, window, known}, fromGain},
        {"none known", {window, window, window}, fromGain},
        {"all known", {known, known, known}, fromIncome},
        {"Text1 and Text2 known", {known, known, window}, fromIncome},
        // A colour that only looks light green, or light green with the system flag, is not
        // KnownColor.
        {"Text1 nearly light green", {0x00C0FFC1, known, window}, fromFee},
        {"Text2 nearly light green", {window, 0x00C1FFC0, window}, fromGain},
        {"light green with the system flag", {known | kSystemColorFlag, window, known}, fromGain},
    };
    for (const Case& c : cases) {
        CalcState state;
        RecordingView view;
        const std::array<const char*, 3> amounts = {"1000000", "15000", "1500"};
        for (std::size_t i = 0; i < kAmountCount; ++i) {
            view.boxes[i].backColor = ColorValue{c.colors[i]};
            view.boxes[i].text = amounts[i];
        }
        Recalculate(state, view);
        EXPECT_EQ(view.Texts(), c.expected) << c.name;
        EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "backColor Text3"), 0) << c.name;
    }
}

TEST(Recalculate, ReadsColoursThenTheKnownBoxAndTheSettingsThenShowsInOrder) {
    CalcState state;
    RecordingView view;
    view.boxes[0].backColor = kWindowBackground;
    view.boxes[2].backColor = KnownColor;
    view.boxes[2].text = "1500";
    Recalculate(state, view);
    const std::vector<std::string> expected = {
        "backColor Text1", "backColor Text2", "text Text3",        "text Combo2",
        "text Combo3",     "text Combo1_0",   "show Text2 15,000", "show Text1 1,000,000",
        // what a screen reader hears follows what is shown
        "describe Text3", "describe Combo1_0", "describe Combo2", "describe Combo3"};
    EXPECT_EQ(view.calls, expected);
}

TEST(SelectKnownField, SetsEachSettingOnAllBoxesThenFocusColoursAndNote) {
    CalcState state;
    state.income = 7;
    const CalcState before = state;
    RecordingView view;
    view.boxes[1].text = "typed";
    HandleEvent(state, view, Event::Command2Click);
    const std::vector<std::string> expected = {
        "disable Text1",       "enable Text2",
        "disable Text3",       "flat Text1",
        "3-D Text2",           "flat Text3",
        "setText Text1 \"0\"", "setText Text2 \"\"",
        "setText Text3 \"0\"", "focus Text2",
        "window Text1",        "known Text2",
        "window Text3",        "note 注：已知“评估费”求其他两项。",
        // the boxes and the note change in the order above; what is heard of them comes after
        "describe Text2",      "describe Combo1_0",
        "describe Combo2",     "describe Combo3",
        "describe Command1",   "describe Command2",
        "describe Command3",   "announce Text2"};
    EXPECT_EQ(view.calls, expected);
    EXPECT_TRUE(SameState(state, before));  // nothing is calculated
}

TEST(SelectKnownField, LeavesExactlyTheChosenBoxKnown) {
    for (std::size_t field = 0; field < kAmountCount; ++field) {
        for (std::size_t from = 0; from < kAmountCount; ++from) {
            RecordingView view;
            SelectKnownField(view, static_cast<KnownField>(from));
            SelectKnownField(view, static_cast<KnownField>(field));
            for (std::size_t i = 0; i < kAmountCount; ++i) {
                const FakeBox& box = view.boxes[i];
                const std::string row = "field " + std::to_string(field) + " after " +
                                        std::to_string(from) + ", box " + std::to_string(i);
                EXPECT_EQ(box.enabled, i == field) << row;
                EXPECT_EQ(box.look, i == field ? Look::ThreeD : Look::Flat) << row;
                EXPECT_EQ(box.text, i == field ? "" : "0") << row;
                EXPECT_EQ(box.backColor, i == field ? KnownColor : kWindowBackground) << row;
            }
            EXPECT_EQ(view.note, kKnownFields[field].note);
        }
    }
}

TEST(Load, PlacesTheWindowThenWritesZeroIntoText1) {
    RecordingView view;
    Load(view);
    const std::vector<std::string> expected = {"screen", "move 2930.000000 2880.000000",
                                               "enable Text1", "setText Text1 \"0\""};
    ASSERT_GE(view.calls.size(), expected.size());
    EXPECT_EQ(std::vector(view.calls.begin(), view.calls.begin() + 4), expected);
    // Then only descriptions, the fee base's: nothing is announced before the window is shown.
    for (std::size_t i = expected.size(); i < view.calls.size(); ++i) {
        EXPECT_EQ(view.calls[i].rfind("describe ", 0), 0U) << view.calls[i];
    }
    EXPECT_EQ(view.descriptions["Text1"], kKnownFields[0].note);
    EXPECT_EQ(view.descriptions["Command1"], kKnownButtonDescription);
}

TEST(Menus, HelpShowsTheUsageAddressAndQuitCloses) {
    CalcState state;
    RecordingView view;
    HandleEvent(state, view, EventOf("help", EventKind::Click));
    ASSERT_EQ(view.calls.size(), 1U);
    const std::string& message = view.calls[0];
    EXPECT_EQ(message.rfind("message Zelmo评估收费计算器 / 使用方法详见 http", 0), 0U) << message;
    EXPECT_TRUE(message.ends_with("/index02.html")) << message;
    HandleEvent(state, view, EventOf("quit", EventKind::Click));
    EXPECT_EQ(view.calls.back(), "close");
    EXPECT_TRUE(SameState(state, CalcState{}));
}

// Each wired event names a control of the layout that can raise it; Combo1_0's keys run
// nothing.
TEST(Wiring, EveryEventComesFromAControlThatHasIt) {
    for (const WiredEvent& wired : kWiring) {
        const auto* control =
            std::find_if(layout::kControls.begin(), layout::kControls.end(),
                         [&](const layout::Control& c) { return c.name == wired.control; });
        const bool menuItem =
            std::any_of(layout::kMenus.begin(), layout::kMenus.end(),
                        [&](const layout::Menu& m) { return m.itemName == wired.control; });
        ASSERT_TRUE(control != layout::kControls.end() || menuItem) << wired.control;
        if (wired.kind == EventKind::KeyUp) {
            EXPECT_TRUE(control->kind == layout::Kind::TextBox ||
                        control->kind == layout::Kind::ComboBox)
                << wired.control;
            EXPECT_NE(wired.control, "Combo1_0");
        }
    }
}

}  // namespace

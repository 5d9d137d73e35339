// The form's decisions over a recorded view: the choice of the known field by colour, the
// order of what the buttons and Load set, the menus and the wiring table, and which key
// releases count. The sequences of user actions stand in the scenario table
// (tests/scenarios), which tests/form/scenario_driver.cpp runs over the form alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculation.h"
#include "commands.h"
#include "events.h"
#include "faces.h"
#include "key_releases.h"
#include "recording_view.h"
#include "spoken.h"

namespace {

bool SameState(const CalcState& a, const CalcState& b) {
    return a.income == b.income && a.fee == b.fee && a.gain == b.gain && a.share == b.share &&
           a.discount == b.discount;
}

Event EventOf(std::string_view control, EventKind kind) {
    const auto* wired = std::find_if(kWiring.begin(), kWiring.end(), [&](const WiredEvent& w) {
        return w.control == control && w.kind == kind;
    });
    EXPECT_NE(wired, kWiring.end()) << control << " raises no such event";
    return wired == kWiring.end() ? Event::QuitClick : wired->event;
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
        "backColor Text1", "backColor Text2", "text Text3", "text Combo2", "text Combo3",
        "text Combo1_0",
        // a computed box is heard by its note, as soon as it shows it
        "show Text2 15,000", "describe Text2", "show Text1 1,000,000", "describe Text1",
        // what a screen reader hears of the results follows what is shown
        "describe Text3", "describe Combo1_0", "describe Combo2", "describe Combo3"};
    EXPECT_EQ(view.calls, expected);
}

// The form tells the view of a description only when it changes: a key that leaves the results
// as they were describes nothing, and one that changes them describes the boxes and settings.
TEST(Describe, TellsTheViewOnlyOfChanges) {
    CalcState state;
    RecordingView view;
    view.boxes[0].text = "20000000";
    HandleEvent(state, view, Event::Text1KeyUp);
    const auto described = [&view] {
        std::vector<std::string> names;
        for (const std::string& call : view.calls) {
            if (call.starts_with("describe ")) names.push_back(call.substr(9));
        }
        view.calls.clear();
        return names;
    };
    // both computed boxes, the known box, the three settings
    const std::vector<std::string> all = {"Text2", "Text3", "Text1", "Combo1_0", "Combo2", "Combo3"};
    EXPECT_EQ(described(), all);
    HandleEvent(state, view, Event::Text1KeyUp);
    EXPECT_EQ(described(), std::vector<std::string>{});
    view.boxes[0].text = "2000000";
    HandleEvent(state, view, Event::Text1KeyUp);
    EXPECT_EQ(described(), all);
}

// A description is handed over as one line: a tooltip's line breaks are pauses, none at its end.
TEST(SpokenDescription, MakesOneLineOfATooltip) {
    const struct {
        const char* text;
        const char* spoken;
    } cases[] = {
        {"82,125 × 5% = 4,106.25\n人民币肆仟壹佰零陆元整\n",
         "82,125 × 5% = 4,106.25；人民币肆仟壹佰零陆元整"},
        {"a\n\nb", "a；；b"},
        {"折扣或加成为零，无法计算", "折扣或加成为零，无法计算"},
        {"\n\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SpokenDescription(c.text), c.spoken) << c.text;
    RecordingView view;
    view.Describe(layout::IdOf("Text2"), "a\nb\n");
    EXPECT_EQ(view.descriptions["Text2"], "a；b");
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
        // the boxes and the note change in the order above; what is heard of them comes after,
        // and only where it changes (the level, which has no unit, said nothing before either)
        "describe Text2",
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
            std::any_of(layout::kMenus.begin(), layout::kMenus.end(), [&](const layout::Menu& m) {
                return std::any_of(m.items.begin(), m.items.end(), [&](const layout::MenuItem& i) {
                    return i.name == wired.control;
                });
            });
        ASSERT_TRUE(control != layout::kControls.end() || menuItem) << wired.control;
        if (wired.kind == EventKind::KeyUp) {
            EXPECT_TRUE(control->kind == layout::Kind::TextBox ||
                        control->kind == layout::Kind::ComboBox)
                << wired.control;
            EXPECT_NE(wired.control, "Combo1_0");
        }
    }
}

// Every control once; each label that names a control just before it; the rest in the tab
// order; the labels that name none last.
TEST(ReadingOrder, PutsEachLabelJustBeforeTheControlItNames) {
    std::vector<std::string_view> read;
    for (const layout::ControlId id : layout::kReadingOrder) {
        read.push_back(layout::kControls[id.index].name);
    }
    const auto at = [&](std::string_view name) {
        return std::find(read.begin(), read.end(), name) - read.begin();
    };
    std::vector<std::string_view> focusable;
    std::ptrdiff_t lastNamed = 0;
    for (const layout::Control& c : layout::kControls) {
        EXPECT_EQ(std::count(read.begin(), read.end(), c.name), 1) << c.name;
        if (!c.buddy.empty()) {
            EXPECT_EQ(at(c.name) + 1, at(c.buddy)) << c.name;
        }
        if (c.kind != layout::Kind::Label || !c.buddy.empty()) {
            lastNamed = std::max(lastNamed, at(c.name));
        }
    }
    for (const std::string_view name : read) {
        const auto& c = layout::kControls[layout::IdOf(name).index];
        if (c.kind != layout::Kind::Label) focusable.push_back(name);
        if (c.kind == layout::Kind::Label && c.buddy.empty()) {
            EXPECT_GT(at(name), lastNamed) << name;
        }
    }
    std::vector<std::string_view> tabbed;
    for (const layout::ControlId id : layout::kTabOrder) {
        tabbed.push_back(layout::kControls[id.index].name);
    }
    EXPECT_EQ(focusable, tabbed);
    EXPECT_EQ(at("Label1_1") + 1, at("Combo2"));  // a setting's name, from the label before it
}

// A release runs unless it is an auto-repeat, was pressed in another window, or is the release
// of a key an input method took whose event already ran.
// The menu bar's keys: Alt or F10 alone takes it, held as long as it is; any other key or a
// mouse button while it is held makes a chord of it (Alt+Down, Alt+F4, Alt with a click).
TEST(MenuBarKeys, OnlyAMenuKeyReleasedAloneTakesTheMenuBar) {
    struct Event {
        enum Kind { Press, Repeat, Button, Release } kind;
        MenuKey key;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;  // the last a release
        bool takes;
    };
    using E = Event;
    const Case cases[] = {
        {"Alt alone", {{E::Press, MenuKey::Alt}, {E::Release, MenuKey::Alt}}, true},
        {"F10 alone", {{E::Press, MenuKey::F10}, {E::Release, MenuKey::F10}}, true},
        {"Alt held", {{E::Press, MenuKey::Alt}, {E::Repeat, MenuKey::Alt}, {E::Release, MenuKey::Alt}}, true},
        {"Alt+Down", {{E::Press, MenuKey::Alt}, {E::Press, MenuKey::Other}, {E::Release, MenuKey::Alt}}, false},
        {"Alt and a click", {{E::Press, MenuKey::Alt}, {E::Button, MenuKey::Other}, {E::Release, MenuKey::Alt}}, false},
        {"a click before Alt", {{E::Button, MenuKey::Other}, {E::Press, MenuKey::Alt}, {E::Release, MenuKey::Alt}}, true},
        {"another key's release", {{E::Press, MenuKey::Other}, {E::Release, MenuKey::Other}}, false},
        {"a release with no press", {{E::Release, MenuKey::Alt}}, false},
        {"F10 pressed again after a chord", {{E::Press, MenuKey::F10}, {E::Press, MenuKey::Other},
                                             {E::Press, MenuKey::F10}, {E::Release, MenuKey::F10}}, true},
    };
    for (const Case& c : cases) {
        MenuBarKeys keys;
        bool takes = false;
        for (const Event& e : c.events) {
            if (e.kind == E::Press || e.kind == E::Repeat) keys.Pressed(e.key, e.kind == E::Repeat);
            if (e.kind == E::Button) keys.ButtonPressed();
            if (e.kind == E::Release) takes = keys.Released(e.key);
        }
        EXPECT_EQ(takes, c.takes) << c.what;
    }
    // Each release ends the hold: a second release takes nothing.
    MenuBarKeys keys;
    keys.Pressed(MenuKey::Alt, false);
    EXPECT_TRUE(keys.Released(MenuKey::Alt));
    EXPECT_FALSE(keys.Released(MenuKey::Alt));
}

// What a control's input-method events and key releases run, as input methods send them: `c`
// a changed composition (cleared too), `C` a commit, `K` a commit told after the change that
// made it, for the same key, `u` the release of a key no press reached, `P` and `U` a key
// pressed in the control and released, `f` the focus leaving. Under each, `x` where the handler
// ran, `.` where it did not, `-` for what never runs it.
TEST(KeyReleases, ACompositionRunsNothingAndItsCommitOnce) {
    struct Case {
        const char* what;
        const char* events;
        const char* runs;
    };
    const Case cases[] = {
        {"composing keys with releases (fcitx5), then Space commits", "cucuCu", "....x."},
        {"composing keys with no releases (ibus), then Space commits", "ccCu", "..x."},
        {"a full-width digit", "CuCu", "x.x."},
        {"a composition given up with Escape", "cucu", "...."},
        {"a commit's release after the focus came back", "Cfu", "x-x"},
        {"a candidate picked with the mouse, then Shift+Space", "cuCPUu", "..x-xx"},
        {"a release with no press and nothing owed", "u", "x"},
        {"a browser's commit, told after the change that made it", "cucKuu", "...x.x"},
    };
    for (const Case& c : cases) {
        InputMethodDebt debt;
        std::string runs;
        for (const char* e = c.events; *e != 0; ++e) {
            switch (*e) {
                case 'c':
                    runs += debt.InputMethodRuns(InputMethodEdit::Composed) ? 'x' : '.';
                    break;
                case 'C':
                case 'K':
                    runs += debt.InputMethodRuns(InputMethodEdit::Committed, *e == 'K') ? 'x' : '.';
                    break;
                case 'u':
                case 'U': {
                    const KeyPress press = *e == 'U' ? KeyPress::InForm : KeyPress::None;
                    runs += debt.ReleaseRuns(press, false) ? 'x' : '.';
                    break;
                }
                case 'P':
                    debt.KeyPressed();
                    runs += '-';
                    break;
                default:
                    debt.FocusLost();
                    runs += '-';
            }
        }
        EXPECT_EQ(runs, c.runs) << c.what;
    }
    // A keyless edit (a paste by the mouse) that ran owes the release too.
    InputMethodDebt debt;
    debt.EditRan();
    EXPECT_FALSE(debt.ReleaseRuns(KeyPress::None, false));
    EXPECT_TRUE(debt.ReleaseRuns(KeyPress::None, false));
}

TEST(KeyReleases, RunUnlessRepeatedPressedElsewhereOrAlreadyRunByTheInputMethod) {
    struct Case {
        KeyPress press;
        bool autoRepeat;
        int owed;
        bool runs;
        int owedAfter;
    };
    const Case cases[] = {
        {KeyPress::InForm, false, 0, true, 0},     {KeyPress::InForm, true, 0, false, 0},
        {KeyPress::Elsewhere, false, 0, false, 0}, {KeyPress::Elsewhere, false, 1, false, 1},
        {KeyPress::None, false, 0, true, 0},       {KeyPress::None, false, 2, false, 1},
        {KeyPress::InForm, false, 1, true, 1},
    };
    for (const Case& c : cases) {
        int owed = c.owed;
        EXPECT_EQ(ReleaseRuns(c.press, c.autoRepeat, owed), c.runs)
            << static_cast<int>(c.press) << " " << c.autoRepeat << " " << c.owed;
        EXPECT_EQ(owed, c.owedAfter);
    }
    // The record gives each release where its own press went, once.
    KeyPresses presses;
    presses.Pressed(13, false);
    presses.Pressed(16, true);
    EXPECT_EQ(presses.Released(13), KeyPress::Elsewhere);
    EXPECT_EQ(presses.Released(13), KeyPress::None);
    presses.Pressed(13, true);  // pressed again, in the form this time
    EXPECT_EQ(presses.Released(13), KeyPress::InForm);
    EXPECT_EQ(presses.Released(16), KeyPress::InForm);
    // Held down: its repeats keep the place of its first press, a fresh press takes a new one.
    presses.Pressed(13, false);
    presses.Pressed(13, true, true);
    EXPECT_EQ(presses.Released(13), KeyPress::Elsewhere);
    presses.Pressed(13, true, true);  // a repeat with no press seen: where it comes
    EXPECT_EQ(presses.Released(13), KeyPress::InForm);
    presses.Pressed(13, false);
    presses.Pressed(13, true);
    EXPECT_EQ(presses.Released(13), KeyPress::InForm);
    // Which control a key held down went down in, kept through its repeats.
    presses.Pressed(65, true, false, 2);
    presses.Pressed(66, true, false, 1);
    presses.Pressed(65, true, true, 1);
    EXPECT_TRUE(presses.HeldIn(2));
    EXPECT_TRUE(presses.HeldIn(1));
    EXPECT_FALSE(presses.HeldIn(0));
    EXPECT_FALSE(presses.HeldIn(KeyPresses::kNoControl));
    EXPECT_EQ(presses.Released(65), KeyPress::InForm);
    EXPECT_FALSE(presses.HeldIn(2));
    EXPECT_TRUE(presses.HeldIn(1));
    presses.Pressed(67, false);
    EXPECT_FALSE(presses.HeldIn(KeyPresses::kNoControl));  // a press to no control holds none
    // The keyboard gone to another program: no press held is known any more.
    presses.Forget();
    EXPECT_FALSE(presses.HeldIn(1));
    EXPECT_EQ(presses.Released(66), KeyPress::None);
    EXPECT_EQ(presses.Released(67), KeyPress::None);
    // A selection in the open list picks, the same item too; in the closed list only a move.
    EXPECT_TRUE(SelectionIsPick(true, 0, 0));
    EXPECT_TRUE(SelectionIsPick(false, 0, 1));
    EXPECT_FALSE(SelectionIsPick(false, 0, 0));
}

// A platform's own faces come first, the others after in the list's order, none lost or doubled;
// a platform the page does not know gets the list's own order.
TEST(Faces, APlatformsOwnComeFirstAndNoneIsLost) {
    using P = FacePlatform;
    const struct {
        P platform;
        std::vector<std::string_view> song, sans;
    } cases[] = {
        {P::Any,
         {"SimSun", "Songti SC", "STSong", "Noto Serif CJK SC", "Source Han Serif SC",
          "AR PL UMing CN", "AR PL SungtiL GB"},
         {"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", "Source Han Sans SC",
          "WenQuanYi Zen Hei", "WenQuanYi Micro Hei"}},
        {P::Linux,
         {"Noto Serif CJK SC", "AR PL UMing CN", "AR PL SungtiL GB", "SimSun", "Songti SC",
          "STSong", "Source Han Serif SC"},
         {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "PingFang SC",
          "Microsoft YaHei", "Source Han Sans SC"}},
        {P::MacOS,
         {"Songti SC", "STSong", "SimSun", "Noto Serif CJK SC", "Source Han Serif SC",
          "AR PL UMing CN", "AR PL SungtiL GB"},
         {"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", "Source Han Sans SC",
          "WenQuanYi Zen Hei", "WenQuanYi Micro Hei"}},
        {P::Windows,
         {"SimSun", "Songti SC", "STSong", "Noto Serif CJK SC", "Source Han Serif SC",
          "AR PL UMing CN", "AR PL SungtiL GB"},
         {"Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC", "Source Han Sans SC",
          "WenQuanYi Zen Hei", "WenQuanYi Micro Hei"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FacesFirstOn(c.platform, kSongFallbacks), c.song) << static_cast<int>(c.platform);
        EXPECT_EQ(FacesFirstOn(c.platform, kSansFallbacks), c.sans) << static_cast<int>(c.platform);
    }
}

}  // namespace

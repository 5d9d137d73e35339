#include "list_steps.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fee_schedule.h"

namespace {

constexpr std::optional<std::size_t> kNone = std::nullopt;

TEST(NamedItem, NamesOnlyAnItemWrittenExactly) {
    const std::span<const std::string_view> levels = kLevelTexts;
    EXPECT_EQ(NamedItem(levels, "中间"), 1u);
    EXPECT_EQ(NamedItem(levels, "x"), kNone);
    EXPECT_EQ(NamedItem(levels, " 中间"), kNone);
    EXPECT_EQ(NamedItem(levels, ""), kNone);
}

TEST(StepList, StepsFromTheNamedItemElseTheLastPick) {
    struct Case {
        const char* name;
        ListKey key;
        std::size_t count;
        std::optional<std::size_t> named;
        std::optional<std::size_t> picked;
        std::optional<std::size_t> to;
    };
    // clang-format off
    const Case cases[] = {
        // A text naming an item: from it, whatever was picked; nothing at an end.
        {"down_from_named", ListKey::Down, 3, 1, 0, 2},
        {"up_from_named", ListKey::Up, 3, 1, 2, 0},
        {"up_on_the_first", ListKey::Up, 3, 0, 0, kNone},
        {"down_on_the_last", ListKey::Down, 3, 2, 2, kNone},
        {"page_up_on_the_first", ListKey::PageUp, 6, 0, 3, kNone},
        {"page_down_on_the_last", ListKey::PageDown, 6, 5, 3, kNone},
        {"wheel_down_from_named", ListKey::WheelDown, 6, 3, 0, 4},
        // A text naming none ("x", "80.5"): from the last pick, and at an end the end item is
        // written in, so that the field shows what is computed.
        {"x_down_after_middle", ListKey::Down, 3, kNone, 1, 2},
        {"x_up_after_upper", ListKey::Up, 3, kNone, 0, 0},
        {"x_down_after_lower", ListKey::Down, 3, kNone, 2, 2},
        {"discount_down_after_100", ListKey::Down, 6, kNone, 3, 4},
        {"discount_up_after_100", ListKey::Up, 6, kNone, 3, 2},
        {"discount_page_up", ListKey::PageUp, 6, kNone, 3, 0},
        {"discount_page_down", ListKey::PageDown, 6, kNone, 3, 5},
        {"wheel_up_after_100", ListKey::WheelUp, 6, kNone, 3, 2},
        {"wheel_down_after_lower", ListKey::WheelDown, 3, kNone, 2, 2},
        // No pick yet: from before the first item.
        {"down_without_a_pick", ListKey::Down, 3, kNone, kNone, 0},
        {"up_without_a_pick", ListKey::Up, 3, kNone, kNone, 0},
        // A pick beyond the list (its items changed) is taken as its last item.
        {"pick_beyond_the_list", ListKey::Down, 3, kNone, 7, 2},
        {"empty_list", ListKey::Down, 0, kNone, kNone, kNone},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(StepList(c.key, c.count, c.named, c.picked), c.to) << c.name;
    }
}

TEST(WheelTurns, NotchesGatherFromSmallTurnsAndATurnBackTakesOff) {
    WheelTurns wheel;
    EXPECT_EQ(wheel.Add(240), 2);    // a mouse's two notches at once
    EXPECT_EQ(wheel.Add(-120), -1);  // one towards the user
    EXPECT_EQ(wheel.Add(40), 0);     // a touchpad's thirds of a notch
    EXPECT_EQ(wheel.Add(40), 0);
    EXPECT_EQ(wheel.Add(-20), 0);  // turned back a little
    EXPECT_EQ(wheel.Add(60), 1);   // 40 + 40 - 20 + 60
    EXPECT_EQ(wheel.Add(-119), 0);
    EXPECT_EQ(wheel.Add(-1), -1);
}

// A web page's wheel event in its three units, as the notches a list's wheel gathers: one line
// is a third of a notch, so three of them step once, as a notch of 100 pixels does.
TEST(PageWheelDelta, ANotchIsHundredPixelsThreeLinesOrAPage) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, WheelUnit>> turns;  // deltaY, positive towards the user
        int notches;                                      // the last turn's, away from the user
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    // clang-format off
    const Case cases[] = {
        {"pixels_notch_down", {{100, WheelUnit::Pixels}}, -1},
        {"pixels_two_up", {{-200, WheelUnit::Pixels}}, 2},
        {"pixels_add_up", {{60, WheelUnit::Pixels}, {40, WheelUnit::Pixels}}, -1},
        {"pixels_short_of_a_notch", {{99, WheelUnit::Pixels}}, 0},
        {"line_is_a_third", {{1, WheelUnit::Lines}, {1, WheelUnit::Lines}}, 0},
        {"three_lines_are_one", {{1, WheelUnit::Lines}, {1, WheelUnit::Lines}, {1, WheelUnit::Lines}}, -1},
        {"lines_notch_up", {{-3, WheelUnit::Lines}}, 1},
        {"lines_and_pixels_mix", {{1.5, WheelUnit::Lines}, {50, WheelUnit::Pixels}}, -1},
        {"page_is_a_notch", {{1, WheelUnit::Pages}}, -1},
        {"not_a_number_is_nothing", {{nan, WheelUnit::Pixels}, {100, WheelUnit::Pixels}}, -1},
        {"huge_turn_is_bounded", {{huge, WheelUnit::Lines}}, -1000000 / WheelTurns::kNotch},
    };
    // clang-format on
    for (const Case& c : cases) {
        WheelTurns wheel;
        int notches = 0;
        for (const auto& [deltaY, unit] : c.turns)
            notches = wheel.Add(PageWheelDelta(deltaY, unit));
        EXPECT_EQ(notches, c.notches) << c.name;
    }
}

// A list keeps its last pick through edits of its text, steps from it, and counts a selection
// as a pick by where it was made: the sequences each front-end's combo goes through.
TEST(SettingList, KeepsTheLastPickAndTellsAPickByWhereItCame) {
    const std::string_view levels[] = {"上限", "中间", "下限"};
    struct Action {
        enum { Step, Select, SelectDropped, Open, Close } what;
        ListKey key;                       // Step
        std::string_view text;             // Step: the combo's text
        std::size_t item;                  // Select: the item selected
        std::optional<std::size_t> gives;  // Step: the item; Select: 1 a pick, kNone not
    };
    struct Case {
        const char* name;
        std::string_view opening;  // the combo's text as the window opens
        std::vector<Action> actions;
        std::optional<std::size_t> picked;  // at the end
    };
    using A = Action;
    const ListKey down = ListKey::Down;
    const ListKey up = ListKey::Up;
    // clang-format off
    const Case cases[] = {
        {"opening_text_is_the_pick", "中间", {{A::Step, down, "x", 0, 2}}, 2},
        {"opening_text_naming_none", "x", {{A::Step, down, "x", 0, 0}}, 0},
        {"typed_text_keeps_the_pick", "上限", {{A::Select, down, "", 1, 1},
                                               {A::Step, down, "x", 0, 2}}, 2},
        {"step_then_step_again", "上限", {{A::Step, down, "上限", 0, 1},
                                          {A::Step, down, "中间", 0, 2},
                                          {A::Step, down, "下限", 0, kNone}}, 2},
        {"up_on_the_first_keeps_it", "上限", {{A::Step, up, "上限", 0, kNone}}, 0},
        {"closed_selection_of_the_same_item", "中间", {{A::Select, down, "", 1, kNone}}, 1},
        {"closed_selection_of_another", "中间", {{A::Select, down, "", 2, 1}}, 2},
        {"dropped_selection_of_the_same", "中间", {{A::SelectDropped, down, "", 1, 1}}, 1},
        {"pick_as_the_list_closes", "中间", {{A::Open, down, "", 0, kNone},
                                             {A::Select, down, "", 1, 1}}, 1},
        {"closed_again", "中间", {{A::Open, down, "", 0, kNone}, {A::Close, down, "", 0, kNone},
                                  {A::Select, down, "", 1, kNone}}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SettingList list(levels, c.opening);
        for (const Action& a : c.actions) {
            switch (a.what) {
                case A::Step:
                    EXPECT_EQ(list.Step(a.key, a.text), a.gives) << c.name;
                    break;
                case A::Select:
                case A::SelectDropped: {
                    const bool pick = list.Selected(a.item, a.what == A::SelectDropped);
                    EXPECT_EQ(pick, a.gives.has_value()) << c.name;
                    break;
                }
                case A::Open:
                    list.Opened();
                    break;
                case A::Close:
                    list.Closed();
                    break;
            }
        }
        EXPECT_EQ(list.Picked(), c.picked) << c.name;
    }
}

}  // namespace

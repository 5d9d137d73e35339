#include "list_steps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

}  // namespace

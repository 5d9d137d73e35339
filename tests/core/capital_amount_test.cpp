#include "capital_amount.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    double yuan;
    const char* capitals;  // nullptr: none
};

TEST(CapitalAmount, WritesAmountsAsBillsDo) {
    // clang-format off
    const Case cases[] = {
        // The rules' own examples.
        {1680.32, "壹仟陆佰捌拾元叁角贰分"},
        {107000.53, "壹拾万柒仟元伍角叁分"},
        {1409.50, "壹仟肆佰零玖元伍角"},
        {6007.14, "陆仟零柒元壹角肆分"},
        {325.04, "叁佰贰拾伍元零肆分"},
        // Whole amounts end in 整; 拾 keeps its 壹.
        {0, "零元整"},
        {10, "壹拾元整"},
        {82125, "捌万贰仟壹佰贰拾伍元整"},
        {100000000, "壹亿元整"},
        // Zeros across groups: once for a run, none for the zeros that end a group.
        {1000500, "壹佰万零伍佰元整"},
        {200100, "贰拾万零壹佰元整"},
        {100007000, "壹亿零柒仟元整"},
        {100000001, "壹亿零壹元整"},
        {1050000000, "壹拾亿伍仟万元整"},
        {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // Below a yuan the yuan are left out.
        {0.5, "伍角"},
        {0.04, "肆分"},
        {0.25, "贰角伍分"},
        // Negative amounts.
        {-1500, "负壹仟伍佰元整"},
        {-0.001, "零元整"},  // rounds to no fen at all
        // Rounded to the fen by the exact value, halves away from zero.
        {0.125, "壹角叁分"},        // exactly half a fen
        {-0.125, "负壹角叁分"},
        {2.675, "贰元陆角柒分"},     // the double is 2.67499999…
        {4106.25, "肆仟壹佰零陆元贰角伍分"},
        {0.005, "壹分"},            // the double is 0.005000000000000000104…
        // No capitals from a trillion yuan on, or for what is not a number.
        {999999999999.996, nullptr},  // rounds up to a trillion
        {999999999999.995, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},  // …99499…
        {1e12, nullptr},
        {-1e15, nullptr},
        {std::numeric_limits<double>::infinity(), nullptr},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::optional<std::string> capitals = CapitalAmount(c.yuan);
        if (c.capitals == nullptr) {
            EXPECT_FALSE(capitals.has_value()) << c.yuan << " gave " << capitals.value_or("");
        } else {
            EXPECT_EQ(capitals.value_or("(none)"), c.capitals) << c.yuan;
        }
    }
}

}  // namespace

// Typing into the amount boxes, key by key, through the real keyboard path.

#include <gtest/gtest.h>

#include <string>

#include "calculations.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

// Every key release in the known box runs its calculation once on the texts shown at that
// moment: a model state fed the same texts after each key shows the same amounts, the
// intermediate ones included.
TEST_F(Form1Test, every_key_release_in_text1_shows_what_the_core_gives) {
    PickWithMouse("Combo2", L"90");
    PickWithMouse("Combo3", L"5");
    ClickInto("Text1");
    Key(VK_END);
    Key(VK_BACK);
    ASSERT_EQ(Text("Text1"), "");

    CalcState model{};
    // The two picks and the two keys above each ran a calculation: replay them.
    CalcFromIncome(model, "0", "90", "10", "上限");
    CalcFromIncome(model, "0", "90", "5", "上限");
    CalcFromIncome(model, "0", "90", "5", "上限");
    CalcFromIncome(model, "", "90", "5", "上限");
    std::string typed;
    for (char digit : std::string("20000000")) {
        Type(std::wstring(1, static_cast<wchar_t>(digit)));
        typed += digit;
        ASSERT_EQ(Text("Text1"), typed);
        const CalcTexts expected = CalcFromIncome(model, typed, "90", "5", "上限");
        EXPECT_EQ(Text("Text2"), expected.first.text) << "after " << typed;
        EXPECT_EQ(Text("Text3"), expected.second.text) << "after " << typed;
    }
    EXPECT_EQ(Text("Text2"), "82,125");
    EXPECT_EQ(Text("Text3"), "4,106");
    EXPECT_EQ(form_->State().fee, model.fee);
    EXPECT_EQ(form_->State().gain, model.gain);
}

}  // namespace
}  // namespace win32_test

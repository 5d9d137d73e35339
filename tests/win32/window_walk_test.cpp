// A seeded random walk of keys and button clicks through the real window, checked after every
// step against a model that runs the core once for every key release that should calculate.
// ZELMO_WALK_SEED replays a walk; ZELMO_WALK_STEPS sets its length.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calculations.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

// What the window should hold: the working values, the known field (the last button pressed)
// and what the two other boxes show.
struct Model {
    CalcState state{};
    std::size_t known = 0;
    std::array<std::string, 3> shown = {"0", "0", "0"};
};

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Form1Walk : public Form1Test {
protected:
    std::string Box(std::size_t box) const { return Text("Text" + std::to_string(box + 1)); }

    // One calculation of the known field on the texts the window holds now; its two texts go
    // to the boxes the calculation names: the fee base's to Text2 and Text3, the fee's to
    // Text1 and Text3, the amount in hand's to Text2 and Text1.
    void Calculate() {
        const std::string known = Box(model_.known);
        const std::string discount = Text("Combo2");
        const std::string share = Text("Combo3");
        const std::string level = Text("Combo1_0");
        CalcTexts texts;
        std::array<std::size_t, 2> into;
        switch (model_.known) {
            case 0:
                texts = CalcFromIncome(model_.state, known, discount, share, level);
                into = {1, 2};
                break;
            case 1:
                texts = CalcFromFee(model_.state, known, discount, share, level);
                into = {0, 2};
                break;
            default:
                texts = CalcFromGain(model_.state, known, discount, share, level);
                into = {1, 0};
                break;
        }
        model_.shown[into[0]] = texts.first.text;
        model_.shown[into[1]] = texts.second.text;
    }

    // `releases` keys came up in whatever has the focus now: an amount box or Combo2 or Combo3
    // calculates on each, everything else on none.
    void Released(int releases) {
        const std::string focus = Focused();
        const bool calculates = focus == "Text1" || focus == "Text2" || focus == "Text3" ||
                                focus == "Combo2" || focus == "Combo3";
        for (int i = 0; i < releases && calculates; ++i) Calculate();
    }

    void Press(std::size_t button) {
        ClickInto("Command" + std::to_string(button + 1));
        model_.known = button;
        for (std::size_t box = 0; box < 3; ++box) model_.shown[box] = box == button ? "" : "0";
    }

    Model model_;
};

TEST_F(Form1Walk, random_keys_and_buttons_keep_the_window_and_the_model_together) {
    const char* seedText = std::getenv("ZELMO_WALK_SEED");
    const char* stepsText = std::getenv("ZELMO_WALK_STEPS");
    const unsigned seed =
        seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261222U;
    const int steps = stepsText ? std::atoi(stepsText) : 500;
    SCOPED_TRACE("ZELMO_WALK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::string trail;  // the last actions, for the failure message
    for (int step = 0; step < steps; ++step) {
        const auto roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 30) {
            const auto digit = static_cast<wchar_t>(L'0' + roll % 10);
            Type(std::wstring(1, digit));
            trail += static_cast<char>(digit);
            Released(1);
        } else if (roll < 35) {
            Type(roll % 2 == 0 ? L"." : L"x");
            trail += roll % 2 == 0 ? "." : "x";
            Released(1);
        } else if (roll < 40) {
            Type(roll % 2 == 0 ? L"５" : L"。");  // an input method's full-width characters
            trail += "(wide)";
            Released(1);
        } else if (roll < 50) {
            Key(VK_BACK);
            trail += "<bs>";
            Released(1);
        } else if (roll < 55) {
            Key(VK_SHIFT);
            trail += "<shift>";
            Released(1);
        } else if (roll < 60) {
            Key(roll % 2 == 0 ? VK_HOME : VK_END);
            trail += "<home/end>";
            Released(1);
        } else if (roll < 75) {
            Key(VK_TAB);
            trail += "<tab>";
            Released(1);
        } else if (roll < 82) {
            Key(VK_TAB, {VK_SHIFT});  // two releases, Tab's and Shift's, in the new focus
            trail += "<shift+tab>";
            Released(2);
        } else {
            const auto button = static_cast<std::size_t>(roll % 3);
            Press(button);
            trail += "<Command" + std::to_string(button + 1) + ">";
        }
        if (trail.size() > 200) trail.erase(0, trail.size() - 200);

        for (std::size_t box = 0; box < 3; ++box) {
            if (box == model_.known) continue;  // the typed amount, never written by a run
            ASSERT_EQ(Box(box), model_.shown[box])
                << "step " << step << ", Text" << box + 1 << ", after ..." << trail;
        }
        const CalcState& got = form_->State();
        ASSERT_TRUE(Same(got.income, model_.state.income) && Same(got.fee, model_.state.fee) &&
                    Same(got.gain, model_.state.gain) &&
                    Same(got.discount, model_.state.discount) &&
                    Same(got.share, model_.state.share))
            << "step " << step << ": the working values differ, after ..." << trail;
    }
}

}  // namespace
}  // namespace win32_test

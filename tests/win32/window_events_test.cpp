// The wired events through real input: the three buttons and their frames, a character that
// comes with no key, the reasons behind "—" in the tooltips, a 10 MiB paste.

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculations.h"
#include "synthetic_input.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

using Texts = std::array<std::string, 3>;

// One user action, and what the three amount boxes show after it ("" in expect: not checked).
struct Step {
    enum Kind { Type, Retype, Press, Char } kind;
    const char* control;
    const wchar_t* text = L"";
    Texts expect = {};
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// The sequences that every front-end shows are in the scenario table; this one needs a
// character posted with no key at all, which only a window message can give.
// clang-format off
const Sequence kSequences[] = {
    {"a_character_with_no_key_runs_at_once", {
        {Step::Retype, "Text1", L"1000000", {"1000000", "15,000", "1,500"}},
        {Step::Char, "Text1", L"\uFF15", {"1000000\xEF\xBC\x95", "71,250", "7,125"}}}},
};
// clang-format on

class Form1Events : public Form1Test {
protected:
    Texts Boxes() const { return {Text("Text1"), Text("Text2"), Text("Text3")}; }

    void Run(const Step& step) {
        switch (step.kind) {
            case Step::Type:
                ClickInto(step.control);
                Key(VK_END);
                return win32_test::Type(step.text);
            case Step::Retype:
                return Retype(step.control, step.text);
            case Step::Press:
                return ClickInto(step.control);
            case Step::Char:  // a character posted to the focused box, with no key at all
                ClickInto(step.control);
                Key(VK_END);
                PostMessageW(GetFocus(), WM_CHAR, *step.text, 1);
                return Pump();
        }
    }
};

TEST_F(Form1Events, sequences_show_what_the_wiring_runs) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.name);
        TearDown();
        SetUp();
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            Run(step);
            const Texts got = Boxes();
            for (std::size_t box = 0; box < 3; ++box) {
                if (step.expect[box].empty()) continue;
                EXPECT_EQ(got[box], step.expect[box]) << "step " << i << ", Text" << box + 1;
            }
        }
    }
}

// Each button sets enabled state, look, texts, focus, colours and the note of all three boxes,
// and changes neither the settings nor the working values.
TEST_F(Form1Events, buttons_switch_the_known_field_and_calculate_nothing) {
    PickWithMouse("Combo2", L"90");
    Run({Step::Retype, "Text1", L"5000000"});
    const CalcState before = form_->State();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass presses each button again
        for (std::size_t known = 0; known < 3; ++known) {
            const std::string button = "Command" + std::to_string(known + 1);
            SCOPED_TRACE(button);
            ClickInto(button.c_str());
            for (std::size_t box = 0; box < 3; ++box) {
                const HWND hwnd = Get("Text" + std::to_string(box + 1));
                const bool isKnown = box == known;
                EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, isKnown) << box;
                EXPECT_EQ((GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, isKnown);
                EXPECT_EQ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_BORDER) != 0, !isKnown);
                // The frame really changed: a flat box has the thinner border.
                RECT client;
                GetClientRect(hwnd, &client);
                RECT outer;
                GetWindowRect(hwnd, &outer);
                EXPECT_EQ((outer.right - outer.left) - client.right, isKnown ? 4 : 2) << box;
                EXPECT_EQ(TextOf(hwnd), isKnown ? "" : "0") << box;
                EXPECT_EQ(form_->BackColor(box), isKnown ? KnownColor : kWindowBackground);
            }
            EXPECT_EQ(Focused(), "Text" + std::to_string(known + 1));
            EXPECT_EQ(Text("Label2"), kKnownFields[known].note);
            EXPECT_EQ(Text("Combo2"), "90");
            EXPECT_EQ(form_->State().fee, before.fee);
            EXPECT_EQ(form_->State().income, before.income);
            EXPECT_EQ(form_->State().discount, before.discount);
        }
    }
}

// The tooltip window of this thread, or null while there is none.
HWND ThreadTooltip() { return synthetic::ThreadWindow(TOOLTIPS_CLASSW, false); }

// The tip a user sees on resting the pointer on amount box `box`: the pointer is moved there,
// and the text is read once the tooltip shows that box's tip. "" when no tip comes up within
// two seconds: the box has no text to show, or it is the enabled box, whose moves are its own.
std::string TooltipText(const win32::Form1& form, std::size_t box) {
    const HWND window = form.Control(kKnownFields[box].box);
    RECT rect;
    GetClientRect(window, &rect);
    MoveTo(window, {rect.right / 2, rect.bottom / 2});
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    const bool shown = PumpUntil(
        [&] {
            const HWND tooltip = ThreadTooltip();
            return tooltip != nullptr && IsWindowVisible(tooltip) &&
                   SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) !=
                       0 &&
                   tool.uId == box;
        },
        2000);
    if (!shown) return "";
    wchar_t text[1024] = {};
    tool.hwnd = form.Window();
    tool.uId = box;
    tool.lpszText = text;
    SendMessageW(ThreadTooltip(), TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    return win32::Narrow(text);
}

// The tooltip is made when the pointer first moves over a box, not at start-up, not even for
// the move the system sends when the window opens under a resting pointer; the tip it shows
// then is the one given before it existed.
TEST_F(Form1Events, the_tooltip_comes_with_the_first_move_over_a_box) {
    form_.reset();
    Pump();
    form_ = win32::Form1::Create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form_);
    RECT text2;
    GetWindowRect(Get("Text2"), &text2);
    SetCursorPos((text2.left + text2.right) / 2, (text2.top + text2.bottom) / 2);
    form_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->Window());
    ASSERT_TRUE(PumpUntil([this] { return GetFocus() != nullptr; }));
    // Nothing should come: this waits out what the system sends at showing.
    PumpUntil([] { return ThreadTooltip() != nullptr; }, 500);
    EXPECT_EQ(ThreadTooltip(), nullptr) << "a tooltip window was made before any move";

    Run({Step::Retype, "Text1", L"20000000"});
    EXPECT_EQ(ThreadTooltip(), nullptr) << "the known box's moves made the tooltip";
    EXPECT_EQ(TooltipText(*form_, 1),
              "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 100% = 91,250\n"
              "人民币玖万壹仟贰佰伍拾元整");
}

// Where an amount cannot be computed its box shows "—" and its tooltip says why; the next
// computable run takes the reason away.
TEST_F(Form1Events, dash_comes_with_its_reason_in_the_tooltip) {
    Run({Step::Press, "Command2"});
    Run({Step::Type, "Text2", L"100"});
    Run({Step::Retype, "Combo2", L""});
    const std::string why(ReasonText(Uncomputable::ZeroDiscount));
    EXPECT_EQ(Text("Text1"), "—");
    EXPECT_NE(TooltipText(*form_, 0).find(why), std::string::npos);
    EXPECT_EQ(TooltipText(*form_, 2).find(why), std::string::npos);
    Run({Step::Type, "Combo2", L"9"});
    EXPECT_NE(Text("Text1"), "—");
    EXPECT_EQ(TooltipText(*form_, 0).find(why), std::string::npos);
}

// After the worked example each computed box's tooltip says how its amount was reached, then
// gives its capitals on a line of their own; the known box has no tip.
TEST_F(Form1Events, computed_boxes_tooltips_explain_and_give_the_capitals) {
    Run({Step::Retype, "Combo2", L"90"});
    Run({Step::Retype, "Combo3", L"5"});
    Run({Step::Retype, "Text1", L"20000000"});
    ASSERT_EQ(Text("Text2"), "82,125");
    EXPECT_EQ(TooltipText(*form_, 1),
              "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125\n"
              "人民币捌万贰仟壹佰贰拾伍元整");
    EXPECT_EQ(TooltipText(*form_, 2), "82,125 × 5% = 4,106.25\n人民币肆仟壹佰零陆元整");
    EXPECT_EQ(TooltipText(*form_, 0), "");
}

// The amount boxes have no length limit: ten megabytes pasted with Ctrl+V stay whole, and the
// key release after it calculates on all of it.
TEST_F(Form1Events, a_megabyte_paste_is_taken_whole) {
    const std::wstring digits(10 << 20, L'7');
    SetClipboardText(digits);

    Retype("Text1", L"");
    Key('V', {VK_CONTROL});
    ASSERT_EQ(GetWindowTextLengthW(Get("Text1")), static_cast<int>(digits.size()));
    CalcState model{};
    const CalcTexts expected = CalcFromIncome(model, win32::Narrow(digits), "100", "10", "上限");
    EXPECT_EQ(Text("Text2"), expected.first.text);
    EXPECT_EQ(Text("Text3"), expected.second.text);
    EXPECT_NE(TooltipText(*form_, 1).find(ReasonText(expected.first.why)), std::string::npos);
}

}  // namespace
}  // namespace win32_test

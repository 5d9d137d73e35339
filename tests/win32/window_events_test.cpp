// What only this window shows of the wired events through real input: the buttons' frames,
// and a 1 MiB paste. The sequences of user actions stand in the scenario table
// (tests/scenarios), which tests/win32/scenario_driver.cpp runs on this window.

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
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

// One user action.
struct Step {
    enum Kind { Type, Retype, Press } kind;
    const char* control;
    const wchar_t* text = L"";
};

class Form1Events : public Form1Test {
protected:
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
        }
    }
};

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

std::string TooltipText(HWND form, std::size_t box) {
    HWND tooltip = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) {
            wchar_t name[64];
            GetClassNameW(hwnd, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltip));
    wchar_t text[1024] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = form;
    tool.uId = box;
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    return win32::Narrow(text);
}

// The amount boxes have no length limit: a megabyte pasted with Ctrl+V stays whole, and the
// key release after it calculates on all of it.
TEST_F(Form1Events, a_megabyte_paste_is_taken_whole) {
    // Wine's edit control lays a pasted line out in time that grows with the square of its
    // length (a megabyte takes a quarter of an hour there); under Wine 64 KiB, still more than
    // twice the edit control's own limit, shows the same.
    const std::wstring digits(RunningOnWine() ? 64 << 10 : 1 << 20, L'7');
    ASSERT_TRUE(OpenClipboard(form_->Window()));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (digits.size() + 1) * sizeof(wchar_t));
    std::copy(digits.c_str(), digits.c_str() + digits.size() + 1,
              static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();

    Retype("Text1", L"");
    Key('V', {VK_CONTROL});
    ASSERT_EQ(GetWindowTextLengthW(Get("Text1")), static_cast<int>(digits.size()));
    CalcState model{};
    const CalcTexts expected = CalcFromIncome(model, win32::Narrow(digits), "100", "10", "上限");
    EXPECT_EQ(Text("Text2"), expected.first.text);
    EXPECT_EQ(Text("Text3"), expected.second.text);
    EXPECT_NE(TooltipText(form_->Window(), 1).find(ReasonText(expected.first.why)),
              std::string::npos);
}

}  // namespace
}  // namespace win32_test

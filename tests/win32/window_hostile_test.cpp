// The window under hostile input: chords in the lists, long pastes into every box, long
// settings, where the focus shows.

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <commctrl.h>
#include <imm.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculations.h"
#include "known_field.h"
#include "long_edit.h"
#include "synthetic_input.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

// Whether a menu loop was entered while the hook was set.
bool g_menuEntered = false;
LRESULT CALLBACK WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION &&
        reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ENTERMENULOOP) {
        g_menuEntered = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Alt+Down opens a list from the keyboard; Down and Enter then pick the next item. Alt comes
// up after Down went down with it, so it is no "Alt alone" and the menu bar stays shut: the
// pick happens and the program goes on. Alt may come up before Down or after it.
TEST_F(Form1Test, alt_down_down_enter_in_a_list_picks_and_never_quits) {
    struct Case {
        Setting setting;
        const char* next;
        bool altFirst;  // Alt released while Down is still held
    };
    const Case cases[] = {{Setting::Level, "中间", true},
                          {Setting::Discount, "90", true},
                          {Setting::Share, "30", true},
                          {Setting::Level, "中间", false},
                          {Setting::Share, "30", false}};
    for (const auto& [setting, next, altFirst] : cases) {
        const char* name = layout::kSettingCombos[static_cast<std::size_t>(setting)].data();
        SCOPED_TRACE(std::string(name) + (altFirst ? ", Alt up first" : ", Down up first"));
        TearDown();
        SetUp();
        ClickInto(name);
        // A menu that opens takes the keys into its own loop: shut it, so the test fails
        // rather than waits.
        const UINT_PTR guard =
            SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        g_menuEntered = false;
        const HHOOK hook =
            SetWindowsHookExW(WH_CALLWNDPROC, WatchMenuLoop, nullptr, GetCurrentThreadId());
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(Get(name), &info));
        if (altFirst) {
            QueuePresses({VK_MENU, VK_DOWN, -VK_MENU, -VK_DOWN});
        } else {
            QueuePresses({VK_MENU, VK_DOWN, -VK_DOWN, -VK_MENU});
        }
        PumpUntil([&] { return IsWindowVisible(info.hwndList) != FALSE; }, 5000);
        // Queued, so that whatever loop takes the keyboard (an open menu's) reads them.
        QueueKeys({VK_DOWN, VK_RETURN});
        PumpUntil([&] { return form_->Window() == nullptr || Text(name) == next; }, 5000);
        Pump();
        KillTimer(nullptr, guard);
        UnhookWindowsHookEx(hook);
        EXPECT_FALSE(g_menuEntered) << "the menu bar took the keyboard";
        ASSERT_NE(form_->Window(), nullptr) << "the window was closed";
        EXPECT_EQ(Text(name), next);
        EXPECT_FALSE(IsWindowVisible(info.hwndList)) << "the list stayed open";
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof gui;
        GetGUIThreadInfo(GetCurrentThreadId(), &gui);
        EXPECT_EQ(gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE), 0U) << "a menu is open";
        EXPECT_EQ(Focused(), name);
    }
}

std::wstring WideText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// Narrow, which converts the texts the form reads (megabytes of them on the long-text path) by
// hand: every length around its four-at-a-time steps, every UTF-8 length, lone surrogates.
TEST(Utf16, narrow_gives_utf8_and_replaces_lone_surrogates) {
    for (std::size_t n = 0; n < 10; ++n) {
        EXPECT_EQ(win32::Narrow(std::wstring(n, L'7') + L"é"), std::string(n, '7') + "é") << n;
        EXPECT_EQ(win32::Narrow(L"上" + std::wstring(n, L'1')), "上" + std::string(n, '1')) << n;
    }
    EXPECT_EQ(win32::Narrow(L"到手金额：4,106—"), "到手金额：4,106—");
    EXPECT_EQ(win32::Narrow(L"12\U0001F60034"),
              "12\xF0\x9F\x98\x80" + std::string("34"));  // a pair
    EXPECT_EQ(win32::Narrow(L"1" + std::wstring(1, wchar_t{0xD83D}) + L"2345"),
              "1\uFFFD2345");  // a lone high one
    EXPECT_EQ(win32::Narrow(L"\xDE00"), "\xEF\xBF\xBD");
    EXPECT_EQ(win32::Narrow(L"１２３４５"), "１２３４５");
}

// Whether a control holds `want`, said briefly: a failure names the lengths and the first
// place they differ, not megabytes of text.
::testing::AssertionResult Holds(HWND window, const std::wstring& want) {
    const std::wstring got = WideText(window);
    if (got == want) return ::testing::AssertionSuccess();
    const auto differ = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    return ::testing::AssertionFailure()
           << "holds " << got.size() << " characters, not " << want.size()
           << "; they differ from position " << (differ.first - got.begin()) << ": "
           << win32::Narrow(got.substr(0, 40));
}

// A paste of megabytes into any box or combo box is taken whole and answered (the suite's
// time limit would stop a window that lays the line out whole on each key), and the keys after
// it edit it as the control's own would: typing, Home and End, Delete and Backspace, one undo.
// The results are those of the core for the same texts, and a text made short again is the
// control's own once more.
TEST_F(Form1Test, long_pastes_into_any_box_are_taken_whole_and_edited) {
    struct Case {
        const char* control;
        const char* button;  // pressed first, to make an amount box the known one
        std::wstring paste;
    };
    const Case cases[] = {
        {"Text1", nullptr, std::wstring(10 << 20, L'7')},
        {"Text2", "Command2", L"1" + std::wstring(1 << 20, L'0')},
        {"Combo3", nullptr, L"0.5" + std::wstring(1 << 20, L'1')},
        {"Combo2", nullptr, std::wstring(100000, L'9')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        TearDown();
        SetUp();
        if (c.button != nullptr) ClickInto(c.button);
        const bool combo = c.control[0] == 'C';
        const HWND edit =
            combo ? form_->ComboEdit(c.control == std::string("Combo2") ? Setting::Discount
                                                                        : Setting::Share)
                  : Get(c.control);
        const auto expectResults = [&](const char* when) {
            SCOPED_TRACE(when);
            CalcState model = form_->State();
            const std::string known = Text(c.button ? "Text2" : "Text1");
            const CalcTexts want = c.button ? CalcFromFee(model, known, Text("Combo2"),
                                                          Text("Combo3"), Text("Combo1_0"))
                                            : CalcFromIncome(model, known, Text("Combo2"),
                                                             Text("Combo3"), Text("Combo1_0"));
            // The form ran on the same texts, so running again changes nothing kept from the
            // run before: the same texts come out.
            EXPECT_EQ(Text(c.button ? "Text1" : "Text2"), want.first.text);
            EXPECT_EQ(Text("Text3"), want.second.text);
        };
        if (!combo) Retype(c.control, L"");
        ClickInto(c.control);
        Key(VK_END);
        Key(VK_HOME, {VK_SHIFT});
        SetClipboardText(c.paste);
        Key('V', {VK_CONTROL});
        ASSERT_TRUE(Holds(edit, c.paste));
        EXPECT_TRUE(win32::IsLongEdit(edit));
        expectResults("after the paste");

        Key(VK_END);
        Type(L"5");
        Key(VK_HOME);
        Key(VK_DELETE);
        Key(VK_END);
        Key(VK_BACK);
        Key(VK_LEFT, {VK_SHIFT});
        Type(L"3");
        std::wstring edited = c.paste.substr(1);
        edited.back() = L'3';
        EXPECT_TRUE(Holds(edit, edited));
        expectResults("after the keys");
        Key('Z', {VK_CONTROL});  // the last edit only: the selected character back
        edited.back() = c.paste.back();
        EXPECT_TRUE(Holds(edit, edited));

        // Everything selected and typed over: short again, and the control's own.
        Key(VK_END);
        Key(VK_HOME, {VK_SHIFT});
        Type(L"42");
        EXPECT_EQ(WideText(edit), L"42");
        EXPECT_FALSE(win32::IsLongEdit(edit));
        Type(L"1");
        EXPECT_EQ(WideText(edit), L"421");
        expectResults("short again");
    }
}

// A paste into a box or a setting that holds a long text follows the same rule as one into a
// short text, by Ctrl+V and Shift+Insert alike: a copied amount goes in as its number, so
// "91,250" over the whole text reads back as 91250 and not as 91, and one put after a long
// text keeps it long.
TEST_F(Form1Test, a_paste_into_a_long_text_goes_in_as_the_paste_rule_gives) {
    const std::wstring longText(5000, L'1');
    struct Case {
        const char* name;
        const char* control;
        WORD key;  // with its modifier below
        WORD modifier;
        bool overWhole;  // pasted over the whole text, else after it
        std::wstring clip;
        std::wstring want;  // the control's text after the paste
        const char* text1;  // then, when not null, Text1 (the income from the fee in Text2)
    };
    const Case cases[] = {
        {"Ctrl+V over the whole", "Text2", 'V', VK_CONTROL, true, L"91,250", L"91250",
         "20,000,000"},
        {"Shift+Insert over the whole", "Text2", VK_INSERT, VK_SHIFT, true, L"91,250", L"91250",
         "20,000,000"},
        {"Ctrl+V after it", "Text2", 'V', VK_CONTROL, false, L"1,000", longText + L"1000", nullptr},
        {"Shift+Insert after it", "Text2", VK_INSERT, VK_SHIFT, false, L" 1,000 ",
         longText + L"1000", nullptr},
        {"a setting, Ctrl+V over the whole", "Combo2", 'V', VK_CONTROL, true, L"1,000", L"1000",
         nullptr},
        {"a setting, Shift+Insert after it", "Combo2", VK_INSERT, VK_SHIFT, false, L"1,000",
         longText + L"1000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ClickInto("Command2");
        const bool combo = c.control[0] == 'C';
        const HWND edit = combo ? form_->ComboEdit(Setting::Discount) : Get(c.control);
        ClickInto(c.control);
        Key(VK_END);
        Key(VK_HOME, {VK_SHIFT});
        SetClipboardText(longText);
        Key('V', {VK_CONTROL});
        ASSERT_TRUE(Holds(edit, longText));
        ASSERT_TRUE(win32::IsLongEdit(edit));
        Key(VK_END);
        if (c.overWhole) Key(VK_HOME, {VK_SHIFT});
        SetClipboardText(c.clip);
        Key(c.key, {c.modifier});
        EXPECT_TRUE(Holds(edit, c.want));
        if (c.text1 != nullptr) {
            EXPECT_EQ(Text("Text1"), c.text1);
        }
    }
}

// Each change runs the calculation once, also the one that makes a text long and the one that
// makes it short again: with no level named, each run discounts the last result once more
// (5000000 at 90: 36,000, 32,400, 29,160, ...), so a second run would show. Every key release
// in the box runs too (End, Home, Shift, Ctrl), but not that of the key whose change ran.
TEST_F(Form1Test, a_change_into_a_long_text_and_out_of_it_runs_once) {
    PickWithMouse("Combo2", L"90");
    Retype("Text1", L"5000000");
    ASSERT_EQ(Text("Text2"), "36,000");
    Retype("Combo1_0", L"无");
    ClickInto("Text1");
    Key(VK_END);
    Key(VK_HOME, {VK_SHIFT});
    SetClipboardText(std::wstring(5000, L'0') + L"5000000");
    Key('V', {VK_CONTROL});
    ASSERT_TRUE(win32::IsLongEdit(Get("Text1")));
    EXPECT_EQ(Text("Text2"), "21,258");  // End, Home, Shift, the paste, Ctrl: 36,000 × 0.9⁵
    Key(VK_END);
    Key(VK_HOME, {VK_SHIFT});
    Type(L"5");
    EXPECT_FALSE(win32::IsLongEdit(Get("Text1")));
    EXPECT_EQ(Text("Text1"), "5");
    EXPECT_EQ(Text("Text2"), "13,947");  // End, Home, Shift, the 5: four more
}

// An input method's messages as Windows posts them to the focused box, for the keys it takes:
// WM_KEYDOWN with VK_PROCESSKEY in place of the key, its composition's start, changes and end,
// the result with its characters as WM_IME_CHARs, and the real key's release. A composition
// runs nothing, its commit once, in a short text and in a long one; a key typed after a
// candidate picked with the mouse (no release follows the pick) runs as any key does. With no
// level named each run discounts the fee once more, so the fee tells the runs. (Wine has no
// input method: these are the messages a real one sends, posted here.)
TEST_F(Form1Test, a_composition_runs_nothing_and_its_commit_once) {
    struct Case {
        const char* what;
        const char* steps;  // k: VK_PROCESSKEY down, s/e: the composition's start and end, c:
                            // a change, x: an empty change (given up), r: the result, then a
                            // character, u: the release of the key after it, t: a digit typed
        const wchar_t* added;
        int runs;
    };
    const Case cases[] = {
        {"a word composed key by key, committed with Space", "kscuNkcuIkr你e u ", L"你", 1},
        {"a full-width digit", "ksr５e u5", L"５", 1},
        {"two characters at once", "kscuNkr你r好e u ", L"你好", 1},
        {"a composition given up with Escape", "kscuNkxeu\x1b", L"", 0},
        {"a candidate picked with the mouse, then a digit", "kscuNr拟et3", L"拟3", 2},
    };
    PickWithMouse("Combo2", L"90");
    for (const bool longText : {false, true}) {
        for (const Case& c : cases) {
            const std::wstring start =
                longText ? std::wstring(5000, L'0') + L"5000000" : L"5000000";
            SetClipboardText(start);
            ClickInto("Text1");
            Key(VK_END);
            Key(VK_HOME, {VK_SHIFT});
            Key('V', {VK_CONTROL});
            ASSERT_EQ(win32::IsLongEdit(Get("Text1")), longText);
            // The fee of a level, then no level named: each run from here discounts it again.
            Retype("Combo1_0", L"上限");
            ASSERT_EQ(Text("Text2"), "36,000");
            Retype("Combo1_0", L"无");
            ClickInto("Text1");
            Key(VK_END);
            const auto fee = [this] {
                std::string text = Text("Text2");
                text.erase(std::remove(text.begin(), text.end(), ','), text.end());
                return std::stod(text);
            };
            const double before = fee();
            const HWND box = Get("Text1");
            const std::wstring steps = win32::Widen(c.steps);
            for (std::size_t i = 0; i < steps.size(); ++i) {
                switch (steps[i]) {
                    case 'k':
                        PostMessageW(box, WM_KEYDOWN, VK_PROCESSKEY, 1);
                        break;
                    case 's':
                        PostMessageW(box, WM_IME_STARTCOMPOSITION, 0, 0);
                        break;
                    case 'e':
                        PostMessageW(box, WM_IME_ENDCOMPOSITION, 0, 0);
                        break;
                    case 'c':
                        PostMessageW(box, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
                        break;
                    case 'x':
                        PostMessageW(box, WM_IME_COMPOSITION, 0, 0);
                        break;
                    case 'r':
                        PostMessageW(box, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
                        PostMessageW(box, WM_IME_CHAR, steps[++i], 1);
                        break;
                    case 'u': {
                        const wchar_t key = steps[++i];
                        const WORD vk = key == L' ' ? VK_SPACE : key == 0x1B ? VK_ESCAPE : key;
                        PostMessageW(box, WM_KEYUP, vk, 0xC0000001);
                        break;
                    }
                    case 't':
                        Pump();
                        Type(std::wstring(1, steps[++i]));
                        break;
                }
            }
            Pump();
            const std::string what = std::string(c.what) + (longText ? ", in a long text" : "");
            EXPECT_TRUE(Holds(box, start + c.added)) << what;
            const int runs =
                static_cast<int>(std::lround(std::log(fee() / before) / std::log(0.9)));
            EXPECT_EQ(runs, c.runs) << what << ": the fee went from " << before << " to " << fee();
        }
    }
}

// The combo boxes' editing menu pastes through the same path as Ctrl+V: a megabyte taken
// whole and answered.
TEST_F(Form1Test, a_long_paste_from_a_combo_box_menu_is_taken_whole) {
    const std::wstring paste = L"5" + std::wstring(1 << 20, L'0');
    SetClipboardText(paste);
    ClickInto("Combo3");
    Key(VK_END);
    Key(VK_HOME, {VK_SHIFT});
    const HWND edit = form_->ComboEdit(Setting::Share);
    RECT rect;
    GetWindowRect(edit, &rect);
    RightClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    QueueKeys({'P'});  // 粘贴(&P)
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextLengthW(edit) > 1000; }, 30000))
        << "the menu did not paste: " << Text("Combo3").substr(0, 20);
    EXPECT_TRUE(Holds(edit, paste));
    EXPECT_TRUE(win32::IsLongEdit(edit));
}

// A setting takes any length: the combo boxes' fields keep what is typed or pasted beyond
// their width, and the calculation reads all of it.
TEST_F(Form1Test, settings_keep_texts_wider_than_their_boxes) {
    const std::wstring forty(40, L'1');
    struct Case {
        const char* combo;
        std::wstring text;
        const char* fee;  // Text2 with 20000000 at the upper level
    };
    const Case cases[] = {
        {"Combo2", L"80.5", "73,456"},
        {"Combo2", L"９０.５", "82,581"},  // full-width digits, as an input method sends them
        {"Combo3", forty, "91,250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo + (", " + win32::Narrow(c.text)));
        TearDown();
        SetUp();
        Retype("Text1", L"20000000");
        Retype(c.combo, c.text);
        EXPECT_EQ(Text(c.combo), win32::Narrow(c.text));
        EXPECT_EQ(Text("Text2"), c.fee);
    }
}

// Only the focused control shows a selection: the combo boxes' fields drop theirs when the
// focus leaves, from the start on.
TEST_F(Form1Test, only_the_focused_control_shows_a_selection) {
    const auto selected = [this](Setting setting) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(form_->ComboEdit(setting), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return start != end;
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < layout::kSettingCombos.size(); ++i) {
            if (Focused() != layout::kSettingCombos[i]) {
                EXPECT_FALSE(selected(static_cast<Setting>(i))) << layout::kSettingCombos[i];
            }
        }
    };
    check("at the start");
    Key(VK_TAB);  // Combo2, its text selected
    ASSERT_EQ(Focused(), "Combo2");
    EXPECT_TRUE(selected(Setting::Discount));
    check("after Tab");
    PickWithMouse("Combo3", L"30");
    ClickInto("Command1");
    check("after a pick and a button");
}

// Every tab stop shows when it has the focus: the logo draws a focus frame.
TEST_F(Form1Test, the_logo_shows_when_it_has_the_focus) {
    const HWND logo = Get("Picture1");
    RECT rect;
    GetClientRect(logo, &rect);
    // Its top row and left column, where the frame runs over the picture; no other control
    // reaches there (Command1 reaches under the logo's bottom rows at some DPIs).
    const auto pixels = [&] {
        RedrawWindow(logo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        std::vector<COLORREF> got;
        HDC dc = GetDC(logo);
        for (int x = 0; x < rect.right; ++x) got.push_back(GetPixel(dc, x, 1));
        for (int y = 0; y < rect.bottom / 2; ++y) got.push_back(GetPixel(dc, 1, y));
        ReleaseDC(logo, dc);
        return got;
    };
    for (int i = 0; i < 7 && Focused() != "Command3"; ++i) Key(VK_TAB);
    ASSERT_EQ(Focused(), "Command3");
    const std::vector<COLORREF> unfocused = pixels();
    Key(VK_TAB);
    ASSERT_EQ(Focused(), "Picture1");
    EXPECT_NE(pixels(), unfocused) << "no focus mark on the logo";
    Key(VK_TAB);
    EXPECT_EQ(pixels(), unfocused) << "the mark stayed after the focus left";
}

// At 192 DPI the window laid out at the monitor's DPI would not fit the screen (1386 pixels of
// client area on 1280): it is laid out smaller, all of it, and stays inside the work area, and
// the amounts of the worked example show whole in their boxes.
TEST_F(Form1Test, at_192_dpi_the_window_fits_the_work_area_whole) {
    Retype("Combo2", L"90");
    Retype("Combo3", L"5");
    Retype("Text1", L"20000000");
    ASSERT_EQ(Text("Text2"), "82,125");
    RECT frame;
    GetWindowRect(form_->Window(), &frame);
    SendMessageW(form_->Window(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&frame));
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form_->Window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int dpi = form_->Dpi();
    if (MulDiv(10395, 192, 1440) <= work.right - work.left &&
        MulDiv(5955, 192, 1440) <= work.bottom - work.top) {
        GTEST_SKIP() << "the screen takes the window at 192 DPI as it is";
    }
    EXPECT_LT(dpi, 192);
    EXPECT_GE(dpi, 96);
    GetWindowRect(form_->Window(), &frame);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    RECT client;
    GetClientRect(form_->Window(), &client);
    EXPECT_EQ(client.right, MulDiv(10395, dpi, 1440));
    for (const char* name : {"Text1", "Text2", "Text3"}) {
        const HWND box = Get(name);
        RECT inside;
        GetClientRect(box, &inside);
        HDC dc = GetDC(box);
        const HGDIOBJ font =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        const std::wstring text = win32::Widen(Text(name));
        SIZE size;
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, font);
        ReleaseDC(box, dc);
        EXPECT_LT(size.cx, inside.right) << name << " " << Text(name);
        EXPECT_LE(size.cy, inside.bottom) << name;
    }
}

// A computed amount wider than its box is lettered smaller, never cut: no ink in the box's
// leftmost twentieth, and ink there is.
TEST_F(Form1Test, a_computed_amount_wider_than_its_box_shows_whole) {
    Retype("Text1", std::wstring(28, L'9'));
    const std::string fee = Text("Text2");
    ASSERT_GT(fee.size(), 30U) << fee;
    const HWND box = Get("Text2");
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT inside;
    GetClientRect(box, &inside);
    HDC dc = GetDC(box);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    int left = inside.right;
    for (int x = 0; x < inside.right && left == inside.right; ++x) {
        for (int y = 0; y < inside.bottom; ++y) {
            if (GetPixel(dc, x, y) == ink) {
                left = x;
                break;
            }
        }
    }
    ReleaseDC(box, dc);
    EXPECT_LT(left, inside.right) << "no amount painted";
    EXPECT_GT(left, inside.right / 20) << fee << " runs to the box's left edge";
}

// A computed box's tooltip, shown from the mouse near the screen's right edge, stays inside the
// work area, lettered in the window's face, which has the digits and the Chinese alike.
TEST_F(Form1Test, a_tooltip_near_the_screen_edge_stays_on_it_in_one_face) {
    Retype("Combo2", L"90");
    Retype("Text1", L"20000000");
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form_->Window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // The window against the work area's bottom-right corner; the pointer at Text3's right end.
    RECT frame;
    GetWindowRect(form_->Window(), &frame);
    SetWindowPos(form_->Window(), nullptr, work.right - (frame.right - frame.left),
                 work.bottom - (frame.bottom - frame.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    RECT box;
    GetWindowRect(Get("Text3"), &box);
    for (int x : {box.right - 12, box.right - 8}) {  // a move, then the hover that shows the tip
        synthetic::Send({synthetic::MoveTo({x, (box.top + box.bottom) / 2})});
        Pump();
    }
    // The first move over a box makes the tooltip.
    const HWND tip = synthetic::ThreadWindow(TOOLTIPS_CLASSW, false);
    ASSERT_NE(tip, nullptr) << "no tooltip after the moves over the box";
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 5000))
        << "the tooltip never showed";
    RECT shown;
    GetWindowRect(tip, &shown);
    EXPECT_GE(shown.left, work.left);
    EXPECT_GE(shown.top, work.top);
    EXPECT_LE(shown.right, work.right);
    EXPECT_LE(shown.bottom, work.bottom);
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(win32::Narrow(font.lfFaceName), "宋体");
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
    EXPECT_LE(font.lfHeight, -MulDiv(10, form_->Dpi(), 72)) << "smaller than 10 points";
    EXPECT_EQ(SendMessageW(tip, TTM_GETTIPTEXTCOLOR, 0, 0),
              static_cast<LRESULT>(GetSysColor(COLOR_INFOTEXT)));
}

}  // namespace
}  // namespace win32_test

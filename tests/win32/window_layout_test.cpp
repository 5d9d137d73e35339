// Form1 as it opens: the controls, their places and fonts at 96 DPI, colours, window style,
// menus, tab order and resources.

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on

#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

RECT ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// What every control holds and how it is set just after start-up.
TEST_F(Form1Test, opens_with_the_start_up_state) {
    EXPECT_EQ(TextOf(form_->Window()), "Zelmo—评估费计算器");
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
    };
    const Case cases[] = {
        {"Text1", "0", true},
        {"Text2", "0", false},
        {"Text3", "0", false},
        {"Combo1_0", "上限", true},
        {"Combo2", "100", true},
        {"Combo3", "10", true},
        {"Command1", "计费基数", true},
        {"Command2", "评估费", true},
        {"Command3", "到手金额", true},
        {"Label1_0", "计费水平：", true},
        {"Label1_1", "折扣或加成：", true},
        {"Label1_2", "分成比例：", true},
        {"Label1_3", "%", true},
        {"Label1_4", "%", true},
        {"Label2", "注：已知“计费基数”求其他两项。", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.name), c.text) << c.name;
        EXPECT_EQ(IsWindowEnabled(Get(c.name)) != FALSE, c.enabled) << c.name;
    }
    EXPECT_EQ(Focused(), "Combo1_0");
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        const auto style = GetWindowLongPtrW(Get(box), GWL_STYLE);
        EXPECT_TRUE(style & ES_RIGHT) << box;
        EXPECT_TRUE(style & ES_AUTOHSCROLL) << box;
        EXPECT_TRUE(GetWindowLongPtrW(Get(box), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << box;
        EXPECT_GT(SendMessageW(Get(box), EM_GETLIMITTEXT, 0, 0), 1 << 30) << box;
    }
    const auto items = [this](const char* combo) {
        std::vector<std::string> list;
        const auto count = SendMessageW(Get(combo), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring item(
                static_cast<std::size_t>(SendMessageW(Get(combo), CB_GETLBTEXTLEN, i, 0)), L'\0');
            SendMessageW(Get(combo), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            list.push_back(win32::Narrow(item));
        }
        return list;
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(items("Combo1_0"), (List{"上限", "中间", "下限"}));
    EXPECT_EQ(items("Combo2"), (List{"200", "150", "110", "100", "90", "80"}));
    EXPECT_EQ(items("Combo3"), (List{"5", "10", "30", "90"}));
    for (const char* combo : {"Combo1_0", "Combo2", "Combo3"}) {
        EXPECT_EQ(GetWindowLongPtrW(Get(combo), GWL_STYLE) & 3, CBS_DROPDOWN) << combo;
    }
}

// Caption, system menu and minimize; no maximize, no sizing border; the client area of the
// layout below the menu bar; the frame placed from the screen in twips.
TEST_F(Form1Test, window_is_fixed_and_placed_from_the_screen) {
    const HWND window = form_->Window();
    const auto style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    const int dpi = form_->Dpi();
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(10395, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(5955, dpi, 1440));

    // (screen - 9500) / 2 and (screen - 5760) / 2 in twips, the frame's top-left.
    const double width = GetSystemMetrics(SM_CXSCREEN) * 1440.0 / dpi;
    const double height = GetSystemMetrics(SM_CYSCREEN) * 1440.0 / dpi;
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_NEAR(frame.left, (width - 9500) / 2 * dpi / 1440, 0.5);
    EXPECT_NEAR(frame.top, (height - 5760) / 2 * dpi / 1440, 0.5);

    const HMENU bar = GetMenu(window);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    const auto caption = [](HMENU menu, int position) {
        wchar_t text[32] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 32, MF_BYPOSITION);
        return win32::Narrow(text);
    };
    EXPECT_EQ(caption(bar, 0), "文件");
    EXPECT_EQ(caption(bar, 1), "帮助");
    // 退出 after the print item and a separator (window_sheet_test.cpp).
    EXPECT_EQ(caption(GetSubMenu(bar, 0), 2), "退出");
    EXPECT_EQ(caption(GetSubMenu(bar, 1), 0), "帮助");
}

struct Placement {
    const char* name;
    RECT at96;   // twips / 15
    int font96;  // em height in pixels: points * 96 / 72
    RECT at144;  // twips / 10, halves away from zero
    int font144;
};
// clang-format off
const Placement kPlacements[] = {
    {"Picture1", {0, 0, 81, 89}, 12,         {0, 0, 122, 134}, 18},
    {"Label1_0", {192, 16, 297, 41}, 19,     {288, 24, 446, 62}, 29},
    {"Combo1_0", {288, 16, 357, 43}, 19,     {432, 24, 536, 65}, 29},
    {"Label1_1", {392, 16, 521, 41}, 19,     {588, 24, 782, 62}, 29},
    {"Combo2", {496, 16, 559, 43}, 19,       {744, 24, 839, 65}, 29},
    {"Label1_3", {568, 16, 585, 41}, 19,     {852, 24, 878, 62}, 29},
    {"Command1", {8, 88, 175, 129}, 21,      {12, 132, 262, 194}, 32},  // 166.67 px wide at 96
    {"Text1", {176, 80, 687, 144}, 56,       {264, 120, 1031, 216}, 84},
    {"Command2", {8, 168, 175, 209}, 21,     {12, 252, 262, 314}, 32},
    {"Text2", {176, 152, 686, 216}, 56,      {264, 228, 1030, 324}, 84},  // 10 twips narrower
    {"Label1_2", {304, 232, 409, 257}, 19,   {456, 348, 614, 386}, 29},
    {"Combo3", {392, 232, 475, 259}, 19,     {588, 348, 713, 389}, 29},
    {"Label1_4", {480, 232, 497, 257}, 19,   {720, 348, 746, 386}, 29},
    {"Command3", {8, 280, 175, 321}, 21,     {12, 420, 262, 482}, 32},
    {"Text3", {176, 272, 686, 336}, 56,      {264, 408, 1030, 504}, 84},
    {"Label2", {24, 352, 681, 385}, 21,      {36, 528, 1022, 578}, 32},
};
// clang-format on

// Every control's rectangle in the client area, its font, and the client area, at `dpi`.
void ExpectLayoutAt(const win32::Form1& form, int dpi) {
    ASSERT_EQ(form.Dpi(), dpi);
    RECT client;
    GetClientRect(form.Window(), &client);
    EXPECT_EQ(client.right, dpi == 96 ? 693 : 1040);
    EXPECT_EQ(client.bottom, dpi == 96 ? 397 : 596);
    for (const Placement& p : kPlacements) {
        const RECT want = dpi == 96 ? p.at96 : p.at144;
        const RECT got = ClientRectOf(form.Control(p.name));
        EXPECT_EQ(got.left, want.left) << p.name << " at " << dpi;
        EXPECT_EQ(got.top, want.top) << p.name << " at " << dpi;
        EXPECT_EQ(got.right, want.right) << p.name << " at " << dpi;
        EXPECT_EQ(got.bottom, want.bottom) << p.name << " at " << dpi;
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Control(p.name), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -(dpi == 96 ? p.font96 : p.font144)) << p.name << " at " << dpi;
        EXPECT_EQ(win32::Narrow(font.lfFaceName), "宋体") << p.name;
        EXPECT_EQ(font.lfCharSet, GB2312_CHARSET) << p.name;
        EXPECT_EQ(font.lfWeight, FW_NORMAL) << p.name;
    }
}

// At the DPI the display runs at (96, or 144 with Wine's LogPixels set so; ZELMO_TEST_DPI says
// which the run is meant to have)...
TEST_F(Form1Test, controls_stand_where_the_layout_puts_them) {
    if (const char* meant = std::getenv("ZELMO_TEST_DPI")) {
        ASSERT_EQ(form_->Dpi(), std::atoi(meant)) << "the window did not get the system's DPI";
    }
    if (form_->Dpi() != 96 && form_->Dpi() != 144) {
        GTEST_SKIP() << "no table for " << form_->Dpi() << " DPI";
    }
    ExpectLayoutAt(*form_, form_->Dpi());
}

// ...and after the window moves to a monitor of the other DPI: WM_DPICHANGED lays it out again.
TEST_F(Form1Test, a_dpi_change_lays_the_window_out_again) {
    const int other = form_->Dpi() == 96 ? 144 : 96;
    RECT frame;
    GetWindowRect(form_->Window(), &frame);
    SendMessageW(form_->Window(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&frame));
    ExpectLayoutAt(*form_, other);
    RECT moved;
    GetWindowRect(form_->Window(), &moved);
    EXPECT_EQ(moved.left, frame.left);
    EXPECT_EQ(moved.top, frame.top);
    // The tooltips wrap at the same width in inches, made after a change (with the pointer's
    // first move over a box)...
    MoveTo(Get("Text2"), {5, 5});
    ASSERT_NE(form_->Tooltip(), nullptr) << "no tooltip after a move over a box";
    EXPECT_EQ(SendMessageW(form_->Tooltip(), TTM_GETMAXTIPWIDTH, 0, 0),
              MulDiv(400, other, USER_DEFAULT_SCREEN_DPI));
    // ...or before one.
    const int first = other == 96 ? 144 : 96;
    GetWindowRect(form_->Window(), &frame);
    SendMessageW(form_->Window(), WM_DPICHANGED, MAKEWPARAM(first, first),
                 reinterpret_cast<LPARAM>(&frame));
    EXPECT_EQ(SendMessageW(form_->Tooltip(), TTM_GETMAXTIPWIDTH, 0, 0),
              MulDiv(400, first, USER_DEFAULT_SCREEN_DPI));
}

// Tab walks the tab indices, skipping the disabled boxes, and Shift+Tab walks back.
TEST_F(Form1Test, tab_visits_the_controls_in_the_layout_order) {
    const std::vector<std::string> forward = {"Combo2",   "Text1",    "Command1", "Combo3",
                                              "Command2", "Command3", "Picture1", "Combo1_0"};
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < forward.size(); ++i) {
        Key(VK_TAB);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, forward);
    visited.clear();
    for (std::size_t i = 0; i < 2; ++i) {
        Key(VK_TAB, {VK_SHIFT});
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Picture1", "Command3"}));
}

// Screen readers name a combo box after the label just before it in z-order; where a label
// reaches under its combo box, the combo box is painted over it.
TEST_F(Form1Test, each_setting_follows_its_label_and_covers_it) {
    UpdateWindow(form_->Window());
    HDC dc = GetDC(form_->Window());  // the form's DC shows the children's pixels too
    const std::pair<const char*, Setting> pairs[] = {{"Label1_0", Setting::Level},
                                                     {"Label1_1", Setting::Discount},
                                                     {"Label1_2", Setting::Share}};
    for (const auto& [label, setting] : pairs) {
        const HWND edit = form_->ComboEdit(setting);
        EXPECT_EQ(GetWindow(GetParent(edit), GW_HWNDPREV), Get(label)) << label;
        // Inside the combo box's edit field, left of its text, over the label's end.
        POINT point = {0, 1};
        MapWindowPoints(edit, form_->Window(), &point, 1);
        RECT labelRect = ClientRectOf(Get(label));
        ASSERT_TRUE(PtInRect(&labelRect, point)) << label;
        EXPECT_EQ(GetPixel(dc, point.x, point.y), GetSysColor(COLOR_WINDOW)) << label;
    }
    ReleaseDC(form_->Window(), dc);
}

// The colours as painted: read back from the screen's pixels, in parts of each control that
// hold no text.
TEST_F(Form1Test, paints_the_known_box_light_green_and_the_rest_in_system_colours) {
    UpdateWindow(form_->Window());
    const auto pixel = [this](const char* name, int x, int y) {
        HDC dc = GetDC(Get(name));
        const COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(Get(name), dc);
        return color;
    };
    EXPECT_EQ(pixel("Text1", 4, 4), RGB(192, 255, 192));
    EXPECT_EQ(pixel("Text2", 4, 4), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pixel("Label1_0", 1, 1), GetSysColor(COLOR_BTNFACE));
    RECT picture;
    // Below and right of the logo, above Command1's top edge, which lies over the box's last
    // row: the box's own colour.
    GetClientRect(Get("Picture1"), &picture);
    EXPECT_EQ(pixel("Picture1", picture.right - 1, picture.bottom - 3), GetSysColor(COLOR_BTNFACE));
    RECT client;
    GetClientRect(form_->Window(), &client);
    const RECT text2 = ClientRectOf(Get("Text2"));
    HDC dc = GetDC(form_->Window());
    EXPECT_EQ(GetPixel(dc, client.right - 2, (text2.top + text2.bottom) / 2),
              GetSysColor(COLOR_ACTIVEBORDER));  // right of Text2: the form's own
    ReleaseDC(form_->Window(), dc);

    Click(Get("Command2"));
    UpdateWindow(form_->Window());
    EXPECT_EQ(pixel("Text1", 4, 4), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pixel("Text2", 4, 4), RGB(192, 255, 192));
}

// A colour that is no system colour is painted with a brush of its own colour, a system colour
// with the system's brush.
TEST_F(Form1Test, brushes_paint_the_colour_they_are_for) {
    const auto colourOf = [](HBRUSH brush) {
        LOGBRUSH logical = {};
        EXPECT_EQ(GetObjectW(brush, sizeof logical, &logical), static_cast<int>(sizeof logical));
        return logical.lbColor;
    };
    EXPECT_EQ(colourOf(form_->Brush(KnownColor)), RGB(192, 255, 192));
    EXPECT_EQ(colourOf(form_->Brush(ColorValue{0x00123456})), RGB(0x56, 0x34, 0x12));
    EXPECT_EQ(form_->Brush(KnownColor), form_->Brush(KnownColor));  // made once
    EXPECT_EQ(form_->Brush(kButtonFace), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(form_->Brush(layout::kForm.backColor), GetSysColorBrush(COLOR_ACTIVEBORDER));
}

// The computed amounts stand in disabled boxes and must read as well as the typed one: their
// lettering is the window-text colour, not the grey of disabled text.
TEST_F(Form1Test, disabled_boxes_letter_in_the_window_text_colour) {
    UpdateWindow(form_->Window());
    const auto lettered = [this](const char* name) {
        HDC dc = GetDC(Get(name));
        RECT rect;
        GetClientRect(Get(name), &rect);
        int count = 0;
        for (int y = 0; y < rect.bottom; ++y) {
            for (int x = rect.right / 2; x < rect.right; ++x) {
                count += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
            }
        }
        ReleaseDC(Get(name), dc);
        return count;
    };
    ASSERT_FALSE(IsWindowEnabled(Get("Text2")));
    EXPECT_GT(lettered("Text1"), 20);  // its "0"
    EXPECT_GT(lettered("Text2"), 20);
    EXPECT_GT(lettered("Text3"), 20);
}

// The icon (16, 32, 48 and 256 pixels), the version information and the manifest's effects.
TEST(Form1Resources, carry_the_icon_version_and_manifest) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const int width = directory[6 + 14 * i];
        sizes.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    std::vector<BYTE> info(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
    const auto value = [&](const wchar_t* key) {
        wchar_t* text = nullptr;
        UINT length = 0;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\080404B0\\") + key;
        VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length);
        return text == nullptr ? std::string() : win32::Narrow(text);
    };
    EXPECT_EQ(value(L"FileDescription"), "Zelmo 评估费计算器");
    EXPECT_EQ(value(L"ProductVersion"), ZELMO_VERSION);

    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    // Common controls 6, which the manifest asks for, know cue banners; the older do not.
    const HWND edit = CreateWindowExW(0, WC_EDITW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      module, nullptr);
    wchar_t cue[8] = {};
    EXPECT_TRUE(SendMessageW(edit, EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(L"x")));
    EXPECT_TRUE(SendMessageW(edit, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 8));
    EXPECT_EQ(std::wstring(cue), L"x");
    DestroyWindow(edit);
}

}  // namespace
}  // namespace win32_test

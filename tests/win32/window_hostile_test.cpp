// The window under hostile input: chords in the lists, long pastes into every box, long
// settings, where the focus shows.

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on

#include <string>
#include <vector>

#include "known_field.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

// Whether a menu loop was entered while the hook was set.
bool g_menuEntered = false;
LRESULT CALLBACK WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_ENTERMENULOOP) {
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
        const char* name = kSettingCombos[static_cast<std::size_t>(setting)].data();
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

}  // namespace
}  // namespace win32_test

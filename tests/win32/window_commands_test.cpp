// The menu commands through the keyboard (the help box found and read, its text copied, its
// link followed, the box closed; quit ending the loop with 0), closing zelmo.exe itself, and
// the accessible names.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "commands.h"
#include "help_box.h"
#include "usage_page.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

// What the help box showed, read while it is up.
struct MessageBoxSeen {
    HWND box = nullptr;
    std::string title;
    std::string text;  // its read-only text field's
    std::string link;  // its link's markup
    std::vector<std::string> buttons;
    bool icon = false;
    bool ownerDisabled = false;
};
MessageBoxSeen* g_seen = nullptr;
HWND g_owner = nullptr;
// What the user does in the box once it is up, queued when it is activated.
std::function<void()> g_inBox;

// Reads the box the moment it is activated, then queues the user's keys in it.
LRESULT CALLBACK WatchForMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && g_seen != nullptr && g_seen->box == nullptr) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(box, name, 16);
        if (std::wstring(name) == L"#32770") {
            g_seen->box = box;
            g_seen->title = TextOf(box);
            g_seen->ownerDisabled = !IsWindowEnabled(g_owner);
            EnumChildWindows(
                box,
                [](HWND child, LPARAM) {
                    wchar_t kind[16] = {};
                    GetClassNameW(child, kind, 16);
                    const std::wstring type = kind;
                    // The box itself is not shown yet: look at the children's own style.
                    const auto style = GetWindowLongPtrW(child, GWL_STYLE);
                    if (!(style & WS_VISIBLE)) return TRUE;
                    if (_wcsicmp(type.c_str(), L"Button") == 0) {
                        g_seen->buttons.push_back(TextOf(child));
                    } else if (_wcsicmp(type.c_str(), L"Edit") == 0) {
                        g_seen->text = TextOf(child);
                    } else if (_wcsicmp(type.c_str(), L"SysLink") == 0) {
                        g_seen->link = TextOf(child);
                    } else if ((style & SS_TYPEMASK) == SS_ICON) {
                        g_seen->icon = g_seen->icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
                    }
                    return TRUE;
                },
                0);
            g_inBox();
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<std::wstring> g_opened;  // the addresses the help box's link asked to open

class HelpBoxTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        win32::SetAddressOpener([](const wchar_t* address) { g_opened.emplace_back(address); });
        g_opened.clear();
    }
    void TearDown() override {
        win32::SetAddressOpener(nullptr);
        Form1Test::TearDown();
    }

    // Opens 帮助 → 帮助 through the keyboard (F10 opens the menu bar at 文件; Right moves to
    // 帮助, Down opens it, Enter picks 帮助), does `inBox` once the box is up, and waits until it
    // has closed; the window's texts are as they were before.
    MessageBoxSeen OpenHelp(std::function<void()> inBox) {
        // From the known box, where every key released runs a calculation.
        ClickInto("Text1");
        Pump();
        const std::string before = Texts();
        MessageBoxSeen seen;
        g_seen = &seen;
        g_owner = form_->Window();
        g_inBox = std::move(inBox);
        const HHOOK hook =
            SetWindowsHookExW(WH_CBT, WatchForMessageBox, nullptr, GetCurrentThreadId());
        QueueKeys({VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});
        const bool closed = PumpUntil([&] { return seen.box != nullptr && !IsWindow(seen.box); });
        UnhookWindowsHookEx(hook);
        g_seen = nullptr;
        EXPECT_TRUE(closed) << "no help box came and went";
        // The releases of the keys that closed it, too.
        Pump();
        EXPECT_TRUE(IsWindowEnabled(form_->Window()));
        EXPECT_EQ(Texts(), before) << "a key in the help box ran in the window";
        return seen;
    }
    std::string Texts() const {
        return Text("Text1") + "|" + Text("Text2") + "|" + Text("Text3") + "|" + Text("Label2");
    }
};

// One modal box, its title the application's, its text the address, one OK button and no
// icon, the address a link; Enter closes it and leaves the window as it was.
TEST_F(HelpBoxTest, help_shows_one_modal_box_and_changes_nothing) {
    const MessageBoxSeen seen = OpenHelp([] { QueueKeys({VK_RETURN}); });
    EXPECT_EQ(seen.title, kAppTitle);
    EXPECT_EQ(seen.text, HelpText());
    const std::string page = UsagePageAddress;
    EXPECT_EQ(seen.link, "<a href=\"" + page + "\">" + page + "</a>");
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"确定"});
    EXPECT_FALSE(seen.icon);
    EXPECT_TRUE(seen.ownerDisabled) << "the box is not modal to the window";
    EXPECT_TRUE(g_opened.empty()) << "Enter on OK opened the page";
}

// Tab from OK to the text selects it all, Ctrl+C copies it; Escape closes the box.
TEST_F(HelpBoxTest, the_text_is_selected_and_copied_with_the_keyboard) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    OpenHelp([] {
        QueueKeys({VK_TAB});
        QueuePresses({VK_CONTROL, 'C', -'C', -VK_CONTROL});
        QueueKeys({VK_ESCAPE});
    });
    EXPECT_EQ(ClipboardText(), HelpText());
    EXPECT_TRUE(g_opened.empty());
}

// Tab on to the link and Enter: the page is opened, once, and the box stays until closed.
TEST_F(HelpBoxTest, enter_on_the_link_opens_the_usage_page) {
    OpenHelp([] {
        QueueKeys({VK_TAB, VK_TAB, VK_RETURN});
        QueueKeys({VK_ESCAPE});
    });
    EXPECT_EQ(g_opened, std::vector<std::wstring>{win32::Widen(UsagePageAddress)});
}

// 文件 → 退出 (its last item, Up from the first) ends the message loop at once, with exit code 0.
TEST_F(Form1Test, quit_ends_the_loop_with_zero) {
    // A stuck loop fails the test instead of hanging it.
    SetTimer(nullptr, 0, 30000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    QueueKeys({VK_F10, VK_DOWN, VK_UP, VK_RETURN});
    EXPECT_EQ(win32::RunMessageLoop(form_->Window()), 0);
    EXPECT_EQ(form_->Window(), nullptr);
}

// zelmo.exe itself: closed through its system menu, it ends with exit status 0.
TEST(ZelmoExe, closing_the_window_ends_the_program_with_zero) {
    std::wstring path = win32::Widen(ZELMO_EXE);
    if (!path.empty() && path[0] == L'/') {  // a Linux path, reached through wine's Z: drive
        for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
        path = L"Z:" + path;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << win32::Narrow(path);
    // The first idle moment of its loop comes after Load and Show.
    ASSERT_EQ(WaitForInputIdle(process.hProcess, 60000), 0U);
    HWND window = nullptr;
    EnumThreadWindows(
        process.dwThreadId,
        [](HWND hwnd, LPARAM found) {
            if (TextOf(hwnd) == "Zelmo—评估费计算器") *reinterpret_cast<HWND*>(found) = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&window));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0U);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The amount boxes and the picture carry names of their own; buttons and combo boxes are
// named by their captions and labels, and a combo box's edit field, where its focus is, by the
// combo box's label.
TEST_F(Form1Test, amount_boxes_picture_and_combo_edits_have_accessible_names) {
    const std::pair<HWND, const char*> cases[] = {
        {Get("Text1"), "计费基数"},
        {Get("Text2"), "评估费"},
        {Get("Text3"), "到手金额"},
        {Get("Picture1"), "Zelmo 徽标"},
        {form_->ComboEdit(Setting::Level), "计费水平："},
        {form_->ComboEdit(Setting::Discount), "折扣或加成："},
        {form_->ComboEdit(Setting::Share), "分成比例："},
    };
    for (const auto& [window, name] : cases) {
        EXPECT_EQ(AccessibleName(window), name) << NameOf(*form_, window);
    }
}

}  // namespace
}  // namespace win32_test

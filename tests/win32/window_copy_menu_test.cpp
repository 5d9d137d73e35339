// The amount boxes' context menus after the worked example: each item puts its own form of an
// amount on the clipboard and changes nothing else; the real menus opened by a right-click on
// a disabled box and by the keyboard on the known one, read while they are up.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "copy_menu.h"
#include "synthetic_input.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

using win32::AmountCommand;

bool SameState(const CalcState& a, const CalcState& b) {
    return a.income == b.income && a.fee == b.fee && a.gain == b.gain && a.share == b.share &&
           a.discount == b.discount;
}

struct ItemSeen {
    std::string caption;  // "" for a separator
    UINT id = 0;
    bool enabled = false;
};

std::vector<ItemSeen> ItemsOf(HMENU menu) {
    std::vector<ItemSeen> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[64] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = caption;
        info.cch = 64;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        items.push_back({(info.fType & MFT_SEPARATOR) != 0 ? "" : win32::Narrow(caption), info.wID,
                         (info.fState & MFS_DISABLED) == 0});
    }
    return items;
}

const ItemSeen* Find(const std::vector<ItemSeen>& items, AmountCommand command) {
    for (const ItemSeen& item : items) {
        if (item.id == static_cast<UINT>(command)) return &item;
    }
    return nullptr;
}

// A popup menu runs a loop of its own until it closes. MenuWatch looks, from a timer that
// loop dispatches, for the menu this thread shows; once it is up, reads its items and place
// and presses `keys` to choose or close. A menu still up after ten seconds is ended.
class MenuWatch {
public:
    explicit MenuWatch(std::vector<WORD> keys) : keys_(std::move(keys)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, Tick);
    }
    ~MenuWatch() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    bool opened = false;
    bool timedOut = false;
    std::vector<ItemSeen> items;
    RECT rect = {};

    // Whether the menu came up and has gone again.
    bool Done() const { return opened && Shown() == nullptr; }

private:
    static HWND Shown() { return synthetic::ThreadWindow(L"#32768", true); }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MenuWatch* watch = current_;
        if (watch == nullptr) return;
        const HWND popup = Shown();
        if (popup != nullptr && !watch->opened) {
            watch->opened = true;
            watch->items = ItemsOf(reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)));
            GetWindowRect(popup, &watch->rect);
            QueueKeys(watch->keys_);
        } else if (popup != nullptr && GetTickCount64() - watch->start_ > 10000) {
            watch->timedOut = true;
            EndMenu();
        }
    }

    static inline MenuWatch* current_ = nullptr;
    std::vector<WORD> keys_;
    UINT_PTR timer_ = 0;
    ULONGLONG start_ = GetTickCount64();
};

POINT CenterOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class Form1CopyMenu : public Form1Test {
protected:
    // The worked example, typed: 上限, 90, 5, then 20000000 as the fee base.
    void SetUp() override {
        Form1Test::SetUp();
        if (HasFatalFailure()) return;
        Retype("Combo2", L"90");
        Retype("Combo3", L"5");
        Retype("Text1", L"20000000");
        ASSERT_EQ(Text("Text2"), "82,125");
        ASSERT_EQ(Text("Text3"), "4,106");
        SetClipboardText(L"before");
    }

    std::array<std::string, 3> Boxes() const {
        return {Text("Text1"), Text("Text2"), Text("Text3")};
    }
};

// Each copy item of each box, run as the menu runs the item chosen: the clipboard gets its
// text, and neither the working values nor any box's text change.
TEST_F(Form1CopyMenu, each_item_copies_its_form_of_the_amount_and_changes_nothing) {
    struct Case {
        const char* box;
        CopyItem item;
        const char* copied;
    };
    const Case kCases[] = {
        {"Text2", CopyItem::Shown, "82,125"},
        {"Text2", CopyItem::WholeNumber, "82125"},
        {"Text2", CopyItem::Capitals, "人民币捌万贰仟壹佰贰拾伍元整"},
        {"Text3", CopyItem::Shown, "4,106"},
        {"Text3", CopyItem::WholeNumber, "4106"},
        {"Text3", CopyItem::Capitals, "人民币肆仟壹佰零陆元整"},
        // The known box's capitals are those of the typed amount.
        {"Text1", CopyItem::Capitals, "人民币贰仟万元整"},
    };
    const CalcState before = form_->State();
    const auto texts = Boxes();
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.copied);
        SetClipboardText(L"before");
        const AmountCommand command = win32::CommandOf(c.item);
        HMENU menu = win32::CreateAmountMenu(Get(c.box));
        const std::vector<ItemSeen> items = ItemsOf(menu);
        DestroyMenu(menu);
        const ItemSeen* item = Find(items, command);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->enabled);
        EXPECT_TRUE(win32::RunAmountCommand(Get(c.box), command));
        EXPECT_EQ(ClipboardText(), c.copied);
        EXPECT_TRUE(SameState(form_->State(), before));
        EXPECT_EQ(Boxes(), texts);
    }
    // The known box offers no computed box's items, and a computed box no editing ones.
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text1"), AmountCommand::CopyWholeNumber));
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text2"), AmountCommand::Paste));
    EXPECT_EQ(Text("Text2"), "82,125");
}

// A box showing "—" has no number to copy: in its menu only 复制 is enabled, and the others
// copy nothing.
TEST_F(Form1CopyMenu, a_dash_box_copies_only_as_shown) {
    ClickInto("Command2");
    Type(L"100");
    Retype("Combo2", L"");
    ASSERT_EQ(Text("Text1"), "—");
    MenuWatch watch({VK_ESCAPE});
    RightClickAt(CenterOf(Get("Text1")));
    ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
    ASSERT_EQ(watch.items.size(), 3u);
    EXPECT_TRUE(watch.items[0].enabled);
    EXPECT_FALSE(watch.items[1].enabled);
    EXPECT_FALSE(watch.items[2].enabled);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text1"), AmountCommand::CopyWholeNumber));
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text1"), AmountCommand::CopyCapitals));
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_TRUE(win32::RunAmountCommand(Get("Text1"), AmountCommand::CopyShown));
    EXPECT_EQ(ClipboardText(), "—");
}

// A right-click on a disabled box reaches the form, which opens that box's menu at the
// pointer; the item chosen with the keys copies. With a level that names none, any run would
// discount the fee again: the keys' releases, which come after the menu, run none.
TEST_F(Form1CopyMenu, a_right_click_on_a_computed_box_opens_its_menu) {
    Retype("Combo1_0", L"无");
    ClickInto("Text1");
    const CalcState before = form_->State();
    const POINT at = CenterOf(Get("Text2"));
    MenuWatch watch({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    RightClickAt(at);
    ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
    EXPECT_FALSE(watch.timedOut);
    const std::vector<std::string> captions = {"复制", "复制数值", "复制大写金额"};
    ASSERT_EQ(watch.items.size(), captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(watch.items[i].caption, captions[i]) << i;
        EXPECT_TRUE(watch.items[i].enabled) << i;
    }
    EXPECT_EQ(watch.rect.left, at.x);
    EXPECT_EQ(watch.rect.top, at.y);
    EXPECT_EQ(ClipboardText(), "人民币捌万贰仟壹佰贰拾伍元整");
    EXPECT_TRUE(SameState(form_->State(), before));
}

// A right-click on the known box opens this menu in place of the edit control's own, and
// leaves the clipboard as it was when closed with Escape.
TEST_F(Form1CopyMenu, a_right_click_on_the_known_box_opens_its_editing_menu) {
    MenuWatch watch({VK_ESCAPE});
    RightClickAt(CenterOf(Get("Text1")));
    ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
    ASSERT_EQ(watch.items.size(), 11u);
    EXPECT_EQ(watch.items[0].id, static_cast<UINT>(AmountCommand::Undo));
    EXPECT_EQ(watch.items[10].id, static_cast<UINT>(AmountCommand::CopyCapitals));
    EXPECT_EQ(watch.items[10].caption, "复制大写金额");
    EXPECT_EQ(ClipboardText(), "before");
}

// Shift+F10 and the Menu key open the known box's editing menu at the box, with the capitals
// of its text after a separator; Escape closes it. With a level that names none, any run
// would discount the fee again: none runs.
TEST_F(Form1CopyMenu, the_keyboard_opens_the_known_box_editing_menu_at_the_box) {
    Retype("Combo1_0", L"无");
    ClickInto("Text1");
    Key(VK_END);
    const CalcState before = form_->State();
    const auto texts = Boxes();
    struct Case {
        const char* name;
        WORD vk;
        std::initializer_list<WORD> modifiers;
    };
    const Case kCases[] = {{"Shift+F10", VK_F10, {VK_SHIFT}}, {"Menu key", VK_APPS, {}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuWatch watch({VK_ESCAPE});
        Key(c.vk, c.modifiers);
        ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
        EXPECT_FALSE(watch.timedOut);
        // The editing items in their groups, enabled as they can act with the caret at the end
        // of a typed text and text on the clipboard; then the capitals. (A separator is id 0.)
        const std::vector<std::pair<AmountCommand, bool>> expected = {
            {AmountCommand::Undo, true},         {AmountCommand::Redo, false},
            {AmountCommand{0}, false},           {AmountCommand::Cut, false},
            {AmountCommand::Copy, false},        {AmountCommand::Paste, true},
            {AmountCommand::Delete, false},      {AmountCommand{0}, false},
            {AmountCommand::SelectAll, true},    {AmountCommand{0}, false},
            {AmountCommand::CopyCapitals, true},
        };
        ASSERT_EQ(watch.items.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(watch.items[i].id, static_cast<UINT>(expected[i].first)) << i;
            EXPECT_EQ(watch.items[i].enabled, expected[i].second) << i;
        }
        EXPECT_EQ(watch.items[0].caption, "撤消(&U)");
        EXPECT_EQ(watch.items[1].caption, "重做(&R)");
        EXPECT_EQ(watch.items[9].caption, "");
        EXPECT_EQ(watch.items[10].caption, "复制大写金额");
        RECT box;
        GetWindowRect(Get("Text1"), &box);
        EXPECT_TRUE(PtInRect(&box, {watch.rect.left, watch.rect.top}));
        EXPECT_EQ(Focused(), "Text1");
        EXPECT_TRUE(SameState(form_->State(), before));
        EXPECT_EQ(Boxes(), texts);
        EXPECT_EQ(ClipboardText(), "before");
    }
}

// The known box's editing items act on its text as the edit control's own would: select all,
// then cut, leaves the box empty and the text on the clipboard, and runs nothing. The undo of
// the cut leaves a record that redoes it: 撤消 has nothing more, 重做 cuts again, and so on.
TEST_F(Form1CopyMenu, the_known_box_editing_items_edit_its_text) {
    const CalcState before = form_->State();
    EXPECT_TRUE(win32::RunAmountCommand(Get("Text1"), AmountCommand::SelectAll));
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Redo));
    EXPECT_TRUE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Cut));
    EXPECT_EQ(Text("Text1"), "");
    EXPECT_EQ(ClipboardText(), "20000000");
    EXPECT_TRUE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Undo));
    EXPECT_EQ(Text("Text1"), "20000000");
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Undo));
    EXPECT_TRUE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Redo));
    EXPECT_EQ(Text("Text1"), "");
    EXPECT_FALSE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Redo));
    EXPECT_TRUE(win32::RunAmountCommand(Get("Text1"), AmountCommand::Undo));
    EXPECT_EQ(Text("Text1"), "20000000");
    EXPECT_EQ(Text("Text2"), "82,125");
    EXPECT_TRUE(SameState(form_->State(), before));
}

}  // namespace
}  // namespace win32_test

namespace win32_test {
namespace {

// Selects the whole text of a box or a combo's edit field, with no key or mouse event.
void SelectAll(HWND edit) { SendMessageW(edit, EM_SETSEL, 0, -1); }

// The menus' 粘贴 and 删除 change the text with no key released in the box: the results follow
// at once, and a copied amount pastes back as its number, by menu and by Ctrl+V.
TEST_F(Form1CopyMenu, a_paste_or_delete_by_menu_recalculates_and_a_copied_amount_reads_back) {
    ClickInto("Command2");
    SetClipboardText(L"91,250");
    {
        MenuWatch watch({'P'});
        RightClickAt(CenterOf(Get("Text2")));
        ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
    }
    EXPECT_EQ(Boxes(), (std::array<std::string, 3>{"22,222,222", "91250", "4,563"}));
    SelectAll(Get("Text2"));
    {
        MenuWatch watch({'D'});
        RightClickAt(CenterOf(Get("Text2")));
        ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
    }
    EXPECT_EQ(Boxes(), (std::array<std::string, 3>{"000", "", "000"}));
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Boxes(), (std::array<std::string, 3>{"22,222,222", "91250", "4,563"}));

    // The edit field's own menu in a setting.
    SetClipboardText(L" 30 ");
    const HWND share = form_->ComboEdit(Setting::Share);
    SelectAll(share);
    {
        MenuWatch watch({'P'});
        RightClickAt(CenterOf(share));
        ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 15000)) << "no menu came up";
    }
    EXPECT_EQ(Text("Combo3"), "30");
    EXPECT_EQ(Boxes(), (std::array<std::string, 3>{"22,222,222", "91250", "27,375"}));
}

}  // namespace
}  // namespace win32_test

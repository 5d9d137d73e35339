#include "copy_menu.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>
#include <windowsx.h>

#include <string_view>

#include "clipboard.h"
#include "front_proc.h"
#include "long_edit.h"
#include "long_text.h"
#include "utf16.h"

namespace win32 {
namespace {

static_assert(static_cast<UINT>(AmountCommand::SelectAll) ==
                  1 + static_cast<UINT>(EditItem::SelectAll),
              "the editing commands follow EditItem");

bool IsEditCommand(AmountCommand command) {
    return command >= AmountCommand::Undo && command <= AmountCommand::SelectAll;
}

EditItem EditItemOf(AmountCommand command) {
    return static_cast<EditItem>(static_cast<UINT>(command) - 1);
}

const CopyMenuItem* CopyItemOf(AmountCommand command) {
    for (const CopyMenuItem& item : kCopyItems) {
        if (CommandOf(item.item) == command) return &item;
    }
    return nullptr;
}

// Whether `command` has something to act on in `box`: a copy item a text to copy, an editing
// item what the form's table says of the field (EditItemEnabled).
bool CanRun(HWND box, AmountCommand command) {
    if (!IsEditCommand(command)) {
        const CopyMenuItem* item = CopyItemOf(command);
        return item != nullptr && !CopiedText(box, item->item).empty();
    }
    // A computed box has no editing items.
    if (!IsWindowEnabled(box)) return false;
    return EditItemEnabled(EditItemOf(command), EditMenuState(box));
}

UINT FlagsOf(bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); }

// The boxes and fields with the menu, each with the procedure before AmountMenuProc, and
// whether it is an amount box.
FrontProcs<bool>& MenuBoxes() {
    static FrontProcs<bool> boxes;
    return boxes;
}

LRESULT CALLBACK AmountMenuProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CONTEXTMENU:
            ShowAmountMenu(GetAncestor(box, GA_ROOT), box, lParam);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Shift's state only for F10: each GetKeyState is a round trip to Wine's server.
            if (wParam == VK_APPS || (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) != 0)) {
                ShowAmountMenu(GetAncestor(box, GA_ROOT), box, -1);
                return 0;
            }
            break;
        }
    }
    return MenuBoxes().Next(box, message, wParam, lParam);
}

}  // namespace

AmountCommand CommandOf(EditItem item) {
    return static_cast<AmountCommand>(1 + static_cast<UINT>(item));
}

AmountCommand CommandOf(CopyItem item) {
    return static_cast<AmountCommand>(static_cast<UINT>(AmountCommand::CopyShown) +
                                      static_cast<UINT>(item));
}

std::string CopiedText(HWND box, CopyItem item) {
    return ::CopiedText(IsWindowEnabled(box) != FALSE ? BoxRole::Known : BoxRole::Computed, item,
                        WindowText(box));
}

HMENU CreateAmountMenu(HWND box) {
    HMENU menu = CreatePopupMenu();
    const auto append = [&](AmountCommand command, const std::wstring& caption) {
        AppendMenuW(menu, FlagsOf(CanRun(box, command)), static_cast<UINT_PTR>(command),
                    caption.c_str());
    };
    const auto appendCopy = [&](const CopyMenuItem& item) {
        append(CommandOf(item.item), Widen(item.caption));
    };
    const bool known = IsWindowEnabled(box) != FALSE;
    if (known) {
        for (const EditMenuItem& item : kEditItems) {
            if (item.groupStart) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            append(CommandOf(item.item), Widen(item.caption));
        }
        // A combo box's field has the editing items alone.
        const auto* entry = MenuBoxes().Find(box);
        if (entry == nullptr || !entry->data) return menu;
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    for (const CopyMenuItem& item : CopyItemsOf(known ? BoxRole::Known : BoxRole::Computed)) {
        appendCopy(item);
    }
    return menu;
}

bool RunAmountCommand(HWND box, AmountCommand command) {
    if (!CanRun(box, command)) return false;
    if (const CopyMenuItem* item = CopyItemOf(command)) {
        return PutOnClipboard(box, long_text::Utf16(CopiedText(box, item->item)));
    }
    RunEditItem(box, EditItemOf(command));
    return true;
}

void ShowAmountMenu(HWND owner, HWND box, LPARAM at) {
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {
        RECT rect;
        GetWindowRect(box, &rect);
        point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The editing items act on the box's selection, which shows only while it has the focus.
    if (IsWindowEnabled(box) && GetFocus() != box) SetFocus(box);
    HMENU menu = CreateAmountMenu(box);
    // The chosen item comes back here rather than as a WM_COMMAND, which the form would read
    // as one of its own menus. With no notifications the owner is told of the menu's loop
    // here, as a menu that notifies would tell it: the keys pressed in there are the menu's.
    SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    const auto chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, owner, nullptr));
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    DestroyMenu(menu);
    if (chosen != 0) RunAmountCommand(box, static_cast<AmountCommand>(chosen));
}

void AttachAmountMenu(HWND box) { MenuBoxes().Attach(box, AmountMenuProc, true); }

void AttachEditMenu(HWND edit) { MenuBoxes().Attach(edit, AmountMenuProc, false); }

}  // namespace win32

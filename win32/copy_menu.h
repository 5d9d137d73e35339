#pragma once

// The amount boxes' context menus, built from the form's tables (menus.h). A computed box,
// which is disabled, offers the items of kCopyItems: its amount as shown, as a whole number,
// in capitals. The known box, the enabled one, has the editing items of kEditItems with
// 复制大写金额 after them. The items copy or edit a box's text and nothing else: none runs a
// calculation.

#include <windows.h>

#include <string>

#include "menus.h"

namespace win32 {

// The menus' command ids, as TrackPopupMenu gives them back; 0 is its "nothing chosen".
enum class AmountCommand : UINT {
    // The known box's editing items, in the order of EditItem.
    Undo = 1,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    // The items of kCopyItems, in its order.
    CopyShown,
    CopyWholeNumber,
    CopyCapitals,
};

// CommandOf gives the id of an editing item or a copy item.
AmountCommand CommandOf(EditItem item);
AmountCommand CommandOf(CopyItem item);

// CopiedText gives what `item` copies from amount box `box` as it stands (the form's
// CopiedText, the enabled box being the known one).
std::string CopiedText(HWND box, CopyItem item);

// CreateAmountMenu builds amount box `box`'s menu as the box stands now (the editing menu when
// it is enabled), each item disabled when it has nothing to act on. The caller destroys it.
HMENU CreateAmountMenu(HWND box);

// RunAmountCommand does what `command` of `box`'s menu does: an editing item is an edit of the
// box's model (RunEditItem), a copy item puts its text on the clipboard. Says whether it did
// anything: false for an item the box's menu has not, or one with nothing to act on.
bool RunAmountCommand(HWND box, AmountCommand command);

// ShowAmountMenu opens `box`'s menu, owned by `owner`, at `at`, a WM_CONTEXTMENU's position in
// screen coordinates (-1 from the keyboard: then at the box), and runs the item chosen, if any.
// The keys still held when the menu closes pressed its last item or closed it: the form's
// record of where each key went down keeps their releases from running anything.
void ShowAmountMenu(HWND owner, HWND box, LPARAM at);

// AttachAmountMenu gives amount box `box` its menu: on a right-click while it is enabled (a
// disabled one gets no mouse input: the form opens its menu), on Shift+F10 and on the Menu key. The keys open it as
// they are pressed, so that their releases, which the box would take as key releases, go to
// the menu.
void AttachAmountMenu(HWND box);

// AttachEditMenu gives a combo box's edit field the same editing menu, without the capitals.
// The edit control's own menu edits its text behind the back of its messages (its paste would
// take a long text into the control whole).
void AttachEditMenu(HWND edit);

}  // namespace win32

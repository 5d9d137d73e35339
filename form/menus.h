#pragma once

// The context menus of the amount boxes and of the settings' text fields, as data: every
// front-end builds its menus from these tables, in their order, with their captions, and
// enables each item as they say. A view reads the state of the field the menu opens on and
// runs the item chosen; it decides nothing of its own.

#include <array>
#include <span>
#include <string>
#include <string_view>

// The editing items of a text field's menu: the known box's and each setting's.
enum class EditItem { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// What a field's editing items act on, as a front-end reads it off the field as its menu opens.
struct EditState {
    bool editable = false;       // it takes edits (an amount box only while it is the known one)
    bool canUndo = false;        // it has an edit to undo
    bool canRedo = false;        // and one undone, to redo
    bool selected = false;       // some of its text is selected
    bool allSelected = false;    // all of it is, or it has none
    bool clipboardText = false;  // the clipboard holds text to paste
};

struct EditMenuItem {
    EditItem item;
    std::string_view caption;  // its access key after "&"
    bool groupStart;           // a separator stands before it
};
inline constexpr std::array<EditMenuItem, 7> kEditItems = {{
    {EditItem::Undo, "撤消(&U)", false},
    {EditItem::Redo, "重做(&R)", false},
    {EditItem::Cut, "剪切(&T)", true},
    {EditItem::Copy, "复制(&C)", false},
    {EditItem::Paste, "粘贴(&P)", false},
    {EditItem::Delete, "删除(&D)", false},
    {EditItem::SelectAll, "全选(&A)", true},
}};

// EditItemEnabled says whether `item` has something to act on in a field in `state`: undo and
// redo their records, cut and delete a selection of an editable field, copy any selection,
// paste the clipboard's text into an editable field, select all a text not all selected.
bool EditItemEnabled(EditItem item, const EditState& state);

// The items that copy an amount box's amount, in the order of its context menu. A computed box
// offers all three; the known box adds the capitals to its editing menu.
enum class CopyItem { Shown, WholeNumber, Capitals };
struct CopyMenuItem {
    CopyItem item;
    std::string_view caption;
};
inline constexpr std::array<CopyMenuItem, 3> kCopyItems = {{
    {CopyItem::Shown, "复制"},
    {CopyItem::WholeNumber, "复制数值"},
    {CopyItem::Capitals, "复制大写金额"},
}};

// CopyText gives what `item` copies from a computed box showing `shown`: the text as shown,
// WholeNumberOfShown, or CapitalsOfShown; an empty text when there is nothing to copy.
std::string CopyText(CopyItem item, std::string_view shown);

// Which amount box a menu belongs to: the known one, which takes the typing, or a computed one.
enum class BoxRole { Known, Computed };

// CopyItemsOf gives the copy items of an amount box's menu: all of kCopyItems for a computed
// box, the capitals alone, after the editing items, for the known box (the one that is
// enabled).
std::span<const CopyMenuItem> CopyItemsOf(BoxRole role);

// CopiedText gives what `item` of a box's menu copies from the box's text `text`: CopyText for
// a computed box; for the known box, CapitalsOfTyped of what was typed. Empty when there is
// nothing to copy, and the menu shows the item disabled.
std::string CopiedText(BoxRole role, CopyItem item, std::string_view text);

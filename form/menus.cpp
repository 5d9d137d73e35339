#include "menus.h"

#include "explanation.h"

bool EditItemEnabled(EditItem item, const EditState& state) {
    switch (item) {
        case EditItem::Undo:
            return state.editable && state.canUndo;
        case EditItem::Redo:
            return state.editable && state.canRedo;
        case EditItem::Cut:
        case EditItem::Delete:
            return state.editable && state.selected;
        case EditItem::Copy:
            return state.selected;
        case EditItem::Paste:
            return state.editable && state.clipboardText;
        case EditItem::SelectAll:
            return !state.allSelected;
    }
    return false;
}

EditState EditStateOf(const long_text::LongEdit& edit, bool clipboardText) {
    EditState state;
    state.editable = !edit.ReadOnly();
    state.canUndo = edit.CanUndo();
    state.canRedo = edit.CanRedo();
    state.selected = edit.HasSelection();
    state.allSelected = edit.Selected().size() == edit.Text().size();
    state.clipboardText = clipboardText;
    return state;
}

long_text::Change RunEditItem(long_text::LongEdit& edit, EditItem item,
                              long_text::Clipboard& clipboard) {
    using long_text::EditChord;
    using long_text::EditKey;
    switch (item) {
        case EditItem::Undo:
            return edit.Press(EditKey::Undo);
        case EditItem::Redo:
            return edit.Press(EditKey::Redo);
        case EditItem::Cut:
            return Apply(edit, {std::nullopt, false, EditChord::Clipboard::Cut}, clipboard);
        case EditItem::Copy:
            return Apply(edit, {std::nullopt, false, EditChord::Clipboard::Copy}, clipboard);
        case EditItem::Paste:
            return Apply(edit, {std::nullopt, false, EditChord::Clipboard::Paste}, clipboard);
        case EditItem::Delete:
            return edit.EraseSelection();
        case EditItem::SelectAll:
            return edit.Press(EditKey::SelectAll);
    }
    return long_text::Change::None;
}

std::span<const CopyMenuItem> CopyItemsOf(BoxRole role) {
    constexpr auto capitals = static_cast<std::size_t>(CopyItem::Capitals);
    return role == BoxRole::Known ? std::span(kCopyItems).subspan(capitals, 1)
                                  : std::span(kCopyItems);
}

std::string CopiedText(BoxRole role, CopyItem item, std::string_view text) {
    if (role == BoxRole::Computed) return CopyText(item, text);
    return item == CopyItem::Capitals ? CapitalsOfTyped(text) : std::string();
}

std::string CopyText(CopyItem item, std::string_view shown) {
    switch (item) {
        case CopyItem::Shown:
            return std::string(shown);
        case CopyItem::WholeNumber:
            return WholeNumberOfShown(shown);
        case CopyItem::Capitals:
            return CapitalsOfShown(shown);
    }
    return {};
}

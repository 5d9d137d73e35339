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

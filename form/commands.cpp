#include "commands.h"

#include <cstddef>

#include "spoken.h"

std::string PlainText(std::span<const MessagePart> parts) {
    std::string text;
    for (const MessagePart& part : parts) text += part.text;
    return text;
}

void Load(FormView& view) {
    view.MoveWindow(LoadPositionTwips(view.ScreenSize()));
    view.SetEnabled(0, true);
    view.SetBoxText(0, "0");
    DescribeKnownField(view, KnownField::KnownIncome);
}

void SelectKnownField(FormView& view, KnownField field) {
    const auto known = static_cast<std::size_t>(field);
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        view.SetEnabled(i, i == known);
    }
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        view.SetLook(i, i == known ? Look::ThreeD : Look::Flat);
    }
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        view.SetBoxText(i, i == known ? "" : "0");
        view.Describe(layout::BoxOf(i), {});  // a box without its note has nothing to say
    }
    view.SetShown(std::nullopt);  // the boxes no longer show a calculation
    view.Focus(known);
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        view.SetBackColor(i, i == known ? KnownColor : kWindowBackground);
    }
    view.SetNote(kKnownFields[known].note);
    // The focus moved into the box while it still said the old note: say it again.
    DescribeKnownField(view, field);
    if (view.HasFocus(known)) view.AnnounceFocus(known);
}

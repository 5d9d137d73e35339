#include "known_field.h"

#include <QLabel>
#include <QString>

#include "amount_box.h"

void SelectKnownField(const AmountControls& controls, KnownField field) {
    const auto known = static_cast<std::size_t>(field);
    const auto& boxes = controls.boxes;
    // Each setting goes to all three boxes before the next setting starts, and the box is
    // enabled before it takes the focus.
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        boxes[i]->setEnabled(i == known);
    }
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        boxes[i]->setLook(i == known ? AmountBox::Look::ThreeD : AmountBox::Look::Flat);
    }
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        // The whole number 0 as text, not a formatted amount.
        boxes[i]->showText(i == known ? QString() : QStringLiteral("0"));
    }
    boxes[known]->setFocus(Qt::OtherFocusReason);
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        boxes[i]->setBackColor(i == known ? KnownColor : kWindowBackground);
    }
    const std::string_view note = kKnownFields[known].note;
    controls.note->setText(QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size())));
}

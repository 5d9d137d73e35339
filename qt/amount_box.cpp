#include "amount_box.h"

#include <qdrawutil.h>

#include <QGuiApplication>
#include <QPainter>
#include <limits>

#include "fonts.h"
#include "qt_colour.h"

namespace {

int FrameWidth(Look look) { return look == Look::ThreeD ? 2 : 1; }

}  // namespace

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent), backColor_(kWindowBackground) {
    setFrame(false);  // the box draws its own frame over the edge that the margins keep free
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No length limit: QLineEdit would cut a long paste at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    setLook(Look::ThreeD);
    setBackColor(kWindowBackground);
}

void AmountBox::setBackColor(ColorValue color) {
    backColor_ = color;
    QPalette palette = this->palette();
    // In every state: a disabled box keeps its back colour.
    palette.setColor(QPalette::All, QPalette::Base, ToQColor(color, QGuiApplication::palette()));
    setPalette(palette);
}

void AmountBox::setLook(Look look) {
    look_ = look;
    updateMargins();
    update();
}

void AmountBox::updateLift() {
    lift_ = InkLift(font(), QStringLiteral("0123456789"));
    updateMargins();
}

void AmountBox::updateMargins() {
    // The text keeps clear of the frame, and its digits stand in the middle of the box.
    const int frame = FrameWidth(look_);
    setTextMargins(frame, frame - 2 * lift_, frame, frame);
}

bool AmountBox::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    // Polished before it is first shown, grabbed or measured: by then the box has the font it
    // shows, so the lift is measured once, not first for the parent's font it was created with.
    if (event->type() == QEvent::Polish) {
        updateLift();
    }
    return handled;
}

void AmountBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_WState_Polished)) {
        updateLift();
    }
    QLineEdit::changeEvent(event);
}

void AmountBox::showText(const QString& text, const QString& toolTip) {
    setText(text);
    setToolTip(toolTip);
}

void AmountBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    if (look_ == Look::ThreeD) {
        qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
    } else {
        painter.setPen(palette().color(QPalette::Active, QPalette::Text));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

#include "amount_box.h"

#include <qdrawutil.h>

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>

#include "copy_menu.h"
#include "edits.h"
#include "fit.h"
#include "fonts.h"
#include "qt_colour.h"
#include "qt_string.h"

namespace {

int FrameWidth(Look look) { return look == Look::ThreeD ? 2 : 1; }

}  // namespace

AmountBox::AmountBox(QWidget* parent)
    : EditField(parent), ownFont_(font()), backColor_(kWindowBackground) {
    setFrame(false);  // the box draws its own frame over the edge that the margins keep free
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLook(Look::ThreeD);
    setBackColor(kWindowBackground);
}

void AmountBox::addMenuItems(QMenu& menu) {
    // The copy items of the known box: the capitals of the amount as the calculations read
    // it, for a quote or a contract.
    menu.addSeparator();
    AddCopyItems(menu, BoxRole::Known, text());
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
    // A click on a computed box takes the keyboard from the control that had it (the form's
    // rule). A disabled box gets the press here, before Qt hands it on.
    if (event->type() == QEvent::MouseButtonPress &&
        KeyboardOnPress(isEnabled()) == PressOnBox::TakeAway) {
        if (QWidget* focus = window()->focusWidget()) focus->clearFocus();
    }
    const bool handled = EditField::event(event);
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
    EditField::changeEvent(event);
    if (event->type() == QEvent::FontChange && !fitting_) {
        ownFont_ = font();
        fitText();
    } else if (event->type() == QEvent::EnabledChange) {
        fitText();
    }
}

void AmountBox::resizeEvent(QResizeEvent* event) {
    EditField::resizeEvent(event);
    fitText();
}

void AmountBox::showText(const QString& text, const QString& toolTip) {
    setText(text);
    setToolTip(toolTip);
    fitText();
}

int AmountBox::textAreaWidth() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // QLineEdit keeps two pixels between its text and the sides, and a pixel for the cursor.
    return area.marginsRemoved(textMargins()).width() - 2 * 2 - 1;
}

void AmountBox::fitText() {
    QFont lettering = ownFont_;
    const QString shown = text();
    if (!isEnabled() && !shown.isEmpty() &&
        !long_text::IsLong(static_cast<std::size_t>(shown.size()))) {
        const int own = QFontInfo(ownFont_).pixelSize();
        const int pixels = FitAmountPixels(own, textAreaWidth(), [&](int size) {
            QFont trial = ownFont_;
            trial.setPixelSize(size);
            return QFontMetrics(trial).horizontalAdvance(shown);
        });
        if (pixels != own) lettering.setPixelSize(pixels);
    }
    if (lettering == font()) return;
    fitting_ = true;
    setFont(lettering);
    fitting_ = false;
}

void AmountBox::paintEvent(QPaintEvent* event) {
    EditField::paintEvent(event);
    QPainter painter(this);
    if (look_ == Look::ThreeD) {
        qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
    } else {
        painter.setPen(palette().color(QPalette::Active, QPalette::Text));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

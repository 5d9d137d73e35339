#include "amount_box.h"

#include <qdrawutil.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include "explanation.h"
#include "fonts.h"
#include "qt_colour.h"
#include "qt_string.h"

namespace {

int FrameWidth(Look look) { return look == Look::ThreeD ? 2 : 1; }

}  // namespace

AmountBox::AmountBox(QWidget* parent) : EditField(parent), backColor_(kWindowBackground) {
    setFrame(false);  // the box draws its own frame over the edge that the margins keep free
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLook(Look::ThreeD);
    setBackColor(kWindowBackground);
}

void AmountBox::addMenuItems(QMenu& menu) {
    // The copy items of the known box: the capitals of the amount as the calculations read
    // it, for a quote or a contract.
    menu.addSeparator();
    const std::string typed = text().toStdString();
    for (const CopyMenuItem& item : CopyItemsOf(BoxRole::Known)) {
        QAction* copyItem = menu.addAction(ToQString(item.caption));
        const QString copied = QString::fromStdString(CopiedText(BoxRole::Known, item.item, typed));
        copyItem->setEnabled(!copied.isEmpty());
        connect(copyItem, &QAction::triggered, this,
                [copied] { QGuiApplication::clipboard()->setText(copied); });
    }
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
    // A click on a computed box takes the keyboard from the control that had it: typing then
    // changes nothing, where it would have gone on editing a setting unseen.
    if (event->type() == QEvent::MouseButtonPress && !isEnabled()) {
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
}

void AmountBox::showText(const QString& text, const QString& toolTip) {
    setText(text);
    setToolTip(toolTip);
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

#include "qt_view.h"

#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "amount_box.h"
#include "qt_string.h"

namespace {

// Qt's pixels are device-independent: 96 to the inch whatever the screen's scale.
TwipsSize ScreenTwips(const QRect& screen) {
    return ::ScreenTwips(screen.width(), screen.height());
}

QPoint ToQPoint(TwipsPoint point) {
    const PixelPoint pixels = ToPixels(point);
    return {pixels.x, pixels.y};
}

QRect PrimaryScreen() { return QGuiApplication::primaryScreen()->geometry(); }

}  // namespace

QPoint LoadPosition(const QRect& screen) {
    return screen.topLeft() + ToQPoint(LoadPositionTwips(ScreenTwips(screen)));
}

QtView::QtView(QWidget& window, const Controls& controls)
    : window_(window),
      controls_(controls),
      note_(static_cast<QLabel*>(controls[layout::IdOf(layout::kNoteLabel).index])) {
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        boxes_[i] = static_cast<AmountBox*>(controls[layout::BoxOf(i).index]);
    }
    for (std::size_t i = 0; i < settings_.size(); ++i) {
        settings_[i] =
            static_cast<QComboBox*>(controls[layout::SettingCombo(static_cast<Setting>(i)).index]);
    }
}

ColorValue QtView::BackColor(std::size_t box) const { return boxes_[box]->backColor(); }

std::string QtView::BoxText(std::size_t box) const { return boxes_[box]->text().toStdString(); }

std::string QtView::ComboText(Setting setting) const {
    return settings_[static_cast<std::size_t>(setting)]->currentText().toStdString();
}

void QtView::ShowAmount(std::size_t box, std::string_view text, std::string_view reason) {
    boxes_[box]->showText(ToQString(text), ToQString(reason));
}

void QtView::SetBoxText(std::size_t box, std::string_view text) {
    boxes_[box]->showText(ToQString(text));
}

void QtView::SetEnabled(std::size_t box, bool enabled) { boxes_[box]->setEnabled(enabled); }

void QtView::SetLook(std::size_t box, Look look) { boxes_[box]->setLook(look); }

void QtView::SetBackColor(std::size_t box, ColorValue color) { boxes_[box]->setBackColor(color); }

void QtView::Focus(std::size_t box) { boxes_[box]->setFocus(Qt::OtherFocusReason); }

void QtView::SetNote(std::string_view note) { note_->setText(ToQString(note)); }

TwipsSize QtView::ScreenSize() const { return ScreenTwips(PrimaryScreen()); }

void QtView::MoveWindow(TwipsPoint topLeft) {
    // Before the window has a native window, move() places its frame, which is the point;
    // afterwards it would place the client area there.
    window_.move(PrimaryScreen().topLeft() + ToQPoint(topLeft));
}

void QtView::ShowMessage(std::string_view title, std::span<const MessagePart> parts) {
    // The text can be selected and copied, and its links open the browser.
    QString html;
    for (const MessagePart& part : parts) {
        const QString text = ToQString(part.text).toHtmlEscaped();
        if (part.kind == MessagePart::Kind::Link) {
            html += QStringLiteral("<a href=\"%1\">%1</a>").arg(text);
        } else {
            html += text;
        }
    }
    // Owned by the window, which may go while the message is open: then the box goes with it.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, ToQString(title), html, QMessageBox::Ok, &window_);
    box->setTextFormat(Qt::RichText);
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setOpenExternalLinks(true);
    }
    box->setDefaultButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box;
}

void QtView::CloseWindow() { window_.close(); }

void QtView::SetDescription(layout::ControlId control, std::string_view text) {
    controls_[control.index]->setAccessibleDescription(ToQString(text));
}

bool QtView::HasFocus(std::size_t box) const { return boxes_[box]->hasFocus(); }

void QtView::AnnounceFocus(std::size_t box) {
    // Orca reads the box as it is when it comes to the focus move; a reader that read it at the
    // move itself hears it again, as it now says.
    QAccessibleEvent event(boxes_[box], QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

#include "form1.h"

#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QValidator>

#include "amount_box.h"
#include "commands.h"
#include "copy_menu.h"
#include "fit.h"
#include "fonts.h"
#include "layout.h"
#include "menu_keys.h"
#include "pixels.h"
#include "qt_colour.h"
#include "setting_edit.h"
#include "sheet_page.h"
#include "twips.h"
#include "wiring.h"

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's pixels are device-independent: 96 to the inch whatever the screen's scale. `scale`
// draws the window smaller when it does not fit the screen; each coordinate and side is turned
// into pixels on its own, as ToPixels does.
QRect PixelsOf(const layout::TwipsRect& rect, double scale) {
    return {TwipsToPixels(rect.left * scale), TwipsToPixels(rect.top * scale),
            TwipsToPixels(rect.width * scale), TwipsToPixels(rect.height * scale)};
}

// What a desktop's frame and title bar add around a window, as a style draws them: the
// window manager's own are not known before the window is shown.
QSize FrameAllowance(const QWidget& window) {
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return {2 * border,
            style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 2 * border};
}

// The logo: a tab stop like the others, so it shows when it has the focus, with a dotted
// frame just inside its edge.
class Logo : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    void focusInEvent(QFocusEvent* event) override {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLabel::focusOutEvent(event);
        update();
    }
};

// Lets every text be typed but never counts it as finished. QComboBox picks the item that
// matches a finished text (on Enter or when the focus leaves) and reports that as activated,
// a list pick that the user never made; with this validator the text never finishes.
class UnfinishedText : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& /*text*/, int& /*pos*/) const override { return Intermediate; }
};

// A list changes by the mouse wheel only when it has the focus: turned over a list that has
// none, the wheel would change a setting behind the user's back while scrolling the window.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();  // on to the window
            return true;
        }
        return false;
    }
};

void SetColors(QWidget& widget, QPalette::ColorRole back, QPalette::ColorRole fore,
               const layout::Control& control) {
    const QPalette& system = QGuiApplication::palette();
    QPalette palette = widget.palette();
    palette.setColor(back, ToQColor(layout::BackColorOf(control), system));
    // In every state, disabled too: the disabled amount boxes show the results, which must
    // stay as readable as the typed amount.
    palette.setColor(fore, ToQColor(layout::ForeColorOf(control), system));
    widget.setPalette(palette);
}

// A setting's combo box. Its list's popup is built when the list first opens: QComboBox's own
// answer to a font change builds the popup to give it the font, and the font is set once, at
// start-up, before any popup exists, which takes the combo's font as any child does when it is
// built. No Q_OBJECT: to Qt's meta-object system, and so to a screen reader, it stays a
// QComboBox.
class SettingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Sets the font while the popup does not exist yet. The line edit takes it as a child.
    void setFontBeforePopup(const QFont& font) {
        beforePopup_ = true;
        setFont(font);
        beforePopup_ = false;
    }

protected:
    void changeEvent(QEvent* event) override {
        if (beforePopup_ && event->type() == QEvent::FontChange) {
            QWidget::changeEvent(event);  // repaint and geometry; nothing built
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    bool beforePopup_ = false;
};

// Creates the widget of `control`, empty.
QWidget* CreateWidget(const layout::Control& control, QWidget* client) {
    using layout::Kind;
    switch (control.kind) {
        case Kind::PictureBox:
            return new Logo(client);
        case Kind::Label:
            return new QLabel(client);
        case Kind::ComboBox: {
            auto* combo = new SettingCombo(client);
            // Editable by its own line edit: setEditable(true) would do the same and also build
            // the list's popup at once, set up for the look of a combo that cannot be typed
            // into; the popup is built when the list first opens.
            auto* edit = new SettingEdit(combo);
            // A completer with no list, which setLineEdit keeps instead of building one over the
            // combo's list that FillWidget would drop at once.
            edit->setCompleter(new QCompleter(edit));
            combo->setLineEdit(edit);
            combo->setFocusPolicy(Qt::StrongFocus);  // not by the wheel
            combo->installEventFilter(new WheelOnlyWithFocus(combo));
            return combo;
        }
        case Kind::CommandButton:
            return new QPushButton(client);
        case Kind::TextBox:
            return new AmountBox(client);
    }
    return nullptr;
}

// Gives the widget of `control`, which has its final font and size, its content and settings.
void FillWidget(const layout::Control& control, QWidget* widget) {
    using layout::Kind;
    const QString text = ToQString(control.text);
    switch (control.kind) {
        case Kind::PictureBox: {
            auto* picture = static_cast<QLabel*>(widget);
            picture->setPixmap(PixmapFromPixels(QStringLiteral(":/logo.pixels")));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // unscaled, top-left
            picture->setFocusPolicy(Qt::StrongFocus);
            picture->setAutoFillBackground(true);
            SetColors(*picture, QPalette::Window, QPalette::WindowText, control);
            return;
        }
        case Kind::Label: {
            auto* label = static_cast<QLabel*>(widget);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setAutoFillBackground(true);  // opaque
            SetColors(*label, QPalette::Window, QPalette::WindowText, control);
            label->setText(text);
            return;
        }
        case Kind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            // A line edit centres the text by the line box: the top margin, twice the lift,
            // moves that centre up by the lift.
            QString items;
            for (std::string_view item : control.items) {
                items += ToQString(item);
            }
            combo->lineEdit()->setTextMargins(0, -2 * InkLift(combo->font(), items), 0, 0);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);  // no completion; the placeholder from CreateWidget goes
            combo->setValidator(new UnfinishedText(combo));
            SetColors(*combo, QPalette::Base, QPalette::Text, control);
            for (std::string_view item : control.items) {
                combo->addItem(ToQString(item));
            }
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
            return;
        }
        case Kind::CommandButton: {
            auto* button = static_cast<QPushButton*>(widget);
            button->setAutoDefault(false);
            SetColors(*button, QPalette::Button, QPalette::ButtonText, control);
            button->setText(text);
            return;
        }
        case Kind::TextBox: {
            auto* box = static_cast<AmountBox*>(widget);
            box->setEnabled(control.enabled);
            box->setBackColor(layout::BackColorOf(control));
            SetColors(*box, QPalette::Base, QPalette::Text, control);
            box->setText(text);
            return;
        }
    }
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(ToQString(layout::kForm.name));
    setWindowTitle(ToQString(layout::kForm.caption));
    QIcon icon;
    icon.addPixmap(PixmapFromPixels(QStringLiteral(":/zelmo-16.pixels")));
    icon.addPixmap(PixmapFromPixels(QStringLiteral(":/zelmo-32.pixels")));
    setWindowIcon(icon);
    BuildMenus();
    // Drawn smaller when it would not fit the work area of the screen it opens on.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = FrameAllowance(*this);
    scale_ = FitScale(TwipsToPixels(layout::kForm.clientWidth),
                      TwipsToPixels(layout::kForm.clientHeight), frame.width(),
                      frame.height() + menuBar()->sizeHint().height(), available.width(),
                      available.height());
    BuildControls();
    // The outer size follows from the client area and the menu bar; the user cannot change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Form1::~Form1() {
    // The controls' filters and connections deliver to view_ and state_, and the view holds
    // the controls: the controls go first, while both still stand, then the view.
    delete takeCentralWidget();
    delete menuWidget();
}

Sheet Form1::sheet(SheetDate date) const { return MakeSheet(*view_, date); }

void Form1::printSheet() { PrintSheet(this, sheet(LocalToday())); }

void Form1::saveSheetAsPdf() {
    const Sheet today = sheet(LocalToday());
    const QString title = QString::fromUtf8(today.title.data(), qsizetype(today.title.size()));
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), title + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!WriteSheetPdf(path, today)) {
        QMessageBox::warning(this, title, QStringLiteral("无法写入 ") + path);
    }
}

int Form1::Scaled(double twips) const { return TwipsToPixels(twips * scale_); }

void Form1::BuildMenus() {
    for (const layout::Menu& entry : layout::kMenus) {
        QMenu* menu = menuBar()->addMenu(ToQString(entry.caption));
        menu->setObjectName(ToQString(entry.name));
        if (entry.name == "file") {
            for (const layout::SheetMenuItem& sheetItem : layout::kSheetMenuItems) {
                QAction* action = menu->addAction(ToQString(sheetItem.caption));
                action->setObjectName(ToQString(sheetItem.name));
                action->setShortcut(QKeySequence(ToQString(sheetItem.keys)));
                const bool print = sheetItem.name == "printSheet";
                connect(action, &QAction::triggered, this,
                        print ? &Form1::printSheet : &Form1::saveSheetAsPdf);
            }
            menu->addSeparator();
        }
        QAction* item = menu->addAction(ToQString(entry.itemCaption));
        item->setObjectName(ToQString(entry.itemName));
    }
    NavigateMenuBarWithF10(*menuBar());
}

void Form1::BuildControls() {
    // The client area carries the form's back colour and font; the menu bar has the
    // application's, the same face at the platform's menu size.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Scaled(layout::kForm.clientWidth), Scaled(layout::kForm.clientHeight));
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window,
                     ToQColor(layout::kForm.backColor, QGuiApplication::palette()));
    client->setPalette(palette);
    client->setFont(SongFont(layout::kForm.fontPoints * scale_));
    setCentralWidget(client);

    QtView::Controls controls{};
    for (std::size_t i = 0; i < layout::kControls.size(); ++i) {
        const layout::Control& control = layout::kControls[i];
        // Font and size first, content after: each text is laid out once, in its own font.
        QWidget* widget = CreateWidget(control, client);
        controls[i] = widget;
        widget->setObjectName(ToQString(control.name));
        if (control.fontPoints > 0) {
            const QFont font = SongFont(control.fontPoints * scale_);
            if (auto* combo = dynamic_cast<SettingCombo*>(widget)) {
                combo->setFontBeforePopup(font);
            } else {
                widget->setFont(font);
            }
        }
        widget->setGeometry(PixelsOf(control.rect, scale_));
        FillWidget(control, widget);
        if (!control.accessibleName.empty()) {
            widget->setAccessibleName(ToQString(control.accessibleName));
        }
        if (control.kind == layout::Kind::Label) {
            widget->lower();  // labels lie beneath the controls that overlap them
        }
    }
    for (std::size_t i = 0; i < layout::kControls.size(); ++i) {
        if (const std::string_view buddy = layout::kControls[i].buddy; !buddy.empty()) {
            static_cast<QLabel*>(controls[i])->setBuddy(controls[layout::IdOf(buddy).index]);
        }
    }
    // The focus sits in a combo's line edit, which a screen reader names on its own.
    for (std::size_t i = 0; i < layout::kSettingCombos.size(); ++i) {
        const auto setting = static_cast<Setting>(i);
        auto* combo = static_cast<QComboBox*>(controls[layout::SettingCombo(setting).index]);
        combo->lineEdit()->setAccessibleName(ToQString(layout::FieldNameOf(setting)));
    }
    for (std::size_t i = 1; i < layout::kTabOrder.size(); ++i) {
        setTabOrder(controls[layout::kTabOrder[i - 1].index], controls[layout::kTabOrder[i].index]);
    }
    // The first control in the tab order has the focus when the window first shows.
    controls[layout::kTabOrder.front().index]->setFocus(Qt::OtherFocusReason);

    view_ = std::make_unique<QtView>(*this, controls);
    Wire(*this, state_, *view_);
    new CopyMenu(client);
}

void Form1::setVisible(bool visible) {
    if (visible && !loaded_) {
        loaded_ = true;
        // The window takes its final size before it has a native window: a resize after that
        // would turn the position Load sets from the frame's into the client area's, and a
        // window manager would put the client area at the point.
        ensurePolished();
        layout()->activate();
        Load(*view_);
        if (scale_ < 1) {
            // Drawn smaller to fit, the window stands wholly on the work area.
            const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
            const QSize frame = size() + FrameAllowance(*this);
            move(KeepInside(x(), frame.width(), available.x(), available.width()),
                 KeepInside(y(), frame.height(), available.y(), available.height()));
        }
    }
    QMainWindow::setVisible(visible);
}

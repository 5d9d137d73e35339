#include "form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "amount_box.h"
#include "commands.h"
#include "copy_menu.h"
#include "fit.h"
#include "fonts.h"
#include "layout.h"
#include "list_steps.h"
#include "pixels.h"
#include "qt_colour.h"
#include "qt_string.h"
#include "sheet_page.h"
#include "twips.h"
#include "wiring.h"

namespace {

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

// A label a screen reader passes over (the layout's `heard`): its accessible object says it is
// invisible, which readers skip, while the label shows as any other.
constexpr char kUnheard[] = "zelmoUnheard";
class UnheardLabel : public QAccessibleWidget {
public:
    explicit UnheardLabel(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    static QAccessibleInterface* Make(const QString& className, QObject* object) {
        if (className != QLatin1String("QLabel") || !object->property(kUnheard).toBool()) {
            return nullptr;
        }
        return new UnheardLabel(static_cast<QWidget*>(object));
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
//
// The arrows, the page keys and the wheel step its closed list by the form's rule (StepList),
// in place of QComboBox's own, which leaves a text that names no item standing at an end of the
// list and treats the page keys as arrows. QComboBox's current index is the last pick: editing
// the text leaves it.
class SettingCombo : public QComboBox {
public:
    SettingCombo(std::span<const std::string_view> items, QWidget* parent)
        : QComboBox(parent), items_(items) {}

    // Sets the font while the popup does not exist yet. The line edit takes it as a child.
    void setFontBeforePopup(const QFont& font) {
        beforePopup_ = true;
        setFont(font);
        beforePopup_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // With Alt, the arrows open and close the list; with Ctrl, they are the text's.
        const bool plain = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0;
        const std::optional<ListKey> key = plain ? ListKeyOf(event->key()) : std::nullopt;
        if (!key) return QComboBox::keyPressEvent(event);
        Step(*key);
        event->accept();
    }
    // Reached only with the focus (WheelOnlyWithFocus).
    void wheelEvent(QWheelEvent* event) override {
        const int notches = wheel_.Add(event->angleDelta().y());
        for (int i = 0; i < std::abs(notches); ++i) {
            Step(notches > 0 ? ListKey::WheelUp : ListKey::WheelDown);
        }
        event->accept();
    }
    void changeEvent(QEvent* event) override {
        if (beforePopup_ && event->type() == QEvent::FontChange) {
            QWidget::changeEvent(event);  // repaint and geometry; nothing built
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    static std::optional<ListKey> ListKeyOf(int key) {
        switch (key) {
            case Qt::Key_Up:
                return ListKey::Up;
            case Qt::Key_Down:
                return ListKey::Down;
            case Qt::Key_PageUp:
                return ListKey::PageUp;
            case Qt::Key_PageDown:
                return ListKey::PageDown;
            default:
                return std::nullopt;
        }
    }
    // Shows the item the step gives and delivers it as a pick, as QComboBox's own keys do.
    void Step(ListKey key) {
        const QByteArray text = currentText().toUtf8();
        const int last = currentIndex();
        const std::optional<std::size_t> to =
            StepList(key, items_.size(),
                     NamedItem(items_, {text.constData(), static_cast<std::size_t>(text.size())}),
                     last >= 0 ? std::optional<std::size_t>(last) : std::nullopt);
        if (!to) return;
        const int index = static_cast<int>(*to);
        setCurrentIndex(index);
        // The same index as before leaves a text that named no item as it was.
        if (currentText() != itemText(index)) setEditText(itemText(index));
        emit activated(index);
        emit textActivated(itemText(index));
    }

    std::span<const std::string_view> items_;
    bool beforePopup_ = false;
    WheelTurns wheel_;
};

// The client area of a window too large for the screen: it scrolls, and wherever the focus
// goes, the control that takes it comes into sight, as much of it as the view holds, its end
// first (an amount stands at the right of its box).
class ScrollingClient : public QScrollArea {
public:
    explicit ScrollingClient(QWidget* parent) : QScrollArea(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now)) {
                const QRect shown(now->mapTo(widget(), QPoint()), now->size());
                ensureVisible(shown.left(), shown.top(), 1, 1);
                ensureVisible(shown.right(), shown.bottom(), 1, 1);
            }
        });
    }

protected:
    // Tab moves the focus without QScrollArea's own scrolling, which would centre a control
    // wider than the view; the focus change above shows it.
    bool focusNextPrevChild(bool next) override {
        return QAbstractScrollArea::focusNextPrevChild(next);
    }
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
            auto* combo = new SettingCombo(control.items, client);
            // Editable by its own line edit: setEditable(true) would do the same and also build
            // the list's popup at once, set up for the look of a combo that cannot be typed
            // into; the popup is built when the list first opens.
            auto* edit = new EditField(combo);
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

// The logo at `scale` of its size: whole, in a window drawn smaller to fit.
QPixmap LogoPixmap(double scale) {
    const QPixmap logo = PixmapFromPixels(QStringLiteral(":/logo.pixels"));
    if (scale >= 1 || logo.isNull()) return logo;
    // Drawn from the screen's pixels, so that it stays sharp where they are finer than Qt's.
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap scaled = logo.scaled(
        QSize(qRound(logo.width() * scale * ratio), qRound(logo.height() * scale * ratio)),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

// Gives the widget of `control`, which has its final font and size, its content and settings;
// `scale` is the window's.
void FillWidget(const layout::Control& control, QWidget* widget, double scale) {
    using layout::Kind;
    const QString text = ToQString(control.text);
    switch (control.kind) {
        case Kind::PictureBox: {
            auto* picture = static_cast<QLabel*>(widget);
            picture->setPixmap(LogoPixmap(scale));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // top-left
            picture->setFocusPolicy(Qt::StrongFocus);
            picture->setAutoFillBackground(true);
            SetColors(*picture, QPalette::Window, QPalette::WindowText, control);
            return;
        }
        case Kind::Label: {
            auto* label = static_cast<QLabel*>(widget);
            if (!control.heard) {
                static const bool installed =
                    (QAccessible::installFactory(UnheardLabel::Make), true);
                Q_UNUSED(installed);
                label->setProperty(kUnheard, true);
            }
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
    room_ = available.size() - frame - QSize(0, menuBar()->sizeHint().height());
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
    const QString title = ToQString(today.title);
    // The dialog is called as the item that opens it, without the ellipsis that promised it.
    const auto item = std::find_if(
        layout::kSheetMenuItems.begin(), layout::kSheetMenuItems.end(),
        [](const layout::SheetMenuItem& sheetItem) { return sheetItem.name == "saveSheetPdf"; });
    const QString caption = ToQString(item->caption).remove(QStringLiteral("…"));
    // A name typed without ".pdf" gets it, before the dialog asks whether to replace a file.
    QFileDialog dialog(this, caption, title + QStringLiteral(".pdf"),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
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
        for (const layout::MenuItem& each : entry.items) {
            QAction* item = menu->addAction(ToQString(each.caption));
            item->setObjectName(ToQString(each.name));
        }
    }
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
    if (client->width() <= room_.width() && client->height() <= room_.height()) {
        setCentralWidget(client);
    } else {
        // Still too large for the work area at the smallest scale: the client area scrolls,
        // and the window stands on the work area with every control in reach.
        auto* scroll = new ScrollingClient(this);
        scroll->setObjectName(QStringLiteral("scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);  // no tab stop of its own
        scroll->setWidget(client);
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        const bool across = client->width() > room_.width();
        const bool down = client->height() > room_.height();
        scroll->setFixedSize(qMin(room_.width(), client->width() + (down ? bar : 0)),
                             qMin(room_.height(), client->height() + (across ? bar : 0)));
        setCentralWidget(scroll);
    }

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
        FillWidget(control, widget, scale_);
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

// The scenario table's driver for the Qt window: the real Form1, its real widgets, and key,
// mouse and input-method events delivered through the application as a user's are (each key
// to whatever has the keyboard at that moment: a control, the menu bar, a menu, the message
// box). The steps run from a timer, so that they go on inside the message box's own loop.
//
//   qt_scenarios FOLDER NAME
//   qt_scenarios --walk [SEED [ACTIONS]]   the form's random walk, checked against the form
//                                           (SEED "random" for a fresh one, printed)

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWheelEvent>
#include <deque>
#include <functional>
#include <iostream>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include "layout.h"
#include "fake_window.h"
#include "op_queue.h"
#include "scenario_table.h"
#include "sheet.h"
#include "window_fixture.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Caption(QString text);
std::string S(const QString& text) { return text.toStdString(); }

Qt::Key KeyNamed(const std::string& name, QString& text) {
    static const std::map<std::string, std::pair<Qt::Key, const char*>> keys = {
        {"Shift", {Qt::Key_Shift, ""}},         {"Ctrl", {Qt::Key_Control, ""}},
        {"Alt", {Qt::Key_Alt, ""}},             {"Tab", {Qt::Key_Tab, "\t"}},
        {"Return", {Qt::Key_Return, "\r"}},     {"Escape", {Qt::Key_Escape, "\x1b"}},
        {"Space", {Qt::Key_Space, " "}},        {"Backspace", {Qt::Key_Backspace, "\b"}},
        {"Delete", {Qt::Key_Delete, "\x7f"}},   {"Home", {Qt::Key_Home, ""}},
        {"End", {Qt::Key_End, ""}},             {"Left", {Qt::Key_Left, ""}},
        {"Right", {Qt::Key_Right, ""}},         {"Up", {Qt::Key_Up, ""}},
        {"Down", {Qt::Key_Down, ""}},           {"F10", {Qt::Key_F10, ""}},
        {"Menu", {Qt::Key_Menu, ""}},           {"PageUp", {Qt::Key_PageUp, ""}},
        {"PageDown", {Qt::Key_PageDown, ""}},
    };
    if (const auto found = keys.find(name); found != keys.end()) {
        text = QString::fromLatin1(found->second.second);
        return found->second.first;
    }
    text = Q(name);
    if (text.size() == 1 && text[0].unicode() < 0x80) {
        const char c = text[0].toLatin1();
        return static_cast<Qt::Key>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return Qt::Key_unknown;  // a character with no key of its own, as an input method types it
}

class Driver : public QObject, scenarios::OpQueue {
public:
    std::string SetUp() {
        window_ = std::make_unique<Window>();
        if (!window_->open()) return "the window never became active";
        QApplication::clipboard()->clear();
        connect(qApp, &QApplication::focusChanged, this, [this] { moved_ = true; });
        return {};
    }

    // Runs the steps from a timer until they end or one fails; gives the fault, or "".
    std::string Run(const std::vector<scenarios::Step>& steps, std::size_t& failed) {
        steps_ = &steps;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
        timer.start(5);
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, this, [this] {
            if (fault_.empty()) {
                fault_ = "no progress in 30 s (waiting for the window)";
                failedStep_ = step_;
            }
            Finish();
        });
        limit.start(30000);
        loop_.exec();
        failed = failedStep_;
        return fault_;
    }

    std::string Check(const scenarios::Step& step);
    static void RecordAccessible(QAccessibleEvent* event);
    static Driver* current;

private:
    // Ends the run; a message box still open is closed, so that its loop gives back.
    void Finish() {
        done_ = true;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        loop_.quit();
    }

    // Re-entrant: when an op opens the message box, its loop runs the next ticks, and the
    // tick that closes it gives back to it.
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        // A tick inside another runs only in a message box's loop that an op opened, not in
        // the short loops of a wait.
        if (done_ || (!ticking_.empty() && ticking_.back() == modal)) return;
        ticking_.push_back(modal);
        RunOps(modal);
        ticking_.pop_back();
    }
    void RunOps(QWidget* modal) {
        while (!done_) {
            if (ops_.empty()) {
                const scenarios::Step* next = NextStep();
                if (next == nullptr) return Finish();
                const scenarios::Step& step = *next;
                if (step.verb == "expect") {
                    ops_.push_back([this, &step] {
                        if (!Settled()) return false;
                        if (std::string fault = Check(step); !fault.empty()) Fail(fault);
                        return true;
                    });
                } else {
                    if (!step.continued) announced_.clear();
                    Expand(step);
                    // Whatever the action, no box shows what a double prints for no number.
                    ops_.push_back([this] {
                        CheckNoDoublePrint({S(window_->text(1)->text()), S(window_->text(2)->text()),
                                            S(window_->text(3)->text())});
                        return true;
                    });
                }
                continue;
            }
            Op op = std::move(ops_.front());
            ops_.pop_front();
            // A timer's own slot does not run again while it runs: a fresh one goes on in a
            // loop the op may open.
            QTimer::singleShot(10, this, [this] { Tick(); });
            if (!op()) {
                ops_.push_front(std::move(op));
                return;
            }
            if (modal != nullptr && !modal->isVisible()) return;
        }
    }

    void Fail(const std::string& fault) {
        OpQueue::Fail(fault);
        Finish();
    }

    // The keyboard is somewhere a user can see: in the window, or in the menu bar, a menu or
    // the message box it opened. The offscreen platform does not give the activation back to
    // the window when a list or the message box closes, as a desktop does; this does.
    bool Settled() {
        Form1* form = window_->form.get();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (QApplication::activeWindow() != modal) {
                modal->activateWindow();
                return false;
            }
            return QApplication::focusWidget() != nullptr &&
                   QApplication::focusWidget()->window() == modal;
        }
        if (QApplication::activePopupWidget() != nullptr) return true;
        if (QApplication::activeWindow() != form ||
            QGuiApplication::focusWindow() != form->windowHandle()) {
            form->activateWindow();
            return false;
        }
        return true;  // with the focus on no control too, as after a click on a computed box
    }

    void Key(const std::string& name, bool press, bool repeat = false) {
        ops_.push_back([this, name, press, repeat] {
            if (!Settled()) return false;
            QString text;
            const Qt::Key key = KeyNamed(name, text);
            // The modifiers held before the event, as X reports them: Qt itself adds a
            // modifier key's own to its press and takes it from its release.
            Qt::KeyboardModifiers modifiers;
            if (shift_) modifiers |= Qt::ShiftModifier;
            if (ctrl_) modifiers |= Qt::ControlModifier;
            if (alt_) modifiers |= Qt::AltModifier;
            if (key == Qt::Key_Shift) shift_ = press;
            if (key == Qt::Key_Control) ctrl_ = press;
            if (key == Qt::Key_Alt) alt_ = press;
            if (ctrl_ || alt_) text.clear();
            // As the platform hands a key to the application: to the window that has the
            // keyboard, which gives it to its focused widget, or to an open menu.
            QWindow* target = QGuiApplication::focusWindow();
            if (target == nullptr) return false;
            const Qt::Key code = key == Qt::Key_Tab && shift_ ? Qt::Key_Backtab : key;
            QTest::simulateEvent(target, press, code, modifiers, text, repeat);
            // The xcb platform follows the Menu key's press with a context-menu request.
            if (code == Qt::Key_Menu && press && QGuiApplication::focusWindow() != nullptr) {
                QWindow* window = QGuiApplication::focusWindow();
                const QPoint global = window->mapToGlobal(QPoint(0, 0));
                QWindowSystemInterface::handleContextMenuEvent(window, false, QPoint(0, 0), global,
                                                               modifiers);
                QWindowSystemInterface::flushWindowSystemEvents();
            }
            return true;
        });
    }
    void Do(std::function<void()> action) {
        ops_.push_back([this, action = std::move(action)] {
            if (!Settled()) return false;
            action();
            return true;
        });
    }
    QWidget* Named(const std::string& name) {
        return window_->form->findChild<QWidget*>(Q(name));
    }
    // The line edit that holds a box's or a combo's text.
    QLineEdit* EditOf(const std::string& name) {
        QWidget* control = Named(name);
        if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(control);
    }

    void Expand(const scenarios::Step& step);

    std::unique_ptr<Window> window_;
    QEventLoop loop_;
    std::vector<QWidget*> ticking_;  // the message box open at each tick on the stack
    bool shift_ = false;
    bool ctrl_ = false;
    bool alt_ = false;

public:
    std::vector<std::string> announced_;
    bool moved_ = false;  // the focus moved, and its accessibility event is still to come
};

Driver* Driver::current = nullptr;

// A Focus event for the object that had the last one is no focus move: the window asked for
// the box to be announced again.
void Driver::RecordAccessible(QAccessibleEvent* event) {
    if (current == nullptr || event->type() != QAccessible::Focus) return;
    if (current->moved_) {
        current->moved_ = false;  // the focus move's own event
    } else if (event->object() != nullptr) {
        current->announced_.push_back(S(event->object()->objectName()));
    }
}

void Driver::Expand(const scenarios::Step& step) {
    const std::string name = step.names.empty() ? std::string() : step.names[0];
    const std::string& text = step.text;
    if (step.verb == "click") {
        Do([this, name] {
            QWidget* control = Named(name);
            if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
            QTest::mouseClick(control, Qt::LeftButton);
        });
    } else if (step.verb == "focus") {
        Do([this, name] { Named(name)->setFocus(Qt::OtherFocusReason); });
    } else if (step.verb == "set") {
        Do([this, name, text] {
            QWidget* control = Named(name);
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                combo->setEditText(Q(text));
            } else {
                qobject_cast<QLineEdit*>(control)->setText(Q(text));
            }
        });
    } else if (step.verb == "press" || step.verb == "release") {
        Key(text, step.verb == "press");
    } else if (step.verb == "repeat") {
        // Qt's auto-repeat: a release and a press, both marked as repeats.
        Key(text, false, true);
        Key(text, true, true);
    } else if (step.verb == "pick") {
        Do([this, name, text] {
            auto* combo = qobject_cast<QComboBox*>(Named(name));
            combo->setFocus(Qt::MouseFocusReason);
            const int index = combo->findText(Q(text));
            if (index < 0 || !PickWithMouse(combo, index)) Fail("the list did not pick " + text);
        });
    } else if (step.verb == "wheel") {
        Do([this, name, text] {
            // As the platform hands a turn to the window: at the pointer, over the control.
            QWidget* control = Named(name);
            QWindow* window = control->window()->windowHandle();
            const QPoint global = control->mapToGlobal(control->rect().center());
            const QPoint local = window->mapFromGlobal(global);
            QWindowSystemInterface::handleWheelEvent(window, local, global, QPoint(),
                                                     QPoint(0, text == "up" ? 120 : -120));
            QWindowSystemInterface::flushWindowSystemEvents();
        });
    } else if (step.verb == "compose" || step.verb == "commit") {
        const bool commit = step.verb == "commit";
        Do([text, commit] {
            QInputMethodEvent event(commit ? QString() : Q(text), {});
            if (commit) event.setCommitString(Q(text));
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
        });
    } else if (step.verb == "clip") {
        Do([text] { QApplication::clipboard()->setText(Q(text)); });
    } else if (step.verb == "drop") {
        // Dragged from another program: the drag's data and its events, onto the field.
        Do([this, name, text] {
            QLineEdit* edit = EditOf(name);
            QMimeData data;
            data.setText(Q(text));
            const QPoint at = edit->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
            if (!drop.isAccepted()) Fail(name + " took no drop");
        });
    } else if (step.verb == "middle") {
        Do([this, name, text] {
            if (!QApplication::clipboard()->supportsSelection()) {
                return Fail("this platform has no selection for the middle button to paste");
            }
            QApplication::clipboard()->setText(Q(text), QClipboard::Selection);
            QLineEdit* edit = EditOf(name);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
        });
    } else if (step.verb == "edit-menu") {
        Do([this, name, text] {
            QWidget* control = Named(name);
            if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
            const QPoint at = control->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
            QCoreApplication::sendEvent(control, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return Fail("no menu opened on " + name);
            for (QAction* action : menu->actions()) {
                if (Caption(action->text()) != Q(text) || !action->isEnabled()) continue;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
            menu->close();
            Fail(name + "'s menu has no " + text + " on");
        });
    } else if (step.verb == "double-click") {
        Do([this, name, text] {
            QWidget* control = Named(name);
            if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
            auto* edit = qobject_cast<QLineEdit*>(control);
            if (edit == nullptr) return Fail("no text field " + name);
            // The character's middle: right of where the field draws its cursor before it,
            // the cursor put after it first, so that the field shows the whole character.
            const QString all = edit->text();
            int position = 0;
            for (int n = std::stoi(text); n > 0 && position < all.size(); --n) {
                position += all.at(position).isHighSurrogate() ? 2 : 1;
            }
            if (position >= all.size()) return Fail(name + " has no character " + text);
            const int next = position + (all.at(position).isHighSurrogate() ? 2 : 1);
            edit->setCursorPosition(next);
            edit->setCursorPosition(position);
            edit->repaint();
            const int left = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const int width =
                QFontMetrics(edit->font()).horizontalAdvance(all.mid(position, next - position));
            const QPoint at(left + width / 2, edit->height() / 2);
            QTest::mouseDClick(edit, Qt::LeftButton, {}, at);
        });
    } else if (step.verb == "copy") {
        Do([this, name, text] {
            auto* box = qobject_cast<AmountBox*>(Named(name));
            const QPoint at = box->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
            QCoreApplication::sendEvent(box, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return Fail("no menu opened on " + name);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text() == Q(text)) chosen = action;
            }
            if (chosen == nullptr || !chosen->isEnabled()) {
                menu->close();
                return Fail(name + "'s menu has no " + text + " on");
            }
            menu->close();
            chosen->trigger();
        });
    } else {
        Fail("the qt driver has no action " + step.verb);
    }
}

// A menu item's caption as the user reads it: without its access key and its shortcut.
QString Caption(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    text.remove(accessKey);
    return text.remove(QLatin1Char('&'));
}

// The layout name of the control a widget belongs to (a combo's line edit is the combo's).
std::string ControlOf(QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        for (const layout::Control& control : layout::kControls) {
            if (widget->objectName() == Q(std::string(control.name))) return S(widget->objectName());
        }
    }
    return "(none)";
}

std::string Driver::Check(const scenarios::Step& step) {
    Window& w = *window_;
    const std::string name = step.names.empty() ? std::string() : step.names[0];
    scenarios::Snapshot shown;
    for (int n = 1; n <= 3; ++n) {
        AmountBox* box = w.text(n);
        shown.boxes[static_cast<std::size_t>(n - 1)] = {
            S(box->text()), box->isEnabled(), fake::ColourWord(box->backColor()),
            box->look() == Look::ThreeD, S(box->toolTip())};
    }
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (message != nullptr) {
        shown.focus = "message";
    } else if (popup != nullptr) {
        shown.focus = w.form->menuBar()->actions().contains(popup->menuAction()) ? "menu" : "copymenu";
    } else if (QApplication::focusWidget() == w.form->menuBar()) {
        shown.focus = "menu";
    } else {
        shown.focus = ControlOf(QApplication::focusWidget());
    }
    shown.note = S(w.label2->text());
    if (step.aspect == "combo") shown.combo = S(qobject_cast<QComboBox*>(Named(name))->currentText());
    if (step.aspect == "heard") shown.heard = S(Named(name)->accessibleDescription());
    shown.announced = announced_;
    shown.clipboard = S(QApplication::clipboard()->text());
    if (step.aspect == "copy-items") {
        auto* box = qobject_cast<AmountBox*>(Named(name));
        if (!box->isEnabled()) {
            const QPoint at = box->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
            QCoreApplication::sendEvent(box, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return "no menu opened on " + name;
            std::vector<std::string> items;
            for (QAction* action : menu->actions()) {
                items.push_back(S(action->text()) + (action->isEnabled() ? "" : " off"));
            }
            menu->close();
            shown.copyItems = items;
        }
    }
    if (message != nullptr) {
        // As the box shows it: a text with a link reads as its words.
        const QString text = message->textFormat() == Qt::PlainText
                                 ? message->text()
                                 : QTextDocumentFragment::fromHtml(message->text()).toPlainText();
        shown.message = S(message->windowTitle() + " | " + text);
        // The anchors of its text, as its label shows them.
        QTextDocument document;
        document.setHtml(message->textFormat() == Qt::PlainText ? message->text().toHtmlEscaped()
                                                                : message->text());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QString href = fragment.fragment().charFormat().anchorHref();
                if (!href.isEmpty()) shown.links.push_back(S(href));
            }
        }
    }
    if (step.aspect == "edit-items") {
        // The editing menu of the known box or a setting's field, read while it is up.
        QWidget* control = Named(name);
        if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
        if (control->isEnabled()) {
            const QPoint at = control->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
            QCoreApplication::sendEvent(control, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return "no menu opened on " + name;
            std::vector<std::string> items;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                items.push_back(S(Caption(action->text())) + (action->isEnabled() ? "" : " off"));
            }
            menu->close();
            shown.editItems = items;
        }
    }
    if (step.aspect == "whole") {
        // The text's advance in the box's font, and a pixel for the cursor, against the line
        // edit's text area: its rectangle less the text margins and two pixels at each side. A
        // wider text scrolls, cut at one side.
        if (auto* box = qobject_cast<AmountBox*>(Named(name))) {
            const int width = QFontMetrics(box->font()).horizontalAdvance(box->text()) + 1;
            const int area = box->contentsRect().marginsRemoved(box->textMargins()).width() - 4;
            if (width > area) {
                shown.cut = std::to_string(width) + " pixels of text in " + std::to_string(area);
            }
        }
    }
    if (step.aspect == "sheet-row") shown.sheetRow = SheetRowText(w.form->sheet({2027, 1, 4}), name);
    return scenarios::Compare(step, shown);
}

}  // namespace

int main(int argc, char** argv) {
    const bool walk = argc >= 2 && std::string(argv[1]) == "--walk";
    if (!walk && argc != 3) {
        std::cerr << "usage: qt_scenarios FOLDER NAME | --walk [SEED [ACTIONS]]\n";
        return 2;
    }
    QAccessible::installUpdateHandler(Driver::RecordAccessible);
    QApplication app(argc, argv);
    if (!SetUpTestApplication()) return 1;
    // As a screen reader does: Qt sends its accessibility events only while one listens.
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(true);
    }
    // On an X server the window has the selection that the offscreen platform lacks, and the
    // table names that driver apart.
    const char* name = QGuiApplication::platformName() == QLatin1String("xcb") ? "qt-xcb" : "qt";
    std::unique_ptr<Driver> driver;
    return fake::RunDriver(name, argc, argv, true, driver);
}

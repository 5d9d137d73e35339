#include "wiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <set>
#include <utility>

#include "edits.h"
#include "events.h"
#include "key_releases.h"
#include "qt_string.h"

namespace {

// Hands the form's record of key presses (KeyPresses) each press and release that reaches one
// window's widgets, saying whether the press went to the form: a key pressed in another window
// (a menu, a message box), or in the menu bar in keyboard navigation, went elsewhere. A wired
// control's filter takes the release itself (TakePress); other releases are handed over here.
//
// It also hands the form's rule of the menu bar's keys (MenuBarKeys) every key and button of
// the window, in place of Qt's own Alt handling, whose ShortcutOverride it takes: a release the
// rule gives the menu bar reaches its control first, as any other, and then the menu bar enters
// keyboard navigation (or leaves it), its first menu highlighted.
class WindowKeyPresses : public QObject {
public:
    explicit WindowKeyPresses(QWidget& window) : QObject(&window), window_(window) {
        qApp->installEventFilter(this);
    }

    // A control whose releases ask TakePress; the presses of others are forgotten when their
    // releases come.
    void Watch(QObject* control) {
        watched_.insert(control);
        connect(control, &QObject::destroyed, this,
                [this](QObject* gone) { watched_.erase(gone); });
    }

    // Where the key whose release a watched control gets was pressed; the press is forgotten.
    KeyPress TakePress(int key) { return presses_.Released(key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ApplicationDeactivate) {
            presses_.Forget();
            return false;
        }
        if (delivering_ || !watched->isWidgetType()) return false;
        // A window manager that takes a button with Alt held (to drag the window) gives the
        // window no press, only the move.
        if (type == QEvent::MouseButtonPress || (type == QEvent::Move && watched == &window_)) {
            menuKeys_.ButtonPressed();
        }
        const bool override = type == QEvent::ShortcutOverride;
        if (!override && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (override) {
            if (key->key() != Qt::Key_Alt) return false;
            event->accept();  // no shortcut, and Qt's menu bar never sees it
            return true;
        }
        const auto* widget = static_cast<const QWidget*>(watched);
        const bool inWindow = widget->window() == &window_;
        const MenuKey menuKey = key->key() == Qt::Key_Alt ? MenuKey::Alt
                                : key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier
                                    ? MenuKey::F10
                                    : MenuKey::Other;
        if (type == QEvent::KeyPress) {
            const bool inForm = inWindow && qobject_cast<const QMenuBar*>(widget) == nullptr &&
                                !MenuBarOwnsPress(menuKey);
            presses_.Pressed(key->key(), inForm, key->isAutoRepeat());
            if (inWindow) menuKeys_.Pressed(menuKey, key->isAutoRepeat());
            return false;
        }
        if (key->isAutoRepeat()) return false;
        if (watched_.count(watched) == 0) presses_.Released(key->key());
        if (!inWindow || !menuKeys_.Released(menuKey)) return false;
        delivering_ = true;
        QCoreApplication::sendEvent(watched, event);
        ToggleMenuBar();
        delivering_ = false;
        event->accept();  // delivered
        return true;
    }

private:
    // Qt's menu bar enters or leaves keyboard navigation on Alt pressed and released alone, the
    // one way it offers, watching its window's keys: a press of Alt comes to the window as its
    // ShortcutOverride, then its release. (A key event of Alt made with no modifier reports Alt
    // as its modifier, as a real one does.)
    void ToggleMenuBar() {
        auto* bar = window_.findChild<QMenuBar*>();
        if (bar == nullptr || QApplication::activePopupWidget() != nullptr) return;
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->window(), &altDown);
        QCoreApplication::sendEvent(bar->window(), &altUp);
    }

    QWidget& window_;
    KeyPresses presses_;
    MenuBarKeys menuKeys_;
    std::set<const QObject*> watched_;
    bool delivering_ = false;  // a release is delivered before the menu bar takes the keys
};

// Runs `handler` when the watched control gets a key release, or an input method's commit:
// once for each key. A key that an input method takes never reaches the control as a press;
// what it did comes as an input-method event, and its release may follow, or not (ibus keeps
// the releases of composing keys, a candidate picked with the mouse has none). A commit runs
// the handler at once; a changed composition runs nothing, the control only shows it (the
// form's rule, InputMethodDebt). Either way the release of a key that was never pressed does
// not run it while such an event is owed one. A key whose press the control gets clears the
// debt, so that one left by a mouse pick cannot swallow the release of a key taken with no
// event of its own (Space in Shift+Space).
//
// Every other change of the text by the user (a paste by key, mouse or menu, a drop, an undo)
// runs the handler at once, and the release of the key that made it, if a key did, does not
// run it again (EditKeys).
class KeyUpFilter : public QObject {
public:
    KeyUpFilter(QObject* control, WindowKeyPresses& presses, std::function<void()> handler)
        : QObject(control), presses_(presses), handler_(std::move(handler)) {
        control->installEventFilter(this);
        presses_.Watch(control);
        if (QLineEdit* edit = LineEditOf(control)) {
            connect(edit, &QLineEdit::textEdited, this, [this] {
                if (inInputMethod_) return;  // the input method's event runs for it
                keys_.TextChanged();
                handler_();
            });
        }
    }

    // The line edit that holds a control's text: the control itself, or a combo's.
    static QLineEdit* LineEditOf(QObject* control) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(control);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                debt_.KeyPressed();
                keys_.KeyDown();
                return false;
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                // A key held down releases once: the auto-repeated releases before it do not
                // count.
                if (key->isAutoRepeat()) return false;
                // Pressed elsewhere, or an input method's key whose event ran: the form's rule.
                const KeyPress press = presses_.TakePress(key->key());
                if (!debt_.ReleaseRuns(press, false)) return false;
                // The change that this key made has run.
                if (press == KeyPress::InForm && !keys_.KeyUp()) return false;
                handler_();
                return false;
            }
            case QEvent::FocusOut: {
                debt_.FocusLost();
                preedit_.clear();
                // The focus going to another control takes the release of the key down with
                // it; a window or a list that takes the activation for a while gives it back.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                    keys_.FocusLost();
                }
                return false;
            }
            case QEvent::InputMethod: {
                const auto* input = static_cast<QInputMethodEvent*>(event);
                // ibus sends empty events, on focus and after each commit; a cursor moved within
                // the composition changes no text either, and its key's release runs.
                if (input->commitString().isEmpty() && input->preeditString() == preedit_) {
                    return false;
                }
                preedit_ = input->preeditString();
                // The handler must read a committed text, so the control takes the event first.
                inInputMethod_ = true;
                watched->event(event);
                inInputMethod_ = false;
                const InputMethodEdit edit = input->commitString().isEmpty()
                                                 ? InputMethodEdit::Composed
                                                 : InputMethodEdit::Committed;
                if (debt_.InputMethodRuns(edit)) handler_();
                return true;
            }
            default:
                return false;
        }
    }

private:
    WindowKeyPresses& presses_;  // the window's, which outlives its controls' filters
    std::function<void()> handler_;
    InputMethodDebt debt_;
    QString preedit_;             // the composition the input method last showed
    bool inInputMethod_ = false;  // the control is taking an input method's event
    EditKeys keys_;
};

}  // namespace

void Wire(QWidget& window, CalcState& state, FormView& view) {
    auto* presses = new WindowKeyPresses(window);
    for (const WiredEvent& wired : kWiring) {
        QObject* control = window.findChild<QObject*>(ToQString(wired.control));
        Q_ASSERT(control != nullptr);
        const auto handle = [&state, &view, event = wired.event] {
            HandleEvent(state, view, event);
        };
        if (wired.event == Event::Combo1Click) {
            // A level typed in runs once it names a level (EventOfEdit); Combo1_0's keys run
            // nothing.
            QLineEdit* edit = KeyUpFilter::LineEditOf(control);
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             [&state, &view, name = wired.control](const QString& text) {
                                 const QByteArray utf8 = text.toUtf8();
                                 const auto event = EventOfEdit(
                                     name,
                                     {utf8.constData(), static_cast<std::size_t>(utf8.size())});
                                 if (event) HandleEvent(state, view, *event);
                             });
        }
        if (wired.kind == EventKind::KeyUp) {
            // An editable combo box gets its key releases itself, also for the keys that its
            // line edit types, and forwards them to the line edit without a filter seeing them.
            new KeyUpFilter(control, *presses, handle);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QObject::connect(combo, &QComboBox::activated, combo, [handle](int) { handle(); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QObject::connect(button, &QAbstractButton::clicked, button, handle);
        } else if (auto* action = qobject_cast<QAction*>(control)) {
            QObject::connect(action, &QAction::triggered, action, handle);
        }
    }
}

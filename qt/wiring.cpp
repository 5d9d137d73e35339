#include "wiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "events.h"

namespace {

// Where each key held down was pressed: a key pressed in another window (a menu, a message
// box) whose release comes to a wired control ends that window's work, the Enter that chose an
// item or the Escape that closed it, and is no key typed into the control. A key that an input
// method took has no press at all, and its release counts.
class KeyPresses : public QObject {
public:
    static KeyPresses& Instance() {
        static auto* presses = new KeyPresses(qApp);
        return *presses;
    }

    // A control whose releases ask TakePressedElsewhere; the presses of others are forgotten
    // when their releases come.
    void Watch(const QObject* control) { watched_.insert(control); }

    // Whether the release of `key` that `control` gets ends a press made in another window;
    // the press is forgotten either way.
    bool TakePressedElsewhere(int key, const QWidget& control) {
        const auto pressed = windows_.find(key);
        if (pressed == windows_.end()) return false;
        const bool elsewhere = pressed->second != control.window();
        windows_.erase(pressed);
        return elsewhere;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (press) {
            windows_[key->key()] = static_cast<QWidget*>(watched)->window();
        } else if (!key->isAutoRepeat() && watched_.count(watched) == 0) {
            windows_.erase(key->key());
        }
        return false;
    }

private:
    explicit KeyPresses(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    std::map<int, QPointer<QWidget>> windows_;
    std::set<const QObject*> watched_;
};

// Runs `handler` when the watched control gets a key release, or an input-method commit: once
// for each thing the user does. A key that an input method takes reaches the control as its
// release alone, and when the key made a commit that release follows the commit, with nothing
// between. So a commit runs the handler at once, and the release of a key whose press the
// control never got, straight after a commit, does not run it again. A commit with nothing
// after it (a candidate picked with the mouse) has run once; anything else between (a key
// going down, a new preedit) means the release is another key's.
class KeyUpFilter : public QObject {
public:
    KeyUpFilter(QObject* control, std::function<void()> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
        KeyPresses::Instance().Watch(control);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Alt) altDown_ = true;
                pressed_.insert(key->key());
                afterCommit_ = false;
                return false;
            }
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                // A key held down releases once: the auto-repeated releases before it do not
                // count.
                if (key->isAutoRepeat()) return false;
                if (key->key() == Qt::Key_Alt) altDown_ = false;
                const bool pressedHere = pressed_.erase(key->key()) > 0;
                const bool commitsKey = afterCommit_ && !pressedHere;
                afterCommit_ = false;
                if (commitsKey ||
                    KeyPresses::Instance().TakePressedElsewhere(key->key(),
                                                                *static_cast<QWidget*>(watched))) {
                    return false;
                }
                handler_();
                return false;
            }
            case QEvent::FocusOut:
                afterCommit_ = false;
                pressed_.clear();
                // The menu bar takes the release of Alt pressed alone and then the focus: that
                // focus move is the release the control never gets.
                if (altDown_ &&
                    static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
                    altDown_ = false;
                    handler_();
                }
                return false;
            case QEvent::InputMethod:
                if (static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
                    afterCommit_ = false;  // a preedit: the next release is the key that made it
                    return false;
                }
                // The handler must read the committed text, so the control takes the event first.
                watched->event(event);
                handler_();
                afterCommit_ = true;
                return true;
            default:
                return false;
        }
    }

private:
    std::function<void()> handler_;
    std::set<int> pressed_;  // keys whose press this control got, not yet released
    bool afterCommit_ = false;
    bool altDown_ = false;
};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void Wire(QWidget& window, CalcState& state, FormView& view) {
    for (const WiredEvent& wired : kWiring) {
        QObject* control = window.findChild<QObject*>(ToQString(wired.control));
        Q_ASSERT(control != nullptr);
        const auto handle = [&state, &view, event = wired.event] {
            HandleEvent(state, view, event);
        };
        if (wired.kind == EventKind::KeyUp) {
            // An editable combo box gets its key releases itself, also for the keys that its
            // line edit types, and forwards them to the line edit without a filter seeing them.
            new KeyUpFilter(control, handle);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QObject::connect(combo, &QComboBox::activated, combo, [handle](int) { handle(); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QObject::connect(button, &QAbstractButton::clicked, button, handle);
        } else if (auto* action = qobject_cast<QAction*>(control)) {
            QObject::connect(action, &QAction::triggered, action, handle);
        }
    }
}

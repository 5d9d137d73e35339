#include "wiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <utility>

#include "events.h"

namespace {

// Runs `handler` when the watched control gets a key release, or an input-method commit.
class KeyUpFilter : public QObject {
public:
    KeyUpFilter(QObject* control, std::function<void()> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
                    altDown_ = true;
                }
                return false;
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
                    altDown_ = false;
                }
                // A key held down releases once: the auto-repeated releases before it do not
                // count.
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                    handler_();
                }
                return false;
            case QEvent::FocusOut:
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
                    return false;
                }
                // The handler must read the committed text, so the control takes the event first.
                watched->event(event);
                handler_();
                return true;
            default:
                return false;
        }
    }

private:
    std::function<void()> handler_;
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

#include "menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>

namespace {

class F10Filter : public QObject {
public:
    explicit F10Filter(QMenuBar& menuBar) : QObject(&menuBar), menuBar_(menuBar) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier ||
            key->isAutoRepeat() || QApplication::activePopupWidget() != nullptr ||
            static_cast<QWidget*>(watched)->window() != menuBar_.window()) {
            return false;
        }
        // The menu bar's own navigation starts from Alt released alone, which it watches for in
        // its event filter: hand that filter Alt's press and release, and no one else. (A key
        // event of Alt made with no modifier reports Alt as its modifier, as a real one does.)
        QObject& navigation = menuBar_;
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        navigation.eventFilter(watched, &altDown);
        navigation.eventFilter(watched, &altUp);
        return true;
    }

private:
    QMenuBar& menuBar_;
};

}  // namespace

void NavigateMenuBarWithF10(QMenuBar& menuBar) {
    if (menuBar.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &menuBar)) {
        new F10Filter(menuBar);
    }
}

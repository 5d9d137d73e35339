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
        // Qt enters the menu bar's navigation on Alt pressed and released alone, the one way
        // it offers (SH_MenuBar_AltKeyNavigation): the menu bar watches its window's keys for
        // it. So F10 goes to the window as that Alt, through the ordinary delivery of events,
        // where the menu bar's own filter sees it and the controls, whose keys these are not,
        // do not. (A key event of Alt made with no modifier reports Alt as its modifier, as a
        // real one does.)
        QWidget* window = menuBar_.window();
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &altDown);
        QCoreApplication::sendEvent(window, &altUp);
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

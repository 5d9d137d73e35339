// The window deleted in the middle of use: with its help message open, its copy menu open,
// keys held down and the menu bar in keyboard navigation. Run under AddressSanitizer, where
// touching what the window has freed fails the test; elsewhere it checks that the program
// goes on with no window left behind.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "window_fixture.h"

namespace {

// Deletes the window as soon as `ready` holds, from the event loop that is running then (a
// message box's or a menu's own).
void DeleteWhen(std::unique_ptr<Form1>& form, std::function<bool()> ready) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [&form, ready, timer] {
        if (!ready()) return;
        timer->deleteLater();
        form.reset();
    });
    timer->start(10);
}

}  // namespace

class WindowTeardownTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    void deleted_while_the_help_message_is_open() {
        Window w;
        QVERIFY(w.open());
        QPointer<Form1> alive = w.form.get();
        DeleteWhen(w.form,
                   [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        // The message's own loop runs until the window that owns it goes.
        w.form->findChild<QAction*>(QStringLiteral("help"))->trigger();
        QVERIFY(alive.isNull());
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](QWidget* w) { return w->isVisible(); }));
    }

    void deleted_while_the_copy_menu_is_open() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        keyboard::Type(QStringLiteral("20000000"));
        QCOMPARE(w.text2->text(), QStringLiteral("91,250"));
        const QPoint at = w.text2->mapTo(w.form->centralWidget(), w.text2->rect().center());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                w.form->centralWidget()->mapToGlobal(at));
        QApplication::sendEvent(w.form->centralWidget(), &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        QPointer<QWidget> menu = QApplication::activePopupWidget();
        w.form.reset();
        QTRY_VERIFY(menu.isNull());
    }

    // Keys still down, or the menu bar in keyboard navigation, when the window goes: a new
    // window answers its own keys as if nothing had been held.
    void deleted_with_keys_held_and_the_menu_bar_navigated() {
        {
            Window w;
            QVERIFY(w.open());
            w.text1->setFocus();
            QTest::keyPress(w.text1, Qt::Key_5);
            QTest::keyPress(w.text1, Qt::Key_Alt, Qt::AltModifier);
            w.form.reset();
        }
        {
            Window w;
            QVERIFY(w.open());
            w.text1->setFocus();
            QTest::keyClick(w.text1, Qt::Key_F10);
            QTRY_VERIFY(w.form->menuBar()->hasFocus());
            QTest::keyPress(w.form->menuBar(), Qt::Key_Down);
            w.form.reset();
        }
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        QTest::keyClick(w.text1, Qt::Key_7);
        QCOMPARE(w.text1->text(), QStringLiteral("07"));
        QCOMPARE(w.text2->text(), QStringLiteral("000"));
    }
};

QTEST_MAIN(WindowTeardownTest)
#include "window_teardown_test.moc"

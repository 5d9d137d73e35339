// What the window offers beyond its controls' looks: the menus, the names a screen reader
// reads, and Qt's own texts in Chinese.

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "window_fixture.h"

class WindowMenusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    void menus_hold_one_item_each_without_shortcuts_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("itemCaption");
        QTest::newRow("file") << "文件"
                              << "quit"
                              << "退出";
        QTest::newRow("helo") << "帮助"
                              << "help"
                              << "帮助";
    }
    void menus_hold_one_item_each_without_shortcuts() {
        QFETCH(QString, caption);
        QFETCH(QString, item);
        QFETCH(QString, itemCaption);
        Window w;
        const auto* menu = Find<QMenu>(*w.form, QTest::currentDataTag());
        QCOMPARE(menu->title(), caption);
        QCOMPARE(menu->actions().size(), 1);
        const QAction* action = menu->actions().front();
        QCOMPARE(action->objectName(), item);
        QCOMPARE(action->text(), itemCaption);
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
        QVERIFY(!menu->title().contains('&'));
    }

    void focusable_controls_have_accessible_names() {
        Window w;
        QVERIFY(w.open());
        int checked = 0;
        for (QWidget* control : w.form->centralWidget()->findChildren<QWidget*>()) {
            // Not the combo boxes' line edits (the box takes their focus) nor their lists,
            // which are windows of their own.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() != nullptr ||
                control->window() != w.form.get()) {
                continue;
            }
            ++checked;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                // Qt names a combo box by its text on Linux; its label is its buddy.
                const auto labels = accessible->relations(QAccessible::Label);
                QCOMPARE(labels.size(), 1);
                const QLabel* buddy = qobject_cast<QLabel*>(labels.front().first->object());
                QVERIFY(buddy != nullptr && buddy->buddy() == combo);
            }
        }
        QCOMPARE(checked, 10);  // the ten controls of the tab order
        QCOMPARE(QAccessible::queryAccessibleInterface(w.text2)->text(QAccessible::Name),
                 QString("评估费"));
        for (const QLabel* label : w.form->centralWidget()->findChildren<QLabel*>()) {
            if (label != w.picture1) {
                QVERIFY(label->accessibleName().isEmpty());
            }
        }
    }

    void qt_texts_speak_chinese() {
        Window w;
        const std::unique_ptr<QMenu> menu(w.text1->createStandardContextMenu());
        const QString undo = menu->actions().front()->text();
        QVERIFY2(undo.contains(QRegularExpression("\\p{Han}")), qPrintable(undo));
    }
};

QTEST_MAIN(WindowMenusTest)
#include "window_menus_test.moc"

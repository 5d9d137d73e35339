// What the window offers beyond its controls' looks: the menus, the names a screen reader
// reads, and Qt's own texts in Chinese.

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "window_fixture.h"

// Takes the addresses the window asks the desktop to open, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class WindowMenusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // Each menu's items in order, as "name caption shortcut" (no shortcut: nothing after the
    // caption); separators are left out.
    void menus_hold_their_items_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file") << "文件"
                              << QStringList{"printSheet 打印计算单… Ctrl+P",
                                             "saveSheetPdf 另存为 PDF…", "quit 退出"};
        QTest::newRow("helo") << "帮助" << QStringList{"help 帮助"};
    }
    void menus_hold_their_items() {
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        Window w;
        const auto* menu = Find<QMenu>(*w.form, QTest::currentDataTag());
        QCOMPARE(menu->title(), caption);
        QStringList found;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            QString item = action->objectName() + ' ' + action->text();
            if (!action->shortcut().isEmpty()) item += ' ' + action->shortcut().toString();
            found << item;
            QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
        }
        QCOMPARE(found, items);
        QVERIFY(!menu->title().contains('&'));
    }

    // F10, or Alt pressed and released alone, puts the menu bar into keyboard navigation, as on
    // Windows: the arrows move between the menus and open them, Enter chooses an item.
    void menus_are_reached_from_the_keyboard_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("enter");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QString>("chosen");  // help or quit
        const QList<Qt::Key> toHelp = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return};
        QTest::newRow("F10 in Text1, help") << "Text1" << Qt::Key_F10 << toHelp << "help";
        QTest::newRow("F10 in Combo2, help") << "Combo2" << Qt::Key_F10 << toHelp << "help";
        QTest::newRow("Alt in Text1, help") << "Text1" << Qt::Key_Alt << toHelp << "help";
        // 退出 is the file menu's last item: Up from its first.
        QTest::newRow("F10 on Command2, quit")
            << "Command2" << Qt::Key_F10 << QList{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}
            << "quit";
        QTest::newRow("F10 on the first menu, Enter opens it")
            << "Combo1_0" << Qt::Key_F10 << QList{Qt::Key_Return, Qt::Key_Up, Qt::Key_Return}
            << "quit";
    }
    void menus_are_reached_from_the_keyboard() {
        QFETCH(QString, from);
        QFETCH(Qt::Key, enter);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, chosen);
        Window w;
        QVERIFY(w.open());
        Find<QWidget>(*w.form, qPrintable(from))->setFocus();
        QString message;
        bool closed = false;
        connect(Find<QAction>(*w.form, "quit"), &QAction::triggered, this, [&] { closed = true; });
        // The help message is modal: read it and close it once it is up.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        poll.start(10);
        keyboard::Click(enter);
        QVERIFY2(w.form->menuBar()->activeAction() != nullptr, "no menu is highlighted");
        for (Qt::Key key : keys) {
            QTest::keyClick(QApplication::activePopupWidget() != nullptr
                                ? QApplication::activePopupWidget()
                                : static_cast<QWidget*>(w.form->menuBar()),
                            key);
        }
        if (chosen == "help") {
            QTRY_VERIFY(message.contains("index02.html"));
            QVERIFY(!closed);
        } else {
            QTRY_VERIFY(closed);
            QVERIFY(message.isEmpty());
        }
    }

    // The help message's text can be selected and copied with the keyboard, and its address is
    // a link that the keyboard opens in the browser.
    void help_message_can_be_copied_and_its_address_opened() {
        Window w;
        QVERIFY(w.open());
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        QApplication::clipboard()->setText("before");
        QString copied;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            poll.stop();
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            label->setFocus();
            QTest::keyClick(label, Qt::Key_Tab);  // onto the link
            QTest::keyClick(label, Qt::Key_Return);
            QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
            box->accept();
        });
        poll.start(10);
        Find<QAction>(*w.form, "help")->trigger();
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QVERIFY2(copied.startsWith("使用方法详见 http"), qPrintable(copied));
        QVERIFY(copied.endsWith("/index02.html"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.front().toString(), copied.mid(copied.indexOf("http")));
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

    // The known box's editing menu holds the editing items in their groups, in the same words
    // as the Win32 window's, enabled as they can act, and then 复制大写金额; its items edit the
    // box.
    void known_box_menu_edits_the_box() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        keyboard::Retype("1234");
        w.text1->setSelection(1, 2);  // "23"
        const QPoint at = w.text1->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, w.text1->mapToGlobal(at));
        QCoreApplication::sendEvent(w.text1, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList captions;  // "|" for a separator, " off" after a disabled item
        for (QAction* item : menu->actions()) {
            captions << (item->isSeparator() ? QStringLiteral("|")
                                             : item->text() + (item->isEnabled() ? "" : " off"));
        }
        QCOMPARE(captions.join(' '),
                 QStringLiteral("撤消(&U) 重做(&R) off | 剪切(&T) 复制(&C) 粘贴(&P) 删除(&D) | "
                                "全选(&A) | 复制大写金额"));
        const QList<QAction*> items = menu->actions();
        const auto del = std::find_if(items.begin(), items.end(),
                                      [&](QAction* item) { return item->text() == "删除(&D)"; });
        QVERIFY(del != items.end());
        (*del)->trigger();
        menu->close();
        QCOMPARE(w.text1->text(), QStringLiteral("14"));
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

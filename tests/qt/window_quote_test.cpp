// From an answer to a quote: each amount box's context menu copies its amount as shown, as a
// whole number or in capitals, and a computed box's tooltip says how it was reached.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include "window_fixture.h"

namespace {

// Asks `box` for its context menu as a right-click does, and gives the menu that opens, or
// nullptr. (QTest's clicks go to the widget itself and make no context-menu event.)
QMenu* OpenMenu(AmountBox* box) {
    const QPoint at = box->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &request);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* Item(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

}  // namespace

class WindowQuoteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    void init() {
        w_ = std::make_unique<Window>();
        QVERIFY(w_->open());
        w_->combo2->setEditText("90");
        w_->combo3->setEditText("5");
        QTest::mouseClick(w_->text1, Qt::LeftButton);
        keyboard::Retype("20000000");
        QCOMPARE(w_->text2->text(), QString("82,125"));
        QApplication::clipboard()->setText("before");
    }
    void cleanup() { w_.reset(); }

    // After the worked example, each item of a computed box's menu copies its own form of the
    // amount, and changes nothing else.
    void computed_boxes_copy_their_amount_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("copied");
        QTest::newRow("the fee as shown") << 2 << "复制"
                                          << "82,125";
        QTest::newRow("the fee as a number") << 2 << "复制数值"
                                             << "82125";
        QTest::newRow("the fee in capitals") << 2 << "复制大写金额"
                                             << "人民币捌万贰仟壹佰贰拾伍元整";
        QTest::newRow("the amount in hand as a number") << 3 << "复制数值"
                                                        << "4106";
        QTest::newRow("the amount in hand in capitals") << 3 << "复制大写金额"
                                                        << "人民币肆仟壹佰零陆元整";
    }
    void computed_boxes_copy_their_amount() {
        QFETCH(int, box);
        QFETCH(QString, item);
        QFETCH(QString, copied);
        const CalcState before = w_->form->calcState();
        QMenu* menu = OpenMenu(w_->text(box));
        QVERIFY(menu != nullptr);
        QAction* action = Item(menu, item);
        QVERIFY(action != nullptr && action->isEnabled());
        action->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QVERIFY(SameState(w_->form->calcState(), before));
        QCOMPARE(w_->text2->text(), QString("82,125"));
    }

    // The known box keeps its editing menu, with the capitals of the typed amount added.
    void the_known_box_adds_capitals_to_its_editing_menu() {
        QMenu* menu = OpenMenu(w_->text1);
        QVERIFY(menu != nullptr);
        QVERIFY(Item(menu, QString()) != nullptr || menu->actions().size() > 5);  // separators
        QAction* capitals = Item(menu, "复制大写金额");
        QVERIFY(capitals != nullptr);
        QVERIFY(menu->actions().indexOf(capitals) > 5);  // after undo, cut, copy, paste, …
        capitals->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), QString("人民币贰仟万元整"));
    }

    // A box that shows "—" has nothing to copy but the dash.
    void a_dash_has_no_number_and_no_capitals() {
        w_->combo2->setFocus();
        keyboard::Retype("0");
        QTest::mouseClick(Find<QPushButton>(*w_->form, "Command2"), Qt::LeftButton);
        keyboard::Type("15000");
        QCOMPARE(w_->text1->text(), QString("—"));
        QMenu* menu = OpenMenu(w_->text1);
        QVERIFY(menu != nullptr);
        QVERIFY(Item(menu, "复制")->isEnabled());
        QVERIFY(!Item(menu, "复制数值")->isEnabled());
        QVERIFY(!Item(menu, "复制大写金额")->isEnabled());
        menu->close();
    }

    // The Escape that closes a menu is released in the box: that ends the menu's work and runs
    // no calculation. With no level named, a run would discount the kept fee again.
    void closing_a_menu_with_a_key_runs_nothing() {
        w_->combo1->setEditText("无");
        const CalcState before = w_->form->calcState();
        for (AmountBox* box : {w_->text1, w_->text2}) {
            QMenu* menu = OpenMenu(box);
            QVERIFY(menu != nullptr);
            QTest::keyPress(menu, Qt::Key_Escape);
            QVERIFY(QApplication::activePopupWidget() == nullptr);
            QTest::keyRelease(w_->text1, Qt::Key_Escape);  // the box that has the focus
            QVERIFY(SameState(w_->form->calcState(), before));
        }
        // A key pressed and released in the box still runs it.
        keyboard::Click(Qt::Key_Escape);
        QVERIFY(!SameState(w_->form->calcState(), before));
    }

    // The tooltip says how the amount was reached, then its capitals.
    void computed_tooltips_explain_their_amounts() {
        QCOMPARE(w_->text2->toolTip(),
                 QString("上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125\n"
                         "人民币捌万贰仟壹佰贰拾伍元整"));
        QCOMPARE(w_->text3->toolTip(), QString("82,125 × 5% = 4,106.25\n人民币肆仟壹佰零陆元整"));
    }

private:
    std::unique_ptr<Window> w_;
};

QTEST_MAIN(WindowQuoteTest)
#include "window_quote_test.moc"

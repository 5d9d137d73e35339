// A megabyte pasted into the known box, through the real window. The seeded random walk of
// user actions that every window runs is the form's (tests/form/fake_window.cpp, walk/qt).

#include <QClipboard>
#include <QTest>

#include "window_fixture.h"

class WindowRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void a_megabyte_pasted_into_the_known_box_calculates_on_one_release();
};

// A 1 MiB text pasted with the keyboard, then the paste's key release: the amounts come out of
// all of it (how fast is measured in bench/window_bench).
void WindowRobustnessTest::a_megabyte_pasted_into_the_known_box_calculates_on_one_release() {
    Window w;
    QVERIFY(w.open());
    w.combo2->setFocus(Qt::TabFocusReason);
    keyboard::Retype(QStringLiteral("90"));
    w.combo3->setFocus(Qt::TabFocusReason);
    keyboard::Retype(QStringLiteral("5"));
    w.text1->setFocus(Qt::TabFocusReason);

    // 20000000, a decimal point and a megabyte of zeros, with blanks that the reading drops.
    const QString pasted =
        QStringLiteral("2000 0000.") + QString(1 << 20, QLatin1Char('0')) + QStringLiteral(" 元");
    QApplication::clipboard()->setText(pasted);
    keyboard::Click(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.text1->text(), pasted);
    QCOMPARE(w.text2->text(), QStringLiteral("82,125"));
    QCOMPARE(w.text3->text(), QStringLiteral("4,106"));

    // A megabyte of digits reads as a number beyond any double: not computable, no garbage.
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('9')));
    keyboard::Click(Qt::Key_A, Qt::ControlModifier);
    keyboard::Click(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.text2->text(), QStringLiteral("—"));
    QCOMPARE(w.text3->text(), QStringLiteral("—"));
}

QTEST_MAIN(WindowRobustnessTest)
#include "window_robustness_test.moc"

// Recalculate's choice of the known field by back colour, as the Qt boxes hold it. The event
// sequences of the wired events stand in the scenario table (tests/scenarios), run here by
// qt_scenarios.

#include "window_fixture.h"

namespace {

QStringList Texts(const Window& w) { return {w.text1->text(), w.text2->text(), w.text3->text()}; }

QStringList Split(const QString& boxes) {
    QStringList parts = boxes.split('|');
    for (QString& part : parts) {
        part = part.trimmed();
    }
    return parts;
}

}  // namespace

class WindowWiringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // Recalculate reads the colour each box holds as a whole value (the form's tables cover
    // the choice): not a palette colour, which the system flag and a near light green share.
    // Every box holds an amount as typed; the one left as typed is the box that was read.
    void recalculate_reads_the_known_field_from_the_back_colours_data() {
        QTest::addColumn<quint32>("color1");
        QTest::addColumn<quint32>("color2");
        QTest::addColumn<quint32>("color3");
        QTest::addColumn<QString>("expected");
        const quint32 known = KnownColor.value;
        const quint32 window = kWindowBackground.value;
        QTest::newRow("Text2 known") << window << known << window << "1,000,000 | 15000 | 1,500";
        QTest::newRow("Text1 nearly light green")
            << 0x00C0FFC1u << known << window << "1,000,000 | 15000 | 1,500";
        QTest::newRow("light green with the system flag")
            << (known | 0x80000000u) << window << known << "1,000,000 | 15,000 | 1500";
    }
    void recalculate_reads_the_known_field_from_the_back_colours() {
        QFETCH(quint32, color1);
        QFETCH(quint32, color2);
        QFETCH(quint32, color3);
        QFETCH(QString, expected);
        Window w;
        QVERIFY(w.open());
        const std::array<quint32, 3> colors = {color1, color2, color3};
        const std::array<QString, 3> amounts = {"1000000", "15000", "1500"};
        for (int n = 1; n <= 3; ++n) {
            w.text(n)->setBackColor(ColorValue{colors[n - 1]});
            w.text(n)->setText(amounts[n - 1]);
        }
        w.combo3->setFocus();
        keyboard::Release(Qt::Key_Shift);
        QCOMPARE(Texts(w), Split(expected));
    }
};

QTEST_MAIN(WindowWiringTest)
#include "window_wiring_test.moc"

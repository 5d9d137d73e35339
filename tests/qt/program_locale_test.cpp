// The program as drawn on a real X server under the Chinese locales: the same pixels under a
// Traditional locale as under a Simplified one. Run with DISPLAY naming an X server with no
// other window on it; the locales are compiled into LOCPATH.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <clocale>

namespace {

// The whole screen, as the X server holds it.
QImage Screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The screen once zelmo, started under `locale`, has drawn its window and drawn nothing more
// for two grabs in a row; a null image if it never does within 30 s.
QImage DrawnUnder(const QString& locale, const QImage& empty) {
    QProcess zelmo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    environment.insert("LANG", locale);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    zelmo.setProcessEnvironment(environment);
    zelmo.start(ZELMO_PROGRAM);
    if (!zelmo.waitForStarted()) return {};
    QImage last;
    QImage drawn;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000 && zelmo.state() == QProcess::Running) {
        QTest::qWait(200);
        const QImage now = Screen();
        if (now != empty && now == last) {
            drawn = now;
            break;
        }
        last = now;
    }
    zelmo.terminate();
    zelmo.waitForFinished();
    // Gone from the screen before the next one opens.
    QElapsedTimer gone;
    gone.start();
    while (gone.elapsed() < 10000 && Screen() != empty) QTest::qWait(50);
    return drawn;
}

// How many pixels differ between two images of one size.
int Differing(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

}  // namespace

class ProgramLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        empty_ = Screen();
        simplified_ = DrawnUnder("zh_CN.UTF-8", empty_);
        QVERIFY(!simplified_.isNull());
    }

    // The Simplified glyph forms whatever the locale: under a Traditional one the same face
    // would centre the colons and full stops and draw some characters otherwise.
    void draws_the_simplified_forms_under_a_traditional_locale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("zh_TW") << "zh_TW.UTF-8";
        QTest::newRow("zh_HK") << "zh_HK.UTF-8";
    }
    void draws_the_simplified_forms_under_a_traditional_locale() {
        QFETCH(QString, locale);
        // The locale is there for the program to take: without it this would compare the C
        // locale's drawing with zh_CN's.
        const std::string before = std::setlocale(LC_ALL, nullptr);
        const bool there = std::setlocale(LC_ALL, locale.toUtf8().constData()) != nullptr;
        std::setlocale(LC_ALL, before.c_str());
        QVERIFY2(there, qPrintable(locale + " is not compiled into LOCPATH"));
        const QImage traditional = DrawnUnder(locale, empty_);
        QVERIFY(!traditional.isNull());
        QCOMPARE(traditional.size(), simplified_.size());
        QCOMPARE(Differing(traditional, simplified_), 0);
    }

private:
    QImage empty_;
    QImage simplified_;
};

QTEST_MAIN(ProgramLocaleTest)
#include "program_locale_test.moc"

// The program itself, started as a user would start it where it cannot work as it should: with
// no display, without its fonts, without a runtime folder.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The environment of this test, with `changes` made: "NAME=value" sets, "-NAME" unsets.
QProcessEnvironment EnvironmentWith(const QStringList& changes) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& change : changes) {
        if (change.startsWith('-')) {
            environment.remove(change.mid(1));
        } else {
            environment.insert(change.section('=', 0, 0), change.section('=', 1));
        }
    }
    return environment;
}

// Whether `done` holds within `ms` milliseconds, asked every 20.
bool Within(int ms, const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QTest::qSleep(20);
    }
    return true;
}

// A fontconfig set-up that knows the Latin fonts alone, as a system without any Chinese font.
QString LatinFontsOnly(const QTemporaryDir& dir) {
    const QString path = dir.filePath("fonts.conf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QString("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                       "\"urn:fontconfig:fonts.dtd\">\n<fontconfig><dir>/usr/share/fonts/"
                       "truetype/dejavu</dir><cachedir>%1</cachedir></fontconfig>\n")
                   .arg(dir.filePath("cache"))
                   .toUtf8());
    return path;
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    // One line that names the setting read, status 1, no abort (and so no core file).
    void no_display_says_so_and_ends_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        const QStringList none{"-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM",
                               "-XDG_SESSION_TYPE"};
        QTest::newRow("no DISPLAY") << none << QStringList() << "(DISPLAY unset)";
        QTest::newRow("a DISPLAY with no server")
            << none + QStringList{"DISPLAY=:9999"} << QStringList() << "(DISPLAY=:9999)";
        QTest::newRow("a DISPLAY holding an escape sequence and an override")
            << none + QStringList{"DISPLAY=:9\x1b]0;x\x07\u202e"} << QStringList()
            << "(DISPLAY=:9\\x1b]0;x\\x07\\u{202e})";
        QTest::newRow("a Wayland session")
            << none + QStringList{"XDG_SESSION_TYPE=wayland"} << QStringList()
            << "(XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY unset, DISPLAY unset)";
        QTest::newRow("QT_QPA_PLATFORM=xcb")
            << none + QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList()
            << "(QT_QPA_PLATFORM=xcb, DISPLAY unset)";
        QTest::newRow("QT_QPA_PLATFORM not installed")
            << none + QStringList{"QT_QPA_PLATFORM=nosuchplatform"} << QStringList()
            << "(QT_QPA_PLATFORM=nosuchplatform, a platform that is not installed)";
        QTest::newRow("-platform not installed")
            << none << QStringList{"-platform", "nosuchplatform"}
            << "(-platform nosuchplatform, a platform that is not installed)";
    }
    void no_display_says_so_and_ends() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess zelmo;
        zelmo.setProcessEnvironment(EnvironmentWith(environment));
        zelmo.setWorkingDirectory(folder.path());
        zelmo.start(ZELMO_PROGRAM, arguments);
        QVERIFY(zelmo.waitForFinished(30000));
        const QString said = QString::fromUtf8(zelmo.readAllStandardError());
        QCOMPARE(zelmo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zelmo.exitCode(), 1);
        QCOMPARE(said, "zelmo: no display could be opened " + line + "\n");
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // Without a Chinese font the window still opens, and says which package brings one.
    void without_a_chinese_font_names_the_package() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString config = LatinFontsOnly(folder);
        QVERIFY(!config.isEmpty());
        QProcess zelmo;
        zelmo.setProcessEnvironment(EnvironmentWith(
            {"FONTCONFIG_FILE=" + config, "QT_QPA_PLATFORM=offscreen", "TMPDIR=" + folder.path()}));
        zelmo.start(ZELMO_PROGRAM);
        const QString line =
            "zelmo: no Simplified Chinese font is installed, so the window shows "
            "its Chinese text as empty boxes; it opens all the same. Install "
            "the package " ZELMO_FONT_PACKAGE ".";
        QString said;
        const bool named = Within(30000, [&] {
            zelmo.waitForReadyRead(20);
            said += QString::fromUtf8(zelmo.readAllStandardError());
            return said.contains(line + "\n") || zelmo.state() == QProcess::NotRunning;
        });
        QVERIFY2(named, qPrintable(said));
        QVERIFY2(said.split('\n').contains(line), qPrintable(said));
        QTest::qWait(300);
        QCOMPARE(zelmo.state(), QProcess::Running);  // it has opened, and stays
        zelmo.terminate();
        zelmo.waitForFinished();
    }

    // With XDG_RUNTIME_DIR unset nothing is left in the temporary folder once the program
    // ends: ended by a signal, or by Qt when the X server goes away.
    void without_a_runtime_folder_leaves_none_behind_data() {
        QTest::addColumn<bool>("onX");
        QTest::newRow("ended by SIGTERM") << false;
        QTest::newRow("its X server ends") << true;
    }
    void without_a_runtime_folder_leaves_none_behind() {
        QFETCH(bool, onX);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QDir left(temp.path());
        const auto entries = [&] {
            return left.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        };
        QStringList environment{"-XDG_RUNTIME_DIR", "TMPDIR=" + temp.path(),
                                "QT_QPA_PLATFORM=offscreen"};
        QProcess server;
        if (onX) {
            // An X server of this test's own, which says its display once it takes clients.
            server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
            QVERIFY(server.waitForStarted());
            QVERIFY(Within(30000, [&] {
                server.waitForReadyRead(20);
                return server.canReadLine();
            }));
            const QString display = QString::fromLatin1(server.readLine()).trimmed();
            environment << "QT_QPA_PLATFORM=xcb"
                        << "DISPLAY=:" + display;
        }
        QProcess zelmo;
        zelmo.setProcessEnvironment(EnvironmentWith(environment));
        zelmo.start(ZELMO_PROGRAM);
        QVERIFY(zelmo.waitForStarted());
        // A folder shows as the program sets up; the window is open soon after.
        QVERIFY(Within(30000, [&] { return !entries().isEmpty(); }));
        QTest::qWait(1000);
        QCOMPARE(zelmo.state(), QProcess::Running);
        if (onX) {
            server.terminate();
            QVERIFY(server.waitForFinished(30000));
        } else {
            zelmo.terminate();  // as a desktop's log-out or `kill` would end it
        }
        QVERIFY(zelmo.waitForFinished(30000));
        QCOMPARE(entries(), QStringList());
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"

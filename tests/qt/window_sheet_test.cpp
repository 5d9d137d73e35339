// The calculation sheet as the window prints it: typed into the real window, printed into a
// PDF by each path the window has (its own PDF writer, and the printing module it loads on the
// first print, with no dialog), and read back with pdftotext, whose lines must hold the rows.

#include <QAction>
#include <QFileDialog>
#include <QLibrary>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "sheet_page.h"
#include "window_fixture.h"

namespace {

// The PDF's text as pdftotext gives it in reading order, one line per printed line, with runs
// of blanks made one (the cells are apart on the page).
QStringList PdfLines(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("pdftotext failed")};
    QStringList lines;
    for (QString line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        line = line.simplified();
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

int PdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return 0;
}

QString PdfFonts(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {pdf});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class WindowSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // Starting the window loads nothing of Qt's print support; the first print does.
    void print_support_loads_on_the_first_print() {
        Window w;
        QVERIFY(w.open());
        const auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
        };
        QVERIFY(!loaded());
        QTemporaryDir dir;
        QVERIFY(PrintSheet(nullptr, w.form->sheet({2027, 1, 4}), dir.filePath("a.pdf")));
        QVERIFY(loaded());
    }

    void printed_sheet_reads_back_as_its_rows_data() {
        QTest::addColumn<int>("button");  // the known amount's, 1 to 3
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("printModule");
        const QStringList worked = {
            "评估收费计算单",
            "日期：2027年1月4日",
            "计算条件",
            "已知金额 计费基数 20,000,000",
            "人民币贰仟万元整",
            "计费水平 上限",
            "折扣或加成 90%",
            "分成比例 5%",
            "计算结果",
            "评估费 82,125",
            "人民币捌万贰仟壹佰贰拾伍元整",
            "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125",
            "到手金额 4,106",
            "人民币肆仟壹佰零陆元整",
            "82,125 × 5% = 4,106.25",
            "上限收费标准",
            "档次 计费基数 费率 速算增加数 适用",
            "1 1,000,000 以下 1.5% 0",
            "2 1,000,000 – 10,000,000 0.625% 8,750",
            "3 10,000,000 – 50,000,000 0.2% 51,250 本档",
            "4 50,000,000 – 100,000,000 0.125% 88,750",
            "5 100,000,000 – 1,000,000,000 0.025% 188,750",
            "6 1,000,000,000 以上 0.02% 238,750",
        };
        QTest::newRow("worked example, PDF writer") << 1 << "20000000"
                                                    << "90"
                                                    << "5" << worked << false;
        QTest::newRow("worked example, printing module") << 1 << "20000000"
                                                         << "90"
                                                         << "5" << worked << true;
        // The fee base cannot be worked back through a discount of 0: "—" and the reason, and no
        // band marked.
        const QStringList dash = {
            "评估收费计算单",
            "日期：2027年1月4日",
            "计算条件",
            "已知金额 评估费 15,000",
            "人民币壹万伍仟元整",
            "计费水平 上限",
            "折扣或加成 0%",
            "分成比例 10%",
            "计算结果",
            "计费基数 —",
            "折扣或加成为零，无法计算",
            "到手金额 1,500",
            "人民币壹仟伍佰元整",
            "15,000 × 10% = 1,500",
            "上限收费标准",
            "档次 计费基数 费率 速算增加数 适用",
            "1 1,000,000 以下 1.5% 0",
            "2 1,000,000 – 10,000,000 0.625% 8,750",
            "3 10,000,000 – 50,000,000 0.2% 51,250",
            "4 50,000,000 – 100,000,000 0.125% 88,750",
            "5 100,000,000 – 1,000,000,000 0.025% 188,750",
            "6 1,000,000,000 以上 0.02% 238,750",
        };
        QTest::newRow("not computable, PDF writer") << 2 << "15000"
                                                    << "0"
                                                    << "10" << dash << false;
        QTest::newRow("not computable, printing module") << 2 << "15000"
                                                         << "0"
                                                         << "10" << dash << true;
    }
    void printed_sheet_reads_back_as_its_rows() {
        QFETCH(int, button);
        QFETCH(QString, typed);
        QFETCH(QString, discount);
        QFETCH(QString, share);
        QFETCH(QStringList, expected);
        QFETCH(bool, printModule);
        Window w;
        QVERIFY(w.open());
        // The settings typed into their fields, then the known amount typed into its box.
        for (const auto& [combo, text] :
             {std::pair{w.combo2, discount}, std::pair{w.combo3, share}}) {
            combo->setFocus();
            keyboard::Retype(text);
        }
        QPushButton* buttons[] = {w.command1, w.command2, w.command3};
        QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
        keyboard::Type(typed);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        const Sheet sheet = w.form->sheet({2027, 1, 4});
        QVERIFY(printModule ? PrintSheet(nullptr, sheet, pdf) : WriteSheetPdf(pdf, sheet));
        QCOMPARE(PdfLines(pdf), expected);
        QCOMPARE(PdfPages(pdf), 1);
        // The Song face travels with the file: every font in it is embedded.
        const QString fonts = PdfFonts(pdf);
        QVERIFY2(fonts.contains(QStringLiteral("NotoSerifCJK")), qPrintable(fonts));
        for (const QString& line : fonts.split('\n').mid(2)) {
            if (!line.isEmpty()) QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
        }
    }

    // A discount of 1e300 % makes both computed amounts and their explanations hundreds of
    // digits long: the sheet is lettered smaller, and its last rows, the band table's, are
    // still on its one page.
    void huge_amounts_stay_on_the_page_data() {
        QTest::addColumn<bool>("printModule");
        QTest::newRow("PDF writer") << false;
        QTest::newRow("printing module") << true;
    }
    void huge_amounts_stay_on_the_page() {
        QFETCH(bool, printModule);
        Window w;
        QVERIFY(w.open());
        w.combo2->setFocus();
        keyboard::Retype(QStringLiteral("1") + QString(300, QLatin1Char('0')));
        QTest::mouseClick(w.command1, Qt::LeftButton);
        keyboard::Type(QStringLiteral("20000000"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        const Sheet sheet = w.form->sheet({2027, 1, 4});
        QVERIFY(printModule ? PrintSheet(nullptr, sheet, pdf) : WriteSheetPdf(pdf, sheet));
        const QStringList lines = PdfLines(pdf);
        QCOMPARE(PdfPages(pdf), 1);
        QVERIFY2(lines.contains(QStringLiteral("上限收费标准")), qPrintable(lines.join('\n')));
        QCOMPARE(lines.last(), QStringLiteral("6 1,000,000,000 以上 0.02% 238,750"));
    }

    // A print into a device rather than a file (a print to file into /dev/zero, which the
    // dialogs offer) fails and ends, where reading the PDF back to mend its text read zeros
    // until memory ran out.
    void print_into_a_device_fails_data() {
        QTest::addColumn<bool>("printModule");
        QTest::newRow("PDF writer") << false;
        QTest::newRow("printing module") << true;
    }
    void print_into_a_device_fails() {
        QFETCH(bool, printModule);
        Window w;
        QVERIFY(w.open());
        const Sheet sheet = w.form->sheet({2027, 1, 4});
        const QString device = QStringLiteral("/dev/zero");
        // A print that fails says so under the window, as a PDF that cannot be written does.
        QString said;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (message == nullptr) return;
            said = message->text();
            message->close();
        });
        answer.start();
        QVERIFY(!(printModule ? PrintSheet(w.form.get(), sheet, device)
                              : WriteSheetPdf(device, sheet)));
        QCOMPARE(said, printModule ? QStringLiteral("无法打印") : QString());
    }

    // 另存为 PDF… with a name typed without its suffix, as a careless user types it, writes a
    // file that says it is a PDF; a name that has one keeps it.
    void save_as_pdf_names_a_pdf_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no suffix") << "计算单"
                                   << "计算单.pdf";
        QTest::newRow("its suffix") << "计算单.pdf"
                                    << "计算单.pdf";
    }
    void save_as_pdf_names_a_pdf() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        Window w;
        QVERIFY(w.open());
        QTemporaryDir dir;
        // The file dialog answered as a user does: the name typed, then 保存.
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            answer.stop();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QDir(dir.path()).filePath(typed));
            static_cast<QDialog*>(dialog)->accept();  // 保存, as the button does
        });
        answer.start();
        w.form->findChild<QAction*>(QStringLiteral("saveSheetPdf"))->trigger();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
        QCOMPARE(PdfPages(dir.filePath(saved)), 1);
    }
};

QTEST_MAIN(WindowSheetTest)
#include "window_sheet_test.moc"

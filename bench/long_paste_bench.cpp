// A 10 MiB paste into the known box, and what the user waits for afterwards: the idle window's
// CPU use over 2 s with the box focused, a key release answered, a click on a button answered,
// and resident memory after four rounds of pasting 10 MiB and replacing it with "5". Prints
// each figure beside its aim. Not a test: run by scripts/bench.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "application.h"
#include "form1.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
        }
    }
    return -1;
}

// Milliseconds that `action` takes, the median of `runs`.
template <typename Action>
double Milliseconds(int runs, Action action) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    Form1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "long_paste_bench: the window never became active\n");
        return 1;
    }
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* command2 = form.findChild<QPushButton*>(QStringLiteral("Command2"));
    text1->setFocus();
    QTest::qWait(200);
    const QString tenMiB = QStringLiteral("2000") + QString((10 << 20) - 4, QLatin1Char('0'));

    const double before = ResidentMiB();
    const auto pasteOver = [&](const QString& clip) {
        QApplication::clipboard()->setText(clip);
        text1->selectAll();
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    };
    const double paste = Milliseconds(1, [&] { pasteOver(tenMiB); });

    QTest::qWait(100);
    const double cpu = CpuSeconds();
    QTest::qWait(2000);
    const double idle = (CpuSeconds() - cpu) / 2 * 100;

    const double release = Milliseconds(5, [&] { QTest::keyRelease(text1, Qt::Key_Shift); });

    for (int round = 0; round < 4; ++round) {
        if (round > 0) {
            pasteOver(tenMiB);
        }
        text1->selectAll();
        QTest::keyClick(text1, Qt::Key_5);
    }
    QTest::qWait(100);
    const double after = ResidentMiB();

    pasteOver(tenMiB);
    const double click = Milliseconds(1, [&] { QTest::mouseClick(command2, Qt::LeftButton); });

    std::printf("%-52s%10s%12s\n", "10 MiB pasted into the known box, then", "measured", "aim");
    std::printf("%-52s%8.0f ms\n", "  the paste itself (Ctrl+V)", paste);
    std::printf("%-52s%8.1f %%%11s\n", "  idle CPU over 2 s, the box focused", idle, "< 2 %");
    std::printf("%-52s%8.1f ms%11s\n", "  a key release answered (median of 5)", release,
                "< 50 ms");
    std::printf("%-52s%8.1f ms%11s\n", "  a click on a button answered", click, "< 50 ms");
    std::printf("%-52s%8.0f MiB%10s\n", "  resident memory after 4 rounds, above the start",
                after - before, "< 50 MiB");
    return 0;
}

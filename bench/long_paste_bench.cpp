// A 10 MiB paste into the known box, and what the user waits for afterwards: the idle window's
// CPU use over 2 s with the box focused, a key release answered, a click on a button answered,
// and resident memory after four rounds of pasting 10 MiB and replacing it with "5". Then each
// way a long text goes in or out (a paste, a drop, Ctrl+Backspace and Ctrl+Delete over 10 MiB,
// a 10 MiB paste into a setting, 4,000-character pastes), four rounds of it and Ctrl+Z, with
// resident memory after each round; and the keys a user presses with 10 MiB in the box and in
// a setting, each as a ratio to the same key on a short text, measured in the same run, with
// the idle CPU while the field has the focus. Prints each figure beside its aim. Not a test:
// run by scripts/bench.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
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

// Drags `text` from another program and drops it onto the middle of `target`.
void Drop(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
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
    // The fee base known again, its box empty.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    std::printf("%-52s%10s%12s\n", "10 MiB pasted into the known box, then", "measured", "aim");
    std::printf("%-52s%8.0f ms\n", "  the paste itself (Ctrl+V)", paste);
    std::printf("%-52s%8.1f %%%11s\n", "  idle CPU over 2 s, the box focused", idle, "< 2 %");
    std::printf("%-52s%8.1f ms%11s\n", "  a key release answered (median of 5)", release,
                "< 50 ms");
    std::printf("%-52s%8.1f ms%11s\n", "  a click on a button answered", click, "< 50 ms");
    std::printf("%-52s%8.0f MiB%10s\n", "  resident memory after 4 rounds, above the start",
                after - before, "< 50 MiB");

    // Each edit path, four rounds of the edit, Ctrl+Z and the text made short again; resident
    // memory after each round, above what it was before the first.
    const QString fourThousand(4000, QLatin1Char('7'));
    const QString tenMiBSetting = QString((10 << 20) - 2, QLatin1Char('0')) + QStringLiteral("90");
    auto* combo2 = form.findChild<QComboBox*>(QStringLiteral("Combo2"));
    QLineEdit* discount = combo2->lineEdit();
    const auto shorten = [](QLineEdit* box, Qt::Key key) {
        box->selectAll();
        QTest::keyClick(box, key);
    };
    struct Path {
        const char* name;
        QLineEdit* box;
        std::function<void()> edit;
        std::function<bool()> whole;  // whether the edit left the whole text in the box
    };
    const std::vector<Path> paths = {
        {"  a 10 MiB paste (Ctrl+V)", text1, [&] { pasteOver(tenMiB); },
         [&] { return text1->text().size() == tenMiB.size(); }},
        {"  a 10 MiB drop", text1,
         [&] {
             text1->clear();
             Drop(text1, tenMiB);
         },
         [&] { return text1->text().size() == tenMiB.size(); }},
        {"  Ctrl+Backspace over 10 MiB", text1,
         [&] {
             pasteOver(tenMiB);
             text1->end(false);
             QTest::keyClick(text1, Qt::Key_Backspace, Qt::ControlModifier);
         },
         [&] { return text1->text().isEmpty(); }},
        {"  Ctrl+Delete over 10 MiB", text1,
         [&] {
             pasteOver(tenMiB);
             text1->home(false);
             QTest::keyClick(text1, Qt::Key_Delete, Qt::ControlModifier);
         },
         [&] { return text1->text().isEmpty(); }},
        {"  a 10 MiB paste into the discount setting", discount,
         [&] {
             QApplication::clipboard()->setText(tenMiBSetting);
             discount->selectAll();
             QTest::keyClick(discount, Qt::Key_V, Qt::ControlModifier);
         },
         [&] { return discount->text() == tenMiBSetting; }},
        {"  a 4,000-character paste into the known box", text1, [&] { pasteOver(fourThousand); },
         [&] { return text1->text() == fourThousand; }},
    };
    std::printf("\n%-52s%s\n", "4 rounds: the edit, Ctrl+Z, the text made short",
                "  resident memory after each round, MiB above the start (aim: flat)");
    for (const Path& path : paths) {
        path.box->setFocus();
        shorten(path.box, Qt::Key_5);
        QTest::qWait(50);
        const double start = ResidentMiB();
        std::printf("%-52s", path.name);
        bool whole = true;
        for (int round = 0; round < 4; ++round) {
            path.edit();
            whole = whole && path.whole();
            QTest::keyClick(path.box, Qt::Key_Z, Qt::ControlModifier);
            shorten(path.box, Qt::Key_5);
            QTest::qWait(50);
            std::printf("%8.2f", ResidentMiB() - start);
        }
        std::printf("%s\n", whole ? "" : "   TEXT CUT");
        shorten(path.box, path.box == discount ? Qt::Key_9 : Qt::Key_5);
    }

    // The keys a user presses with 10 MiB in a field, the cursor at the end, against the same
    // keys in a short text (the box empty, the setting's "90"): each press and release, until
    // the window has answered.
    struct Keys {
        double left, digit, backspace, wordBack, undo;
    };
    const auto measure = [&](QLineEdit* field) {
        // The keys go where the window sends them: to the focused widget (a setting's combo
        // box, which hands them to its field), whose filters run the calculation.
        field->setFocus();
        QWidget* focused = QApplication::focusWidget();
        Keys keys{};
        field->end(false);
        keys.left = Milliseconds(7, [&] {
            QTest::keyClick(focused, Qt::Key_Left);
            QCoreApplication::processEvents();
        });
        field->end(false);
        // A digit typed and taken back by Backspace, so the text stays as it was.
        std::vector<double> digits, backspaces;
        for (int i = 0; i < 7; ++i) {
            digits.push_back(Milliseconds(1, [&] {
                QTest::keyClick(focused, Qt::Key_5);
                QCoreApplication::processEvents();
            }));
            backspaces.push_back(Milliseconds(1, [&] {
                QTest::keyClick(focused, Qt::Key_Backspace);
                QCoreApplication::processEvents();
            }));
        }
        // Ctrl+Backspace over the whole text (one word of digits), and Ctrl+Z bringing it back.
        std::vector<double> words, undos;
        for (int i = 0; i < 3; ++i) {
            words.push_back(Milliseconds(1, [&] {
                QTest::keyClick(focused, Qt::Key_Backspace, Qt::ControlModifier);
                QCoreApplication::processEvents();
            }));
            undos.push_back(Milliseconds(1, [&] {
                QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
                QCoreApplication::processEvents();
            }));
        }
        const auto median = [](std::vector<double>& times) {
            std::sort(times.begin(), times.end());
            return times[times.size() / 2];
        };
        keys.digit = median(digits);
        keys.backspace = median(backspaces);
        keys.wordBack = median(words);
        keys.undo = median(undos);
        return keys;
    };
    // Idle CPU over 2 s with `field` focused, in per cent of a core.
    const auto idleWith = [&](QLineEdit* field) {
        field->setFocus();
        QTest::qWait(100);
        const double start = CpuSeconds();
        QTest::qWait(2000);
        return (CpuSeconds() - start) / 2 * 100;
    };
    const auto setLong = [&](QLineEdit* field, const QString& text) {
        field->setFocus();
        QApplication::clipboard()->setText(text);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    struct Field {
        const char* name;
        QLineEdit* field;
        QString shortText, longText;
    };
    const Field fields[] = {
        {"the known box", text1, QString(), tenMiB},
        {"the discount setting", discount, QStringLiteral("90"), tenMiBSetting},
    };
    for (const Field& f : fields) {
        setLong(f.field, f.shortText.isEmpty() ? QStringLiteral("5") : f.shortText);
        if (f.shortText.isEmpty()) f.field->clear();
        const Keys brief = measure(f.field);
        setLong(f.field, f.longText);
        const double idle = idleWith(f.field);
        const Keys full = measure(f.field);
        setLong(f.field, f.shortText.isEmpty() ? QStringLiteral("5") : f.shortText);
        if (f.shortText.isEmpty()) f.field->clear();
        std::printf("\na key with 10 MiB in %-24s%10s%10s%8s%11s\n", f.name, "10 MiB", "short",
                    "ratio", "aim");
        const std::pair<const char*, std::pair<double, double>> rows[] = {
            {"  Left", {full.left, brief.left}},
            {"  a digit at the end", {full.digit, brief.digit}},
            {"  Backspace at the end", {full.backspace, brief.backspace}},
            {"  Ctrl+Backspace over the whole text", {full.wordBack, brief.wordBack}},
            {"  Ctrl+Z bringing it back", {full.undo, brief.undo}},
        };
        for (const auto& [name, times] : rows) {
            std::printf("%-44s%7.1f ms%7.1f ms%8.1f%11s\n", name, times.first, times.second,
                        times.first / times.second, "< 50 ms");
        }
        std::printf("%-44s%7.1f %%%20s\n", "  idle CPU over 2 s, focused with 10 MiB", idle,
                    "< 2 %");
    }
    return 0;
}

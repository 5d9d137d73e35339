// What Chinese input methods hand the window, replayed: the event sequences recorded under the
// real fcitx5 and ibus (docs/input-method-events.md), sent to the focused control as the input
// methods' Qt front-ends deliver them. A commit runs the handler once, with or without the
// release of its key; a composition, shown, changed or given up, runs nothing.

#include <QInputMethodEvent>
#include <cmath>

#include "window_fixture.h"

namespace {

Qt::Key KeyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys = {
        {"Space", Qt::Key_Space},     {"Control", Qt::Key_Control}, {"Shift", Qt::Key_Shift},
        {"Return", Qt::Key_Return},   {"Escape", Qt::Key_Escape},   {"Left", Qt::Key_Left},
        {"Backspace", Qt::Key_Backspace}};
    if (keys.contains(name)) return keys.value(name);
    if (name.size() == 1) return static_cast<Qt::Key>(name.at(0).toUpper().unicode());
    qFatal("no key named %s", qPrintable(name));
}

void SendKey(QEvent::Type type, const QString& name) {
    const Qt::Key key = KeyNamed(name);
    const QString text = name.size() == 1 ? name.toLower() : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}

void SendInputMethod(const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}

// With a level text that names no level, every run multiplies the kept fee by the discount,
// 90 %, once more: the fee shown counts the runs since it was 40,000.
int RunsSince40000(const Window& w) {
    const double fee = QString(w.text2->text()).remove(',').toDouble();
    return static_cast<int>(std::lround(std::log(40000.0 / fee) / std::log(1 / 0.9)));
}

}  // namespace

class WindowInputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // Steps, each sent to the focused control:
    //   press KEY / release KEY   a key event (a letter or digit carries its text)
    //   preedit TEXT              the input method's composition changes (empty: cancelled)
    //   commit TEXT               the input method commits TEXT, ending the composition
    //   runs N                    the handler ran N times since the last check
    void one_run_per_action_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("typed");  // the control's text at the end

        // fcitx5 5.0 with pinyin: a key it takes comes as its release alone, after its
        // commit or preedit; a key it passes on comes whole.
        QTest::newRow("fcitx5: an ASCII digit and Backspace, nothing composing")
            << "Text1"
            << QStringList{"press 8", "release 8", "runs 1", "press Backspace", "release Backspace",
                           "runs 1"}
            << "5000000";
        QTest::newRow("fcitx5: a full-width digit")
            << "Text1" << QStringList{"commit ５", "release 5", "runs 1"} << "5000000５";
        QTest::newRow("fcitx5: a word committed with Space")
            << "Text1"
            << QStringList{"preedit n", "release N", "runs 0", "preedit ni", "release I",
                           "runs 0",    "commit 你", "release Space", "runs 1"}
            << "5000000你";
        QTest::newRow("fcitx5: a word committed with a digit")
            << "Text1"
            << QStringList{"preedit ni", "release I", "runs 0", "commit 你", "release 1", "runs 1"}
            << "5000000你";
        QTest::newRow("fcitx5: a candidate clicked, then the next word begun")
            << "Text1"
            << QStringList{"preedit ni", "release I", "runs 0", "commit 拟", "runs 1",
                           "preedit h",  "release H", "runs 0"}
            << "5000000拟";
        QTest::newRow("fcitx5: Escape cancels, Return commits the letters")
            << "Text1"
            << QStringList{"preedit ni", "release I",  "runs 0",      "preedit", "release Escape",
                           "runs 0",     "preedit ni", "release I",   "runs 0",  "commit ni",
                           "release Return", "runs 1"}
            << "5000000ni";
        QTest::newRow("fcitx5: two full-width digits in the share")
            << "Combo3"
            << QStringList{"commit ９", "release 9", "runs 1", "commit ０", "release 0", "runs 1"}
            << "10９０";
        QTest::newRow("fcitx5: Shift+Space, full width on: two releases")
            << "Text1"
            << QStringList{"press Shift", "release Shift", "runs 1", "release Space", "runs 1"}
            << "5000000";
        // A candidate clicked leaves a release owed that never comes; the next key whose press
        // the control sees ends that.
        QTest::newRow("fcitx5: a candidate clicked, then Shift+Space")
            << "Text1"
            << QStringList{"commit 拟",     "runs 1",        "press Shift", "release Shift",
                           "runs 1",        "release Space", "runs 1"}
            << "5000000拟";
        QTest::newRow("fcitx5: the next word begun before Space comes up")
            << "Text1"
            << QStringList{"commit 你", "runs 1", "preedit n", "runs 0", "release Space",
                           "release N", "runs 0"}
            << "5000000你";

        // ibus 1.5 with libpinyin, through Qt's own ibus support: composing keys come as
        // preedits with no release at all, and every commit is followed by an empty event.
        QTest::newRow("ibus: a word composed and committed with Space")
            << "Text1"
            << QStringList{"preedit 年", "runs 0", "preedit 你",    "runs 0",
                           "commit 你",  "preedit", "release Space", "runs 1"}
            << "5000000你";
        QTest::newRow("ibus: a word committed with a digit")
            << "Text1"
            << QStringList{"preedit 你", "runs 0", "commit 你", "preedit", "release 1", "runs 1"}
            << "5000000你";
        QTest::newRow("ibus: a full-width digit")
            << "Text1" << QStringList{"commit ５", "release 5", "runs 1"} << "5000000５";
        QTest::newRow("ibus: a candidate clicked")
            << "Text1"
            << QStringList{"preedit 你", "runs 0", "commit 尼", "preedit", "runs 1", "press 3",
                           "release 3",  "runs 1"}
            << "5000000尼3";
        QTest::newRow("ibus: Escape cancels, Return commits the letters")
            << "Text1"
            << QStringList{"preedit 你", "runs 0", "preedit", "release Escape", "runs 0",
                           "preedit 你", "runs 0", "commit ni", "preedit", "release Return",
                           "runs 1"}
            << "5000000ni";
        QTest::newRow("ibus: the empty event on focus runs nothing")
            << "Text1" << QStringList{"preedit", "runs 0", "press 7", "release 7", "runs 1"}
            << "50000007";
    }
    void one_run_per_action() {
        QFETCH(QString, control);
        QFETCH(QStringList, steps);
        QFETCH(QString, typed);
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        keyboard::Retype("5000000");
        QCOMPARE(w.text2->text(), QString("40,000"));
        w.combo1->setEditText("x");  // names no level: from here every run discounts again
        w.combo2->setEditText("90");
        Find<QWidget>(*w.form, qPrintable(control))->setFocus();

        int checked = 0;
        for (const QString& step : steps) {
            const QString verb = step.section(' ', 0, 0);
            const QString arg = step.section(' ', 1);
            if (verb == "press") {
                SendKey(QEvent::KeyPress, arg);
            } else if (verb == "release") {
                SendKey(QEvent::KeyRelease, arg);
            } else if (verb == "preedit") {
                SendInputMethod(arg, {});
            } else if (verb == "commit") {
                SendInputMethod({}, arg);
            } else if (verb == "runs") {
                const int runs = RunsSince40000(w);
                QVERIFY2(runs - checked == arg.toInt(),
                         qPrintable(QString("%1 runs before '%2' in %3")
                                        .arg(runs - checked)
                                        .arg(step, steps.join(", "))));
                checked = runs;
            } else {
                qFatal("no step %s", qPrintable(verb));
            }
        }
        const QString text = control == "Combo3" ? w.combo3->currentText() : w.text1->text();
        QCOMPARE(text, typed);
    }

    // An input method that replaces text around the cursor (as a correction or a pinyin that
    // swallows the character before it) edits through the line edit's own handling; the edit is
    // still one edit of the box's, which Ctrl+Z takes back and the calculation follows.
    void a_commit_over_the_text_before_the_cursor_is_one_edit() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        keyboard::Retype("5000009");
        QInputMethodEvent event(QString(), {});
        event.setCommitString("0", -1, 1);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
        QCOMPARE(w.text1->text(), QString("5000000"));
        QCOMPARE(w.text2->text(), QString("40,000"));
        keyboard::Click(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.text1->text(), QString("5000009"));
        keyboard::Click(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.text1->text(), QString("5000000"));
        QCOMPARE(w.text2->text(), QString("40,000"));
    }
};

QTEST_MAIN(WindowInputMethodTest)
#include "window_input_method_test.moc"

// A seeded random walk of user actions on the real window, checked against a model after
// every action: the model knows which amount was chosen, what was typed into its box, and
// runs a CalcState of its own on every event that should calculate.
//
//   ZELMO_WALK_SEED=<n>       replay one walk (the default seed is fixed)
//   ZELMO_WALK_SEED=random    a fresh seed, printed
//   ZELMO_WALK_STEPS=<n>      the number of actions (default 5000)

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <array>
#include <functional>
#include <optional>
#include <random>

#include "calculations.h"
#include "known_field.h"
#include "window_fixture.h"

namespace {

// Calls `calculate` on every event that must run a calculation, with the controls' texts as
// that event finds them: a key release (not an auto-repeat) in an amount box, Combo2 or Combo3,
// and a pick from any combo's list, at once; an input-method commit in one of those five, once
// the control has taken the text (see `commits`).
class WiredEvents : public QObject {
public:
    WiredEvents(const Window& w, std::function<void()> calculate)
        : calculate_(std::move(calculate)) {
        for (QObject* control :
             std::array<QObject*, 5>{w.text1, w.text2, w.text3, w.combo2, w.combo3}) {
            control->installEventFilter(this);
        }
        for (QComboBox* combo : {w.combo1, w.combo2, w.combo3}) {
            connect(combo, &QComboBox::activated, this, [this] { calculate_(); });
        }
        // A level typed in runs once the text names one.
        connect(w.combo1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            if (LevelFromText(text.toStdString())) calculate_();
        });
    }

    int commits = 0;  // commits seen and not yet calculated

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            calculate_();
        } else if (event->type() == QEvent::InputMethod &&
                   !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
            ++commits;
        }
        return false;
    }

private:
    std::function<void()> calculate_;
};

// What typing does to a line edit's text: the selection, or else the character before the
// cursor, goes; the typed text goes in at the cursor. Taken from the box before the edit, so
// that the model text stays the model's own.
QString Edited(const QString& model, const QLineEdit& box, const QString& typed, bool backspace) {
    QString text = model;
    int at = box.cursorPosition();
    if (box.hasSelectedText()) {
        at = box.selectionStart();
        text.remove(at, box.selectedText().size());
    } else if (backspace && at > 0) {
        text.remove(--at, 1);
    }
    return text.insert(at, typed);
}

// What the user types: digits and the signs and separators of numbers in ASCII and in the
// forms a Chinese input method gives, letters, and other characters.
const QString kCharacters = QStringLiteral(
    "0123456789012345678900000.-+,abcxe%１２３４５６７８９０。．－＋，　元上限中间下");
// Whole texts retyped into a combo box: levels, texts that name none, percentages of 0.
const std::array<QString, 12> kComboTexts = {
    QStringLiteral("上限"),  QStringLiteral("中间"), QStringLiteral("下限"),
    QStringLiteral("上限 "), QStringLiteral("下"),   QStringLiteral(""),
    QStringLiteral("0"),     QStringLiteral("0.0"),  QStringLiteral("90"),
    QStringLiteral("９０"),  QStringLiteral("90%"),  QStringLiteral("1,000")};

}  // namespace

class WindowRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void every_action_keeps_the_window_and_its_model_in_step();
    void a_megabyte_pasted_into_the_known_box_calculates_on_one_release();
};

void WindowRobustnessTest::every_action_keeps_the_window_and_its_model_in_step() {
    const QByteArray seedSetting = qgetenv("ZELMO_WALK_SEED");
    std::uint32_t seed = 20261222;
    if (seedSetting == "random") {
        seed = std::random_device{}();
    } else if (!seedSetting.isEmpty()) {
        seed = seedSetting.toUInt();
    }
    const int steps = qEnvironmentVariableIsSet("ZELMO_WALK_STEPS")
                          ? qEnvironmentVariableIntValue("ZELMO_WALK_STEPS")
                          : 5000;
    qInfo("walk seed %u, %d actions (replay with ZELMO_WALK_SEED=%u)", seed, steps, seed);
    std::mt19937 random(seed);
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };

    Window w;
    QVERIFY(w.open());
    // The model: the known field, its box's text, the texts of the two others, and the
    // calculations' working values.
    auto known = KnownField::KnownIncome;
    QString knownText = QStringLiteral("0");
    std::array<QString, 3> shown = {knownText, QStringLiteral("0"), QStringLiteral("0")};
    CalcState shadow;
    int calculations = 0;
    int notComputable = 0;

    // The model's calculation: the known field's, on the model's state, with the texts the
    // controls hold at that moment.
    const auto calculate = [&] {
        const std::string amount = knownText.toStdString();
        const std::string discount = w.combo2->currentText().toStdString();
        const std::string share = w.combo3->currentText().toStdString();
        const std::string level = w.combo1->currentText().toStdString();
        CalcTexts texts;
        std::size_t first = 0;
        std::size_t second = 0;
        switch (known) {
            case KnownField::KnownIncome:
                texts = CalcFromIncome(shadow, amount, discount, share, level);
                first = 1, second = 2;
                break;
            case KnownField::KnownFee:
                texts = CalcFromFee(shadow, amount, discount, share, level);
                first = 0, second = 2;
                break;
            case KnownField::KnownGain:
                texts = CalcFromGain(shadow, amount, discount, share, level);
                first = 1, second = 0;
                break;
        }
        shown[first] = QString::fromStdString(texts.first.text);
        shown[second] = QString::fromStdString(texts.second.text);
        ++calculations;
        notComputable += texts.first.why != Uncomputable::None;
    };
    WiredEvents wired(w, calculate);
    const std::array<QPushButton*, 3> buttons = {w.command1, w.command2, w.command3};
    const std::array<QComboBox*, 3> combos = {w.combo1, w.combo2, w.combo3};

    QPointer<QWidget> lastFocus;
    for (int step = 0; step < steps; ++step) {
        // A closed list hands the activation and the focus back to where they were, as a
        // desktop does; the offscreen platform leaves them with the list's hidden window.
        const auto focusInWindow = [&w] {
            return QApplication::activeWindow() == w.form.get() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->window() == w.form.get();
        };
        if (!focusInWindow()) {
            w.form->activateWindow();
            QVERIFY(QTest::qWaitFor([&] {
                if (!QApplication::focusWidget() && lastFocus)
                    lastFocus->setFocus(Qt::PopupFocusReason);
                return focusInWindow();
            }));
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focusInWindow(), "the focus is not in the window");
        lastFocus = focus;
        auto* focusedBox = qobject_cast<QLineEdit*>(focus);
        const std::size_t k = static_cast<std::size_t>(known);
        const bool inKnownBox = focus == w.text(static_cast<int>(k) + 1);
        QString action;

        const int choice = below(100);
        if (choice < 40) {
            const QString ch = kCharacters.mid(below(static_cast<int>(kCharacters.size())), 1);
            action = QStringLiteral("type '%1'").arg(ch);
            if (inKnownBox) knownText = Edited(knownText, *focusedBox, ch, false);
            keyboard::Type(ch);
        } else if (choice < 50) {
            action = QStringLiteral("Backspace");
            if (inKnownBox) knownText = Edited(knownText, *focusedBox, {}, true);
            keyboard::Click(Qt::Key_Backspace);
        } else if (choice < 54) {
            action = QStringLiteral("Shift alone");
            keyboard::Click(Qt::Key_Shift);
        } else if (choice < 60) {
            const QString commit = below(2) ? QStringLiteral("１２。５") : QStringLiteral("０");
            action = QStringLiteral("input method commits '%1'").arg(commit);
            if (inKnownBox) knownText = Edited(knownText, *focusedBox, commit, false);
            QInputMethodEvent ime;
            ime.setCommitString(commit);
            if (focus) QCoreApplication::sendEvent(focus, &ime);
        } else if (choice < 68) {
            const Qt::Key key = below(2) ? Qt::Key_Down : Qt::Key_Up;
            action = key == Qt::Key_Down ? QStringLiteral("Down") : QStringLiteral("Up");
            keyboard::Click(key);
        } else if (choice < 73) {
            QComboBox* combo = combos[static_cast<std::size_t>(below(3))];
            const int item = below(combo->count());
            action = QStringLiteral("mouse picks item %1 of %2").arg(item).arg(combo->objectName());
            QVERIFY2(PickWithMouse(combo, item), qPrintable(action));
        } else if (choice < 78) {
            if (auto* combo = qobject_cast<QComboBox*>(focus)) {
                const QString& text = kComboTexts[static_cast<std::size_t>(below(12))];
                action = QStringLiteral("retype '%1' into %2").arg(text, combo->objectName());
                keyboard::Retype(text);
            } else {
                action = QStringLiteral("Tab");
                keyboard::Click(Qt::Key_Tab);
            }
        } else if (choice < 86) {
            action = QStringLiteral("Tab");
            keyboard::Click(Qt::Key_Tab);
        } else if (choice < 93) {
            action = QStringLiteral("Shift+Tab");
            keyboard::Click(Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            const int b = below(3);
            action = QStringLiteral("press Command%1").arg(b + 1);
            QTest::mouseClick(buttons[static_cast<std::size_t>(b)], Qt::LeftButton);
            known = static_cast<KnownField>(b);
            knownText.clear();
            shown = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        }

        for (; wired.commits > 0; --wired.commits) calculate();
        const auto kk = static_cast<std::size_t>(known);
        shown[kk] = knownText;

        const QByteArray where =
            QStringLiteral("step %1 (%2), seed %3").arg(step).arg(action).arg(seed).toUtf8();
        int knownBoxes = 0;
        for (int n = 1; n <= 3; ++n) {
            AmountBox* box = w.text(n);
            const bool isKnown = static_cast<std::size_t>(n - 1) == kk;
            knownBoxes += box->backColor() == KnownColor;
            QVERIFY2((box->backColor() == KnownColor) == isKnown, where.constData());
            QVERIFY2(box->isEnabled() == isKnown, where.constData());
            const QString& expected = shown[static_cast<std::size_t>(n - 1)];
            QVERIFY2(box->text() == expected,
                     (where + QStringLiteral(": Text%1 shows '%2', the model '%3'")
                                  .arg(n)
                                  .arg(box->text().left(80), expected.left(80))
                                  .toUtf8())
                         .constData());
        }
        QVERIFY2(knownBoxes == 1, where.constData());
        QVERIFY2(w.label2->text() == QString::fromUtf8(kKnownFields[kk].note), where.constData());
    }
    qInfo("%d calculations, %d of them with an uncomputable first amount", calculations,
          notComputable);
}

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

// The wired events: key releases in the amount boxes and in Combo2 and Combo3, list picks in
// the three combo boxes, and Recalculate's choice of the known field by back colour.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QWheelEvent>

#include "calculation.h"
#include "window_fixture.h"

namespace {

QStringList Texts(const Window& w) { return {w.text1->text(), w.text2->text(), w.text3->text()}; }

QStringList ToolTips(const Window& w) {
    return {w.text1->toolTip(), w.text2->toolTip(), w.text3->toolTip()};
}

QStringList Split(const QString& boxes) {
    QStringList parts = boxes.split('|');
    for (QString& part : parts) {
        part = part.trimmed();
    }
    return parts;
}

Qt::Key KeyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys = {
        {"Down", Qt::Key_Down},           {"Up", Qt::Key_Up},
        {"Left", Qt::Key_Left},           {"Right", Qt::Key_Right},
        {"Home", Qt::Key_Home},           {"End", Qt::Key_End},
        {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Return", Qt::Key_Return},       {"Tab", Qt::Key_Tab},
        {"Shift", Qt::Key_Shift},         {"Alt", Qt::Key_Alt}};
    if (!keys.contains(name)) {
        qFatal("no key named %s", qPrintable(name));
    }
    return keys.value(name);
}

// Sends an input method's commit of `text` to the focused control, with no key event.
void Commit(const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
}

// Holds `key` down: one press, `repeats` auto-repeated release and press pairs, one release.
void Hold(Qt::Key key, int repeats) {
    const auto send = [key](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

// The line edit that holds a control's text.
QLineEdit* EditOf(Window& w, const QString& name) {
    QWidget* control = Find<QWidget>(*w.form, qPrintable(name));
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// Opens a line edit's own menu and clicks its item of caption `caption`.
QString ClickMenuItem(QLineEdit* edit, const char* caption) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, edit->rect().center(),
                              edit->mapToGlobal(edit->rect().center()));
    QCoreApplication::sendEvent(edit, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return "no menu opened";
    for (QAction* item : menu->actions()) {
        if (item->text() == QString::fromUtf8(caption)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return menu->isVisible() ? "the menu stayed open" : QString();
        }
    }
    menu->close();
    return QString("no item ") + caption;
}

// Drags `text` from another application onto the middle of a line edit and drops it.
void Drop(QLineEdit* edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at = edit->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drop);
}

// Runs one step of an event sequence; returns an error message, or an empty one.
//   click NAME          a mouse click on a control
//   focus NAME          gives a control the focus (no key or mouse event)
//   set NAME TEXT       sets a box's or combo box's text (no key or mouse event)
//   type TEXT           presses and releases each character in the focused control
//   retype TEXT         Ctrl+A, then type TEXT
//   key NAME            presses and releases a key in the focused control
//   release NAME        releases a key alone (Shift)
//   hold NAME N         a key held down through N auto-repeats
//   pick NAME INDEX     picks an item from a combo box's list with the mouse
//   ime TEXT            an input method commits TEXT into the focused control
//   clip TEXT           puts TEXT on the clipboard and, where there is one, the selection
//   select NAME         selects the whole text of NAME (no key or mouse event)
//   paste               Ctrl+V in the focused control
//   menu NAME ITEM      NAME's own menu, its item Paste or Delete clicked with the mouse
//   drop NAME TEXT      TEXT dragged from elsewhere and dropped onto NAME
//   middle NAME         a middle-button click on NAME: X11's paste of the selection
//   alt CHAR            Alt with the key of CHAR in the focused control
//   wheel NAME          the mouse wheel turned one notch down over NAME
//   has NAME TEXT       NAME holds TEXT
//   expect T1|T2|T3     the texts of Text1, Text2 and Text3
//   tips T1|T2|T3       text in each box's tooltip ("" for no reason)
QString RunStep(Window& w, const QString& step) {
    const qsizetype space = step.indexOf(' ');
    const QString verb = step.left(space);
    const QString rest = space < 0 ? QString() : step.mid(space + 1);
    const QString name = rest.section(' ', 0, 0);
    const QString arg = rest.section(' ', 1);
    if (verb == "click") {
        QWidget* control = Find<QWidget>(*w.form, qPrintable(name));
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            control = combo->lineEdit();  // into its text field, not onto its list button
        }
        QTest::mouseClick(control, Qt::LeftButton);
    } else if (verb == "focus") {
        Find<QWidget>(*w.form, qPrintable(name))->setFocus();
    } else if (verb == "set") {
        QWidget* control = Find<QWidget>(*w.form, qPrintable(name));
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setEditText(arg);
        } else {
            qobject_cast<QLineEdit*>(control)->setText(arg);
        }
    } else if (verb == "type") {
        keyboard::Type(rest);
    } else if (verb == "retype") {
        keyboard::Retype(rest);
    } else if (verb == "key") {
        keyboard::Click(KeyNamed(rest));
    } else if (verb == "release") {
        keyboard::Release(KeyNamed(rest));
    } else if (verb == "hold") {
        Hold(KeyNamed(name), arg.toInt());
    } else if (verb == "pick") {
        if (!PickWithMouse(Find<QComboBox>(*w.form, qPrintable(name)), arg.toInt())) {
            return "the list did not open and close";
        }
    } else if (verb == "ime") {
        Commit(rest);
    } else if (verb == "clip") {
        QApplication::clipboard()->setText(rest);
        if (QApplication::clipboard()->supportsSelection()) {
            QApplication::clipboard()->setText(rest, QClipboard::Selection);
        }
    } else if (verb == "select") {
        EditOf(w, name)->selectAll();
    } else if (verb == "paste") {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_V, Qt::ControlModifier);
    } else if (verb == "menu") {
        return ClickMenuItem(EditOf(w, name), arg == "Paste" ? "粘贴(&P)" : "删除(&D)");
    } else if (verb == "drop") {
        Drop(EditOf(w, name), arg);
    } else if (verb == "alt") {
        QTest::keyClick(static_cast<QWidget*>(nullptr), rest.at(0).toLatin1(), Qt::AltModifier);
    } else if (verb == "wheel") {
        QWidget* control = Find<QWidget>(*w.form, qPrintable(name));
        const QPointF at = control->rect().center();
        QWheelEvent wheel(at, control->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(control, &wheel);
    } else if (verb == "has") {
        if (EditOf(w, name)->text() != arg) return name + " holds " + EditOf(w, name)->text();
    } else if (verb == "middle") {
        QLineEdit* edit = EditOf(w, name);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
    } else if (verb == "expect") {
        if (Texts(w) != Split(rest)) {
            return "shows " + Texts(w).join(" | ");
        }
    } else if (verb == "tips") {
        const QStringList expected = Split(rest);
        const QStringList tips = ToolTips(w);
        for (int i = 0; i < 3; ++i) {
            // An empty expectation: no reason, though a computed box's note says how it was
            // reached.
            const bool reasoned = tips[i].contains("无法计算");
            if (expected[i].isEmpty() ? reasoned : !tips[i].contains(expected[i])) {
                return "tooltips " + tips.join(" | ");
            }
        }
    } else {
        qFatal("no step %s", qPrintable(verb));
    }
    // Whatever happens, no box shows what a double prints for a value that is not a number.
    static const QRegularExpression notANumber("nan|inf",
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString& text : Texts(w)) {
        if (text.contains(notANumber)) {
            return "a box shows " + text;
        }
    }
    return {};
}

}  // namespace

class WindowWiringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // Sequences of user actions from the opening settings (上限, 100, 10), with what the
    // boxes show along the way.
    void event_sequences_data() {
        QTest::addColumn<QStringList>("steps");

        // The known box runs its calculation on every key release; a pick from a list
        // recalculates at once.
        QTest::newRow("fee base, then level and discount picked")
            << QStringList{"click Text1",
                           "retype 5000000",
                           "expect 5000000 | 40,000 | 4,000",
                           "pick Combo1_0 2",
                           "expect 5000000 | 24,000 | 2,400",
                           "pick Combo2 4",
                           "expect 5000000 | 21,600 | 2,160"};
        // A level typed in runs once it names a level; while half-typed it runs nothing, and
        // Combo1's keys run nothing either.
        QTest::newRow("a level typed into Combo1 runs once it names one")
            << QStringList{"click Text1",
                           "retype 5000000",
                           "focus Combo1_0",
                           "retype 下",
                           "key Return",
                           "click Picture1",
                           "expect 5000000 | 40,000 | 4,000",
                           "focus Combo1_0",
                           "retype 下限",
                           "expect 5000000 | 24,000 | 2,400",
                           "click Text1",
                           "key End",
                           "expect 5000000 | 24,000 | 2,400"};
        QTest::newRow("typing a percentage recalculates on every key")
            << QStringList{"click Text1",   "retype 5000000",
                           "click Combo2",  "key End",
                           "key Backspace", "expect 5000000 | 4,000 | 400",
                           "key Backspace", "expect 5000000 | 400 | 040",
                           "key Backspace", "expect 5000000 | 000 | 000",
                           "type 8",        "expect 5000000 | 3,200 | 320",
                           "type 0",        "expect 5000000 | 32,000 | 3,200"};

        QTest::newRow("an input method commits full-width digits")
            << QStringList{"click Text1", "key End", "key Backspace", "ime ２００００００",
                           "expect ２００００００ | 21,250 | 2,125"};

        // The button's own box is empty and the others "0" until the next run.
        QTest::newRow("after Command2, 30 picked for the share") << QStringList{
            "click Command2", "expect 0 | | 0", "pick Combo3 2", "expect 000 | | 000"};
        QTest::newRow("after Command3, 30 picked for the share") << QStringList{
            "click Command3", "expect 0 | 0 |", "pick Combo3 2", "expect 000 | 000 |"};
        QTest::newRow("buttons, clicks and focus moves calculate nothing")
            << QStringList{"click Command2", "click Text2", "click Picture1", "click Combo1_0",
                           "click Combo3",   "focus Text2", "click Command2", "expect 0 | | 0"};

        // Where an amount cannot be computed its box shows a dash and says why.
        QTest::newRow("amount in hand known, the share deleted")
            << QStringList{"click Command3",
                           "type 1500",
                           "expect 1,000,000 | 15,000 | 1500",
                           "click Combo3",
                           "key End",
                           "key Backspace",
                           "key Backspace",
                           "expect — | — | 1500",
                           "tips 分成比例为零 | 分成比例为零 |",
                           "type 1",
                           "expect 49,375,000 | 150,000 | 1500",
                           "tips | | "};
        QTest::newRow("amount in hand known, a discount that is not wholly a number")
            << QStringList{"click Command3",
                           "type 1500",
                           "click Combo2",
                           "key End",
                           "type %",
                           "expect — | 15,000 | 1500",
                           "tips 不是一个数 | | "};
        // Every change of the text runs the calculation once, whatever made it. With no level
        // named and a discount of 50 % each run doubles the kept fee base, so the runs show.
        QTest::newRow("the menu's paste and delete in the known box run at once") << QStringList{
            "click Command2", "type 91250",        "expect 20,000,000 | 91250 | 9,125",
            "set Combo1_0 x", "set Combo2 50",     "clip 912500",
            "select Text2",   "menu Text2 Paste",  "expect 40,000,000 | 912500 | 91,250",
            "select Text2",   "menu Text2 Delete", "expect 80,000,000 |  | 000"};
        QTest::newRow("a paste or a drop in the settings runs at once") << QStringList{
            "click Text1",   "retype 20000000",   "clip 5",
            "select Combo3", "menu Combo3 Paste", "expect 20000000 | 91,250 | 4,563",
            "set Combo3",    "drop Combo3 30",    "expect 20000000 | 91,250 | 27,375",
            "set Combo2",    "drop Combo2 90",    "expect 20000000 | 82,125 | 24,638"};
        // A copied amount pastes back as the number it shows.
        QTest::newRow("91,250 copied and pasted back reads 91250")
            << QStringList{"click Command2",
                           "clip 91,250",
                           "paste",
                           "expect 20,000,000 | 91250 | 9,125",
                           "click Command2",
                           "drop Text2 \u00A0"
                           "91,250",
                           "expect 20,000,000 | 91250 | 9,125",
                           "select Text2",
                           "clip 1,000",
                           "menu Text2 Paste",
                           "expect 66,667 | 1000 | 100",
                           "click Combo2",
                           "select Combo2",
                           "paste",
                           "expect 6,667 | 1000 | 100"};
        QTest::newRow("unseen characters before a number are passed over")
            << QStringList{"click Text1",
                           "select Text1",
                           "clip \u200B\u200F"
                           "20000000\u202E",
                           "paste",
                           "expect 20000000 | 91,250 | 9,125",
                           "select Text1",
                           "type 20\u00A0"
                           "000\u202F"
                           "000",
                           "expect 20\u00A0"
                           "000\u202F"
                           "000 | 91,250 | 9,125",
                           "select Text1",
                           "type \u200B\u3000"
                           "5000000",
                           "expect \u200B\u3000"
                           "5000000 | 40,000 | 4,000"};
        // Typing after a click on a computed box must not go on editing the control that had
        // the focus.
        QTest::newRow("a click on a computed box, then typing, changes nothing")
            << QStringList{"click Text1",
                           "retype 20000000",
                           "click Combo3",
                           "select Combo3",
                           "type 5",
                           "click Text2",
                           "type 82125",
                           "has Combo3 5",
                           "has Text1 20000000",
                           "expect 20000000 | 91,250 | 4,563",
                           "click Text3",
                           "key Backspace",
                           "has Combo3 5",
                           "expect 20000000 | 91,250 | 4,563"};
        QTest::newRow("Alt with a letter types nothing")
            << QStringList{"click Text1",
                           "retype 20000000",
                           "click Combo2",
                           "select Combo2",
                           "alt f",
                           "has Combo2 100",
                           "focus Combo1_0",
                           "select Combo1_0",
                           "alt h",
                           "has Combo1_0 上限",
                           "click Text1",
                           "alt f",
                           "has Text1 20000000",
                           "expect 20000000 | 91,250 | 9,125"};
        // Scrolling the window over a list must not change a setting behind the user's back.
        QTest::newRow("the wheel changes a list only when it has the focus")
            << QStringList{"click Text1",
                           "retype 5000000",
                           "wheel Combo1_0",
                           "wheel Combo2",
                           "has Combo1_0 上限",
                           "has Combo2 100",
                           "expect 5000000 | 40,000 | 4,000",
                           "focus Combo1_0",
                           "wheel Combo1_0",
                           "has Combo1_0 中间",
                           "expect 5000000 | 32,000 | 3,200"};
        // A setting takes text of any length: cut at a line edit's 32767 characters, this
        // discount would read 0.
        QTest::newRow("a long paste into a setting is taken whole")
            << QStringList{"click Text1",
                           "retype 20000000",
                           "click Combo2",
                           "select Combo2",
                           "clip " + QString(39998, '0') + "90",
                           "paste",
                           "expect 20000000 | 82,125 | 8,213"};
    }
    void event_sequences() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.open());
        for (const QString& step : steps) {
            const QString error = RunStep(w, step);
            QVERIFY2(error.isEmpty(), qPrintable(step + ": " + error));
        }
    }

    // X11's middle-button paste of the selection runs the calculation at once, and pastes a
    // copied amount as its number.
    void middle_button_paste_runs_at_once() {
        if (!QApplication::clipboard()->supportsSelection()) {
            QSKIP("no selection to paste from on this platform");
        }
        Window w;
        QVERIFY(w.open());
        for (const char* step :
             {"click Command2", "clip 91,250", "middle Text2", "expect 20,000,000 | 91250 | 9,125",
              "click Command1", "type 5000000", "set Combo3", "clip 5", "middle Combo3",
              "expect 5000000 | 40,000 | 2,000"}) {
            const QString error = RunStep(w, step);
            QVERIFY2(error.isEmpty(), qPrintable(step + QString(": ") + error));
        }
    }

    // The amounts followed key by key stand in the scenario table (tests/scenarios), written
    // out by hand: fee_base_followed_key_by_key, fee_followed_key_by_key; so do the sequences
    // that start from a text set with no event (set_texts.scenarios).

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

// What a screen reader is told: the names and descriptions of the controls, and the
// accessibility events the window sends as the user works, recorded from Qt's own updates.

#include <QAccessible>
#include <QLineEdit>
#include <QMenuBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "spoken.h"
#include "window_fixture.h"

namespace {

// One accessibility event: the control's object name, the event, and what the control said of
// itself at that moment.
struct Heard {
    QString control;
    QAccessible::Event type;
    QString description;
};

std::vector<Heard>& Recorded() {
    static std::vector<Heard> heard;
    return heard;
}

void Record(QAccessibleEvent* event) {
    QObject* object = event->object();
    // A combo's line edit speaks for the combo, as the focus does.
    if (object != nullptr && object->objectName().isEmpty() && object->parent() != nullptr) {
        object = object->parent();
    }
    QAccessibleInterface* accessible = event->accessibleInterface();
    Recorded().push_back({object != nullptr ? object->objectName() : QString(), event->type(),
                          accessible != nullptr ? accessible->text(QAccessible::Description)
                                                : QString()});
}

QString DescriptionOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The recorded events of `type` for `control`, in order.
std::vector<Heard> EventsOf(const QString& control, QAccessible::Event type) {
    std::vector<Heard> found;
    for (const Heard& heard : Recorded()) {
        if (heard.control == control && heard.type == type) found.push_back(heard);
    }
    return found;
}

const QString kWorkedResults = "评估费 82,125，到手金额 4,106";

}  // namespace

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Recorded where the platform would get them: after the window's own handler, which
        // the application installs over this one.
        QAccessible::installUpdateHandler(Record);
        QVERIFY(SetUpTestApplication());
        // As a screen reader does: Qt sends its accessibility events only while one listens.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform != nullptr);
        platform->setActive(true);
    }
    void init() { Recorded().clear(); }

    // The worked example typed into the known box: the box and the settings say the results,
    // and the box was told each time they changed, not on a key that changed nothing.
    void worked_example_is_heard_in_the_known_box() {
        Window w;
        QVERIFY(w.open());
        w.combo2->setEditText("90");
        w.combo3->setEditText("5");
        w.text1->setFocus();
        keyboard::Retype("20000000");
        QCOMPARE(DescriptionOf(w.text1), kWorkedResults + "。注：已知“计费基数”求其他两项。");
        QCOMPARE(DescriptionOf(w.combo2), "百分比；" + kWorkedResults);
        QCOMPARE(DescriptionOf(w.combo1), kWorkedResults);
        // The computed box says how it was reached, the reason a sighted user reads.
        QVERIFY2(DescriptionOf(w.text2).startsWith("上限第3档"), qPrintable(DescriptionOf(w.text2)));

        const auto changes = EventsOf("Text1", QAccessible::DescriptionChanged);
        QVERIFY(!changes.empty());
        QCOMPARE(changes.back().description, DescriptionOf(w.text1));
        const std::size_t before = changes.size();
        keyboard::Release(Qt::Key_Shift);  // recalculates, to the same results
        QCOMPARE(EventsOf("Text1", QAccessible::DescriptionChanged).size(), before);
    }

    // A button empties its box before moving the focus into it, and changes the note after.
    // A reader that heard of the emptying would take the box for its focus unannounced, so
    // boxes without the focus tell of no text changes; the focus move, and an announcement
    // after the note, are what it hears. The buttons say which amount is known.
    void button_press_announces_the_known_box() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        keyboard::Type("7");
        QVERIFY(!EventsOf("Text1", QAccessible::TextInserted).empty());  // typing is told
        w.command2->setFocus();
        Recorded().clear();
        keyboard::Click(Qt::Key_Space);
        const QList<QAccessible::Event> textChanges = {
            QAccessible::TextCaretMoved, QAccessible::TextInserted, QAccessible::TextRemoved,
            QAccessible::TextUpdated, QAccessible::TextSelectionChanged};
        for (const Heard& heard : Recorded()) {
            const bool told = heard.control.startsWith("Text") && textChanges.contains(heard.type);
            QVERIFY2(!told, qPrintable(heard.control + " told of a text change without the focus"));
        }
        QCOMPARE(QApplication::focusWidget(), w.text2);
        const QString note = "注：已知“评估费”求其他两项。";
        QCOMPARE(w.label2->text(), note);
        const auto focus = EventsOf("Text2", QAccessible::Focus);
        QVERIFY(focus.size() >= 2);  // the focus move, then the announcement
        QCOMPARE(focus.back().description, note);
        // Nothing is said of Text2 after the announcement.
        QCOMPARE(Recorded().back().control, QString("Text2"));
        QCOMPARE(Recorded().back().type, QAccessible::Focus);

        QCOMPARE(DescriptionOf(w.command2), QString::fromUtf8(kKnownButtonDescription.data()));
        QCOMPARE(DescriptionOf(w.command1), QString::fromUtf8(kButtonDescription.data()));
        QCOMPARE(QAccessible::queryAccessibleInterface(w.command2)->text(QAccessible::Name),
                 QString("评估费"));
    }

    void dash_is_heard_with_its_reason() {
        Window w;
        QVERIFY(w.open());
        w.command2->click();
        w.combo2->setEditText("0");
        keyboard::Type("15000");
        QCOMPARE(w.text1->text(), QString("—"));
        QCOMPARE(DescriptionOf(w.text1), QString("折扣或加成为零，无法计算"));
        QVERIFY2(DescriptionOf(w.text2).startsWith("计费基数：折扣或加成为零，无法计算，到手金额 1,500"),
                 qPrintable(DescriptionOf(w.text2)));
    }

    // The percentages say their unit, and a combo's line edit, where the focus is, says the
    // combo's label.
    void settings_say_their_names_and_units() {
        Window w;
        QVERIFY(w.open());
        QCOMPARE(DescriptionOf(w.combo2), QString("百分比"));
        QCOMPARE(DescriptionOf(w.combo3), QString("百分比"));
        QCOMPARE(DescriptionOf(w.combo1), QString());
        const std::array<std::pair<QComboBox*, QString>, 3> names = {
            {{w.combo1, "计费水平："}, {w.combo2, "折扣或加成："}, {w.combo3, "分成比例："}}};
        for (const auto& [combo, name] : names) {
            QCOMPARE(QAccessible::queryAccessibleInterface(combo->lineEdit())
                         ->text(QAccessible::Name),
                     name);
        }
        // A reader passes over the "%" after them, which the unit says already, and reads the
        // labels that name the settings.
        for (const char* label : {"Label1_3", "Label1_4", "Label1_1", "Label2"}) {
            QAccessibleInterface* read =
                QAccessible::queryAccessibleInterface(w.form->findChild<QLabel*>(label));
            QCOMPARE(read->state().invisible, QByteArray(label).startsWith("Label1_") &&
                                                  QByteArray(label) != "Label1_1");
        }
    }

    // A long text in the known box is still an editable amount box with its value: the box's
    // own way of laying out a long text hides it from no reader. The reader keeps the same
    // object as the text grows long and short again.
    void known_box_with_a_long_text_is_heard_with_its_value() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w.text1);
        QVERIFY(box != nullptr);
        const QAccessible::Id id = QAccessible::uniqueId(box);
        const QString long1 = "9" + QString(2 * qsizetype(long_text::kLongText), QLatin1Char('1')) + "8";
        for (const QString& text : {QString("12345"), long1, QString("678")}) {
            w.text1->setText(text);
            w.text1->setCursorPosition(1);
            w.text1->repaint();  // a long text is laid out as it is painted
            QCOMPARE(QAccessible::queryAccessibleInterface(w.text1), box);
            QCOMPARE(QAccessible::uniqueId(box), id);
            QCOMPARE(box->role(), QAccessible::EditableText);
            QVERIFY(!box->state().passwordEdit);
            QVERIFY(box->state().editable);
            QVERIFY(box->state().focused);
            QCOMPARE(box->text(QAccessible::Value), text);
            QAccessibleTextInterface* shown = box->textInterface();
            QVERIFY(shown != nullptr);
            QCOMPARE(shown->characterCount(), text.size());
            QCOMPARE(shown->text(0, 2), text.left(2));
            QCOMPARE(shown->text(text.size() - 1, text.size()), text.right(1));
            QCOMPARE(shown->cursorPosition(), 1);
            int start = -1;
            int end = -1;
            QCOMPARE(shown->textAtOffset(0, QAccessible::CharBoundary, &start, &end), text.left(1));
            QCOMPARE(start, 0);
            QCOMPARE(end, 1);
            // The character at the cursor stands where the box draws the cursor.
            const QRect at = shown->characterRect(1);
            QVERIFY2(at.isValid(), qPrintable(text.left(20)));
            QVERIFY(w.text1->rect().contains(w.text1->mapFromGlobal(at.center())));
            QCOMPARE(shown->offsetAtPoint(at.topLeft() + QPoint(1, at.height() / 2)), 1);
            shown->setSelection(0, 1, 3);
            QCOMPARE(w.text1->selectedText(), text.mid(1, 2));
            QVERIFY(box->editableTextInterface() != nullptr);
        }
        // A computed box is disabled, its value the amount it shows.
        QAccessibleInterface* computed = QAccessible::queryAccessibleInterface(w.text2);
        QVERIFY(computed->state().disabled);
        QCOMPARE(computed->text(QAccessible::Value), w.text2->text());
    }

    // F10 takes the focus to the menu bar with its first menu highlighted: a screen reader is
    // told of the menu bar's focus.
    void menu_bar_reached_by_f10_is_told() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        Recorded().clear();
        keyboard::Click(Qt::Key_F10);
        QMenuBar* bar = w.form->menuBar();
        QCOMPARE(QApplication::focusWidget(), bar);
        QVERIFY(bar->activeAction() != nullptr);
        QCOMPARE(bar->activeAction()->text(), QString("文件"));
        const bool told = std::any_of(Recorded().begin(), Recorded().end(), [&](const Heard& h) {
            return h.type == QAccessible::Focus;
        });
        QVERIFY(told);
        keyboard::Click(Qt::Key_F10);  // F10 again goes back
        QCOMPARE(QApplication::focusWidget(), w.text1);
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"

// The amount boxes with texts far longer than they show: every edit, of any size, is taken back
// whole by one Ctrl+Z, a long text shows its end as a short one does, and a click or a drag lands
// on the characters under the pointer.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <cstdlib>

#include "number_text.h"
#include "window_fixture.h"

namespace {

const QString kLong(3 * qsizetype(long_text::kLongText), QLatin1Char('1'));

// The part of a box that holds its text: inside the frame and the margins.
QImage TextArea(AmountBox* box) {
    return box->grab().toImage().copy(box->rect().adjusted(4, 4, -4, -4));
}

// How many pixels of two images of the same size differ by more than 40 % in some channel.
int StronglyDifferent(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            count += most > 102 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

class WindowLongTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // Each row starts from `before`, with [selectionStart, selectionStart + selectionLength)
    // selected (or the cursor at selectionStart), and the clipboard holding `clip`.
    void edits_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        const int n = int(kLong.size());
        QTest::newRow("a long paste into an empty box")
            << QString() << 0 << 0 << kLong << "paste" << kLong << n;
        QTest::newRow("a short paste over a long selection") << "9" + kLong + "8" << 1 << n << "45"
                                                             << "paste"
                                                             << "9458" << 3;
        QTest::newRow("a long paste in the middle") << "98" << 1 << 0 << kLong << "paste"
                                                    << "9" + kLong + "8" << n + 1;
        QTest::newRow("a digit typed over a long selection") << kLong << 0 << n << ""
                                                             << "5"
                                                             << "5" << 1;
        QTest::newRow("Backspace on a long selection") << "9" + kLong + "8" << 1 << n << ""
                                                       << "backspace"
                                                       << "98" << 1;
        QTest::newRow("Delete on a long selection") << "9" + kLong + "8" << 1 << n << ""
                                                    << "delete"
                                                    << "98" << 1;
        QTest::newRow("a long selection cut") << "9" + kLong + "8" << 1 << n << ""
                                              << "cut"
                                              << "98" << 1;
        QTest::newRow("Ctrl+Backspace after a long word") << "9 " + kLong << n + 2 << 0 << ""
                                                          << "ctrl+backspace"
                                                          << "9 " << 2;
        // Ctrl+Delete takes the word and the blanks after it.
        QTest::newRow("Ctrl+Delete before a long word") << kLong + " 8" << 0 << 0 << ""
                                                        << "ctrl+delete"
                                                        << "8" << 0;
        // A character of another plane is one, never half of it.
        QTest::newRow("Ctrl+Backspace after a wide character of a long text")
            << kLong + " 5\U00020000" << n + 4 << 0 << ""
            << "ctrl+backspace" << kLong + " " << n + 1;
        QTest::newRow("a long drop into an empty box")
            << QString() << 0 << 0 << kLong << "drop" << kLong << n;
        QTest::newRow("Delete in a long text") << "9" + kLong << 0 << 0 << ""
                                               << "delete" << kLong << 0;
        QTest::newRow("Ctrl+Backspace after a short word of a long text")
            << kLong + " 45" << n + 3 << 0 << ""
            << "ctrl+backspace" << kLong + " " << n + 1;
        QTest::newRow("Ctrl+Delete before a short word of a long text")
            << "45 " + kLong << 0 << 0 << ""
            << "ctrl+delete" << kLong << 0;
        QTest::newRow("a short cut from a long text") << kLong + "89" << n << 2 << ""
                                                      << "cut" << kLong << n;
        QTest::newRow("Backspace at the end of a long text") << kLong + "5" << n + 1 << 0 << ""
                                                             << "backspace" << kLong << n;
        QTest::newRow("a short paste") << "12" << 2 << 0 << "3"
                                       << "paste"
                                       << "123" << 3;
        QTest::newRow("a digit typed at the end of a long text")
            << kLong << n << 0 << ""
            << "5" << kLong + "5" << n + 1;
    }
    void edits() {
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clip);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        w.text1->setText(before);
        w.text1->setSelection(selectionStart, selectionLength);
        QApplication::clipboard()->setText(clip);
        if (keys == "paste") {
            keyboard::Click(Qt::Key_V, Qt::ControlModifier);
        } else if (keys == "cut") {
            keyboard::Click(Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(),
                     before.mid(selectionStart, selectionLength));
        } else if (keys == "backspace") {
            keyboard::Click(Qt::Key_Backspace);
        } else if (keys == "delete") {
            keyboard::Click(Qt::Key_Delete);
        } else if (keys == "ctrl+backspace") {
            keyboard::Click(Qt::Key_Backspace, Qt::ControlModifier);
        } else if (keys == "ctrl+delete") {
            keyboard::Click(Qt::Key_Delete, Qt::ControlModifier);
        } else if (keys == "drop") {
            // Dragged from another program and dropped onto the box.
            QMimeData data;
            data.setText(clip);
            const QPoint at = w.text1->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w.text1, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w.text1, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w.text1, &drop);
        } else {
            keyboard::Type(keys);
        }
        QCOMPARE(w.text1->text(), after);
        QCOMPARE(w.text1->cursorPosition(), cursor);
        // The calculation ran on the key's release, on the text as edited.
        const CalcState& state = w.form->calcState();
        QCOMPARE(state.income, ReadNumber(after.toStdString()));
        // One Ctrl+Z takes the whole edit back, and Ctrl+Y makes it again; the results follow.
        keyboard::Click(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.text1->text(), before);
        QCOMPARE(state.income, ReadNumber(before.toStdString()));
        keyboard::Click(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.text1->text(), after);
        QCOMPARE(state.income, ReadNumber(after.toStdString()));
    }

    // The keys that move through a text, and Ctrl+C, in a long one as in a short one; none
    // changes the text.
    void moving_selecting_and_copying_in_a_long_text() {
        Window w;
        QVERIFY(w.open());
        const QString text = kLong + "23456789";
        const int n = int(text.size());
        w.text1->setFocus();
        w.text1->setText(text);
        QApplication::clipboard()->setText("before");
        const auto copied = [] {
            keyboard::Click(Qt::Key_C, Qt::ControlModifier);
            return QApplication::clipboard()->text();
        };
        for (int i = 0; i < 3; ++i) keyboard::Click(Qt::Key_Left);
        QCOMPARE(w.text1->cursorPosition(), n - 3);
        keyboard::Click(Qt::Key_Left, Qt::ShiftModifier);
        keyboard::Click(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w.text1->selectedText(), "56");
        QCOMPARE(copied(), "56");
        // Right with a selection goes to its end.
        keyboard::Click(Qt::Key_Right);
        QVERIFY(!w.text1->hasSelectedText());
        QCOMPARE(w.text1->cursorPosition(), n - 3);
        keyboard::Click(Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(w.text1->selectionStart(), 0);
        QCOMPARE(copied(), text.left(n - 3));
        keyboard::Click(Qt::Key_Home);
        QCOMPARE(w.text1->cursorPosition(), 0);
        // The digits are one word.
        keyboard::Click(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w.text1->cursorPosition(), n);
        keyboard::Click(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.text1->selectedText(), text);
        keyboard::Click(Qt::Key_End);
        QCOMPARE(w.text1->cursorPosition(), n);
        QCOMPARE(w.text1->text(), text);
        QCOMPARE(w.form->calcState().income, ReadNumber(text.toStdString()));
    }

    // A long paste into a setting goes in whole where the cursor is, the quick way, and runs
    // the calculation on it.
    void a_long_paste_into_a_setting_is_spliced_in_whole() {
        Window w;
        QVERIFY(w.open());
        w.combo3->setFocus();
        QLineEdit* field = w.combo3->lineEdit();
        field->setText("12");
        field->setCursorPosition(1);
        QApplication::clipboard()->setText(kLong);
        keyboard::Click(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), "1" + kLong + "2");
        QCOMPARE(field->cursorPosition(), int(kLong.size()) + 1);
        QCOMPARE(w.form->calcState().share, ReadNumber(("1" + kLong + "2").toStdString()) / 100);
    }

    // A setting takes text of any length: cut at a line edit's own 32767 characters, this
    // discount would read 0 (at 20000000 the fee is then 000, not 82,125).
    void a_paste_past_a_line_edit_s_own_limit_into_a_setting_is_taken_whole() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        keyboard::Retype(QStringLiteral("20000000"));
        w.combo2->setFocus();
        w.combo2->lineEdit()->selectAll();
        QApplication::clipboard()->setText(QString(39998, QLatin1Char('0')) + QStringLiteral("90"));
        keyboard::Click(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.combo2->lineEdit()->text().size(), 40000);
        QCOMPARE(w.text2->text(), QStringLiteral("82,125"));
        QCOMPARE(w.text3->text(), QStringLiteral("8,213"));
    }

    // A key over a long selection in a setting (a digit, Backspace, Delete) is one edit too, with
    // no record of every character removed in the line edit's own history; it runs on the
    // result, and Ctrl+Z takes it back whole.
    void a_key_over_a_long_selection_in_a_setting_is_one_edit() {
        const std::pair<Qt::Key, QString> keys[] = {
            {Qt::Key_5, "5"}, {Qt::Key_Backspace, ""}, {Qt::Key_Delete, ""}};
        for (const auto& [key, after] : keys) {
            Window w;
            QVERIFY(w.open());
            w.combo3->setFocus();
            QLineEdit* field = w.combo3->lineEdit();
            field->setText("1" + kLong);
            field->selectAll();
            keyboard::Click(key);
            QCOMPARE(field->text(), after);
            QVERIFY(!field->isUndoAvailable());
            QCOMPARE(w.form->calcState().share, ReadNumber(after.toStdString()) / 100);
            keyboard::Click(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(field->text(), "1" + kLong);
            QCOMPARE(w.form->calcState().share, ReadNumber(("1" + kLong).toStdString()) / 100);
        }
    }

    // The context menu's paste goes the same way as the keys'.
    void context_menu_paste_of_a_long_text() {
        Window w;
        QVERIFY(w.open());
        w.text1->setFocus();
        w.text1->setText("12");
        QApplication::clipboard()->setText(kLong);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                  w.text1->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(w.text1, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = nullptr;
        for (QAction* item : menu->actions()) {
            if (item->text() == QStringLiteral("粘贴(&P)")) {
                paste = item;
            }
        }
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
        QCOMPARE(w.text1->text(), "12" + kLong);
        QVERIFY(!w.text1->isUndoAvailable());
    }

    // Where both show the same characters, a long text looks as a short one does: its end at
    // the right, the cursor after it.
    void a_long_text_shows_its_end_as_a_short_one_does() {
        Window w;
        QVERIFY(w.open());
        const QString end = "20000000.123456789";
        w.text1->setFocus();
        w.text1->setText(QString(40, QLatin1Char('1')) + end);
        const QImage shortText = TextArea(w.text1);
        w.text1->setText(kLong + end);
        // Glyphs may fall a fraction of a pixel apart, which changes their edges' shading and
        // hardly any pixel by much (2 here); a shift of a pixel, or another character, changes
        // thousands.
        const int different = StronglyDifferent(TextArea(w.text1), shortText);
        QVERIFY2(different < 20, qPrintable(QString::number(different)));
    }

    void a_click_and_a_drag_land_on_the_characters_under_the_pointer() {
        Window w;
        QVERIFY(w.open());
        const QString end = "23456789";
        w.text1->setFocus();
        w.text1->setText(kLong + end);
        w.text1->repaint();
        const int length = int(w.text1->text().size());
        const int y = w.text1->height() / 2;
        // The box shows its end; a click near its right edge lands at the end.
        QTest::mouseClick(w.text1, Qt::LeftButton, {}, QPoint(w.text1->width() - 6, y));
        QCOMPARE(w.text1->cursorPosition(), length);
        // A drag from the middle to the right edge selects what lies between: the end of the
        // text, less than a box of it.
        QTest::mousePress(w.text1, Qt::LeftButton, {}, QPoint(w.text1->width() / 2, y));
        QTest::mouseMove(w.text1, QPoint(w.text1->width() - 6, y));
        QTest::mouseRelease(w.text1, Qt::LeftButton, {}, QPoint(w.text1->width() - 6, y));
        const QString selected = w.text1->selectedText();
        QVERIFY2(selected.size() > 4 && selected.size() < 40, qPrintable(selected));
        QVERIFY(selected.endsWith(end));
        QCOMPARE(w.text1->selectionEnd(), length);
    }
};

QTEST_MAIN(WindowLongTextTest)
#include "window_long_text_test.moc"

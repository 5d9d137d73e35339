// The amount boxes with texts far longer than they show: edits that move many characters keep
// no undo history, a long text shows its end as a short one does, and a click or a drag lands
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

const QString kLong(3 * AmountBox::kLongText, QLatin1Char('1'));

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
        QTest::addColumn<bool>("undoable");
        const int n = int(kLong.size());
        QTest::newRow("a long paste into an empty box")
            << QString() << 0 << 0 << kLong << "paste" << kLong << n << false;
        QTest::newRow("a short paste over a long selection") << "9" + kLong + "8" << 1 << n << "45"
                                                             << "paste"
                                                             << "9458" << 3 << false;
        QTest::newRow("a long paste in the middle") << "98" << 1 << 0 << kLong << "paste"
                                                    << "9" + kLong + "8" << n + 1 << false;
        QTest::newRow("a digit typed over a long selection") << kLong << 0 << n << ""
                                                             << "5"
                                                             << "5" << 1 << false;
        QTest::newRow("Backspace on a long selection") << "9" + kLong + "8" << 1 << n << ""
                                                       << "backspace"
                                                       << "98" << 1 << false;
        QTest::newRow("Delete on a long selection") << "9" + kLong + "8" << 1 << n << ""
                                                    << "delete"
                                                    << "98" << 1 << false;
        QTest::newRow("a long selection cut") << "9" + kLong + "8" << 1 << n << ""
                                              << "cut"
                                              << "98" << 1 << false;
        QTest::newRow("Ctrl+Backspace after a long word") << "9 " + kLong << n + 2 << 0 << ""
                                                          << "ctrl+backspace"
                                                          << "9 " << 2 << false;
        QTest::newRow("Ctrl+Delete before a long word") << kLong + " 8" << 0 << 0 << ""
                                                        << "ctrl+delete"
                                                        << " 8" << 0 << false;
        QTest::newRow("a long drop into an empty box")
            << QString() << 0 << 0 << kLong << "drop" << kLong << n << false;
        // Small edits keep the line edit's own undo.
        QTest::newRow("a short paste") << "12" << 2 << 0 << "3"
                                       << "paste"
                                       << "123" << 3 << true;
        QTest::newRow("a digit typed at the end of a long text")
            << kLong << n << 0 << ""
            << "5" << kLong + "5" << n + 1 << true;
    }
    void edits() {
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clip);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(bool, undoable);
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
        QCOMPARE(w.text1->isUndoAvailable(), undoable);
        // The calculation ran on the key's release, on the text as edited.
        const CalcState& state = w.form->calcState();
        QCOMPARE(state.income, ReadNumber(after.toStdString()));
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
            if (item->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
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

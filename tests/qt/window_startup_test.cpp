// Start-up (Load and the window's position), the three buttons that choose the known amount,
// and the two menu commands.

#include <QMenuBar>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "commands.h"
#include "known_field.h"
#include "window_fixture.h"

namespace {

QString Note(KnownField field) {
    const std::string_view note = kKnownFields[static_cast<std::size_t>(field)].note;
    return QString::fromUtf8(note.data(), qsizetype(note.size()));
}

// Records Text1's text when the window's native window is made.
class SurfaceWatch : public QObject {
public:
    SurfaceWatch(QWidget& window, const AmountBox& text1) : text1_(text1) {
        window.installEventFilter(this);
    }
    QString textWhenCreated = "never created";

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            textWhenCreated = text1_.text();
        }
        return false;
    }

private:
    const AmountBox& text1_;
};

// What the user sees of the three amount boxes, as one line: text, enabled, look and colour.
QString Boxes(const Window& w) {
    QStringList parts;
    for (int n = 1; n <= 3; ++n) {
        const AmountBox* box = w.text(n);
        parts << QString("%1 %2 %3 %4")
                     .arg(box->text().isEmpty() ? QString("empty") : box->text())
                     .arg(box->isEnabled() ? "enabled" : "disabled")
                     .arg(box->look() == Look::ThreeD ? "3-D" : "flat")
                     .arg(box->backColor() == KnownColor ? "known" : "window");
    }
    return parts.join(" | ");
}

}  // namespace

class WindowStartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    void load_writes_zero_into_text1_before_the_window_shows() {
        Window w;
        QCOMPARE(w.text1->text(), QString());  // as created
        // Load has run by the time the native window is made, before the window shows.
        SurfaceWatch watch(*w.form, *w.text1);
        QVERIFY(w.open());
        QCOMPARE(watch.textWhenCreated, QString("0"));
        QCOMPARE(Boxes(w), QString("0 enabled 3-D known | 0 disabled 3-D window | "
                                   "0 disabled 3-D window"));
        QCOMPARE(w.label2->text(), Note(KnownField::KnownIncome));
        QCOMPARE(QApplication::focusWidget(), w.combo1);
        QCOMPARE(w.combo1->currentText(), QString("上限"));
        QCOMPARE(w.combo2->currentText(), QString("100"));
        QCOMPARE(w.combo3->currentText(), QString("10"));
        QVERIFY(SameState(w.form->calcState(), CalcState{}));
    }

    void load_runs_only_once() {
        Window w;
        QVERIFY(w.open());
        QTest::mouseClick(w.text1, Qt::LeftButton);
        keyboard::Retype("5");
        const QPoint moved = w.form->pos() + QPoint(40, 30);
        w.form->move(moved);
        w.form->hide();
        QVERIFY(w.open());
        QCOMPARE(w.text1->text(), QString("5"));
        QCOMPARE(w.form->pos(), moved);
    }

    void load_position_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("topLeft");
        // (15360 - 9500) / 2 = 2930 twips = 195.3 px; (11520 - 5760) / 2 = 2880 twips = 192 px.
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QPoint(195, 192);
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QPoint(323, 320);
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QPoint(643, 348);
        // The primary screen right of or below another keeps the window on the primary one.
        QTest::newRow("primary right of another") << QRect(1920, 0, 1024, 768) << QPoint(2115, 192);
        QTest::newRow("primary below another") << QRect(0, 1080, 1024, 768) << QPoint(195, 1272);
        // Narrower than 9500 twips, lower than 5760: not clamped, partly off the screen.
        QTest::newRow("600x350") << QRect(0, 0, 600, 350) << QPoint(-17, -17);
    }
    void load_position() {
        QFETCH(QRect, screen);
        QFETCH(QPoint, topLeft);
        QCOMPARE(LoadPosition(screen), topLeft);
    }

    // The frame's top-left corner, not the client area's, stands at the computed point, also
    // when a window manager frames the window (which it does after the window is mapped).
    void window_frame_opens_at_the_load_position_on_the_primary_screen() {
        Window w;
        QVERIFY(w.open());
        const QPoint expected = LoadPosition(QGuiApplication::primaryScreen()->geometry());
        // Without a window manager the frame is the window itself, and this holds at once.
        (void)QTest::qWaitFor([&] { return w.form->frameGeometry().topLeft() == expected; }, 3000);
        QCOMPARE(w.form->frameGeometry().topLeft(), expected);
    }

    // Each button sets all three boxes and the note, from any state: typed amounts and a
    // previous calculation are cleared from the boxes but stay in CalcState and the combo
    // boxes, and nothing is calculated ("0" is not the formatted "000").
    void buttons_choose_the_known_amount_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("field");
        QTest::newRow("Command1 again") << QStringList{"Command1"}
                                        << "empty enabled 3-D known | 0 disabled flat window | "
                                           "0 disabled flat window"
                                        << "Text1" << int(KnownField::KnownIncome);
        QTest::newRow("Command2") << QStringList{"Command2"}
                                  << "0 disabled flat window | empty enabled 3-D known | "
                                     "0 disabled flat window"
                                  << "Text2" << int(KnownField::KnownFee);
        QTest::newRow("Command3") << QStringList{"Command3"}
                                  << "0 disabled flat window | 0 disabled flat window | "
                                     "empty enabled 3-D known"
                                  << "Text3" << int(KnownField::KnownGain);
        QTest::newRow("Command3 then Command2")
            << QStringList{"Command3", "Command2"}
            << "0 disabled flat window | empty enabled 3-D known | 0 disabled flat window"
            << "Text2" << int(KnownField::KnownFee);
    }
    void buttons_choose_the_known_amount() {
        QFETCH(QStringList, buttons);
        QFETCH(QString, boxes);
        QFETCH(QString, focus);
        QFETCH(int, field);
        Window w;
        QVERIFY(w.open());
        w.combo2->setEditText("90");
        QTest::mouseClick(w.text1, Qt::LeftButton);
        keyboard::Retype("20000000");
        QCOMPARE(w.text2->text(), QString("82,125"));
        const CalcState before = w.form->calcState();
        for (const QString& button : buttons) {
            QTest::mouseClick(Find<QPushButton>(*w.form, qPrintable(button)), Qt::LeftButton);
        }
        QCOMPARE(Boxes(w), boxes);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(w.label2->text(), Note(static_cast<KnownField>(field)));
        QVERIFY(SameState(w.form->calcState(), before));
        QCOMPARE(w.combo2->currentText(), QString("90"));
        QCOMPARE(w.combo1->currentText(), QString("上限"));
        QCOMPARE(w.combo3->currentText(), QString("10"));
    }

    void help_shows_the_usage_address_and_changes_nothing() {
        Window w;
        QVERIFY(w.open());
        const QString boxesBefore = Boxes(w);
        QString title, text, button;
        QMessageBox::Icon icon = QMessageBox::Warning;
        qsizetype buttonCount = 0;
        Qt::WindowModality modality = Qt::NonModal;
        bool defaultIsOk = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            title = box->windowTitle();
            // The text as shown: its address is a link.
            QTextDocument shown;
            shown.setHtml(box->text());
            text = shown.toPlainText();
            icon = box->icon();
            buttonCount = box->buttons().size();
            button = box->buttons().value(0)->text();
            modality = box->windowModality();
            defaultIsOk = box->defaultButton() == box->button(QMessageBox::Ok);
            QTest::keyClick(box, Qt::Key_Return);  // OK is the default button
        });
        Find<QAction>(*w.form, "help")->trigger();  // returns when the box is closed
        QCOMPARE(title, QString("Zelmo评估收费计算器"));
        // The address is a build setting; its path is fixed.
        QCOMPARE(text, QString::fromStdString(HelpText()));
        QVERIFY(text.endsWith("/index02.html"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttonCount, 1);
        QCOMPARE(button, QString("确定"));  // Qt's own text in Chinese
        QVERIFY(defaultIsOk);
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(Boxes(w), boxesBefore);
        QVERIFY(SameState(w.form->calcState(), CalcState{}));
    }

    // Both ways of closing the window end the program's event loop, with nothing asked.
    void closing_ends_the_event_loop_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("quit item") << true;
        QTest::newRow("window closed") << false;
    }
    void closing_ends_the_event_loop() {
        QFETCH(bool, fromMenu);
        Window w;
        QVERIFY(w.open());
        QTimer::singleShot(0, w.form.get(), [&] {
            if (fromMenu) {
                Find<QAction>(*w.form, "quit")->trigger();
            } else {
                w.form->close();
            }
        });
        // If the loop did not end, this ends it with a code the test rejects.
        QTimer::singleShot(10000, this, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!w.form->isVisible());
    }
};

QTEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"

// The window as it is created: controls, geometry, fonts, colours, lists and tab order.

#include <QFontInfo>
#include <QGlyphRun>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <limits>

#include "commands.h"
#include "layout.h"
#include "twips.h"
#include "window_fixture.h"

// Builds the calculator window and checks its starting state against fixed tables: places, fonts,
// colours, lists, artwork and tab order. Each test makes its own Window, so nothing one test types
// or clicks reaches the next. Table-driven tests name their rows after a control where they can,
// and the test body looks the control up by that row name. Tests that type, move the focus or
// measure the real frame call open() first; the others read the window as constructed. The helpers
// at the top turn a control into text, a text into a count of missing glyphs, and key presses into
// a list of focused names.
Q_DECLARE_METATYPE(QRect)

namespace {

// The Song-style fonts that the window's "宋体" may resolve to on Debian.
const QStringList kSongFamilies = {"宋体", "Noto Serif CJK SC", "AR PL UMing CN",
                                   "AR PL SungtiL GB"};

// The text a control shows, whatever its kind.
QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    // A widget of another kind gives an empty text, in which MissingGlyphs finds nothing, so the
    // caption test can walk through child widgets of any class.
    return {};
}

// How many characters of `text` the font draws as the missing-glyph box.
int MissingGlyphs(const QString& text, const QFont& font) {
    // glyphRuns() reports only what has been laid out into lines, so without the createLine() step
    // the count would be zero for any text. The line is given no width and takes the whole text.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    // The text is split into one run per font used, so a character that a fallback font supplies
    // counts as present.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            // Glyph index 0 is the font's missing-glyph slot.
            missing += glyph == 0 ? 1 : 0;
        }
    }
    return missing;
}

// Returns the list in display order. Text typed into the box appears here only if the box has
// added it as an item, which is what the list test relies on.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

// Records where the focus is after each key press, so the starting control is not in the result
// unless the focus comes back to it. Needs an open window that holds the focus, because
// focusWidget() is dereferenced without a check.
QStringList FocusNames(int steps, Qt::Key key) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        keyboard::Click(key);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the tests below.
    void initTestCase() { QVERIFY(SetUpTestApplication()); }

    // The row names are object names, so renaming a control in the form breaks its row here. The
    // rectangles are relative to the control's parent, in logical pixels.
    void controls_stand_where_the_layout_puts_them_data() {
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        // Twips / 15, to the nearest pixel: 2500 -> 167, 620 -> 41, 7655 -> 510.
        QTest::newRow("Picture1") << QRect(0, 0, 81, 89) << 9.0 << "";
        QTest::newRow("Label1_0") << QRect(192, 16, 105, 25) << 14.25 << "计费水平：";
        QTest::newRow("Combo1_0") << QRect(288, 16, 69, 27) << 14.25 << "上限";
        QTest::newRow("Label1_1") << QRect(392, 16, 129, 25) << 14.25 << "折扣或加成：";
        QTest::newRow("Combo2") << QRect(496, 16, 63, 27) << 14.25 << "100";
        QTest::newRow("Label1_3") << QRect(568, 16, 17, 25) << 14.25 << "%";
        QTest::newRow("Command1") << QRect(8, 88, 167, 41) << 15.75 << "计费基数";
        QTest::newRow("Text1") << QRect(176, 80, 511, 64) << 42.0 << "";
        QTest::newRow("Command2") << QRect(8, 168, 167, 41) << 15.75 << "评估费";
        QTest::newRow("Text2") << QRect(176, 152, 510, 64) << 42.0 << "0";
        QTest::newRow("Label1_2") << QRect(304, 232, 105, 25) << 14.25 << "分成比例：";
        QTest::newRow("Combo3") << QRect(392, 232, 83, 27) << 14.25 << "10";
        QTest::newRow("Label1_4") << QRect(480, 232, 17, 25) << 14.25 << "%";
        QTest::newRow("Command3") << QRect(8, 280, 167, 41) << 15.75 << "到手金额";
        QTest::newRow("Text3") << QRect(176, 272, 510, 64) << 42.0 << "0";
        QTest::newRow("Label2") << QRect(24, 352, 657, 33) << 15.75
                                << "注：已知“计费基数”求其他两项。";
    }
    void controls_stand_where_the_layout_puts_them() {
        QFETCH(QRect, pixels);
        QFETCH(double, points);
        QFETCH(QString, text);
        Window w;
        // The tag of the current row is the name to look up, so one body serves all the controls.
        const auto* control = Find<QWidget>(*w.form, QTest::currentDataTag());
        QCOMPARE(control->geometry(), pixels);
        QCOMPARE(control->font().pointSizeF(), points);
        // QFontInfo tells which font was really chosen, while font() only repeats the family that
        // was asked for. The message prints the family found, since it depends on the fonts
        // installed.
        QVERIFY2(kSongFamilies.contains(QFontInfo(control->font()).family()),
                 qPrintable(QFontInfo(control->font()).family()));
        QCOMPARE(control->font().weight(), QFont::Normal);
        QVERIFY(!control->font().italic() && !control->font().underline() &&
                !control->font().strikeOut());
        QCOMPARE(TextOf(control), text);
    }

    void window_is_fixed_with_its_client_area_below_the_menu_bar() {
        Window w;
        QVERIFY(w.open());
        const QWidget* client = w.form->centralWidget();
        QCOMPARE(client->size(), QSize(693, 397));
        // bottom() is the last row inside the menu bar, not the row after it: a bar at y 0 with
        // height 22 has bottom() 21, so the client area starts at 22.
        QCOMPARE(client->y(), w.form->menuBar()->geometry().bottom() + 1);
        // Equal minimum and maximum sizes are what stop the window from being resized; the next
        // line checks that it also stands at that size.
        QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
        QCOMPARE(w.form->size(), w.form->minimumSize());
        const Qt::WindowFlags flags = w.form->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QCOMPARE(w.form->windowTitle(), QString("Zelmo—评估费计算器"));
        QCOMPARE(client->font().pointSizeF(), 15.75);
    }

    void window_icon_and_logo_are_the_project_artwork() {
        Window w;
        const QList<QSize> sizes = w.form->windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
        // At the layout's size the logo is drawn unscaled at the top-left of a borderless box
        // larger than it.
        const QPixmap logo = w.picture1->pixmap();
        QCOMPARE(logo.size(), QSize(80, 82));
        // The very pixels of the artwork, which the window keeps as raw pixels made from it.
        const auto artwork = [](const char* name) {
            // The directory macro is a string literal, joined to the slash at compile time. A file
            // that cannot be read gives a null image.
            const QImage image(QStringLiteral(ZELMO_ARTWORK_DIR "/") + QLatin1String(name));
            // Both sides are brought to the same pixel format, so a difference in how they are
            // stored does not count as a difference in the picture.
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        const auto pixels = [](const QPixmap& pixmap) {
            return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        // Reports an unreadable artwork file as such, rather than as a pixel mismatch further
        // down.
        QVERIFY(!artwork("logo.png").isNull());
        QCOMPARE(pixels(logo), artwork("logo.png"));
        // The ratio of 1.0 asks for exactly 16 x 16 device pixels, so the comparison does not
        // depend on the screen's scale factor.
        QCOMPARE(pixels(w.form->windowIcon().pixmap(QSize(16, 16), 1.0)), artwork("zelmo-16.png"));
        QCOMPARE(pixels(w.form->windowIcon().pixmap(QSize(32, 32), 1.0)), artwork("zelmo-32.png"));
        QVERIFY(!w.picture1->hasScaledContents());
        QCOMPARE(w.picture1->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(w.picture1->frameShape(), QFrame::NoFrame);
    }

    void colours_at_creation_data() {
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::addColumn<QColor>("expected");
        // The expected system colours are read from the application's palette, so those rows
        // follow whatever palette the test runs under. Text1 and the client area have colours of
        // their own and are written out as numbers.
        const QPalette system = QGuiApplication::palette();
        const QColor window = system.color(QPalette::Base);
        const QColor face = system.color(QPalette::Button);
        QTest::newRow("Text1") << QPalette::Base << QColor(192, 255, 192);
        QTest::newRow("Text2") << QPalette::Base << window;
        QTest::newRow("Text3") << QPalette::Base << window;
        QTest::newRow("Combo2") << QPalette::Base << window;
        QTest::newRow("Label1_0") << QPalette::Window << face;
        QTest::newRow("Label2") << QPalette::Window << face;
        QTest::newRow("Picture1") << QPalette::Window << face;
        QTest::newRow("Command1") << QPalette::Button << face;
        QTest::newRow("client") << QPalette::Window << QColor(0xD4, 0xD0, 0xC8);
    }
    void colours_at_creation() {
        QFETCH(QPalette::ColorRole, role);
        QFETCH(QColor, expected);
        Window w;
        const auto* control = Find<QWidget>(*w.form, QTest::currentDataTag());
        QCOMPARE(control->palette().color(QPalette::Active, role), expected);
        // A disabled box keeps its colour.
        QCOMPARE(control->palette().color(QPalette::Disabled, role), expected);
        // A child widget without a filled background lets its parent show through, and the Window
        // colour checked above would then never be painted.
        if (qobject_cast<const QLabel*>(control) != nullptr || control->objectName() == "client") {
            QVERIFY(control->autoFillBackground());  // opaque
        }
    }

    void amount_boxes_at_creation() {
        Window w;
        QCOMPARE(w.text1->backColor(), KnownColor);
        QCOMPARE(w.text2->backColor(), kWindowBackground);
        QCOMPARE(w.text3->backColor(), kWindowBackground);
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(w.text(n)->look(), Look::ThreeD);
            // Only the first box accepts input at the start; it is also the one with KnownColor
            // above.
            QCOMPARE(w.text(n)->isEnabled(), n == 1);
            // The mask drops the vertical part of the alignment, which this test leaves open.
            QCOMPARE(w.text(n)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            // No length limit: QLineEdit's own default would cut a paste at 32767 characters.
            QCOMPARE(w.text(n)->maxLength(), std::numeric_limits<int>::max());
        }
        // The disabled boxes show the results: their lettering does not grey.
        QCOMPARE(w.text2->palette().color(QPalette::Disabled, QPalette::Text),
                 QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
    }

    // The two looks differ where they are painted: a sunken frame's outer ring is the
    // palette's dark shade and its inner ring the shadow, a flat border is one line of the
    // text colour with the back colour inside it.
    void the_two_looks_paint_differently() {
        Window w;
        AmountBox* box = w.text2;
        // Enabled before the colours are read: color(role) uses the palette's current group, which
        // for a disabled widget is the disabled one.
        box->setEnabled(true);
        const QPalette& palette = box->palette();
        const QImage sunken = box->grab().toImage();
        // Columns 0 and 1 are the two rings of the left edge, and row 10 is well away from the
        // corners, where the rings meet those of the top edge. In the flat look the border is one
        // pixel wide, so column 1 already has the back colour.
        QCOMPARE(sunken.pixel(0, 10), palette.color(QPalette::Dark).rgb());
        QCOMPARE(sunken.pixel(1, 10), palette.color(QPalette::Shadow).rgb());
        box->setLook(Look::Flat);
        const QImage flat = box->grab().toImage();
        QCOMPARE(flat.pixel(0, 10), palette.color(QPalette::Text).rgb());
        QCOMPARE(flat.pixel(1, 10), palette.color(QPalette::Base).rgb());
    }

    void every_caption_renders_without_missing_glyphs() {
        Window w;
        // The search goes through all levels, so the line edits inside the combo boxes are checked
        // as well.
        for (const QWidget* control : w.form->centralWidget()->findChildren<QWidget*>()) {
            QStringList texts{TextOf(control)};
            if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
                // The items replace the current text, so choices that are not showing are tested
                // too.
                texts = ItemsOf(combo);
            }
            if (control == w.label2) {
                for (const KnownFieldRow& row : kKnownFields) {
                    // The note is passed with its length in bytes, not characters: in UTF-8 a
                    // Chinese character usually takes three.
                    texts << QString::fromUtf8(row.note.data(), qsizetype(row.note.size()));
                }
            }
            for (const QString& text : texts) {
                QCOMPARE(MissingGlyphs(text, control->font()), 0);
            }
        }
        for (const QAction* action : w.form->findChildren<QAction*>()) {
            QCOMPARE(MissingGlyphs(action->text(), w.form->menuBar()->font()), 0);
        }
        QCOMPARE(MissingGlyphs(QString::fromUtf8(kAppTitle.data(), qsizetype(kAppTitle.size())),
                               QApplication::font()),
                 0);
    }

    // A window that would not fit the work area (scale factor 2 on a 1280 x 1024 screen) is
    // drawn smaller, wholly on it, with its amounts and captions legible and uncut; one that
    // fits keeps the layout's size.
    void window_fits_the_work_area() {
        Window w;
        QVERIFY(w.open());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // frameGeometry() includes the title bar and borders, so the whole window has to be inside
        // the work area and not just its contents.
        const QRect frame = w.form->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QString("%1x%2+%3+%4 on %5x%6")
                                                           .arg(frame.width())
                                                           .arg(frame.height())
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(available.width())
                                                           .arg(available.height())));
        const QSize client = w.form->centralWidget()->size();
        const QSize layoutSize(TwipsToPixels(layout::kForm.clientWidth),
                               TwipsToPixels(layout::kForm.clientHeight));
        // Drawn smaller only where the layout's size would not have fitted (the fit run sets
        // ZELMO_WINDOW_MUST_SHRINK for a screen too small for it).
        if (qEnvironmentVariableIsSet("ZELMO_WINDOW_MUST_SHRINK")) {
            // At factor 2 a 1280 x 1024 screen offers at most 640 x 512 logical pixels, so the
            // layout's width of 693 does not fit. One dimension too large is enough; the menu
            // bar's height is added because the client area lies below it.
            QVERIFY(client.width() < layoutSize.width());
            QVERIFY(layoutSize.width() > available.width() ||
                    layoutSize.height() + w.form->menuBar()->height() > available.height());
        } else {
            QCOMPARE(client, layoutSize);
        }
        // The widest amount a box shows at the worked example's scale stands whole in it.
        w.text1->setFocus();
        // The amount is typed into the first box, and the fee calculated from it is then read from
        // the second.
        keyboard::Retype("20000000000");
        const QString widest = w.text2->text();
        // The left margin is taken off twice, once for each side, and the text must be strictly
        // narrower than what remains.
        QVERIFY2(w.text2->fontMetrics().horizontalAdvance(widest) <
                     w.text2->width() - 2 * w.text2->textMargins().left(),
                 qPrintable(widest));
        // However much the window shrinks, the 42-point amounts may not fall below 21 points,
        // measured on the font really used.
        QVERIFY(QFontInfo(w.text2->font()).pointSizeF() >= 42 * 0.5);
    }

    // Every control in the tab order comes into sight as Tab reaches it, wholly or as much of
    // it as the window shows at once, on a window that stands on the work area: also where the
    // window is too large for the screen at its smallest scale (scale factor 3 on 800 x 600),
    // and scrolls.
    void every_control_can_be_reached() {
        Window w;
        QVERIFY(w.open());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(w.form->frameGeometry()));
        const auto* scroll = w.form->findChild<QScrollArea*>();
        const QSize view = scroll != nullptr ? scroll->viewport()->size() : w.form->size();
        QStringList unseen;
        for (std::size_t i = 0; i < layout::kTabOrder.size(); ++i) {
            const QWidget* control = QApplication::focusWidget();
            // Its rectangle, cut by each of its parents' up to the window.
            QRect seen = control->rect();
            for (const QWidget* at = control; at != w.form.get(); at = at->parentWidget()) {
                seen = seen.translated(at->pos()) & at->parentWidget()->rect();
            }
            if (seen.size() != control->size().boundedTo(view)) {
                unseen << QString("%1 %2x%3 of %4x%5")
                              .arg(control->objectName())
                              .arg(seen.width())
                              .arg(seen.height())
                              .arg(control->width())
                              .arg(control->height());
            }
            keyboard::Click(Qt::Key_Tab);
        }
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(", ")));
    }

    // The logo stands whole in its box, scaled with the window where that is drawn smaller.
    void logo_scales_with_the_window() {
        Window w;
        QVERIFY(w.open());
        const double scale = double(Find<QWidget>(*w.form, "client")->width()) /
                             TwipsToPixels(layout::kForm.clientWidth);
        const QSizeF logo = w.picture1->pixmap().deviceIndependentSize();
        QVERIFY2(qAbs(logo.width() - 80 * scale) <= 1 && qAbs(logo.height() - 82 * scale) <= 1,
                 qPrintable(
                     QString("%1x%2 at scale %3").arg(logo.width()).arg(logo.height()).arg(scale)));
        QVERIFY(logo.width() <= w.picture1->width() && logo.height() <= w.picture1->height());
    }

    // Run at scale factors 1 to 2: the captions fit at each.
    void captions_fit_their_controls() {
        Window w;
        QVERIFY(w.open());
        // Confirms that the requested factor reached the window; otherwise the run would pass
        // while measuring at another scale.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            QCOMPARE(w.form->devicePixelRatioF(),
                     qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        const auto* client = w.form->centralWidget();
        for (const QLabel* label : client->findChildren<QLabel*>()) {
            QStringList texts{label->text()};
            if (label == w.label2) {
                // This label is measured with the note of every row of kKnownFields, not just the
                // one it shows now, so it must be wide enough for the longest.
                texts.clear();
                for (const KnownFieldRow& row : kKnownFields) {
                    texts << QString::fromUtf8(row.note.data(), qsizetype(row.note.size()));
                }
            }
            for (const QString& text : texts) {
                const QRect needed = label->fontMetrics().boundingRect(text);
                QVERIFY2(needed.width() <= label->contentsRect().width(),
                         qPrintable(label->objectName() + ": " + text));
                // The font's line height may exceed the label by up to 3 pixels: a label 25 pixels
                // high accepts a line of 28.
                QVERIFY2(label->fontMetrics().height() <= label->height() + 3,
                         qPrintable(label->objectName()));
            }
        }
        for (const QPushButton* button : client->findChildren<QPushButton*>()) {
            const QSize needed = button->fontMetrics().size(Qt::TextSingleLine, button->text());
            // Leaves more than 8 pixels of the width free: a button 167 pixels wide takes captions
            // narrower than 159.
            QVERIFY2(needed.width() < button->width() - 8, qPrintable(button->objectName()));
            QVERIFY2(needed.height() <= button->height(), qPrintable(button->objectName()));
        }
        for (QComboBox* combo : client->findChildren<QComboBox*>()) {
            // initFrom() copies only what all widgets share, such as the rectangle, state and
            // font. That the box is editable has to be set by hand, or the style could work out
            // the field for the wrong kind of box.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = true;
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            // The items are measured against the edit field alone, since the arrow button takes
            // part of the box's width.
            for (const QString& item : ItemsOf(combo)) {
                QVERIFY2(combo->fontMetrics().horizontalAdvance(item) <= field.width(),
                         qPrintable(combo->objectName() + ": " + item));
            }
        }
        // The digits of an amount stand wholly inside its box.
        for (int n = 1; n <= 3; ++n) {
            const AmountBox* box = w.text(n);
            // The tight rectangle covers just the ink of the glyphs, without the blank space in
            // the font's line height. The comma is included because it reaches below the digits. A
            // box 64 pixels high allows 60 pixels of ink.
            const QRect digits = box->fontMetrics().tightBoundingRect("0123456789,");
            QVERIFY2(digits.height() <= box->height() - 4, qPrintable(box->objectName()));
        }
    }

    void combo_boxes_hold_their_lists_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("index");
        // The last column is the position of the item chosen at the start, counted from 0: in the
        // next row index 3 is "100", the text the geometry table expects for Combo2.
        QTest::newRow("Combo1_0") << QStringList{"上限", "中间", "下限"} << 0;
        QTest::newRow("Combo2") << QStringList{"200", "150", "110", "100", "90", "80"} << 3;
        QTest::newRow("Combo3") << QStringList{"5", "10", "30", "90"} << 1;
    }
    void combo_boxes_hold_their_lists() {
        QFETCH(QStringList, items);
        QFETCH(int, index);
        Window w;
        QVERIFY(w.open());
        auto* combo = Find<QComboBox>(*w.form, QTest::currentDataTag());
        QVERIFY(combo->isEditable());
        QCOMPARE(ItemsOf(combo), items);
        QCOMPARE(combo->currentIndex(), index);
        QCOMPARE(combo->currentText(), items[index]);
        // QComboBox gives an editable box a completer by default; with one, typing 9 into Combo2
        // could be filled out to 90.
        QVERIFY(combo->completer() == nullptr);
        // Typed text that is in no list stays as typed and joins no list, even on Enter.
        combo->setFocus();
        keyboard::Retype("95");
        // Return is the key on which an editable QComboBox adds its text to the list under its
        // default insert policy, so the list is compared again after it.
        keyboard::Click(Qt::Key_Return);
        QCOMPARE(combo->currentText(), QString("95"));
        QCOMPARE(ItemsOf(combo), items);
        // A pick from the list then replaces the typed text with the item.
        QVERIFY(PickWithMouse(combo, 0));
        QCOMPARE(combo->currentText(), items[0]);
    }

    void tab_order_skips_disabled_boxes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        // The orders begin with the stop after Combo1_0 and end with Combo1_0 itself, making one
        // full round. At the start Text2 and Text3 are missing because they are disabled.
        QTest::newRow("just opened")
            << "" << QStringList{"Combo2",   "Text1",    "Command1", "Combo3",
                                 "Command2", "Command3", "Picture1", "Combo1_0"};
        // After a click on Command3, Text3 joins the round and Text1 drops out, so the length
        // stays at eight.
        QTest::newRow("amount in hand known")
            << "Command3" << QStringList{"Combo2",   "Command1", "Combo3",   "Text3",
                                         "Command2", "Command3", "Picture1", "Combo1_0"};
    }
    void tab_order_skips_disabled_boxes() {
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        Window w;
        QVERIFY(w.open());
        if (!button.isEmpty()) {
            QTest::mouseClick(Find<QPushButton>(*w.form, qPrintable(button)), Qt::LeftButton);
        }
        // Both rounds start here. The forward one ends on the same control, so the backward one
        // needs no new setFocus().
        w.combo1->setFocus();
        QCOMPARE(FocusNames(int(order.size()), Qt::Key_Tab), order);
        // Going back visits the same stops in reverse, and the starting control again comes last.
        // So the final name is skipped, the rest is reversed and Combo1_0 is put back at the end:
        // the first row becomes Picture1, Command3, Command2 and so on to Combo2, then Combo1_0.
        QStringList backwards(order.rbegin() + 1, order.rend());
        backwards << "Combo1_0";
        QCOMPARE(FocusNames(int(order.size()), Qt::Key_Backtab), backwards);
    }

    // The logo is a tab stop, and shows it: a focus mark while it has the focus, none after.
    void logo_shows_when_it_has_the_focus() {
        Window w;
        QVERIFY(w.open());
        // Taken before the logo gets the focus, as the picture that must return exactly once the
        // focus has left.
        const QImage unfocused = w.picture1->grab().toImage();
        // Command3 comes just before the logo in the tab order, so a single Tab reaches it.
        w.command3->setFocus();
        keyboard::Click(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.picture1);
        QVERIFY2(w.picture1->grab().toImage() != unfocused, "no focus mark on the logo");
        keyboard::Click(Qt::Key_Tab);
        QCOMPARE(w.picture1->grab().toImage(), unfocused);
    }

    // Labels lie beneath the controls; where a combo box overlaps the label to its left, the
    // combo box is what shows (and takes the click).
    void combo_boxes_cover_the_labels_they_overlap_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("coveredPixels");
        // The overlap follows from the geometry table: Label1_0 covers columns 192 to 296 and
        // Combo1_0 starts at 288, which makes 9 columns. The other rows work the same way: 521 -
        // 496 = 25 and 409 - 392 = 17.
        QTest::newRow("fee level") << "Label1_0"
                                   << "Combo1_0" << 9;
        QTest::newRow("discount") << "Label1_1"
                                  << "Combo2" << 25;
        QTest::newRow("share") << "Label1_2"
                               << "Combo3" << 17;
    }
    void combo_boxes_cover_the_labels_they_overlap() {
        QFETCH(QString, label);
        QFETCH(QString, combo);
        QFETCH(int, coveredPixels);
        Window w;
        const QWidget* client = w.form->centralWidget();
        const QRect under = Find<QLabel>(*w.form, qPrintable(label))->geometry();
        // right() is the last column inside the label, so 1 is added before the overlap is taken
        // off: 296 + 1 - 9 = 288, the combo box's first column.
        const QPoint firstCovered(under.right() + 1 - coveredPixels, under.center().y());
        // childAt() returns the innermost widget at a point. At the leftmost column that is the
        // combo box itself and not the line edit within it.
        QCOMPARE(client->childAt(firstCovered)->objectName(), combo);
        // One pixel further left the label must still be on top, which pins the start of the
        // overlap to the exact column.
        QCOMPARE(client->childAt(firstCovered - QPoint(1, 0))->objectName(), label);
    }
};

// Supplies main(), which creates the application object that widgets need before it runs the test
// class.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"

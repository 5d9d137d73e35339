#pragma once

#include <QLineEdit>
#include <optional>

#include "colour.h"
#include "form_view.h"
#include "long_line.h"
#include "long_text.h"

// One of the three amount boxes: a single-line, right-aligned text box that keeps its back
// colour as a ColorValue and has one of two looks, drawn by the box itself so that they stay
// the same under every style: 3-D, a sunken two-pixel frame; flat, a thin one-pixel border in
// the text colour. A text too long for QLineEdit to paint at every blink of the cursor is
// painted through LongLine, and an edit that moves more than a long text's worth of
// characters sets the whole text instead of going through QLineEdit's undo history (which
// keeps a record of every character and never gives its memory back), so that the box answers
// at once and memory comes back whatever it held. Such an edit cannot be undone.
class AmountBox : public QLineEdit {
    Q_OBJECT

public:
    explicit AmountBox(QWidget* parent = nullptr);

    ColorValue backColor() const { return backColor_; }
    // Sets the back colour and paints the box with it, enabled or not.
    void setBackColor(ColorValue color);

    Look look() const { return look_; }
    void setLook(Look look);

    // Shows `text`, with `toolTip` as the box's tooltip (none when it is empty).
    void showText(const QString& text, const QString& toolTip = {});

    // Texts longer than this are painted and hit-tested through LongLine.
    static constexpr qsizetype kLongText = long_text::kLongText;

    // The position in the text nearest `at`, in the box's coordinates, as the box is painted.
    int positionAt(const QPoint& at);

    // The width, in pixels, of the area the box letters its text in.
    int textAreaWidth() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A computed amount wider than the box is lettered smaller until it fits (FitAmountPixels);
    // the known box, whose text scrolls to its cursor, keeps the box's own font.
    void fitText();
    QFont ownFont_;         // the font the box was given, which a fitted one is made from
    bool fitting_ = false;  // the box is setting a fitted font of its own

    void updateLift();
    void updateMargins();
    bool isLong() const { return long_text::IsLong(static_cast<std::size_t>(text().size())); }
    void paintLongText();
    // Whether replacing the selection (or inserting at the cursor) with `insertion` characters
    // moves more than a long text's worth of them.
    bool isLargeEdit(qsizetype insertion) const;
    // Replaces the selection, or inserts at the cursor, by setting the whole text (nothing in a
    // read-only box).
    void replaceSelection(const QString& insertion);
    // Replaces the selection with `insertion` by setting the whole text when the edit is
    // large, else the line edit's own way (`usual`).
    template <typename Usual>
    void edit(const QString& insertion, Usual usual);

    // A long text is kept out of the line edit's own layout (its echo mode NoEcho: it lays
    // out no text then), which would measure the whole text on every change and every cursor
    // move; it is painted and hit-tested through LongLine, and the keys that move through the
    // text are handled here. Matches the mode to a text of `length` characters.
    void matchLayout(qsizetype length);
    // Puts the selection on the clipboard: the line edit's own copy refuses in NoEcho.
    void copySelection() const;
    // Moves the cursor, or the selection's end, of a long text for an arrow, Home, End or
    // their word moves, or deletes a character for Delete; false for any other key.
    bool moveInLongText(QKeyEvent* event);

    // An edit of a long text that moves few characters (a digit, Backspace, a short paste)
    // can be undone, one step, by the box itself: the line edit's undo would clear the text.
    struct Step {
        QString text;
        int cursor = 0;
    };
    void undoStep();
    // Whether Ctrl+Z is the box's own: the text is long, or was before the last edit.
    bool ownUndo() const;
    std::optional<Step> undo_;  // forgotten at any other change of the text

    LongLine longLine_;
    int anchor_ = 0;        // where a mouse selection of a long text started
    qsizetype length_ = 0;  // the text's length before the last change

    ColorValue backColor_;
    Look look_ = Look::ThreeD;
    int lift_ = 0;  // InkLift of the digits in the box's font
};

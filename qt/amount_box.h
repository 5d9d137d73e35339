#pragma once

#include <QLineEdit>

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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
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

    LongLine longLine_;
    int anchor_ = 0;        // where a mouse selection of a long text started
    qsizetype length_ = 0;  // the text's length before the last change

    ColorValue backColor_;
    Look look_ = Look::ThreeD;
    int lift_ = 0;  // InkLift of the digits in the box's font
};

#pragma once

#include <QRect>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPalette;

// A view of a line too long for QLineEdit to lay out on every paint (Qt 6.4 measures the whole
// text for each one): it lays out only a window of the text around the cursor, wide enough to
// fill the box, and keeps the cursor where it stood on screen while it can.
class LongLine {
public:
    // Lays out the window of `text` around `cursor` for a line of `area` (the text's part of
    // the box) in `font`. Cheap: what it lays out does not grow with the text.
    void layOut(const QString& text, int cursor, const QFont& font, const QRect& area);

    // Draws the window with the selection [selectionStart, selectionEnd) highlighted, and the
    // cursor when `showCursor`.
    void draw(QPainter& painter, const QPalette& palette, int selectionStart, int selectionEnd,
              bool showCursor, int cursorWidth) const;

    // The position in the whole text under the box's x coordinate `x`, as last laid out.
    int positionAt(int x) const;
    // Where the cursor was last drawn, in the box's coordinates.
    QRect cursorRect() const { return cursorRect_; }

private:
    QTextLayout layout_;
    int start_ = 0;   // the window's first position in the whole text
    QPointF origin_;  // where the window's line starts, in the box's coordinates
    QRect cursorRect_;
    int cursorX_ = -1;  // the cursor's x in the box when last laid out; -1 before
};

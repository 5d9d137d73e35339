#include "long_line.h"

#include <QPainter>
#include <QPalette>
#include <QTextLine>
#include <algorithm>

namespace {

// Characters of the window on each side of the cursor, beyond the pixels of the box: a
// character is at least a pixel wide (combining marks aside), so the window fills the box.
constexpr int kSlack = 64;

}  // namespace

void LongLine::layOut(const QString& text, int cursor, const QFont& font, const QRect& area) {
    // Where the cursor would stand if nothing scrolled: by the last layout while the cursor is
    // still in its window, else where the last cursor stood.
    qreal screenX = cursorX_;
    const int oldLength = static_cast<int>(layout_.text().size());
    if (layout_.lineCount() > 0 && cursor >= start_ && cursor <= start_ + oldLength) {
        screenX = origin_.x() + layout_.lineAt(0).cursorToX(cursor - start_);
    }
    const int reach = area.width() + kSlack;
    qsizetype first = std::max<qsizetype>(0, cursor - reach);
    qsizetype last = std::min<qsizetype>(text.size(), cursor + reach);
    // Never split a surrogate pair at the window's edges.
    if (first > 0 && text.at(first).isLowSurrogate()) {
        --first;
    }
    if (last < text.size() && text.at(last).isLowSurrogate()) {
        ++last;
    }
    start_ = static_cast<int>(first);
    layout_.setText(text.mid(first, last - first));
    layout_.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setLineWidth(1e9);
    layout_.endLayout();

    // The text scrolls only as far as it must to keep the cursor inside the box; its end never
    // leaves a gap at the right, nor its start at the left.
    const qreal local = line.cursorToX(cursor - start_);
    const qreal width = line.naturalTextWidth();
    const int right = area.width() - 1;
    // At first the text's end stands at the right, as in a line edit that has just been given
    // it, unless that would put the cursor off the box.
    if (cursorX_ < 0) {
        screenX = area.left() + right - (width - local);
    }
    qreal x = std::clamp<qreal>(screenX - area.left(), 0, right);
    if (last == text.size()) {
        x = std::max(x, right - (width - local));
    }
    if (first == 0) {
        x = std::min(x, local);
    }
    // Placed in whole pixels as QLineEdit places its line, so that the same characters come
    // out the same: centred by the taller of the font's height and the text's, the baseline
    // kept where the font's would be.
    const QFontMetrics metrics(font);
    const int height = std::max(metrics.boundingRect(layout_.text()).height(), metrics.height());
    const int top = area.top() + (area.height() - height + 1) / 2;
    const int left = qRound(area.left() + x - local);
    origin_ = QPointF(left, top - (qRound(line.ascent()) - metrics.ascent()));
    cursorX_ = qRound(left + local);
    cursorRect_ = QRect(cursorX_, top, 1, height);
}

void LongLine::draw(QPainter& painter, const QPalette& palette, int selectionStart,
                    int selectionEnd, bool showCursor, int cursorWidth) const {
    QList<QTextLayout::FormatRange> selections;
    const int length = static_cast<int>(layout_.text().size());
    const int from = std::clamp(selectionStart - start_, 0, length);
    const int to = std::clamp(selectionEnd - start_, 0, length);
    if (to > from) {
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        range.format.setBackground(palette.brush(QPalette::Highlight));
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections << range;
    }
    painter.setPen(palette.color(QPalette::Text));
    layout_.draw(&painter, origin_, selections);
    if (showCursor) {
        painter.fillRect(QRect(cursorRect_.topLeft(), QSize(cursorWidth, cursorRect_.height())),
                         palette.color(QPalette::Text));
    }
}

int LongLine::positionAt(int x) const {
    if (layout_.lineCount() == 0) {
        return start_;
    }
    return start_ + layout_.lineAt(0).xToCursor(x - origin_.x());
}

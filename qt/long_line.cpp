#include "long_line.h"

#include <QPainter>
#include <QPalette>
#include <QTextLine>
#include <algorithm>

#include "long_text.h"

void LongLine::layOut(const QString& text, int cursor, const QFont& font, const QRect& area) {
    // Where the cursor would stand if nothing scrolled: by the last layout while the cursor is
    // still in its window, else where the last cursor stood.
    qreal screenX = cursorX_;
    const int oldLength = static_cast<int>(layout_.text().size());
    if (layout_.lineCount() > 0 && cursor >= start_ && cursor <= start_ + oldLength) {
        screenX = origin_.x() + layout_.lineAt(0).cursorToX(cursor - start_);
    }
    const std::u16string_view whole(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    const long_text::Slice slice =
        long_text::SliceAround(whole, static_cast<std::size_t>(cursor), area.width());
    const auto first = static_cast<qsizetype>(slice.first);
    const auto last = static_cast<qsizetype>(slice.last);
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

    const qreal local = line.cursorToX(cursor - start_);
    const qreal x = long_text::CursorX(
        cursorX_ < 0 ? std::nullopt : std::optional<double>(screenX - area.left()), local,
        line.naturalTextWidth(), area.width(), first == 0, last == text.size());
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

#include "amount_box.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <limits>

#include "explanation.h"
#include "fonts.h"
#include "qt_colour.h"
#include "setting_edit.h"

namespace {

// Hands the memory that a long text's layout took back to the system. glibc keeps freed blocks
// of the sizes that a long line's layout uses for the process, hundreds of megabytes after a
// large paste.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int FrameWidth(Look look) { return look == Look::ThreeD ? 2 : 1; }

// Where the word before (or after) `at` starts (or ends) in `text`, the blanks next to `at`
// included, as Ctrl+Backspace (or Ctrl+Delete) deletes it: a run of letters and digits, or a
// single other character.
int WordEdge(const QString& text, int at, bool back) {
    const auto size = static_cast<int>(text.size());
    const auto charAt = [&](int i) { return text.at(back ? i - 1 : i); };
    const auto inside = [&](int i) { return back ? i > 0 : i < size; };
    const int step = back ? -1 : 1;
    int i = at;
    while (inside(i) && charAt(i).isSpace()) i += step;
    if (inside(i) && !charAt(i).isLetterOrNumber()) return i + step;
    while (inside(i) && charAt(i).isLetterOrNumber()) i += step;
    return i;
}

// What a screen reader is told of an amount box: Qt's own for a line edit, except that the
// box's way with a long text (its line edit lays out nothing, as for a password that is not
// shown) does not make it a password field with no value. The box is the same editable amount
// box, with its text, long or not; where a character stands is measured from the cursor as the
// box draws it.
class AmountBoxAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AmountBoxAccessible(AmountBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    static QAccessibleInterface* Make(const QString& className, QObject* object) {
        if (className != QLatin1String(AmountBox::staticMetaObject.className())) return nullptr;
        return new AmountBoxAccessible(static_cast<AmountBox*>(object));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            box()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText()) return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return {};
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString all = box()->text();
        const int cursor = box()->cursorPosition();
        // One far from the cursor is outside the part of a long text that is laid out.
        if (offset < 0 || offset >= all.size() ||
            std::abs(offset - cursor) > AmountBox::kLongText) {
            return {};
        }
        const QRect drawn =
            static_cast<const QWidget*>(box())->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(box()->font());
        const int from = std::min(offset, cursor);
        const int between =
            metrics.horizontalAdvance(all.mid(from, std::max(offset, cursor) - from));
        const int cursorX = (drawn.left() + drawn.right() + 1) / 2;
        const QRect local(offset >= cursor ? cursorX + between : cursorX - between, drawn.top(),
                          metrics.horizontalAdvance(all.mid(offset, 1)), drawn.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->positionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Editing it.
    void deleteText(int startOffset, int endOffset) override {
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    AmountBox* box() const { return static_cast<AmountBox*>(widget()); }
};

}  // namespace

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent), backColor_(kWindowBackground) {
    static const bool heard = (QAccessible::installFactory(AmountBoxAccessible::Make), true);
    Q_UNUSED(heard);
    setFrame(false);  // the box draws its own frame over the edge that the margins keep free
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No length limit: QLineEdit would cut a long paste at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    setLook(Look::ThreeD);
    setBackColor(kWindowBackground);
    // The line edit's editing engine is its child; its timer blinks the cursor.
    for (QObject* child : children()) {
        child->installEventFilter(this);
    }
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        undo_.reset();
        matchLayout(text.size());
        if (length_ > kLongText && text.size() <= kLongText) {
            ReleaseFreedMemory();
            if (hasFocus()) {
                // The focus came while the text was long, so the cursor's blinking, which
                // draws it, has not started.
                QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
                QLineEdit::focusInEvent(&focus);
            }
        }
        length_ = text.size();
    });
}

bool AmountBox::isLargeEdit(qsizetype insertion) const {
    return long_text::IsLargeEdit(static_cast<std::size_t>(selectionLength()),
                                  static_cast<std::size_t>(insertion));
}

void AmountBox::replaceSelection(const QString& insertion) {
    if (isReadOnly()) {
        return;
    }
    const QString old = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    const auto view = [](const QString& text) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    };
    const std::u16string updated = long_text::Replaced(
        view(old), static_cast<std::size_t>(start), static_cast<std::size_t>(end), view(insertion));
    // A text that is long afterwards is set with the line edit's own layout already off, so
    // that setting it lays out nothing.
    if (long_text::IsLong(updated.size())) matchLayout(static_cast<qsizetype>(updated.size()));
    setText(QString::fromUtf16(updated.data(), static_cast<qsizetype>(updated.size())));
    setCursorPosition(start + static_cast<int>(insertion.size()));
    // The user's edit, made the quick way: it runs what an edit runs.
    emit textEdited(text());
}

template <typename Usual>
void AmountBox::edit(const QString& insertion, Usual usual) {
    if (isLargeEdit(insertion.size())) {
        replaceSelection(insertion);
    } else if (isLong()) {
        if (isReadOnly()) return;
        Step before{text(), cursorPosition()};
        replaceSelection(insertion);
        undo_ = std::move(before);  // set after: the change itself forgets any older step
    } else {
        usual();
    }
}

void AmountBox::undoStep() {
    if (!undo_ || isReadOnly()) return;
    const Step step = std::move(*undo_);
    undo_.reset();
    if (long_text::IsLong(static_cast<std::size_t>(step.text.size())))
        matchLayout(step.text.size());
    setText(step.text);
    setCursorPosition(step.cursor);
    emit textEdited(text());
}

bool AmountBox::ownUndo() const { return isLong() || undo_.has_value(); }

void AmountBox::matchLayout(qsizetype length) {
    const EchoMode wanted = long_text::IsLong(static_cast<std::size_t>(length)) ? NoEcho : Normal;
    if (echoMode() == wanted) return;
    // The echo mode marks the text hidden to input methods, which would then stop composing;
    // the box's text is no secret.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(wanted);
    setInputMethodHints(hints);
}

void AmountBox::copySelection() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

bool AmountBox::moveInLongText(QKeyEvent* event) {
    const QString all = text();
    const std::u16string_view view(reinterpret_cast<const char16_t*>(all.utf16()),
                                   static_cast<std::size_t>(all.size()));
    const int cursor = cursorPosition();
    const auto next = [&](int at) {
        return static_cast<int>(long_text::NextPosition(view, static_cast<std::size_t>(at)));
    };
    const auto previous = [&](int at) {
        return static_cast<int>(long_text::PreviousPosition(view, static_cast<std::size_t>(at)));
    };
    const auto end = static_cast<int>(all.size());
    // Where the cursor goes, and whether the selection goes with it; found only for the key
    // pressed (a word's edge may lie megabytes away).
    const bool selected = hasSelectedText();
    enum class To { Previous, Next, Start, End, WordBefore, WordAfter };
    struct Move {
        QKeySequence::StandardKey keys;
        bool select;
        To to;
    };
    static constexpr Move kMoves[] = {
        {QKeySequence::MoveToPreviousChar, false, To::Previous},
        {QKeySequence::MoveToNextChar, false, To::Next},
        {QKeySequence::SelectPreviousChar, true, To::Previous},
        {QKeySequence::SelectNextChar, true, To::Next},
        {QKeySequence::MoveToStartOfLine, false, To::Start},
        {QKeySequence::MoveToEndOfLine, false, To::End},
        {QKeySequence::SelectStartOfLine, true, To::Start},
        {QKeySequence::SelectEndOfLine, true, To::End},
        {QKeySequence::MoveToPreviousWord, false, To::WordBefore},
        {QKeySequence::MoveToNextWord, false, To::WordAfter},
        {QKeySequence::SelectPreviousWord, true, To::WordBefore},
        {QKeySequence::SelectNextWord, true, To::WordAfter},
    };
    for (const Move& move : kMoves) {
        if (!event->matches(move.keys)) continue;
        int to = 0;
        switch (move.to) {
            case To::Previous:
                // Left with a selection goes to its start, Right to its end.
                to = selected && !move.select ? selectionStart() : previous(cursor);
                break;
            case To::Next:
                to = selected && !move.select ? selectionEnd() : next(cursor);
                break;
            case To::Start:
                to = 0;
                break;
            case To::End:
                to = end;
                break;
            case To::WordBefore:
                to = WordEdge(all, cursor, true);
                break;
            case To::WordAfter:
                to = WordEdge(all, cursor, false);
                break;
        }
        if (move.select) {
            // The end of the selection away from the cursor stays.
            const int anchor =
                !selected ? cursor
                          : (cursor == selectionStart() ? selectionEnd() : selectionStart());
            setSelection(anchor, to - anchor);
        } else {
            deselect();
            setCursorPosition(to);
        }
        return true;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && !selected &&
        cursor < end && !isReadOnly()) {
        setSelection(cursor, next(cursor) - cursor);
        edit({}, [] {});
        return true;
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && !selected &&
        cursor > 0 && !isReadOnly()) {
        setSelection(cursor, previous(cursor) - cursor);
        edit({}, [] {});
        return true;
    }
    return false;
}

void AmountBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers commands =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint() && !commands;
    if (SettingEdit::IsAltTyping(*event)) {
        event->ignore();  // Alt with a key types nothing
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (isReadOnly()) return;
        const QString clip = Pasted(QGuiApplication::clipboard()->text());
        edit(clip, [this, &clip] { insert(clip); });
    } else if ((event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) &&
               ownUndo()) {
        // The line edit's undo only clears a text it does not show.
        if (event->matches(QKeySequence::Undo)) undoStep();
    } else if (event->matches(QKeySequence::Copy) && isLong()) {
        copySelection();  // the line edit copies nothing of a text it does not show
    } else if (event->matches(QKeySequence::Cut) && (isLong() || isLargeEdit(0))) {
        if (isReadOnly()) return;
        copySelection();
        edit({}, [this] { del(); });
    } else if (isLong() && moveInLongText(event)) {
        // The line edit moves through its layout of the text, which a long text has not.
    } else if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !commands &&
               (isLargeEdit(0) || (isLong() && hasSelectedText()))) {
        edit({}, [] {});
    } else if (event->matches(QKeySequence::DeleteStartOfWord) ||
               event->matches(QKeySequence::DeleteEndOfWord)) {
        // Ctrl+Backspace, Ctrl+Delete: a long word, or a long selection, goes the quick way.
        if (!hasSelectedText()) {
            const bool back = event->matches(QKeySequence::DeleteStartOfWord);
            const int edge = WordEdge(text(), cursorPosition(), back);
            if (std::abs(edge - cursorPosition()) <= kLongText) {
                if (!isLong()) {
                    QLineEdit::keyPressEvent(event);
                    return;
                }
                // A short word of a long text, found here: the line edit finds words through
                // its layout.
                setSelection(cursorPosition(), edge - cursorPosition());
                edit({}, [] {});
                event->accept();
                return;
            }
            setSelection(cursorPosition(), edge - cursorPosition());
        } else if (!isLargeEdit(0)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        replaceSelection({});
    } else if (event->matches(QKeySequence::DeleteEndOfLine) &&
               text().size() - cursorPosition() > kLongText) {
        setSelection(cursorPosition(), static_cast<int>(text().size()) - cursorPosition());
        replaceSelection({});
    } else if (event->matches(QKeySequence::DeleteCompleteLine) && text().size() > kLongText) {
        selectAll();
        replaceSelection({});
    } else if (typed && (isLong() || isLargeEdit(event->text().size()))) {
        edit(event->text(), [] {});
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void AmountBox::inputMethodEvent(QInputMethodEvent* event) {
    if (event->preeditString().isEmpty() && !event->commitString().isEmpty() &&
        (isLong() || isLargeEdit(event->commitString().size()))) {
        edit(event->commitString(), [] {});
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void AmountBox::contextMenuEvent(QContextMenuEvent* event) {
    // The editing menu of a line edit, built here rather than taken from
    // createStandardContextMenu, whose items could only be told apart by their translated
    // captions: its paste, cut and delete must go through the same large-edit path as the keys.
    // Captions and shortcuts are QLineEdit's own, in its translation.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = hasSelectedText();
    const bool editable = !isReadOnly();
    const auto add = [this, menu](const char* caption, QKeySequence::StandardKey keys, bool enabled,
                                  auto action) {
        QString text = QCoreApplication::translate("QLineEdit", caption);
        if (const QKeySequence sequence(keys); !sequence.isEmpty()) {
            text += QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
        }
        QAction* item = menu->addAction(text);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, action);
    };
    if (ownUndo()) {
        add("&Undo", QKeySequence::Undo, editable && undo_.has_value(), [this] { undoStep(); });
        add("&Redo", QKeySequence::Redo, false, [] {});
    } else {
        add("&Undo", QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); });
        add("&Redo", QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); });
    }
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, editable && selected, [this] {
        copySelection();
        edit({}, [this] { del(); });
    });
    add("&Copy", QKeySequence::Copy, selected, [this] { copySelection(); });
    add("&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] {
            const QString clip = Pasted(QGuiApplication::clipboard()->text());
            edit(clip, [this, &clip] { insert(clip); });
        });
    add("Delete", QKeySequence::UnknownKey, editable && selected,
        [this] { edit({}, [this] { del(); }); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !text().isEmpty() && selectedText() != text(),
        [this] { selectAll(); });
    // The copy items of the known box: the capitals of the amount as the calculations read
    // it, for a quote or a contract.
    menu->addSeparator();
    const std::string typed = text().toStdString();
    for (const CopyMenuItem& item : CopyItemsOf(BoxRole::Known)) {
        QAction* copyItem =
            menu->addAction(QString::fromUtf8(item.caption.data(), qsizetype(item.caption.size())));
        const QString copied = QString::fromStdString(CopiedText(BoxRole::Known, item.item, typed));
        copyItem->setEnabled(!copied.isEmpty());
        connect(copyItem, &QAction::triggered, this,
                [copied] { QGuiApplication::clipboard()->setText(copied); });
    }
    menu->popup(event->globalPos());
}

void AmountBox::setBackColor(ColorValue color) {
    backColor_ = color;
    QPalette palette = this->palette();
    // In every state: a disabled box keeps its back colour.
    palette.setColor(QPalette::All, QPalette::Base, ToQColor(color, QGuiApplication::palette()));
    setPalette(palette);
}

void AmountBox::setLook(Look look) {
    look_ = look;
    updateMargins();
    update();
}

void AmountBox::updateLift() {
    lift_ = InkLift(font(), QStringLiteral("0123456789"));
    updateMargins();
}

void AmountBox::updateMargins() {
    // The text keeps clear of the frame, and its digits stand in the middle of the box.
    const int frame = FrameWidth(look_);
    setTextMargins(frame, frame - 2 * lift_, frame, frame);
}

bool AmountBox::event(QEvent* event) {
    // A click on a computed box takes the keyboard from the control that had it: typing then
    // changes nothing, where it would have gone on editing a setting unseen.
    if (event->type() == QEvent::MouseButtonPress && !isEnabled()) {
        if (QWidget* focus = window()->focusWidget()) focus->clearFocus();
    }
    // A key release only restarts the cursor's blinking, measuring its place through the whole
    // text; a long text's cursor does not blink. (The calculation has run by now: it watches
    // the box's events before the box gets them.)
    if (event->type() == QEvent::KeyRelease && isLong()) {
        event->accept();
        return true;
    }
    const bool handled = QLineEdit::event(event);
    // Polished before it is first shown, grabbed or measured: by then the box has the font it
    // shows, so the lift is measured once, not first for the parent's font it was created with.
    if (event->type() == QEvent::Polish) {
        updateLift();
    }
    return handled;
}

void AmountBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_WState_Polished)) {
        updateLift();
    }
    QLineEdit::changeEvent(event);
}

void AmountBox::showText(const QString& text, const QString& toolTip) {
    setText(text);
    setToolTip(toolTip);
}

void AmountBox::paintEvent(QPaintEvent* event) {
    if (isLong()) {
        paintLongText();
    } else {
        QLineEdit::paintEvent(event);
    }
    QPainter painter(this);
    if (look_ == Look::ThreeD) {
        qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
    } else {
        painter.setPen(palette().color(QPalette::Active, QPalette::Text));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void AmountBox::paintLongText() {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    painter.setClipRect(area);
    // QLineEdit keeps two pixels between its text and the sides.
    longLine_.layOut(text(), cursorPosition(), font(), area.adjusted(2, 0, -2, 0));
    const bool selection = hasSelectedText();
    longLine_.draw(painter, panel.palette, selection ? selectionStart() : 0,
                   selection ? selectionEnd() : 0, hasFocus() && !isReadOnly(),
                   style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

// A long text is hit-tested by what LongLine drew; QLineEdit would measure the whole text.
void AmountBox::mousePressEvent(QMouseEvent* event) {
    if (!isLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int position = longLine_.positionAt(event->position().toPoint().x());
    if (event->modifiers() & Qt::ShiftModifier) {
        const bool fromEnd = hasSelectedText() && cursorPosition() == selectionStart();
        anchor_ =
            hasSelectedText() ? (fromEnd ? selectionEnd() : selectionStart()) : cursorPosition();
        setSelection(anchor_, position - anchor_);
    } else {
        anchor_ = position;
        setCursorPosition(position);
    }
    event->accept();
}

void AmountBox::mouseMoveEvent(QMouseEvent* event) {
    if (!isLong() || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    setSelection(anchor_, longLine_.positionAt(event->position().toPoint().x()) - anchor_);
    event->accept();
}

void AmountBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!isLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, looked for in a stretch around it.
    const QString all = text();
    const int position = longLine_.positionAt(event->position().toPoint().x());
    const int from = std::max(0, position - static_cast<int>(kLongText));
    const QString stretch = all.mid(from, 2 * kLongText);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, stretch);
    const int local = position - from;
    words.setPosition(local);
    const qsizetype before = words.isAtBoundary() ? local : words.toPreviousBoundary();
    words.setPosition(local);
    const qsizetype after = words.toNextBoundary();
    const int start = from + static_cast<int>(std::max<qsizetype>(0, before));
    const int end = from + static_cast<int>(after < 0 ? stretch.size() : after);
    anchor_ = start;
    setSelection(start, std::max(0, end - start));
    event->accept();
}

void AmountBox::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // X11's middle-button paste, at the pointer.
        const QString selection = Pasted(clipboard->text(QClipboard::Selection));
        if (isLong() || isLargeEdit(selection.size())) {
            const QPoint at = event->position().toPoint();
            setCursorPosition(positionAt(at));
        } else {
            deselect();  // the press put the cursor under the pointer
        }
        if (!selection.isEmpty()) {
            edit(selection, [this, &selection] { insert(selection); });
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void AmountBox::dropEvent(QDropEvent* event) {
    // A long drop, or any drop into a long text, goes in the quick way, as a paste does; a
    // drag within the box itself is QLineEdit's, which moves the selection.
    const QMimeData* data = event->mimeData();
    if (data != nullptr && data->hasText() && !isReadOnly() && event->source() != this) {
        const QString text = Pasted(data->text());
        if (isLong() || isLargeEdit(text.size())) {
            const QPoint at = event->position().toPoint();
            deselect();
            setCursorPosition(positionAt(at));
            replaceSelection(text);
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
    }
    PastedDrop(event, [this](QDropEvent* drop) { QLineEdit::dropEvent(drop); });
}

// Focus moving in or out starts or stops the blinking, which measures the cursor's place
// through the whole text; for a long text the rest of what QLineEdit does then is done here.
void AmountBox::focusInEvent(QFocusEvent* event) {
    if (!isLong()) {
        QLineEdit::focusInEvent(event);
        return;
    }
    if ((event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) &&
        !hasSelectedText()) {
        selectAll();
    }
    update();
    QWidget::focusInEvent(event);
}

void AmountBox::focusOutEvent(QFocusEvent* event) {
    if (!isLong()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        deselect();
    }
    update();
    QWidget::focusOutEvent(event);
}

bool AmountBox::eventFilter(QObject* watched, QEvent* event) {
    // Each blink measures the cursor's place through the whole text; a long text's cursor is
    // drawn without blinking instead.
    if (event->type() == QEvent::Timer && watched->parent() == this && isLong()) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

int AmountBox::positionAt(const QPoint& at) {
    return isLong() ? longLine_.positionAt(at.x()) : cursorPositionAt(at);
}

QVariant AmountBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (isLong() && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
        return longLine_.cursorRect();
    }
    return QLineEdit::inputMethodQuery(query);
}

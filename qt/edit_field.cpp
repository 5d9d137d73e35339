#include "edit_field.h"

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
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "copy_menu.h"
#include "qt_string.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using long_text::Change;

// Hands the memory that a long text took back to the system: glibc keeps freed blocks of the
// sizes a long line uses for the process, hundreds of megabytes after a large paste.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::optional<long_text::ChordKey> ChordKeyOf(int key) {
    using long_text::ChordKey;
    static constexpr std::pair<int, ChordKey> kKeys[] = {{Qt::Key_Left, ChordKey::Left},
                                                         {Qt::Key_Right, ChordKey::Right},
                                                         {Qt::Key_Home, ChordKey::Home},
                                                         {Qt::Key_End, ChordKey::End},
                                                         {Qt::Key_Backspace, ChordKey::Backspace},
                                                         {Qt::Key_Delete, ChordKey::Delete},
                                                         {Qt::Key_Insert, ChordKey::Insert},
                                                         {Qt::Key_A, ChordKey::A},
                                                         {Qt::Key_C, ChordKey::C},
                                                         {Qt::Key_V, ChordKey::V},
                                                         {Qt::Key_X, ChordKey::X},
                                                         {Qt::Key_Y, ChordKey::Y},
                                                         {Qt::Key_Z, ChordKey::Z}};
    for (const auto& [code, chordKey] : kKeys) {
        if (code == key) return chordKey;
    }
    return std::nullopt;
}

// The system's clipboard, or X11's selection, for the model's copies, cuts and pastes.
class SystemClipboard final : public long_text::Clipboard {
public:
    explicit SystemClipboard(QClipboard::Mode mode = QClipboard::Clipboard) : mode_(mode) {}
    std::optional<std::u16string> Text() override {
        return std::u16string(View(QGuiApplication::clipboard()->text(mode_)));
    }
    void Put(std::u16string_view text) override {
        QGuiApplication::clipboard()->setText(ToQString(text), mode_);
    }

private:
    QClipboard::Mode mode_;
};

// What a screen reader is told of a field: Qt's own for a line edit, except that the field's
// way with a long text (its line edit lays out nothing, as for a password that is not shown)
// does not make it a password field with no value. It is the same editable field, with its
// text, long or not; where a character stands is measured from the cursor as it is drawn.
class EditFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit EditFieldAccessible(EditField* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    static QAccessibleInterface* Make(const QString& className, QObject* object) {
        if (className != QLatin1String(EditField::staticMetaObject.className())) return nullptr;
        return new EditFieldAccessible(static_cast<EditField*>(object));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return field()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            field()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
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
        if (selectionIndex != 0 || !field()->hasSelectedText()) return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return {};
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString all = field()->text();
        const int cursor = field()->cursorPosition();
        // One far from the cursor is outside the part of a long text that is laid out.
        if (offset < 0 || offset >= all.size() ||
            std::abs(offset - cursor) > static_cast<int>(long_text::kLongText)) {
            return {};
        }
        const QRect drawn = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field()->font());
        const int from = std::min(offset, cursor);
        const int between =
            metrics.horizontalAdvance(all.mid(from, std::max(offset, cursor) - from));
        const int cursorX = (drawn.left() + drawn.right() + 1) / 2;
        const QRect local(offset >= cursor ? cursorX + between : cursorX - between, drawn.top(),
                          metrics.horizontalAdvance(all.mid(offset, 1)), drawn.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->positionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Editing it.
    void deleteText(int startOffset, int endOffset) override {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    EditField* field() const { return static_cast<EditField*>(widget()); }
};

}  // namespace

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    static const bool heard = (QAccessible::installFactory(EditFieldAccessible::Make), true);
    Q_UNUSED(heard);
    // No length limit: QLineEdit would cut a long paste at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    // The line edit's editing engine is its child; its timer blinks the cursor.
    for (QObject* child : children()) {
        child->installEventFilter(this);
    }
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (writing_) return;
        if (inOwn_) {
            ownEdited_ = true;  // taken as one edit once the line edit's handler is done
            return;
        }
        // The program's own text (a result, a list's pick, an assistive tool's): no edit.
        model_.SetText(std::u16string(View(text)), static_cast<std::size_t>(cursorPosition()));
        slice_.Forget();
        matchLength();
    });
}

void EditField::addMenuItems(QMenu&) {}

void EditField::matchLength() {
    const bool wasLong = long_text::IsLong(static_cast<std::size_t>(length_));
    length_ = text().size();
    const EchoMode wanted = isLong() ? QLineEdit::NoEcho : QLineEdit::Normal;
    if (echoMode() != wanted) {
        // The echo mode marks the text hidden to input methods, which would then stop
        // composing; the field's text is no secret.
        const Qt::InputMethodHints hints = inputMethodHints();
        setEchoMode(wanted);
        setInputMethodHints(hints);
    }
    if (wasLong && !isLong()) {
        ReleaseFreedMemory();
        if (hasFocus()) {
            // The focus came while the text was long, so the cursor's blinking, which draws
            // it, has not started.
            QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
            QLineEdit::focusInEvent(&focus);
        }
    }
}

std::size_t EditField::anchor() const {
    const int cursor = cursorPosition();
    if (!hasSelectedText()) return static_cast<std::size_t>(cursor);
    return static_cast<std::size_t>(cursor == selectionStart() ? selectionEnd() : selectionStart());
}

void EditField::pull() {
    model_.Select(anchor(), static_cast<std::size_t>(cursorPosition()));
    model_.SetReadOnly(isReadOnly());
}

void EditField::show(Change change) {
    if (change == Change::None) return;
    const std::u16string& now = model_.Text();
    {
        // The signals of an edit go out once it is whole, below.
        const QSignalBlocker quiet(this);
        if (change == Change::Text) {
            // The part that changed: put in by the line edit itself when it is a few characters
            // of a short text, so that a screen reader hears what was typed or removed. The
            // line edit keeps a record of each character it puts in, which only setting the
            // whole text clears; a longer edit, or one of a long text, sets the whole text.
            const std::u16string_view old = View(text());
            const bool whole = long_text::IsLong(now.size()) || long_text::IsLong(old.size());
            std::size_t start = 0;
            std::size_t tail = 0;
            const std::size_t shorter = std::min(old.size(), now.size());
            while (!whole && start < shorter && old[start] == now[start]) ++start;
            while (!whole && tail < shorter - start &&
                   old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
                ++tail;
            }
            const std::size_t removed = old.size() - tail - start;
            const std::size_t inserted = now.size() - tail - start;
            constexpr std::size_t kFew = 64;
            if (whole || removed + inserted > kFew) {
                // A text that is long afterwards is set with the line edit's own layout
                // already off, so that setting it lays out nothing.
                if (long_text::IsLong(now.size())) {
                    length_ = static_cast<qsizetype>(now.size());
                    const Qt::InputMethodHints hints = inputMethodHints();
                    setEchoMode(QLineEdit::NoEcho);
                    setInputMethodHints(hints);
                }
                setText(ToQString(now));
            } else {
                setSelection(static_cast<int>(start), static_cast<int>(removed));
                insert(ToQString(std::u16string_view(now).substr(start, inserted)));
            }
        }
        const auto anchor = static_cast<int>(model_.Anchor());
        const auto cursor = static_cast<int>(model_.Cursor());
        if (anchor == cursor) {
            setCursorPosition(cursor);
        } else {
            setSelection(anchor, cursor - anchor);
        }
    }
    if (change == Change::Text) {
        matchLength();
        writing_ = true;
        emit textChanged(text());
        writing_ = false;
        emit textEdited(text());  // the user's edit: it runs what an edit runs
    }
    update();
}

template <typename Handler>
void EditField::own(Handler handler) {
    inOwn_ = true;
    ownEdited_ = false;
    handler();
    inOwn_ = false;
    if (!ownEdited_) return;
    model_.Adopt(std::u16string(View(text())), anchor(),
                 static_cast<std::size_t>(cursorPosition()));
    matchLength();
}

void EditField::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    const long_text::KeyEffect effect = long_text::EffectOfKey(
        ChordKeyOf(key), mods & Qt::ControlModifier, mods & Qt::ShiftModifier,
        mods & Qt::AltModifier, mods & Qt::MetaModifier, View(event->text()),
        key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde);
    using Kind = long_text::KeyEffect::Kind;
    switch (effect.kind) {
        case Kind::Chord: {
            pull();
            SystemClipboard clipboard;
            show(model_.Run(*effect.chord, clipboard));
            break;
        }
        case Kind::Type:
            pull();
            show(model_.Type(View(event->text())));
            break;
        case Kind::Nothing:
            event->ignore();  // on to the window, as a command
            return;
        case Kind::Own:
            own([&] { QLineEdit::keyPressEvent(event); });  // Tab, Return, Up and Down in a list
            return;
    }
    event->accept();
}

void EditField::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || event->replacementLength() != 0 || isReadOnly()) {
        own([&] { QLineEdit::inputMethodEvent(event); });
        return;
    }
    // The commit is an edit of the model's; the line edit ends, or goes on with, the
    // composition it shows.
    pull();
    show(model_.Type(View(event->commitString())));
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    event->accept();
}

QVariant EditField::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (!isLong()) return QLineEdit::inputMethodQuery(query);
    // A stretch of text around the cursor, as much as an input method looks at.
    constexpr std::size_t kAround = 256;
    const std::u16string_view all = model_.Text();
    const std::size_t cursor = static_cast<std::size_t>(cursorPosition());
    const long_text::Slice around = long_text::SliceAround(all, cursor, kAround);
    switch (query) {
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle:
            return cursorRect_;
        case Qt::ImSurroundingText:
            return ToQString(all.substr(around.first, around.last - around.first));
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition: {
            const std::size_t position = query == Qt::ImCursorPosition ? cursor : anchor();
            return static_cast<int>(std::clamp(position, around.first, around.last) - around.first);
        }
        case Qt::ImTextBeforeCursor:
            return ToQString(all.substr(around.first, cursor - around.first));
        case Qt::ImTextAfterCursor:
            return ToQString(all.substr(cursor, around.last - cursor));
        case Qt::ImCurrentSelection:
            return ToQString(model_.Selected().substr(0, kAround));
        default:
            return QLineEdit::inputMethodQuery(query);
    }
}

void EditField::contextMenuEvent(QContextMenuEvent* event) {
    // Built from the form's table rather than taken from createStandardContextMenu, whose items
    // could only be told apart by their translated captions: each item is an edit of the
    // model's, as its key is.
    pull();
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    QMenu* menu = EditMenu(this, model_.MenuState(offered != nullptr && offered->hasText()),
                           [this](EditItem item) {
                               pull();
                               SystemClipboard clipboard;
                               show(model_.Run(item, clipboard));
                           });
    addMenuItems(*menu);
    menu->popup(event->globalPos());
}

bool EditField::event(QEvent* event) {
    // A key release only restarts the cursor's blinking, measuring its place through the whole
    // text; a long text's cursor does not blink. (The calculation has run by now: it watches
    // the field's events before the field gets them.)
    if (event->type() == QEvent::KeyRelease && isLong()) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::FontChange) slice_.Forget();  // its layout is in the old font
    return QLineEdit::event(event);
}

bool EditField::eventFilter(QObject* watched, QEvent* event) {
    // Each blink measures the cursor's place through the whole text; a long text's cursor is
    // drawn without blinking instead.
    if (event->type() == QEvent::Timer && watched->parent() == this && isLong()) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void EditField::paintEvent(QPaintEvent* event) {
    if (isLong()) {
        paintLongText();
    } else {
        QLineEdit::paintEvent(event);
    }
}

void EditField::paintLongText() {
    pull();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    painter.setClipRect(area);
    area.adjust(2, 0, -2, 0);  // QLineEdit keeps two pixels between its text and the sides
    // Laid out anew only when the slice changes.
    const auto measure = [&](std::u16string_view slice) {
        layout_.setText(ToQString(slice));
        layout_.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        QTextLine line = layout_.createLine();
        line.setLineWidth(1e9);
        layout_.endLayout();
        std::vector<double> edges(slice.size() + 1);
        for (std::size_t i = 0; i < edges.size(); ++i) {
            edges[i] = line.cursorToX(static_cast<int>(i));
        }
        return edges;
    };
    slice_.LayOut(model_.Text(), model_.Cursor(), area.width(), measure);
    areaLeft_ = area.left();
    // Placed in whole pixels as QLineEdit places its line, so that the same characters come
    // out the same: centred by the taller of the font's height and the text's, the baseline
    // kept where the font's would be.
    const QTextLine line = layout_.lineAt(0);
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.boundingRect(layout_.text()).height(), metrics.height());
    const int top = area.top() + (area.height() - height + 1) / 2;
    const QPointF origin(area.left() + slice_.Origin(),
                         top - (qRound(line.ascent()) - metrics.ascent()));
    cursorRect_ = QRect(area.left() + slice_.CursorX(), top, 1, height);

    QList<QTextLayout::FormatRange> selections;
    const long_text::Slice slice = slice_.slice();
    const std::size_t from = std::clamp(model_.SelectionStart(), slice.first, slice.last);
    const std::size_t to = std::clamp(model_.SelectionEnd(), slice.first, slice.last);
    if (to > from) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(from - slice.first);
        range.length = static_cast<int>(to - from);
        range.format.setBackground(panel.palette.brush(QPalette::Highlight));
        range.format.setForeground(panel.palette.brush(QPalette::HighlightedText));
        selections << range;
    }
    painter.setPen(panel.palette.color(QPalette::Text));
    layout_.draw(&painter, origin, selections);
    if (hasFocus() && !isReadOnly()) {
        const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        painter.fillRect(QRect(cursorRect_.topLeft(), QSize(width, cursorRect_.height())),
                         panel.palette.color(QPalette::Text));
    }
}

int EditField::positionAt(const QPoint& at) {
    if (!isLong()) return cursorPositionAt(at);
    return static_cast<int>(slice_.PositionAt(model_.Text(), at.x() - areaLeft_));
}

// A long text is hit-tested by what was drawn; QLineEdit would measure the whole text.
void EditField::mousePressEvent(QMouseEvent* event) {
    if (!isLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    pull();
    const auto position = static_cast<std::size_t>(positionAt(event->position().toPoint()));
    show(model_.Place(position, event->modifiers() & Qt::ShiftModifier));
    event->accept();
}

void EditField::mouseMoveEvent(QMouseEvent* event) {
    if (!isLong() || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    show(model_.Place(static_cast<std::size_t>(positionAt(event->position().toPoint())), true));
    event->accept();
}

void EditField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The character under the pointer: the one before the nearest position when the pointer is
    // left of it.
    const QPoint at = event->position().toPoint();
    auto position = static_cast<std::size_t>(positionAt(at));
    int x = 0;
    if (isLong()) {
        x = areaLeft_ + slice_.X(position);
    } else {
        setCursorPosition(static_cast<int>(position));
        x = cursorRect().center().x();
    }
    pull();
    show(model_.SelectWordAt(long_text::CharacterUnder(model_.Text(), position, x, at.x())));
    event->accept();
}

void EditField::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // X11's middle-button paste, at the pointer.
        pull();
        show(model_.Place(static_cast<std::size_t>(positionAt(event->position().toPoint()))));
        show(model_.Paste(View(clipboard->text(QClipboard::Selection))));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EditField::dropEvent(QDropEvent* event) {
    // A drop from elsewhere is an edit of the model's, with the paste rule; a drag within the
    // field itself is QLineEdit's, which moves the selection.
    const QMimeData* data = event->mimeData();
    if (data != nullptr && data->hasText() && !isReadOnly() && event->source() != this) {
        pull();
        const int at = positionAt(event->position().toPoint());
        show(model_.Drop(static_cast<std::size_t>(at), View(data->text())));
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    own([&] { QLineEdit::dropEvent(event); });
}

// Focus moving in or out starts or stops the blinking, which measures the cursor's place
// through the whole text; for a long text the rest of what QLineEdit does then is done here.
void EditField::focusInEvent(QFocusEvent* event) {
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

void EditField::focusOutEvent(QFocusEvent* event) {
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

#include "setting_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <limits>

#include "edits.h"
#include "qt_string.h"

QString Pasted(const QString& clip) {
    const QByteArray utf8 = clip.toUtf8();
    const std::string pasted =
        PastedText({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    return ToQString(pasted);
}

SettingEdit::SettingEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

void SettingEdit::put(const QString& pasted) {
    // A long paste sets the whole text: the line edit's undo would keep a record of every
    // character, and never give its memory back.
    if (selectionLength() + pasted.size() <= kLongPaste) {
        insert(pasted);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    const QString old = text();
    QString updated;
    // With 5,000 characters, 1,000 to 3,000 selected and 4,000 pasted, this makes 7,000 and leaves
    // the cursor at 5,000.
    updated.reserve(old.size() - (end - start) + pasted.size());
    updated.append(QStringView(old).left(start)).append(pasted).append(QStringView(old).mid(end));
    setText(updated);
    setCursorPosition(start + static_cast<int>(pasted.size()));
    // setText sends no textEdited, so whoever listens for the user's edits would miss the paste.
    emit textEdited(text());  // the user's edit, made the quick way
}

bool SettingEdit::IsAltTyping(const QKeyEvent& event) {
    // Alt with an arrow key has no text and still reaches the line edit.
    return (event.modifiers() & Qt::AltModifier) && !event.text().isEmpty() &&
           event.text().front().isPrint();
}

void SettingEdit::keyPressEvent(QKeyEvent* event) {
    if (IsAltTyping(*event)) {
        event->ignore();
        return;
    }
    // A key that replaces a long selection (a character typed over it, Backspace, Delete, a
    // cut) sets the whole text as a long paste does: the line edit's undo would keep a record
    // of every character it removed.
    const Qt::KeyboardModifiers commands =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint() && !commands;
    const bool erases =
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !commands;
    if (selectionLength() > kLongPaste && !isReadOnly() &&
        (typed || erases || event->matches(QKeySequence::Cut))) {
        if (event->matches(QKeySequence::Cut)) copy();
        put(typed ? event->text() : QString());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        put(Pasted(QGuiApplication::clipboard()->text()));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SettingEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* item : menu->actions()) {
        // The item's text may carry its shortcut after a tab, so only the part before it is
        // compared.
        if (item->text().section(QLatin1Char('\t'), 0, 0) != paste) continue;
        // Without this the line edit's own paste would run as well as put.
        QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
        connect(item, &QAction::triggered, this,
                [this] { put(Pasted(QGuiApplication::clipboard()->text())); });
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void SettingEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // X11's middle-button paste, at the cursor the press put under the pointer.
        deselect();
        // With the selection cleared, put inserts at the cursor and replaces nothing.
        put(Pasted(clipboard->text(QClipboard::Selection)));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SettingEdit::dropEvent(QDropEvent* event) {
    // The call names QLineEdit because a plain dropEvent would come back here.
    PastedDrop(event, [this](QDropEvent* drop) { QLineEdit::dropEvent(drop); });
}

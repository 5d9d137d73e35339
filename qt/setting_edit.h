#pragma once

#include <QLineEdit>

#include "long_text.h"

class QContextMenuEvent;
class QDropEvent;

// Pasted gives what a paste or a drop of `clip` puts into a box or a setting (PastedText): a
// copied "91,250" goes in as 91250.
QString Pasted(const QString& clip);

// PastedDrop hands `drop` on to `deliver`, a line edit's own drop handling, with its text as
// Pasted gives it.
template <typename Deliver>
void PastedDrop(QDropEvent* drop, Deliver deliver);

// The text field of a setting combo. A paste (by key, by its menu, by the middle button) or a
// drop puts in what Pasted gives, a long one without an undo record of every character; Alt
// with a key types nothing (Alt+F with the text selected would replace it by "f"); and it takes
// text of any length, as a setting does, where a line edit cuts a paste at 32767 characters
// without a word.
class SettingEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SettingEdit(QWidget* parent = nullptr);

    // Whether a key press of `event` would type a character with Alt held: it types nothing.
    static bool IsAltTyping(const QKeyEvent& event);

    // Pastes longer than this (with the selection they replace) set the whole text.
    static constexpr qsizetype kLongPaste = long_text::kLongText;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Puts `pasted` over the selection, or at the cursor.
    void put(const QString& pasted);
};

#include <QDropEvent>
#include <QMimeData>

template <typename Deliver>
void PastedDrop(QDropEvent* drop, Deliver deliver) {
    const QMimeData* data = drop->mimeData();
    if (data == nullptr || !data->hasText()) {
        deliver(drop);
        return;
    }
    const QString text = Pasted(data->text());
    if (text == data->text()) {
        deliver(drop);
        return;
    }
    QMimeData pasted;
    pasted.setText(text);
    QDropEvent copy(drop->position(), drop->possibleActions(), &pasted, drop->buttons(),
                    drop->modifiers(), drop->type());
    copy.setDropAction(drop->proposedAction());
    deliver(&copy);
    drop->setDropAction(copy.dropAction());
    drop->setAccepted(copy.isAccepted());
}

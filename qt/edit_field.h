#pragma once

#include <QLineEdit>
#include <QTextLayout>

#include "long_text.h"

class QMenu;

// A single-line field (an amount box, a setting's text) whose editing is the form's LongEdit:
// every key, paste, drop, cut, undo and redo goes through it, so that each edit is the same
// whatever the text's length and in every front-end. The line edit shows a short text itself;
// a text longer than long_text::kLongText is kept out of its own layout (it would measure the
// whole text on every paint, every cursor blink and every key), and is painted and hit-tested
// here by the slice around the cursor, its cursor drawn without blinking. The line edit's text
// follows the model's at each edit; what the line edit edits itself is taken into the model as
// one edit, and the program's own setText is the model's SetText.
class EditField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditField(QWidget* parent = nullptr);

    // The position in the text nearest `at`, in the field's coordinates, as it is painted.
    int positionAt(const QPoint& at);

    // A long text's cursor is where it was drawn; the input method is told of a stretch of the
    // text around the cursor, not of megabytes.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // The items a field's editing menu has after its own; none by default.
    virtual void addMenuItems(QMenu& menu);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isLong() const { return long_text::IsLong(static_cast<std::size_t>(text().size())); }
    // The line edit's cursor and selection into the model: on a short text the line edit moves
    // them itself (a click, a drag), and the program may set them.
    void pull();
    // Where the line edit's selection starts from: its cursor when it has none.
    std::size_t anchor() const;
    // Shows what an action of the model changed: the text into the line edit (the changed
    // part alone for a short text, so that a screen reader hears what was typed), the cursor
    // and the selection; an edit then tells the user's change as the line edit's own would.
    void show(long_text::Change change);
    // After any change of the text: the line edit's own layout off while the text is long.
    void matchLength();
    // Runs one of the line edit's own handlers (a key of its own, an input method's edit of
    // the text around the cursor, a drag within the field): what it does to the text is taken
    // into the model as one edit, as the user's.
    template <typename Handler>
    void own(Handler handler);
    void paintLongText();

    long_text::LongEdit model_;
    long_text::SliceView slice_;
    QTextLayout layout_;      // of the slice a long text is painted by
    QRect cursorRect_;        // where a long text's cursor was last drawn
    int areaLeft_ = 0;        // the left of the text area it was drawn in
    qsizetype length_ = 0;    // the text's length before its last change
    bool writing_ = false;    // the line edit's text is being set from the model
    bool inOwn_ = false;      // a handler of the line edit's own runs
    bool ownEdited_ = false;  // and it changed the text
};

#pragma once

#include <QObject>
#include <functional>

#include "menus.h"

class QMenu;
class QWidget;

// EditMenu gives a text field's editing menu, built from the form's table (kEditItems) in its
// order and groups, each item enabled as the table says of `state`; choosing one calls `run`
// with its item. It is `parent`'s and deletes itself once closed.
QMenu* EditMenu(QWidget* parent, const EditState& state, std::function<void(EditItem)> run);

// AddCopyItems adds to `menu` the copy items of an amount box in `role` showing `text`, each
// enabled when it has something to copy (CopiedText).
void AddCopyItems(QMenu& menu, BoxRole role, const QString& text);

// CopyMenu gives the disabled amount boxes in `client` their context menu: 复制, 复制数值 and
// 复制大写金额, each putting the box's amount on the clipboard in its own form. A disabled widget
// gets no context-menu event; Qt hands it to the widget under it, the client area, which this
// watches. The known box, which is enabled, has its own editing menu.
class CopyMenu : public QObject {
public:
    explicit CopyMenu(QWidget* client);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

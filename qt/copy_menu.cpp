/*
 * Builds context menus from item tables and wires each entry to its action. A text field's editing
 * menu can have the copy items appended to it, while a disabled amount box gets a menu of copy
 * items alone, through an event filter on its container. Both routes share the code that adds
 * those items.
 */
#include "copy_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include "amount_box.h"
#include "explanation.h"
#include "qt_string.h"

QMenu* EditMenu(QWidget* parent, const EditState& state, std::function<void(EditItem)> run) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const EditMenuItem& item : kEditItems) {
        if (item.groupStart) menu->addSeparator();
        QAction* action = menu->addAction(
            QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size())));
        action->setEnabled(EditItemEnabled(item.item, state));
        // `run` is captured by value because the choice comes after this function has returned.
        QObject::connect(action, &QAction::triggered, menu,
                         [run, chosen = item.item] { run(chosen); });
    }
    return menu;
}

void AddCopyItems(QMenu& menu, BoxRole role, const QString& text) {
    const std::string shown = text.toStdString();
    for (const CopyMenuItem& item : CopyItemsOf(role)) {
        QAction* action = menu.addAction(ToQString(item.caption));
        // Worked out while the menu is built, so a later change to the box does not alter what
        // gets copied.
        const QString copied = QString::fromStdString(CopiedText(role, item.item, shown));
        action->setEnabled(!copied.isEmpty());
        QObject::connect(action, &QAction::triggered, &menu,
                         [copied] { QGuiApplication::clipboard()->setText(copied); });
    }
}

CopyMenu::CopyMenu(QWidget* client) : QObject(client) { client->installEventFilter(this); }

bool CopyMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return false;
    auto* client = static_cast<QWidget*>(watched);
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    auto* box = qobject_cast<AmountBox*>(client->childAt(menuEvent->pos()));
    // False lets the event go on to the client as usual.
    if (box == nullptr || box->isEnabled()) return false;
    auto* menu = new QMenu(box->window());
    // popup() returns at once, so the menu has to outlive this call.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddCopyItems(*menu, BoxRole::Computed, box->text());
    menu->popup(menuEvent->globalPos());
    return true;
}

#include "copy_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include "amount_box.h"
#include "explanation.h"
#include "qt_string.h"

CopyMenu::CopyMenu(QWidget* client) : QObject(client) { client->installEventFilter(this); }

bool CopyMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return false;
    auto* client = static_cast<QWidget*>(watched);
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    auto* box = qobject_cast<AmountBox*>(client->childAt(menuEvent->pos()));
    if (box == nullptr || box->isEnabled()) return false;
    auto* menu = new QMenu(box->window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::string shown = box->text().toStdString();
    for (const CopyMenuItem& item : CopyItemsOf(BoxRole::Computed)) {
        QAction* action = menu->addAction(ToQString(item.caption));
        const QString text =
            QString::fromStdString(CopiedText(BoxRole::Computed, item.item, shown));
        action->setEnabled(!text.isEmpty());
        connect(action, &QAction::triggered, menu,
                [text] { QGuiApplication::clipboard()->setText(text); });
    }
    menu->popup(menuEvent->globalPos());
    return true;
}

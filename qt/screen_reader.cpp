/*
 * Puts a filter in front of Qt's accessibility updates: text and caret events of an AmountBox
 * without the focus are dropped, and the rest go to the handler installed before or, without one,
 * to the platform.
 */
#include "screen_reader.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>

#include "amount_box.h"

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;

bool IsTextChange(QAccessible::Event type) {
    switch (type) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextSelectionChanged:
            return true;
        default:
            return false;
    }
}

void Forward(QAccessibleEvent* event) {
    if (IsTextChange(event->type())) {
        // The cast gives null for other objects, whose text events therefore pass.
        const auto* box = qobject_cast<const AmountBox*>(event->object());
        if (box != nullptr && !box->hasFocus()) return;
    }
    if (previousHandler != nullptr) {
        previousHandler(event);
    } else if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration()) {
        // What Qt does itself when no handler is installed.
        if (QPlatformAccessibility* platform = integration->accessibility()) {
            platform->notifyAccessibilityUpdate(event);
        }
    }
}

}  // namespace

void KeepScreenReaderOnTheFocus() {
    // Installed once only: a second installation would get Forward back as the previous handler,
    // and Forward would then call itself without end.
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(Forward);
        return true;
    }();
    (void)installed;
}

#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>

#include "fonts.h"
#include "screen_reader.h"

namespace {

// The desktop's style, without the icon of a menu bar's extension button. The button shows
// only when the menus do not fit, which in this fixed window they always do, and its icon
// would load every image plugin at start-up to find one that reads it.
class WithoutExtensionIcon : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton ||
            icon == SP_ToolBarVerticalExtensionButton) {
            return {};
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

bool SetUpApplication(QApplication& app) {
    // The desktop finds the menu entry and its icon by the application id. No display name:
    // Qt would append it to every window title, and the titles must stand as they are.
    QCoreApplication::setApplicationName(QStringLiteral("zelmo"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELMO_APP_ID));
    QApplication::setStyle(new WithoutExtensionIcon);
    // The menus, tooltips and message box in the window's Song face, at the platform's size.
    QApplication::setFont(SongFont(0));
    KeepScreenReaderOnTheFocus();
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

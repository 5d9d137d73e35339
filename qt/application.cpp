#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "fonts.h"

bool SetUpApplication(QApplication& app) {
    // The desktop finds the menu entry and its icon by the application id. No display name:
    // Qt would append it to every window title, and the titles must stand as they are.
    QCoreApplication::setApplicationName(QStringLiteral("zelmo"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELMO_APP_ID));
    QApplication::setFont(ChineseFont(Face::Desktop, 0));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

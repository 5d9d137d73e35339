/*
 * Sets the application font, then loads Qt's own Chinese texts; on false the font stays set.
 */
#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "fonts.h"

bool SetUpApplication(QApplication& app) {
    QApplication::setFont(ChineseFont(Face::Desktop, 0));
    // Parented to app because installTranslator takes no ownership and the translator must outlive
    // this call.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <cstdio>
#include <optional>
#include <system_error>
#include <thread>

#include "application.h"
#include "display.h"
#include "fonts.h"
#include "form1.h"
#include "runtime_folder.h"

int main(int argc, char* argv[]) {
    KeepSimplifiedForms();  // while the locale is still C
    UsePrivateRuntimeFolder();
    // Fontconfig reads its configuration and the font cache the first time anything asks, some
    // 8 ms of work before the window's first text can be measured. Qt asks for nothing of it
    // while it connects to the display, so it is done on another core meanwhile, and the thread
    // is joined before anything can ask. (Fontconfig would not wait for a set-up under way: a
    // second caller builds one of its own and one is thrown away.) Where no thread can be
    // started, it is done here, in turn.
    std::optional<std::thread> fontconfig;
    try {
        fontconfig.emplace([] { FcInit(); });
    } catch (const std::system_error&) {
        FcInit();
    }
    const std::unique_ptr<QApplication> app = OpenApplication(argc, argv, RemoveRuntimeFolder);
    if (fontconfig) fontconfig->join();
    SetUpApplication(*app);
    if (const std::string missing = MissingFontMessage(); !missing.empty()) {
        std::fputs(missing.c_str(), stderr);
    }
    Form1 form;
    form.show();
    return QApplication::exec();
}

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <thread>

#include "application.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    // Fontconfig reads its configuration and the font cache the first time anything asks, some
    // 8 ms of work before the window's first text can be measured. Nothing in Qt asks before
    // the window's fonts do, so it runs on another core while Qt connects to the X server.
    // FcInit is thread-safe: had Qt asked first, it would have waited for the same result.
    std::thread fontconfig([] { FcInit(); });
    QApplication app(argc, argv);
    fontconfig.join();
    SetUpApplication(app);
    Form1 form;
    form.show();
    return QApplication::exec();
}

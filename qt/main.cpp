#include <QApplication>

#include "application.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    Form1 form;
    form.show();
    return QApplication::exec();
}

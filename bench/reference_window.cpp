// The reference for start-up time and memory: a bare QMainWindow with one label, showing
// Chinese text so that it loads the same CJK fonts.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("参照"));
    window.setCentralWidget(new QLabel(QStringLiteral("评估费计算器")));
    window.show();
    return app.exec();
}

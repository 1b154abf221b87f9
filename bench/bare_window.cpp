// The startup benchmark's floor: a Qt program that shows one full-screen,
// borderless window with the caption it is given, and waits.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.setGeometry(window.screen()->geometry());
    window.show();
    return app.exec();
}

// The program starts with its splash page; there is no other entry and it
// reads no arguments, environment or settings.
#include "app/splash_page.h"
#include "platform/program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::keepQuiet();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    forms::page<SPLASHSCREEN>().Load();
    if (platform::endRequested())
        return 0;
    return QApplication::exec();
}

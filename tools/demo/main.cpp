// make-demo-data FOLDER: writes the demo program folder (database, pictures,
// documents, artwork, slide-show pictures and tutorial videos).
#include "demo_folder.h"
#include "platform/program.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Drawing needs fonts but no screen: it runs headless on any machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What it has to say it says itself; Qt's own warnings (a session without
    // a runtime folder, say) stay off standard error, as in the program.
    platform::keepQuiet();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-demo-data FOLDER\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    const demo::FolderResult result = demo::makeDemoFolder(args[1]);
    for (const QString& message : result.messages)
        std::fprintf(stderr, "make-demo-data: %s\n", qPrintable(message));
    if (result.upToDate)
        std::printf("make-demo-data: %s is up to date\n", qPrintable(args[1]));
    else
        std::printf("make-demo-data: wrote %d files to %s in %.1f s\n", result.filesWritten, qPrintable(args[1]),
                    double(clock.elapsed()) / 1000.0);
    return result.ok ? 0 : 1;
}

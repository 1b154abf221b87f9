// Shared main of the test executables: GoogleTest inside a QApplication.
// Widget tests run headless unless the environment asks for a display.
#include "platform/reader_pool.h"
#include "support/own_x_server.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Tests of what differs on a real window system (KALVERA_TEST_OWN_DISPLAY
// set) run on the xcb platform, on an X server of their own that chooses its
// display number itself and tells it (no race for a free one). Without Xvfb
// they stay headless, and such a test skips; an Xvfb that is there but gives
// no display within a minute (a very busy machine) fails the run rather than
// let those tests skip unseen.
bool startOwnDisplay(QProcess& server)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        return true;
    const QString display = support::startOwnXServer(server, QStringLiteral("800x600x24"), 60000);
    if (display.isEmpty())
        return false;
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QProcess server;
    if (!qEnvironmentVariableIsEmpty("KALVERA_TEST_OWN_DISPLAY") && !startOwnDisplay(server)) {
        std::fprintf(stderr, "The tests' own X server (Xvfb) gave no display within a minute\n");
        server.kill();
        server.waitForFinished(5000);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A runtime folder of the tests' own: the single-instance lock they take
    // when they start the program neither stops nor is stopped by a copy of
    // the program that runs for the same user.
    QTemporaryDir runtime;
    if (runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    int result = 0;
    {
        QApplication app(argc, argv);
        // Files the program writes to the user's folders go to a test place.
        QStandardPaths::setTestModeEnabled(true);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
        // As the program does: no reader outlives the tests.
        platform::endAllReaders();
    }
    // The display goes after the application has let go of it.
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(5000);
    }
    return result;
}

// Shared main of the test executables: GoogleTest inside a QApplication.
// Widget tests run headless unless the environment asks for a display.
#include "platform/reader_pool.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A runtime folder of the tests' own: the single-instance lock they take
    // when they start the program neither stops nor is stopped by a copy of
    // the program that runs for the same user.
    QTemporaryDir runtime;
    if (runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Files the program writes to the user's folders go to a test place.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // As the program does: no reader outlives the tests.
    platform::endAllReaders();
    return failed;
}

#include "platform/program.h"

#include "platform/reader_pool.h"
#include "platform/x11_key_sender.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool ending = false;

// The user's runtime folder where the session has one (and it is the user's
// own); otherwise a folder in the user's cache, made if need be. Chosen
// silently: asking Qt for the runtime folder warns on standard error when the
// session has none.
QString lockFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        struct stat st {};
        if (::stat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            return QString::fromLocal8Bit(runtime);
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString folder = QDir(cache).filePath(QStringLiteral("kalvera"));
    return QDir().mkpath(folder) ? folder : QString();
}

} // namespace

void endProgram()
{
    ending = true;
    QCoreApplication::exit(0);
}

bool endRequested() { return ending; }

void keepQuiet()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

namespace {

// What the toolkit says on its way to ending the program, the one thing the
// program does not keep quiet about.
//
// The toolkit cannot start without a platform to run on: the window system's
// library tells first that the display could not be opened, and the fatal
// message that follows, while the application is being built, ends the start.
// That is the user's setting, not a fault: one line and status 1.
//
// When its connection to the display breaks, the window system's library
// warns and then ends the running program with exit(1), which runs the exit
// handlers. Where Xlib finds the connection broken, the program's own handler
// sees it (see handleBrokenXConnections); where the toolkit does, the warning
// is all the program is told. The readers are ended on either, before the
// exit handlers tear down what they use.
//
// Any other fatal message is a fault of the program: it is printed and the
// toolkit aborts as it would, with a core dump where the system keeps one.
// Nothing is waited for on the way: the message may come on a reader, or
// while the interface thread waits for one.
std::atomic<bool> buildingToolkit{false};
std::atomic<bool> displayUnopened{false};

void onToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "");
    if (type == QtWarningMsg && category == QLatin1String("qt.qpa.xcb")
        && message.startsWith(QLatin1String("could not connect to display"))) {
        displayUnopened = true;
    } else if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        // Nothing the readers use is torn down under them.
        endAllReaders();
    } else if (type == QtFatalMsg && buildingToolkit) {
        const QByteArray display = qgetenv("DISPLAY");
        if (displayUnopened)
            std::fprintf(stderr, "kalvera: cannot open the display%s%s\n", display.isEmpty() ? "" : " ",
                         display.isEmpty() ? ": DISPLAY is not set" : display.constData());
        else
            std::fprintf(stderr, "kalvera: %s\n", qPrintable(message.section(u'\n', 0, 0)));
        std::fflush(stderr);
        ::_exit(1);             // instead of an abort
    } else if (type == QtFatalMsg) {
        std::fprintf(stderr, "kalvera: %s\n", qPrintable(message));
        std::fflush(stderr);
        // The toolkit aborts when this returns.
    }
}

} // namespace

int runProgram(int& argc, char** argv, const std::function<void()>& start)
{
    qInstallMessageHandler(onToolkitMessage);
    buildingToolkit = true;
    QApplication app(argc, argv);
    buildingToolkit = false;
    // After the toolkit's own handler of a broken X connection, which it hands on to.
    handleBrokenXConnections();
    // Pages come and go; only CLOSE ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    start();
    const int status = endRequested() ? 0 : QApplication::exec();
    endAllReaders();
    return status;
}

bool claimSingleInstance(const char* lockName)
{
    // Locks this process holds (a forked child holds none of its parent's).
    static std::set<std::string> held;
    static pid_t holder = 0;
    if (holder != ::getpid()) {
        held.clear();
        holder = ::getpid();
    }
    if (held.count(lockName))
        return true;        // this process is the copy that holds it
    const QString folder = lockFolder();
    if (folder.isEmpty())
        return true;        // no place for a lock: let this copy run
    const QByteArray path = QDir(folder).filePath(QString::fromUtf8(lockName) + ".lock").toLocal8Bit();
    // Kept open for the life of the process; flock ends with it.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;        // no place for a lock: let this copy run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    held.insert(lockName);
    return true;
}

} // namespace platform

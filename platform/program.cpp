#include "platform/program.h"

#include "platform/reader_pool.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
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
// program does not keep quiet about. The window system's library tells that
// the display could not be opened before the fatal message that ends the
// start; it tells that its connection broke right before it ends a running
// program with exit(1), which runs the exit handlers.
bool displayUnopened = false;

void onToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "");
    if (type == QtWarningMsg && category == QLatin1String("qt.qpa.xcb")
        && message.startsWith(QLatin1String("could not connect to display"))) {
        displayUnopened = true;
    } else if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        // Nothing the readers use is torn down under them.
        endAllReaders();
    } else if (type == QtFatalMsg) {
        endAllReaders();
        const QByteArray display = qgetenv("DISPLAY");
        if (displayUnopened)
            std::fprintf(stderr, "kalvera: cannot open the display%s%s\n", display.isEmpty() ? "" : " ",
                         display.isEmpty() ? ": DISPLAY is not set" : display.constData());
        else
            std::fprintf(stderr, "kalvera: %s\n", qPrintable(message.section(u'\n', 0, 0)));
        std::fflush(stderr);
        ::_exit(1);             // instead of an abort
    }
}

} // namespace

int runProgram(int& argc, char** argv, const std::function<void()>& start)
{
    qInstallMessageHandler(onToolkitMessage);
    QApplication app(argc, argv);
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

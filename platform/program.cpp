#include "platform/program.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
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

int runProgram(int& argc, char** argv, const std::function<void()>& start)
{
    keepQuiet();
    QApplication app(argc, argv);
    // Pages come and go; only CLOSE ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    start();
    if (endRequested())
        return 0;
    return QApplication::exec();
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

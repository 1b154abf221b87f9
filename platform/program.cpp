#include "platform/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {
bool ending = false;
}

void endProgram()
{
    ending = true;
    QCoreApplication::exit(0);
}

bool endRequested() { return ending; }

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
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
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

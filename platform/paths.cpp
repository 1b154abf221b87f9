#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <map>
#include <mutex>
#include <string>
#include <cstring>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <time.h>
#include <unordered_map>

namespace platform {
namespace {

QString& programFolderSetting()
{
    static QString folder;
    return folder;
}

std::map<QChar, QString>& driveRoots()
{
    static std::map<QChar, QString> roots;
    return roots;
}

// The drives are mapped on the interface thread and read by readers too.
std::mutex& driveRootsLock()
{
    static std::mutex lock;
    return lock;
}

bool hasDriveLetter(const QString& name)
{
    return name.size() >= 2 && name[1] == u':' && name[0].isLetter();
}

// A folder's listing as last read, kept while the folder's modification time
// stays the same: the stored paths of one page name the same few folders
// hundreds of times, and most differ from the disk in letter case.
struct FolderListing {
    struct timespec mtime {};
    // Read well after the folder last changed: any later change gives the
    // folder a new time, so a listing of the same time is the folder as it is.
    bool settled = false;
    // Names as the file system gives them, bytes.
    QSet<QByteArray> names;                     // the entries as they are
    QHash<QByteArray, QByteArray> byFolded;     // case-folded name -> first such entry
};

// A file name without letter case: ASCII names (nearly all) by their bytes,
// others through Unicode case folding.
QByteArray folded(const QByteArray& name)
{
    QByteArray f = name;
    for (char& c : f) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QFile::encodeName(QFile::decodeName(name).toCaseFolded());
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return f;
}

std::unordered_map<std::string, FolderListing>& listings()
{
    static std::unordered_map<std::string, FolderListing> cache;
    return cache;
}

// Names are resolved on the interface thread and by the readers that work
// ahead of it; one at a time uses the listings.
std::mutex& listingsLock()
{
    static std::mutex lock;
    return lock;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0;
}

// Whether a listing read now shows every change that gave the folder this time.
bool settledSince(const struct timespec& mtime)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - mtime.tv_sec >= 2;
}

const FolderListing& readListing(const std::string& key, const struct timespec& mtime)
{
    FolderListing listing;
    listing.mtime = mtime;
    listing.settled = settledSince(mtime);
    // Read as the directory gives it, unsorted: of entries whose names differ
    // only in letter case, the first in plain character order wins.
    QList<QByteArray> entries;
    if (DIR* dir = ::opendir(key.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                entries.append(QByteArray(entry->d_name));
        ::closedir(dir);
    }
    // Sized at once: growing a table of five hundred names step by step costs
    // as much again as filling it.
    listing.names.reserve(entries.size());
    listing.byFolded.reserve(entries.size());
    for (const QByteArray& name : entries) {
        listing.names.insert(name);
        const QByteArray foldedName = folded(name);
        auto it = listing.byFolded.find(foldedName);
        if (it == listing.byFolded.end())
            listing.byFolded.insert(foldedName, name);
        else if (name < *it)
            *it = name;
    }
    return listings()[key] = std::move(listing);
}

std::optional<QString> lookUp(const FolderListing& listing, const QString& component)
{
    const QByteArray name = QFile::encodeName(component);
    if (listing.names.contains(name))
        return component;
    auto found = listing.byFolded.constFind(folded(name));
    if (found == listing.byFolded.constEnd())
        return std::nullopt;
    return QFile::decodeName(*found);
}

// The entry of folder whose name equals component, exactly where there is
// one, else without regard to case.
std::optional<QString> matchComponent(const QString& folder, const QString& component)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    const std::string key(native.constData(), size_t(native.size()));
    const std::lock_guard<std::mutex> locker(listingsLock());
    auto it = listings().find(key);
    const bool kept = it != listings().end() && sameTime(it->second.mtime, st.st_mtim);
    if (kept && it->second.settled)
        return lookUp(it->second, component);
    if (kept && settledSince(st.st_mtim))
        return lookUp(readListing(key, st.st_mtim), component);    // once, to settle it
    if (exists(native + '/' + QFile::encodeName(component)))
        return component;
    if (kept) {
        // A folder changed twice within one tick of its clock keeps its time:
        // an entry that the kept listing lacks, or names but that is gone, is
        // looked up again in a fresh one.
        const std::optional<QString> found = lookUp(it->second, component);
        if (found && exists(native + '/' + QFile::encodeName(*found)))
            return found;
    }
    return lookUp(readListing(key, st.st_mtim), component);
}

} // namespace

QString programFolder()
{
    if (!programFolderSetting().isEmpty())
        return programFolderSetting();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderForTest(const QString& folder) { programFolderSetting() = folder; }

QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

void setDriveRoot(QChar letter, const QString& folder)
{
    const std::lock_guard<std::mutex> locker(driveRootsLock());
    driveRoots()[letter.toUpper()] = folder;
}

void clearDriveRoot(QChar letter)
{
    const std::lock_guard<std::mutex> locker(driveRootsLock());
    driveRoots().erase(letter.toUpper());
}

void clearDriveRoots()
{
    const std::lock_guard<std::mutex> locker(driveRootsLock());
    driveRoots().clear();
}

std::optional<QString> driveRoot(QChar letter)
{
    const std::lock_guard<std::mutex> locker(driveRootsLock());
    auto it = driveRoots().find(letter.toUpper());
    if (it == driveRoots().end())
        return std::nullopt;
    return it->second;
}

QString resolvePath(const QString& name)
{
    if (name.isEmpty())
        return {};
    QString rest = name;
    rest.replace(u'\\', u'/');
    QString base;
    if (hasDriveLetter(rest)) {
        const auto root = driveRoot(rest[0]);
        // An unknown drive: a path under a folder that cannot exist.
        base = root ? *root : QStringLiteral("/nonexistent-drive-") + rest[0].toUpper();
        rest = rest.mid(2);
    } else if (rest.startsWith(u'/')) {
        base = QStringLiteral("/");
    } else {
        base = QDir::currentPath();
    }
    QString path = base;
    const QStringList components = rest.split(u'/', Qt::SkipEmptyParts);
    for (const QString& component : components) {
        if (component == u"." )
            continue;
        if (component == u"..") {
            path = QFileInfo(path).path();
            continue;
        }
        const auto match = matchComponent(path, component);
        if (!path.endsWith(u'/'))
            path += u'/';
        path += match ? *match : component;
    }
    return path;
}

bool fileExists(const QString& name)
{
    return isRegularFile(resolvePath(name));
}

bool isRegularFile(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file opened for reading, or -1 when it is missing or not a regular file.
// Opened without waiting, then looked at: what was opened is what is checked,
// whatever the name points to a moment later.
static int openRegularDescriptor(const QString& path, struct stat& st)
{
    if (path.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::unique_ptr<QFile> openRegularFile(const QString& path)
{
    struct stat st {};
    const int fd = openRegularDescriptor(path, st);
    if (fd < 0)
        return nullptr;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

RegularFileContent readRegularFile(const QString& path, qint64 largest)
{
    RegularFileContent content;
    struct stat st {};
    const int fd = openRegularDescriptor(path, st);
    if (fd < 0)
        return content;
    if (st.st_size > largest) {
        ::close(fd);
        content.found = content.tooLarge = true;
        return content;
    }
    // (O_NONBLOCK means nothing to a regular file.) What the file holds when
    // it was looked at; a file that shrank since gives what is left.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return content;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    content.found = true;
    content.bytes = std::move(bytes);
    return content;
}

std::optional<QByteArray> readWholeFile(const QString& name)
{
    RegularFileContent content = readRegularFile(resolvePath(name));
    if (!content.found)
        return std::nullopt;
    return std::move(content.bytes);
}

} // namespace platform

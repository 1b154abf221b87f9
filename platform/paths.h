#pragma once
// Files as the program names them. The data store paths in Windows form
// (backslashes, perhaps a drive letter, any letter case); the pages open
// artwork by bare name from the current folder. Everything that turns such a
// name into a file of this machine goes through resolvePath: nothing else
// knows about separators, drive letters or letter case.
#include <QByteArray>
#include <QString>
#include <memory>
#include <limits>
#include <optional>

class QFile;

namespace platform {

// The folder that holds the executable (tests may set another).
QString programFolder();
void setProgramFolderForTest(const QString& folder);

// The executable's file name without its extension ("kalvera").
QString programName();

// A drive letter ('D'..'Z') stands for a folder of this machine, where one is
// known (a mounted disc); without a mapping, paths on that drive do not exist.
void setDriveRoot(QChar letter, const QString& folder);
void clearDriveRoot(QChar letter);
void clearDriveRoots();
std::optional<QString> driveRoot(QChar letter);

// The local path of a stored or bare name: separators mapped, a drive letter
// replaced by its folder, each component matched without regard to letter case
// where the exact one does not exist. Relative names are taken from the current
// folder. A name with no file gives the mapped path as it would be (which then
// does not exist). An empty name gives an empty path.
QString resolvePath(const QString& name);

bool fileExists(const QString& name);

// Every file that the program folder or the data name (pictures, documents,
// the database, videos) is opened through these. Only a regular file, or a
// link to one, is opened; a FIFO, a device, a socket or a folder counts as
// missing, and the opening never waits (a FIFO without a writer would block
// for good). Both take a path of this machine (resolvePath's result).
std::unique_ptr<QFile> openRegularFile(const QString& path);
bool isRegularFile(const QString& path);

// The whole content of the regular file at path, read as openRegularFile
// opens it, in as few calls to the system as it takes: found is false when
// there is no such file (or it cannot be read); a file of more than largest
// bytes is not read (tooLarge).
struct RegularFileContent {
    bool found = false;
    bool tooLarge = false;
    QByteArray bytes;
};
RegularFileContent readRegularFile(const QString& path, qint64 largest = std::numeric_limits<qint64>::max());

// The whole file, or nothing when it is missing or cannot be read.
std::optional<QByteArray> readWholeFile(const QString& name);

} // namespace platform

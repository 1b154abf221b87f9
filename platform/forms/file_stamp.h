#pragma once
// A regular file's size and modification time (to the file system's own
// precision): what tells a picture kept from an earlier reading of a file
// from a file changed since.
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace forms {

struct FileStamp {
    qint64 size = -1;           // -1: no regular file at the path
    struct timespec modified {};
    bool operator==(const FileStamp& o) const
    {
        return size == o.size && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

inline FileStamp stampOf(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {qint64(st.st_size), st.st_mtim};
}

} // namespace forms

#include "platform/forms/picture.h"

#include "platform/forms/errors.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QSaveFile>

#include <filesystem>

namespace forms {

namespace {

// The size to ask of the JPEG reader for a picture shown over shownPixels:
// the decoder's scale M/8 (M = 4, 2 or 1) that gives the smallest picture still
// covering the shown size, or the full size when none of them does. Asked for
// W * M / 8 rounded down, the reader decodes at exactly that scale; where libjpeg
// rounds up, the one pixel more is taken off again.
QSize decodeSize(QSize full, QSize shown)
{
    QSize best = full;
    for (int m : {4, 2, 1}) {
        const QSize scaled(full.width() * m / 8, full.height() * m / 8);
        if (scaled.width() < shown.width() || scaled.height() < shown.height())
            break;
        best = scaled;
    }
    return best;
}

Picture readPicture(const QString& name, QSize shownPixels)
{
    if (name.isEmpty())
        return {};
    QImageReader reader(platform::resolvePath(name));
    reader.setDecideFormatFromContent(true);
    if (shownPixels.isValid() && reader.format() == "jpeg") {
        const QSize full = reader.size();
        const QSize scaled = decodeSize(full, shownPixels);
        if (full.isValid() && scaled != full)
            reader.setScaledSize(scaled);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        // A folder of that name is no picture file either.
        if (reader.error() == QImageReader::FileNotFoundError || QFileInfo(reader.fileName()).isDir())
            throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
        throw FormsError(InvalidPicture, QStringLiteral("Invalid picture: ") + name);
    }
    return Picture(std::move(image));
}

// The last picture decoded, kept for the next request of the same file at the
// same size while the file stays the same (its size and modification time):
// several controls often show one plant's picture in turn.
struct LastDecode {
    QString path;
    QSize shownPixels;
    qint64 size = -1;
    std::filesystem::file_time_type modified;
    Picture picture;
};

Picture decodeOrReuse(const QString& name, QSize shownPixels)
{
    static QMutex lock;                           // (a picture may be loaded on any thread)
    static LastDecode last;
    if (name.isEmpty())
        return {};
    const QFileInfo file(platform::resolvePath(name));
    const qint64 size = file.isFile() ? file.size() : -1;
    std::error_code failed;                       // (the time to the file system's own precision)
    const std::filesystem::file_time_type modified =
        std::filesystem::last_write_time(QFile::encodeName(file.filePath()).toStdString(), failed);
    {
        const QMutexLocker locker(&lock);
        if (size >= 0 && last.path == file.filePath() && last.shownPixels == shownPixels && last.size == size
            && last.modified == modified)
            return last.picture;
    }
    Picture picture = readPicture(name, shownPixels);
    const QMutexLocker locker(&lock);
    if (size >= 0)
        last = LastDecode{file.filePath(), shownPixels, size, modified, picture};
    return picture;
}

} // namespace

Picture LoadPicture(const QString& name) { return decodeOrReuse(name, QSize()); }

Picture LoadPicture(const QString& name, QSize shownPixels) { return decodeOrReuse(name, shownPixels); }

Picture LoadSharedPicture(const QString& name)
{
    struct Kept {
        QDateTime modified;
        qint64 size = -1;
        Picture picture;
    };
    static QHash<QString, Kept> kept;
    const QFileInfo file(platform::resolvePath(name));
    auto it = kept.find(file.filePath());
    if (it != kept.end() && file.isFile() && it->size == file.size() && it->modified == file.lastModified())
        return it->picture;
    Picture picture = readPicture(name, QSize());
    kept.insert(file.filePath(), Kept{file.lastModified(), file.size(), picture});
    return picture;
}

void SavePicture(const Picture& picture, const QString& path)
{
    // Written beside the old file and renamed over it, so a failed write never
    // leaves half a bitmap where the old one was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || !picture.image().convertToFormat(QImage::Format_RGB888).save(&file, "BMP")
        || !file.commit())
        throw FormsError(PathNotFound, QStringLiteral("Cannot write ") + path);
}

} // namespace forms

#include "platform/forms/picture.h"

#include "platform/forms/errors.h"
#include "platform/forms/file_stamp.h"
#include "platform/forms/read_ahead.h"
#include "platform/limits.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QSaveFile>
#include <QSysInfo>

#include <mutex>
#include <optional>
#include <turbojpeg.h>

namespace forms {

namespace {

using platform::limits::largestPictureFile;
using platform::limits::largestPicturePixels;

// The size to ask of Qt's JPEG reader for a picture shown over shownPixels:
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

bool beyondAnyPicture(QSize size)
{
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() > largestPicturePixels;
}

[[noreturn]] void unreadable(const QString& name)
{
    throw FormsError(InvalidPicture, QStringLiteral("Invalid picture: ") + name);
}

// One libjpeg-turbo decompressor per thread, made once.
tjhandle turbo()
{
    struct Handle {
        tjhandle h = tjInitDecompress();
        ~Handle() { tjDestroy(h); }
    };
    thread_local Handle handle;
    return handle.h;
}

// A JPEG decoded by libjpeg-turbo straight into the pixels an image control
// draws (32-bit RGB), at the smallest of its 1/2, 1/4 and 1/8 scales that still
// covers shown (when valid). Nothing when the file is no JPEG this decoder
// takes (CMYK ones are left to Qt's reader).
std::optional<Picture> decodeJpeg(const QByteArray& bytes, QSize shown, const QString& path, const QString& name)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return std::nullopt;
    tjhandle tj = turbo();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (!tj || tjDecompressHeader3(tj, data, size, &w, &h, &subsampling, &colourspace) != 0)
        return std::nullopt;
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK)
        return std::nullopt;
    if (beyondAnyPicture(QSize(w, h)))
        unreadable(name);
    int sw = w, sh = h;
    if (shown.isValid())
        for (int denom : {2, 4, 8}) {
            const tjscalingfactor f{1, denom};
            if (TJSCALED(w, f) < shown.width() || TJSCALED(h, f) < shown.height())
                break;
            sw = TJSCALED(w, f);
            sh = TJSCALED(h, f);
        }
    QImage image(sw, sh, QImage::Format_RGB32);
    if (image.isNull())
        unreadable(name);
    // Format_RGB32 is 0xFFRRGGBB in the machine's byte order; the decoder
    // fills the X byte with 0xFF.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    // At most the decoder's 500 scans (platform/limits.h).
    if (tjDecompress2(tj, data, size, image.bits(), sw, int(image.bytesPerLine()), sh, format, TJFLAG_LIMITSCANS) != 0
        && tjGetErrorCode(tj) != TJERR_WARNING)         // (a damaged end still gives the picture so far)
        unreadable(name);
    return Picture(std::move(image), path, sw != w || sh != h);
}

} // namespace

Picture DecodePictureFile(const QString& path, QSize shownPixels, const QString& name)
{
    const platform::RegularFileContent file = platform::readRegularFile(path, largestPictureFile);
    if (!file.found)
        throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
    if (file.tooLarge)
        unreadable(name);
    const QByteArray& bytes = file.bytes;
    if (std::optional<Picture> jpeg = decodeJpeg(bytes, shownPixels, path, name))
        return *std::move(jpeg);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (beyondAnyPicture(full))
        unreadable(name);
    QSize scaled = full;
    if (shownPixels.isValid() && reader.format() == "jpeg" && full.isValid()) {
        scaled = decodeSize(full, shownPixels);
        if (scaled != full)
            reader.setScaledSize(scaled);
    }
    QImage image = reader.read();
    if (image.isNull())
        unreadable(name);
    return Picture(std::move(image), path, scaled != full);
}

namespace {

// The last picture decoded, kept for the next request of the same file at the
// same size while the file stays the same (its size and modification time):
// several controls often show one plant's picture in turn.
struct LastDecode {
    QString path;
    QSize shownPixels;
    FileStamp stamp;
    Picture picture;
};

Picture decodeOrReuse(const QString& name, QSize shownPixels)
{
    static std::mutex lock;                       // guards last (a picture may be loaded on any thread)
    static LastDecode last;
    if (name.isEmpty())
        return {};
    const QString path = platform::resolvePath(name);
    const FileStamp stamp = stampOf(path);
    {
        const std::lock_guard<std::mutex> locker(lock);
        if (stamp.size >= 0 && last.path == path && last.shownPixels == shownPixels && last.stamp == stamp)
            return last.picture;
    }
    std::optional<Picture> ahead = detail::takePictureAhead(path, shownPixels, stamp);
    Picture picture = ahead ? *std::move(ahead) : DecodePictureFile(path, shownPixels, name);
    const std::lock_guard<std::mutex> locker(lock);
    if (stamp.size >= 0)
        last = LastDecode{path, shownPixels, stamp, picture};
    return picture;
}

} // namespace

Picture LoadPicture(const QString& name) { return decodeOrReuse(name, QSize()); }

Picture LoadPicture(const QString& name, QSize shownPixels) { return decodeOrReuse(name, shownPixels); }

Picture LoadSharedPicture(const QString& name)
{
    struct Kept {
        FileStamp stamp;
        Picture picture;
    };
    static QHash<QString, Kept> kept;             // the interface thread's alone: pages load these
    if (name.isEmpty())
        return {};
    const QString path = platform::resolvePath(name);
    const FileStamp stamp = stampOf(path);
    auto it = kept.find(path);
    if (it != kept.end() && stamp.size >= 0 && it->stamp == stamp)
        return it->picture;
    std::optional<Picture> ahead = detail::takePictureAhead(path, QSize(), stamp);
    Picture picture = ahead ? *std::move(ahead) : DecodePictureFile(path, QSize(), name);
    if (stamp.size >= 0)
        kept.insert(path, Kept{stamp, picture});
    return picture;
}

Picture AtOwnSize(const Picture& picture)
{
    if (!picture.reduced())
        return picture;
    try {
        return DecodePictureFile(picture.file(), QSize(), picture.file());
    } catch (const FormsError&) {
        return picture;         // the file went or changed since: what is shown is all there is
    }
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

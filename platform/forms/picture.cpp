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
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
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

// Qt's readers refuse a picture whose pixels would take more than their
// allocation limit, which by default lets through about half of what the
// program reads. The limit is raised, once and before any reader runs, to
// what a picture of largestPicturePixels takes at the widest pixels those
// readers make (8 bytes, for 16 bits a channel): a picture is then refused by
// the program's own bound whichever reader reads it.
[[maybe_unused]] const bool qtReadersBounded = [] {
    QImageReader::setAllocationLimit(int(largestPicturePixels * 8 / (1024 * 1024)));
    return true;
}();

[[noreturn]] void unreadable(const QString& name)
{
    throw FormsError(InvalidPicture, QStringLiteral("Invalid picture: ") + name);
}

// The bytes of the picture file at path (see DecodePictureFile for its failures).
QByteArray readPictureFile(const QString& path, const QString& name)
{
    platform::RegularFileContent file = platform::readRegularFile(path, largestPictureFile);
    if (!file.found)
        throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
    if (file.tooLarge)
        unreadable(name);
    return std::move(file.bytes);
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

// The pixel size of a JPEG that libjpeg-turbo decodes. Nothing when the bytes
// are no JPEG this decoder takes (or there is no decoder): CMYK ones are left
// to Qt's reader. One larger than largestPicturePixels is refused.
std::optional<QSize> turboJpegSize(tjhandle tj, const QByteArray& bytes, const QString& name)
{
    if (!tj || !bytes.startsWith("\xFF\xD8"))
        return std::nullopt;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj, reinterpret_cast<const unsigned char*>(bytes.constData()),
                            static_cast<unsigned long>(bytes.size()), &w, &h, &subsampling, &colourspace) != 0)
        return std::nullopt;
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK)
        return std::nullopt;
    if (beyondAnyPicture(QSize(w, h)))
        unreadable(name);
    return QSize(w, h);
}

// Decodes the JPEG into pixels of format laid out from the first row at
// pitch bytes, at size (the picture's own or one of the decoder's scales),
// from at most the decoder's 500 scans (platform/limits.h).
void turboDecode(tjhandle tj, const QByteArray& bytes, unsigned char* pixels, QSize size, int pitch, int format,
                 int flags, const QString& name)
{
    if (tjDecompress2(tj, reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<unsigned long>(bytes.size()), pixels, size.width(), pitch, size.height(), format,
                      flags | TJFLAG_LIMITSCANS) != 0
        && tjGetErrorCode(tj) != TJERR_WARNING)         // (a damaged end still gives the picture so far)
        unreadable(name);
}

// A JPEG decoded by libjpeg-turbo straight into the pixels an image control
// draws (32-bit RGB), at the smallest of its 1/2, 1/4 and 1/8 scales that still
// covers shown (when valid). Nothing when the file is no JPEG this decoder
// takes.
std::optional<Picture> decodeJpeg(const QByteArray& bytes, QSize shown, const QString& path, const QString& name)
{
    tjhandle tj = turbo();
    const std::optional<QSize> own = turboJpegSize(tj, bytes, name);
    if (!own)
        return std::nullopt;
    const int w = own->width(), h = own->height();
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
    turboDecode(tj, bytes, image.bits(), QSize(sw, sh), int(image.bytesPerLine()), format, 0, name);
    return Picture(std::move(image), path, sw != w || sh != h);
}

// The picture in bytes decoded as DecodePictureFile decodes a file.
Picture decodePicture(const QByteArray& bytes, QSize shownPixels, const QString& path, const QString& name)
{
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

// ---- Windows bitmaps, as Qt's BMP writer makes them of a picture without
// a palette: 24 bits a pixel, blue, green, red, the bottom row first, each row
// padded with zeros to a multiple of 4 bytes, after a file header of 14 bytes
// and an information header of 40.

constexpr int bitmapHeaderBytes = 14 + 40;

qint64 bitmapRowBytes(int width) { return (qint64(width) * 24 + 31) / 32 * 4; }

// Writes the two headers of a bitmap of size into at (bitmapHeaderBytes).
void putBitmapHeaders(char* at, QSize size, int dotsPerMeterX, int dotsPerMeterY)
{
    const auto u16 = [&at](int offset, quint16 v) { qToLittleEndian(v, at + offset); };
    const auto u32 = [&at](int offset, quint32 v) { qToLittleEndian(v, at + offset); };
    const quint32 pixelBytes = quint32(bitmapRowBytes(size.width()) * size.height());
    at[0] = 'B';
    at[1] = 'M';
    u32(2, bitmapHeaderBytes + pixelBytes);
    u16(6, 0);
    u16(8, 0);
    u32(10, bitmapHeaderBytes);
    u32(14, 40);
    u32(18, quint32(size.width()));
    u32(22, quint32(size.height()));
    u16(26, 1);                             // planes
    u16(28, 24);                            // bits a pixel
    u32(30, 0);                             // no compression
    u32(34, pixelBytes);
    u32(38, quint32(dotsPerMeterX ? dotsPerMeterX : 2834));     // (72 dots an inch when unknown)
    u32(42, quint32(dotsPerMeterY ? dotsPerMeterY : 2834));
    u32(46, 0);                             // colours: none in a table
    u32(50, 0);
}

// A bitmap file's bytes.
struct Bitmap {
    std::unique_ptr<char[]> bytes;
    qint64 size = 0;
};

// The JPEG at its own size decoded by libjpeg-turbo straight into the rows of
// a bitmap file, headers included. Nothing when the file is no JPEG this
// decoder takes; refused as unreadable, as a picture to show would be, when
// there is no memory for it.
std::optional<Bitmap> jpegAsBitmap(const QByteArray& bytes, const QString& name)
{
    tjhandle tj = turbo();
    const std::optional<QSize> own = turboJpegSize(tj, bytes, name);
    if (!own)
        return std::nullopt;
    const qint64 rowBytes = bitmapRowBytes(own->width());
    Bitmap bitmap;
    bitmap.size = bitmapHeaderBytes + rowBytes * own->height();
    bitmap.bytes.reset(new (std::nothrow) char[size_t(bitmap.size)]);
    if (!bitmap.bytes)
        unreadable(name);
    // The resolution a picture decoded for a control would have had.
    const QImage decoded(1, 1, QImage::Format_RGB32);
    putBitmapHeaders(bitmap.bytes.get(), *own, decoded.dotsPerMeterX(), decoded.dotsPerMeterY());
    auto* pixels = reinterpret_cast<unsigned char*>(bitmap.bytes.get() + bitmapHeaderBytes);
    turboDecode(tj, bytes, pixels, *own, int(rowBytes), TJPF_BGR, TJFLAG_BOTTOMUP, name);
    const qint64 padding = rowBytes - qint64(own->width()) * 3;
    if (padding > 0)
        for (qint64 y = 0; y < own->height(); ++y)
            std::memset(pixels + y * rowBytes + rowBytes - padding, 0, size_t(padding));
    return bitmap;
}

// Writes the image as a bitmap file. Its pixels are converted as Qt converts
// them to 24-bit RGB, a few rows at a time.
bool writeBitmap(QIODevice& file, const QImage& image)
{
    QByteArray headers(bitmapHeaderBytes, Qt::Uninitialized);
    putBitmapHeaders(headers.data(), image.size(), image.dotsPerMeterX(), image.dotsPerMeterY());
    if (file.write(headers) != headers.size())
        return false;
    const int width = image.width();
    const qint64 rowBytes = bitmapRowBytes(width);
    constexpr int rowsAtATime = 64;
    QByteArray rows(qsizetype(rowBytes * std::min(rowsAtATime, image.height())), '\0');
    // 32-bit RGB is read as it is; any other format converted first.
    const bool direct = image.format() == QImage::Format_RGB32;
    for (int end = image.height(); end > 0; end -= rowsAtATime) {
        const int first = std::max(0, end - rowsAtATime);
        const QImage rgb = direct ? QImage() : image.copy(0, first, width, end - first)
                                                   .convertToFormat(QImage::Format_RGB888);
        if (!direct && rgb.isNull())
            return false;
        char* out = rows.data();
        for (int y = end - 1; y >= first; --y, out += rowBytes) {
            auto* b = reinterpret_cast<uchar*>(out);
            if (direct) {
                const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < width; ++x, b += 3) {
                    b[0] = uchar(qBlue(p[x]));
                    b[1] = uchar(qGreen(p[x]));
                    b[2] = uchar(qRed(p[x]));
                }
            } else {
                const uchar* p = rgb.constScanLine(y - first);
                for (int x = 0; x < width; ++x, b += 3, p += 3) {
                    b[0] = p[2];
                    b[1] = p[1];
                    b[2] = p[0];
                }
            }
        }
        const qint64 length = out - rows.data();
        if (file.write(rows.constData(), length) != length)
            return false;
    }
    return true;
}

} // namespace

Picture DecodePictureFile(const QString& path, QSize shownPixels, const QString& name)
{
    return decodePicture(readPictureFile(path, name), shownPixels, path, name);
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

void SavePictureAtOwnSize(const Picture& picture, const QString& path)
{
    // Written beside the old file and renamed over it, so a failed write never
    // leaves half a bitmap where the old one was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FormsError(PathNotFound, QStringLiteral("Cannot write ") + path);
    bool written = false;
    bool decoded = false;
    if (picture.reduced()) {
        // Decoded again at its own size, once: a JPEG straight into the
        // bitmap's rows, anything else into a picture whose rows are written.
        try {
            std::optional<Bitmap> bitmap;
            Picture own;
            {
                const QByteArray bytes = readPictureFile(picture.file(), picture.file());
                bitmap = jpegAsBitmap(bytes, picture.file());
                if (!bitmap)
                    own = decodePicture(bytes, QSize(), picture.file(), picture.file());
            }
            written = bitmap ? file.write(bitmap->bytes.get(), bitmap->size) == bitmap->size
                             : writeBitmap(file, own.image());
            decoded = true;
        } catch (const FormsError&) {
            // The file went or changed since: what is shown is all there is.
        }
    }
    if (!decoded)
        written = writeBitmap(file, picture.image());
    if (!written || !file.commit())
        throw FormsError(PathNotFound, QStringLiteral("Cannot write ") + path);
}

} // namespace forms

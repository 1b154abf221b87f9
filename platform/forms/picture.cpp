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
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <vector>
#include <turbojpeg.h>

namespace forms {

namespace {

using platform::limits::largestPictureFile;
using platform::limits::largestPicturePixels;

// How a picture's kept size follows from its own size and the size of the
// control that shows it stretched.
enum class Reduction {
    // Not known (a picture read ahead): it serves the size it was decoded for.
    Unknown,
    // libjpeg-turbo's scales 1/2, 1/4 and 1/8 (rounded up): the smallest that
    // still covers the control, or the full size when none does.
    TurboJpeg,
    // Qt's JPEG reader asked for the decoder's scale M/8 (M = 4, 2 or 1) of
    // the same choice: W * M / 8 rounded down, at which it decodes at exactly
    // that scale (where libjpeg rounds up, the one pixel more is taken off).
    QtJpeg,
    // Any other reader, which decodes the whole picture: each side larger
    // than the control's is scaled down to it, smoothly; a side that is not
    // larger stays as it is, stretched when drawn as before.
    Scaled,
};

QSize keptSize(Reduction how, QSize own, QSize shown)
{
    if (!shown.isValid() || !own.isValid())
        return own;
    QSize best = own;
    switch (how) {
    case Reduction::Unknown:
        break;
    case Reduction::TurboJpeg:
        for (int denom : {2, 4, 8}) {
            const tjscalingfactor f{1, denom};
            const QSize scaled(TJSCALED(own.width(), f), TJSCALED(own.height(), f));
            if (scaled.width() < shown.width() || scaled.height() < shown.height())
                break;
            best = scaled;
        }
        break;
    case Reduction::QtJpeg:
        for (int m : {4, 2, 1}) {
            const QSize scaled(own.width() * m / 8, own.height() * m / 8);
            if (scaled.width() < shown.width() || scaled.height() < shown.height())
                break;
            best = scaled;
        }
        break;
    case Reduction::Scaled:
        if (!shown.isEmpty())
            best = own.boundedTo(shown);
        break;
    }
    return best;
}

// A picture decoded for a control, with what decides which other controls
// it would be decoded alike for.
struct Decoded {
    Picture picture;
    QSize own;
    Reduction how = Reduction::Unknown;
};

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
std::optional<Decoded> decodeJpeg(const QByteArray& bytes, QSize shown, const QString& path, const QString& name)
{
    tjhandle tj = turbo();
    const std::optional<QSize> own = turboJpegSize(tj, bytes, name);
    if (!own)
        return std::nullopt;
    const QSize kept = keptSize(Reduction::TurboJpeg, *own, shown);
    QImage image(kept, QImage::Format_RGB32);
    if (image.isNull())
        unreadable(name);
    // Format_RGB32 is 0xFFRRGGBB in the machine's byte order; the decoder
    // fills the X byte with 0xFF.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    turboDecode(tj, bytes, image.bits(), kept, int(image.bytesPerLine()), format, 0, name);
    return Decoded{Picture(std::move(image), path, kept != *own), *own, Reduction::TurboJpeg};
}

// The picture scaled down to size, smoothly, as it would look drawn
// stretched over a control of that size, in 32-bit pixels (premultiplied
// where there is alpha). It is scaled in a format the smooth scaling works in
// (32-bit, or 16 bits a channel without alpha), any other first converted to
// 32-bit pixels, in place where the format allows: no second picture of the
// full size is made then.
QImage shrunk(QImage image, QSize size)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
        break;
    default:            // (16-bit alpha too: Qt's premultiplied 16-bit pixels come out with alpha squared)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        break;
    }
    QImage kept = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = QImage();
    kept.convertTo(kept.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return kept;
}

// The picture on device decoded by Qt's readers for shown (none: at its own
// size): a JPEG at the decoder's own scale, anything else decoded whole and,
// larger than shown, scaled down before it is kept.
Decoded decodeWithQt(QIODevice& device, QSize shown, const QString& path, const QString& name)
{
    QImageReader reader(&device);
    const QSize full = reader.size();
    if (beyondAnyPicture(full))
        unreadable(name);
    if (reader.format() == "jpeg" && full.isValid()) {
        const QSize kept = keptSize(Reduction::QtJpeg, full, shown);
        if (kept != full)
            reader.setScaledSize(kept);
        QImage image = reader.read();
        if (image.isNull())
            unreadable(name);
        return Decoded{Picture(std::move(image), path, kept != full), full, Reduction::QtJpeg};
    }
    QImage image = reader.read();
    if (image.isNull())
        unreadable(name);
    const QSize own = image.size();
    const QSize kept = keptSize(Reduction::Scaled, own, shown);
    if (kept != own) {
        image = shrunk(std::move(image), kept);
        if (image.isNull())
            unreadable(name);
    }
    return Decoded{Picture(std::move(image), path, kept != own), own, Reduction::Scaled};
}

// Picture files up to this size are read whole, in one go. A larger one that
// is no JPEG is left open for Qt's readers, which read it as they decode it,
// so that its bytes are not held beside its pixels (libjpeg-turbo takes a
// JPEG's bytes whole).
constexpr qint64 readWholeUpTo = qint64(16) << 20;

// A picture file opened to be decoded: its bytes, or the file left open.
struct OpenedPicture {
    QByteArray bytes;
    std::unique_ptr<QFile> file;
};

// The picture file at path opened to be decoded (see DecodePictureFile for
// its failures).
OpenedPicture openPicture(const QString& path, const QString& name)
{
    platform::RegularFileContent content = platform::readRegularFile(path, readWholeUpTo);
    if (!content.found)
        throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
    OpenedPicture opened;
    if (!content.tooLarge) {
        opened.bytes = std::move(content.bytes);
        return opened;
    }
    opened.file = platform::openRegularFile(path);
    if (!opened.file)
        throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
    if (opened.file->size() > largestPictureFile)
        unreadable(name);
    if (opened.file->peek(2) == QByteArray("\xFF\xD8", 2)) {
        opened.bytes = opened.file->readAll();      // (a file that grew since gives what it now holds)
        opened.file.reset();
        if (opened.bytes.size() > largestPictureFile)
            unreadable(name);
    }
    return opened;
}

// The picture file's bytes decoded for shown: a JPEG by libjpeg-turbo where
// it takes it, anything else by Qt's readers.
Decoded decodeBytes(const QByteArray& bytes, QSize shown, const QString& path, const QString& name)
{
    if (std::optional<Decoded> jpeg = decodeJpeg(bytes, shown, path, name))
        return *std::move(jpeg);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeWithQt(buffer, shown, path, name);
}

// The picture file at path decoded as DecodePictureFile decodes it.
Decoded decodeFile(const QString& path, QSize shown, const QString& name)
{
    const OpenedPicture opened = openPicture(path, name);
    return opened.file ? decodeWithQt(*opened.file, shown, path, name) : decodeBytes(opened.bytes, shown, path, name);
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

namespace {

// A decode under way: a second request of the same file (unchanged) for the
// same size waits for it instead of decoding the file again beside it, which
// for a large picture that Qt's readers decode whole would hold its full
// pixels twice at once (the start reads a page's picture ahead while the
// page may already ask for it).
struct UnderWay {
    QString path;
    QSize shownPixels;
    FileStamp stamp;
    std::shared_future<Decoded> result;
};

Decoded decodeOnce(const QString& path, QSize shownPixels, const QString& name, const FileStamp& stamp)
{
    static std::mutex lock;                       // guards underWay
    static std::vector<std::shared_ptr<UnderWay>> underWay;
    std::promise<Decoded> promise;
    std::shared_ptr<UnderWay> mine;
    std::shared_future<Decoded> another;
    {
        const std::lock_guard<std::mutex> locker(lock);
        for (const std::shared_ptr<UnderWay>& u : underWay)
            if (stamp.size >= 0 && u->path == path && u->shownPixels == shownPixels && u->stamp == stamp)
                another = u->result;
        if (!another.valid()) {
            mine = std::make_shared<UnderWay>(UnderWay{path, shownPixels, stamp, promise.get_future().share()});
            underWay.push_back(mine);
        }
    }
    if (another.valid()) {
        try {
            return another.get();
        } catch (const FormsError&) {
            return decodeFile(path, shownPixels, name);      // the failure, in this request's name
        }
    }
    const auto done = [&] {
        const std::lock_guard<std::mutex> locker(lock);
        std::erase(underWay, mine);
    };
    try {
        Decoded decoded = decodeFile(path, shownPixels, name);
        promise.set_value(decoded);
        done();
        return decoded;
    } catch (...) {
        promise.set_exception(std::current_exception());
        done();
        throw;
    }
}

} // namespace

Picture DecodePictureFile(const QString& path, QSize shownPixels, const QString& name)
{
    return decodeOnce(path, shownPixels, name, stampOf(path)).picture;
}

namespace {

// The last picture decoded, kept while the file stays the same (its size and
// modification time) for the next request of it that would decode it alike:
// several controls often show one plant's picture in turn, at sizes that
// give the same picture (a large JPEG at one scale of its decoder, a small
// picture at its own size).
struct LastDecode {
    QString path;
    QSize shownPixels;
    FileStamp stamp;
    Decoded decoded;

    bool serves(const QString& p, QSize shown, const FileStamp& s) const
    {
        if (s.size < 0 || path != p || !(stamp == s))
            return false;
        return shown == shownPixels
            || (decoded.how != Reduction::Unknown
                && keptSize(decoded.how, decoded.own, shown) == decoded.picture.pixelSize());
    }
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
        if (last.serves(path, shownPixels, stamp))
            return last.decoded.picture;
    }
    std::optional<Picture> ahead = detail::takePictureAhead(path, shownPixels, stamp);
    Decoded decoded = ahead ? Decoded{*std::move(ahead), QSize(), Reduction::Unknown}
                            : decodeOnce(path, shownPixels, name, stamp);
    const std::lock_guard<std::mutex> locker(lock);
    if (stamp.size >= 0)
        last = LastDecode{path, shownPixels, stamp, decoded};
    return decoded.picture;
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
                const QString& name = picture.file();
                const OpenedPicture opened = openPicture(name, name);
                if (opened.file) {
                    own = decodeWithQt(*opened.file, QSize(), name, name).picture;
                } else {
                    bitmap = jpegAsBitmap(opened.bytes, name);
                    if (!bitmap)
                        own = decodeBytes(opened.bytes, QSize(), name, name).picture;
                }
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

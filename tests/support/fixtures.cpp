/*
 * Builds the files and process readings the tests work with: picture bytes encoded in memory
 * through a QBuffer, file times, writes into a scratch folder, and the things that can be put
 * where a picture is expected. hostilePictures lists the hostile kinds, nameOf names them, and
 * putHostilePicture makes one on disk after clearing the path. Memory figures are read from
 * /proc/self/status. resetPeakMemory clears the peak through /proc/self/clear_refs, so a later
 * peakMemoryMB covers only what came after it.
 */
#include "support/fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

QByteArray pictureBytes(const QColor& colour, QSize size, const char* format)
{
    // The picture is encoded into the buffer rather than a file, so the bytes come back without
    // touching the disk.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray bandedPicture(QSize size, const char* format)
{
    QByteArray bytes;
    {
        QImage image(size, QImage::Format_RGB32);
        const QRgb bands[] = {qRgb(200, 40, 40), qRgb(40, 160, 60), qRgb(40, 60, 200), qRgb(230, 210, 60)};
        for (int y = 0; y < size.height(); ++y) {
            // The picture has four bands from top to bottom, shifted by one in every other block
            // of 64 rows, so edges are not only at the quarter lines. With height 256, row 0 takes
            // band 0, row 64 band 2, row 128 band 2 and row 192 band 0.
            const QRgb colour = bands[(y * 4 / size.height() + (y / 64) % 2) % 4];
            // Whole scan lines are filled directly rather than pixel by pixel, which keeps
            // pictures of tens of megapixels quick.
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), size.width(), colour);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // JPEG is written at quality 75; any other format gets -1, Qt's default quality.
        image.save(&buffer, format, qstrcmp(format, "JPEG") == 0 ? 75 : -1);
    }
    // The inner block has ended, so the buffer and the image are gone before the bytes are
    // returned.
    return bytes;
}

void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    // setFileTime works only on an open file, so the file is opened for reading and writing, which
    // leaves its contents as they are; either failure throws.
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(when, QFileDevice::FileModificationTime))
        throw std::runtime_error("cannot set the time of " + path.toStdString());
}

ScratchFolder::ScratchFolder() = default;

QString ScratchFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A file that cannot be opened is skipped without a word, and the path is still returned.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

const std::vector<HostilePicture>& hostilePictures()
{
    // Every kind appears once, in the order of the enum, so a test can run over all of them.
    static const std::vector<HostilePicture> all{HostilePicture::HugeJpeg, HostilePicture::HugeProgressiveJpeg,
                                                 HostilePicture::Fifo, HostilePicture::Folder,
                                                 HostilePicture::LinkToDevZero};
    return all;
}

const char* nameOf(HostilePicture kind)
{
    switch (kind) {
    case HostilePicture::HugeJpeg: return "a JPEG claiming 30000 x 30000";
    case HostilePicture::HugeProgressiveJpeg: return "a progressive JPEG claiming 30000 x 30000";
    case HostilePicture::Fifo: return "a FIFO";
    case HostilePicture::Folder: return "a folder";
    case HostilePicture::LinkToDevZero: return "a link to /dev/zero";
    }
    // This is reached only for a value outside the enum.
    return "";
}

namespace {

// A 64 x 48 JPEG whose frame header (SOF0 or SOF2) then claims 30000 x 30000.
QByteArray hugeJpeg(bool progressive)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    QByteArray bytes = buffer.data();
    const char marker = progressive ? char(0xC2) : char(0xC0);
    // Starting at 2 skips the start-of-image marker, and i + 8 < size keeps the last width byte
    // inside the data.
    for (qsizetype i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == char(0xFF) && bytes[i + 1] == marker) {
            // FF Cn, length (2), precision (1), height (2), width (2)
            for (qsizetype at : {i + 5, i + 7}) {
                // 30000 is written big-endian: 30000 >> 8 is 117 and 30000 & 0xFF is 48. The first
                // pass sets the height and the second the width.
                bytes[at] = char(30000 >> 8);
                bytes[at + 1] = char(30000 & 0xFF);
            }
            return bytes;
        }
    // When no frame header is found, the result is empty bytes.
    return {};
}

} // namespace

void putHostilePicture(const QString& path, HostilePicture kind)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Both a file and a folder at the path are cleared, because mkfifo and symlink fail on a path
    // that already exists.
    QFile::remove(path);
    QDir(path).removeRecursively();
    // The POSIX calls take the path in the file system's encoding.
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case HostilePicture::HugeJpeg:
    case HostilePicture::HugeProgressiveJpeg: {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(hugeJpeg(kind == HostilePicture::HugeProgressiveJpeg));
        break;
    }
    case HostilePicture::Fifo: ::mkfifo(native.constData(), 0644); break;
    case HostilePicture::Folder: QDir().mkpath(path); break;
    case HostilePicture::LinkToDevZero: ::symlink("/dev/zero", native.constData()); break;
    }
}

namespace {

// A field of the process's status in kB (VmHWM, VmRSS), as MB.
qint64 statusMB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line reads like "VmHWM:   20480 kB". After the colon, the trimmed text splits at the space
    // into 20480, which divided by 1024 gives 20 MB.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() / 1024;
    // The result is -1 when no line carries the field.
    return -1;
}

} // namespace

bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs asks Linux to reset the peak resident size to the current one. When
    // the file cannot be opened, nothing is written.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const qint64 peak = peakMemoryMB(), now = residentMemoryMB();
    // The reset counts as done when the peak is no more than 8 MB above the resident size read
    // just after it.
    return peak >= 0 && now >= 0 && peak - now <= 8;
}

qint64 peakMemoryMB() { return statusMB("VmHWM"); }

qint64 residentMemoryMB() { return statusMB("VmRSS"); }

} // namespace testing_support

#include "image_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <array>
#include <memory>
#include <vector>

namespace demo {

namespace {

// LZW codes of up to 12 bits, packed from the lowest bit up into sub-blocks
// of at most 255 bytes, as GIF wants them.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : out_(out) {}

    void write(int code, int width)
    {
        bits_ |= quint32(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            put(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish()
    {
        if (count_ > 0)
            put(char(bits_ & 0xFF));
        flushBlock();
        out_.append('\0');   // block terminator
    }

private:
    void put(char byte)
    {
        block_.append(byte);
        if (block_.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }

    QByteArray& out_;
    QByteArray block_;
    quint32 bits_ = 0;
    int count_ = 0;
};

// The string table of the compressor: (prefix code, next byte) -> code, in an
// open-addressed hash that is cheap to empty at each clear code.
class StringTable {
public:
    StringTable() { clear(); }
    void clear() { keys_.fill(-1); }
    int find(int prefix, int byte) const
    {
        const int key = prefix << 8 | byte;
        for (int slot = hash(key);; slot = (slot + 1) & mask)
            if (keys_[slot] == key) return codes_[slot];
            else if (keys_[slot] < 0) return -1;
    }
    void insert(int prefix, int byte, int code)
    {
        const int key = prefix << 8 | byte;
        int slot = hash(key);
        while (keys_[slot] >= 0)
            slot = (slot + 1) & mask;
        keys_[slot] = key;
        codes_[slot] = code;
    }

private:
    static constexpr int size = 1 << 13;   // twice the 4096 codes: short probe runs
    static constexpr int mask = size - 1;
    static int hash(int key) { return int((quint32(key) * 2654435761u) >> 19) & mask; }
    std::array<int, size> keys_{};
    std::array<int, size> codes_{};
};

void compress(const QImage& indexed, QByteArray& out)
{
    constexpr int minCodeSize = 8;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    out.append(char(minCodeSize));
    CodeWriter writer(out);
    auto table = std::make_unique<StringTable>();
    int width = minCodeSize + 1;
    int lastCode = endCode;
    writer.write(clearCode, width);

    int run = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (run < 0) {
                run = pixel;
                continue;
            }
            if (const int code = table->find(run, pixel); code >= 0) {
                run = code;
                continue;
            }
            writer.write(run, width);
            table->insert(run, pixel, ++lastCode);
            if (lastCode >= (1 << width))
                ++width;
            if (lastCode == 4095) {
                writer.write(clearCode, width);
                table->clear();
                width = minCodeSize + 1;
                lastCode = endCode;
            }
            run = pixel;
        }
    }
    if (run >= 0)
        writer.write(run, width);
    writer.write(endCode, width);
    writer.finish();
}

void appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray encodeGif(const QImage& image)
{
    // Qt picks the 256 colours and dithers; the same pixels give the same table.
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    QByteArray out("GIF89a");
    appendWord(out, indexed.width());
    appendWord(out, indexed.height());
    out.append(char(0xF7));   // global colour table of 256 entries, 8 bits a colour
    out.append('\0');          // background colour index
    out.append('\0');          // square pixels
    const QList<QRgb> colours = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(',');           // image descriptor: the whole screen, not interlaced
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, indexed.width());
    appendWord(out, indexed.height());
    out.append('\0');
    compress(indexed, out);
    out.append(';');
    return out;
}

bool writePicture(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"gif") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(encodeGif(image)) >= 0;
    }
    QImageWriter writer(path, ext == u"bmp" ? "bmp" : "jpeg");
    if (ext != u"bmp")
        writer.setQuality(85);
    // 24-bit bitmaps, as the paint programs of the time saved them.
    return writer.write(ext == u"bmp" ? image.convertToFormat(QImage::Format_RGB888) : image);
}

} // namespace demo

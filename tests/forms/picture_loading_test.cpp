// Loading picture files: a picture asked for again, unchanged, is not decoded
// again; a changed, missing or broken file is seen as it is now; a picture
// shown smaller is kept at about the size it is shown at.
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

using namespace forms;

// Sizes in the failures' messages as width x height.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

namespace {

// A GIF of one colour (Qt reads GIF but does not write it): a two-colour
// table and LZW codes of 3 bits, a clear code before every second pixel so
// that the codes never widen.
QByteArray gif(QColor colour, QSize size)
{
    QByteArray out("GIF89a");
    const auto u16 = [&out](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(size.width());
    u16(size.height());
    out.append(char(0x80)).append('\0').append('\0');         // a table of 2 colours
    out.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    out.append(3, char(0));
    out.append(',');
    u16(0);
    u16(0);
    u16(size.width());
    u16(size.height());
    out.append('\0').append(char(2));                          // LZW codes from 2 bits (+1)
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            codes.append(char(bits & 0xFF));
    };
    const qint64 pixels = qint64(size.width()) * size.height();
    for (qint64 i = 0; i < pixels; ++i) {
        if (i % 2 == 0)
            put(4);                                             // clear
        put(0);                                                 // the colour
    }
    put(5);                                                     // end
    if (count > 0)
        codes.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    out.append('\0').append(';');
    return out;
}

// The picture as a file of that format writes it (quality -1: the writer's own).
QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray bitmap(QColor colour, QSize size = QSize(64, 48), const char* format = "BMP")
{
    if (qstrcmp(format, "GIF") == 0)
        return gif(colour, size);
    return testing_support::pictureBytes(colour, size, format);
}

using testing_support::setModified;

int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const FormsError& e) {
        return e.number();
    }
    return 0;
}

QRgb centre(const Picture& p) { return p.image().pixel(p.pixelSize().width() / 2, p.pixelSize().height() / 2); }

const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

} // namespace

TEST(PictureLoading, AnUnchangedFileIsDecodedOnceAndAChangedOneAgain)
{
    testing_support::ScratchFolder scratch;
    const QString path = scratch.write("PICS/p1.bmp", bitmap(Qt::red));
    setModified(path, noon);
    const Picture first = LoadPicture(path);
    ASSERT_EQ(centre(first), qRgb(255, 0, 0));

    // Same bytes count and modification time: the decode just made (the new
    // bytes are not read).
    scratch.write("PICS/p1.bmp", bitmap(Qt::blue));
    setModified(path, noon);
    EXPECT_EQ(LoadPicture(path).image().cacheKey(), first.image().cacheKey());

    // Modified later: decoded again, also when asked for by another spelling of the name.
    setModified(path, noon.addSecs(1));
    EXPECT_EQ(centre(LoadPicture(QString(path).replace(u'/', u'\\'))), qRgb(0, 0, 255));
    // Another size of file: decoded again.
    scratch.write("PICS/p1.bmp", bitmap(Qt::green, QSize(32, 24)));
    setModified(path, noon.addSecs(1));
    EXPECT_EQ(LoadPicture(path).pixelSize(), QSize(32, 24));

    // The picture handed out before stays as it was.
    EXPECT_EQ(centre(first), qRgb(255, 0, 0));
}

// A picture shown smaller is kept at about the size it is shown at: a JPEG at
// its decoder's smallest scale that covers the control, any other format
// scaled down, a side at a time, to the control's. Asked for at a size that
// gives the same picture, the decode just made is handed out again; at one
// that does not, the file is decoded for it.
TEST(PictureLoading, AShownSizeKeepsThePictureAtAboutThatSize)
{
    testing_support::ScratchFolder scratch;
    struct Step {
        QSize shown;                    // none: at its own size
        QSize kept;
        bool sameAsBefore;              // the picture handed out just before
    };
    struct Case {
        const char* format;
        std::vector<Step> steps;
    };
    const QSize own(640, 480);
    const std::vector<Case> cases = {
        {"JPEG",
         {{{160, 120}, {160, 120}, false},
          {{150, 100}, {160, 120}, true},       // the same scale
          {{}, own, false},
          {{321, 241}, own, true},              // half the size would not cover it
          {{320, 240}, {320, 240}, false}}},
        {"PNG",
         {{{160, 120}, {160, 120}, false},
          {{409, 297}, {409, 297}, false},
          {{1000, 200}, {640, 200}, false},     // a side smaller than the control's stays
          {{640, 480}, own, false},
          {{}, own, true},
          {{800, 600}, own, true}}},
        {"BMP", {{{409, 297}, {409, 297}, false}, {{}, own, false}}},
        {"GIF", {{{409, 297}, {409, 297}, false}, {{800, 600}, own, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QString path = scratch.write(QStringLiteral("big.") + QString::fromLatin1(c.format).toLower(),
                                           bitmap(Qt::white, own, c.format));
        qint64 before = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.shown.isValid() ? testing::Message() << "shown at " << testing::PrintToString(s.shown)
                                           : testing::Message() << "at its own size");
            const Picture p = s.shown.isValid() ? LoadPicture(path, s.shown) : LoadPicture(path);
            EXPECT_EQ(p.pixelSize(), s.kept);
            EXPECT_EQ(p.reduced(), s.kept != own);
            EXPECT_EQ(p.image().cacheKey() == before, s.sameAsBefore);
            EXPECT_EQ(centre(p), qRgb(255, 255, 255));
            before = p.image().cacheKey();
        }
    }
}

// Kept smaller, a picture looks as it would drawn stretched over its control:
// each kept pixel is the mean of those it covers (a checkerboard of black and
// white pixels is grey, not black or white), alpha stays as it was, and the
// kept pixels are 32-bit whatever the file's.
TEST(PictureLoading, APictureKeptSmallerIsScaledSmoothly)
{
    testing_support::ScratchFolder scratch;
    struct Case {
        const char* what;
        QImage::Format format;
        QRgb light, dark;
        QRgb mean;
    };
    const Case cases[] = {
        {"opaque", QImage::Format_RGB32, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)},
        {"half transparent", QImage::Format_ARGB32, qRgba(255, 0, 0, 128), qRgba(255, 0, 0, 128),
         qRgba(255, 0, 0, 128)},
        {"palette", QImage::Format_Indexed8, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)},
        {"16 bits a channel", QImage::Format_RGBX64, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)},
        {"16 bits a channel, half transparent", QImage::Format_RGBA64, qRgba(0, 0, 255, 128), qRgba(0, 0, 255, 128),
         qRgba(0, 0, 255, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage board(QSize(400, 300), QImage::Format_ARGB32);
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x)
                board.setPixel(x, y, (x + y) % 2 ? c.light : c.dark);
        const QByteArray png = encoded(board.convertToFormat(c.format), "PNG");
        ASSERT_FALSE(png.isEmpty());
        const QString path = scratch.write("board.png", png);

        const Picture kept = LoadPicture(path, QSize(100, 75));
        ASSERT_EQ(kept.pixelSize(), QSize(100, 75));
        EXPECT_EQ(kept.image().depth(), 32);
        const QImage pixels = kept.image().convertToFormat(QImage::Format_ARGB32);
        int off = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb p = pixels.pixel(x, y);
                if (std::abs(qRed(p) - qRed(c.mean)) > 8 || std::abs(qGreen(p) - qGreen(c.mean)) > 8
                    || std::abs(qBlue(p) - qBlue(c.mean)) > 8 || std::abs(qAlpha(p) - qAlpha(c.mean)) > 8)
                    ++off;
            }
        EXPECT_EQ(off, 0) << "pixels not the mean of those they cover, e.g. " << std::hex
                          << pixels.pixel(50, 37);
    }
}

TEST(PictureLoading, AMissingOrBrokenFileFailsEachTime)
{
    testing_support::ScratchFolder scratch;
    const QString path = scratch.write("p2.bmp", bitmap(Qt::red));
    setModified(path, noon);
    ASSERT_FALSE(LoadPicture(path).isEmpty());
    QFile::remove(path);
    EXPECT_EQ(errorOf([&] { LoadPicture(path); }), FileNotFound);
    EXPECT_EQ(errorOf([&] { LoadPicture(path); }), FileNotFound);

    scratch.write("p2.bmp", bitmap(Qt::red).left(40));
    EXPECT_EQ(errorOf([&] { LoadPicture(path); }), InvalidPicture);
    EXPECT_EQ(errorOf([&] { LoadPicture(path); }), InvalidPicture);
    // Mended: read again.
    scratch.write("p2.bmp", bitmap(Qt::red));
    setModified(path, noon);
    EXPECT_EQ(centre(LoadPicture(path)), qRgb(255, 0, 0));
    EXPECT_TRUE(LoadPicture(QString()).isEmpty());
}

namespace {

// A bitmap file as Qt writes the picture converted to 24-bit RGB.
QByteArray qtBitmap(const QImage& image) { return encoded(image.convertToFormat(QImage::Format_RGB888), "BMP"); }

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of every pixel a colour of its own, with an alpha channel.
QImage gradient(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 255 / size.width(), y * 255 / size.height(), (x * y) % 256, (x + y) % 256));
    return image.convertToFormat(format);
}

} // namespace

// The bitmap is byte for byte the one Qt's BMP writer makes of the picture
// converted to 24-bit RGB, whatever the picture's format (widths that pad
// their rows, alpha, palettes, another resolution); a JPEG decoded reduced is
// written at its own size, decoded straight into the bitmap's rows, as Qt
// writes the picture decoded at its own size.
TEST(PictureSaving, TheBitmapIsTheOneQtWritesOfThePictureAtItsOwnSize)
{
    testing_support::ScratchFolder scratch;
    QImage dense = gradient(QSize(61, 7), QImage::Format_RGB32);
    dense.setDotsPerMeterX(5000);
    dense.setDotsPerMeterY(2000);
    QImage palette = gradient(QSize(33, 9), QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    struct Case {
        const char* what;
        QImage image;
    };
    const Case cases[] = {
        {"32-bit, rows padded by 1", gradient(QSize(61, 7), QImage::Format_RGB32)},
        {"32-bit, rows not padded", gradient(QSize(64, 5), QImage::Format_RGB32)},
        {"another resolution", dense},
        {"alpha", gradient(QSize(30, 20), QImage::Format_ARGB32)},
        {"premultiplied alpha", gradient(QSize(30, 20), QImage::Format_ARGB32_Premultiplied)},
        {"palette", palette},
        {"grey", gradient(QSize(17, 130), QImage::Format_Grayscale8)},
        {"24-bit, rows padded by 2", gradient(QSize(2, 3), QImage::Format_RGB888)},
    };
    const QString out = scratch.file("wallpaper.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavePictureAtOwnSize(Picture(c.image), out);
        EXPECT_EQ(readAll(out), qtBitmap(c.image));
    }

    // 1283 x 961 shown over 300 x 200: decoded at a quarter of its size.
    const QImage photo = gradient(QSize(1283, 961), QImage::Format_RGB32);
    const QString path = scratch.write("photo.jpg", encoded(photo, "JPEG", 90));
    const Picture shown = LoadPicture(path, QSize(300, 200));
    ASSERT_EQ(shown.pixelSize(), QSize(321, 241));
    SavePictureAtOwnSize(shown, out);
    EXPECT_EQ(readAll(out), qtBitmap(DecodePictureFile(path, QSize(), "photo.jpg").image()));
    EXPECT_EQ(shown.pixelSize(), QSize(321, 241));

    // A PNG shown smaller is kept scaled down, and written as Qt writes it
    // decoded at its own size.
    const QImage photoWithAlpha = gradient(QSize(1283, 961), QImage::Format_ARGB32);
    const QString pngPath = scratch.write("photo.png", encoded(photoWithAlpha, "PNG"));
    const Picture shownPng = LoadPicture(pngPath, QSize(300, 200));
    ASSERT_EQ(shownPng.pixelSize(), QSize(300, 200));
    SavePictureAtOwnSize(shownPng, out);
    EXPECT_EQ(readAll(out), qtBitmap(QImage(pngPath)));

    // The file gone since: the picture as it was shown.
    QFile::remove(path);
    SavePictureAtOwnSize(shown, out);
    EXPECT_EQ(readAll(out), qtBitmap(shown.image()));
}

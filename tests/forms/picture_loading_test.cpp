// Loading picture files: a picture asked for again, unchanged, is not decoded
// again; a changed, missing or broken file is seen as it is now.
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace forms;

namespace {

QByteArray bitmap(QColor colour, QSize size = QSize(64, 48), const char* format = "BMP")
{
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

TEST(PictureLoading, AnotherShownSizeIsADecodeOfItsOwn)
{
    testing_support::ScratchFolder scratch;
    const QString path = scratch.write("big.jpg", bitmap(Qt::white, QSize(640, 480), "JPEG"));
    EXPECT_EQ(LoadPicture(path, QSize(160, 120)).pixelSize(), QSize(160, 120));
    EXPECT_EQ(LoadPicture(path).pixelSize(), QSize(640, 480));
    EXPECT_EQ(LoadPicture(path, QSize(320, 240)).pixelSize(), QSize(320, 240));
    EXPECT_EQ(LoadPicture(path, QSize(320, 240)).pixelSize(), QSize(320, 240));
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
QByteArray qtBitmap(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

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
    QImage photo = gradient(QSize(1283, 961), QImage::Format_RGB32);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    const QString path = scratch.write("photo.jpg", jpeg);
    const Picture shown = LoadPicture(path, QSize(300, 200));
    ASSERT_EQ(shown.pixelSize(), QSize(321, 241));
    SavePictureAtOwnSize(shown, out);
    EXPECT_EQ(readAll(out), qtBitmap(DecodePictureFile(path, QSize(), "photo.jpg").image()));
    EXPECT_EQ(shown.pixelSize(), QSize(321, 241));

    // The file gone since: the picture as it was shown.
    QFile::remove(path);
    SavePictureAtOwnSize(shown, out);
    EXPECT_EQ(readAll(out), qtBitmap(shown.image()));
}

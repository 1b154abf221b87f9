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

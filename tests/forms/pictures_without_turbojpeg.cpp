// Pictures read by Qt's readers alone, as on a machine without libjpeg-turbo:
// a 60-megapixel JPEG (9000 x 6700, made when the test runs), within the
// program's bound, is read at every size, shows on the common names page and
// is the wallpaper at its own size; one beyond the bound is refused as the
// decoder refuses it.
#include "catalogue/common_names_page.h"
#include "platform/desktop.h"
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "support/page_fixture.h"
#include "support/plant_fixture.h"
#include "support/recording_desktop.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>
#include <turbojpeg.h>

using namespace forms;
using namespace testing_support;

namespace {

constexpr QSize own(9000, 6700);
constexpr qint64 decodedMB = qint64(own.width()) * own.height() * 4 / (1024 * 1024);

const QByteArray& largeJpeg()
{
    static const QByteArray bytes = bandedJpeg(own);
    return bytes;
}

int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const FormsError& e) {
        return e.number();
    }
    return 0;
}

class WithoutTurboJpeg : public PageTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tjInitDecompress(), nullptr) << "libjpeg-turbo is at hand";
        const std::vector<PlantRow> rows = {plantRow("AGAVE", "AGAVE PARRYI", "a")};
        folder_ = std::make_unique<PlantFolder>(rows);
        folder_->writeFilesFor(rows);
        path_ = folder_->folder().write("PICS/A_MAIN.JPG", largeJpeg());
        platform::setDesktopForTest(&desktop_);
    }

    std::unique_ptr<PlantFolder> folder_;
    QString path_;
    RecordingDesktop desktop_;
};

TEST_F(WithoutTurboJpeg, APictureWithinTheBoundIsReadAtEverySizeAndOneBeyondItRefused)
{
    const Picture full = DecodePictureFile(path_, QSize(), "A_MAIN.JPG");
    EXPECT_EQ(full.pixelSize(), own);
    EXPECT_FALSE(full.reduced());
    const Picture shown = DecodePictureFile(path_, QSize(409, 297), "A_MAIN.JPG");
    EXPECT_EQ(shown.pixelSize(), QSize(1125, 837));
    EXPECT_TRUE(shown.reduced());

    const QString huge = folder_->folder().file("PICS/HUGE.JPG");
    putHostilePicture(huge, HostilePicture::HugeJpeg);
    EXPECT_EQ(errorOf([&] { DecodePictureFile(huge, QSize(409, 297), "HUGE.JPG"); }), InvalidPicture);
}

TEST_F(WithoutTurboJpeg, TheCommonNamesPageShowsItAndTheWallpaperIsItAtItsOwnSize)
{
    EXPECT_EQ(page<Form1>().Image1().picture().pixelSize(), QSize(1125, 837));
    page<Form1>().Command2().press();
    ASSERT_FALSE(page<Form1>().fullscreenpicture().picture().isEmpty());
    resetPeakMemory();
    const qint64 before = peakMemoryMB();
    page<Form1>().setaswallpaper().press();
    const qint64 peak = peakMemoryMB() - before;
    EXPECT_LT(peak, 2 * decodedMB) << "the wallpaper took " << peak << " MB above the page";
    const QString path = folder_->folder().file("wallpaper.bmp");
    ASSERT_EQ(desktop_.wallpapers, QStringList{path});
    EXPECT_EQ(QImageReader(path).size(), own);
    EXPECT_EQ(QFileInfo(path).size(), 54 + qint64(own.width()) * 3 * own.height());
}

// Decoded again by Qt's reader, a JPEG shown reduced is written as Qt writes
// the picture decoded at its own size.
TEST_F(WithoutTurboJpeg, TheWallpaperOfAReducedPictureIsTheOneQtWrites)
{
    QImage photo(1283, 961, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    const QString path = folder_->folder().write("photo.jpg", jpeg);
    const Picture shown = LoadPicture(path, QSize(300, 200));
    ASSERT_EQ(shown.pixelSize(), QSize(320, 240));
    const QString out = folder_->folder().file("out.bmp");
    SavePictureAtOwnSize(shown, out);
    QByteArray expected;
    QBuffer written(&expected);
    written.open(QIODevice::WriteOnly);
    DecodePictureFile(path, QSize(), "photo.jpg").image().convertToFormat(QImage::Format_RGB888).save(&written, "BMP");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
}

} // namespace

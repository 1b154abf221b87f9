// A 60-megapixel main picture (9000 x 6700, made when the test runs): every
// page keeps it at the size it shows it, the start reads it ahead at the size
// the common names page shows it, and the wallpaper is the picture at its own
// size, written with at most one copy of its pixels held. Read by Qt's
// readers (a PNG), such a picture shows too: they refuse only what the
// program's own bound refuses.
#include "app/start_ahead.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "pictures/detail_views.h"
#include "platform/desktop.h"
#include "platform/forms/read_ahead.h"
#include "platform/forms/screen.h"
#include "support/page_fixture.h"
#include "support/plant_fixture.h"
#include "support/recording_desktop.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

#include <functional>

using namespace forms;
using namespace testing_support;

namespace {

constexpr QSize own(9000, 6700);
// The megabytes its pixels take decoded (32 bits each).
constexpr qint64 decodedMB = qint64(own.width()) * own.height() * 4 / (1024 * 1024);

const QByteArray& largeJpeg()
{
    static const QByteArray bytes = bandedPicture(own);
    return bytes;
}

class LargePicture : public PageTest {
protected:
    void SetUp() override
    {
        const std::vector<PlantRow> rows = {plantRow("AGAVE", "AGAVE PARRYI", "a"),
                                            plantRow("YUCCA", "YUCCA BACCATA", "c")};
        folder_ = std::make_unique<PlantFolder>(rows);
        folder_->writeFilesFor(rows);
        path_ = folder_->folder().write("PICS/A_MAIN.JPG", largeJpeg());
        platform::setDesktopForTest(&desktop_);
    }

    std::unique_ptr<PlantFolder> folder_;
    QString path_;
    RecordingDesktop desktop_;
};

// On the 800 x 600 screen the decoder's 1/8 scale covers every one of these
// images; at 1600 x 1200 the full-screen views need 1/4.
TEST_F(LargePicture, EveryPageKeepsThePictureAtTheSizeItShowsIt)
{
    const QSize eighth(1125, 838), quarter(2250, 1675);
    struct Case {
        const char* what;
        std::function<Image&()> image;
        QSize shown;
        QSize kept;
    };
    const std::vector<Case> cases = {
        {"common names page", [] () -> Image& { return page<Form1>().Image1(); }, {409, 297}, eighth},
        {"its full-screen view",
         [] () -> Image& {
             page<Form1>().Command2().press();
             return page<Form1>().fullscreenpicture();
         },
         {800, 600}, eighth},
        {"scientific names page", [] () -> Image& { return page<Form6>().Image1(); }, {409, 297}, eighth},
        {"its full-screen view",
         [] () -> Image& {
             page<Form6>().Command2().press();
             return page<Form6>().fullscreenpicture();
         },
         {800, 600}, eighth},
        {"detail view",
         [] () -> Image& {
             page<Form1>().Command5().press();
             return page<FORM3>().Image3();
         },
         {384, 278}, eighth},
        {"detail view enlarged",
         [] () -> Image& {
             page<FORM3>().Image3().Click();
             return page<FORM3>().Image5();
         },
         {800, 600}, eighth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image& image = c.image();
        EXPECT_EQ(image.shownPixels(), c.shown);
        EXPECT_EQ(image.picture().pixelSize(), c.kept);
        EXPECT_TRUE(image.picture().reduced());
    }

    Pages::releaseAll();
    Screen::setForTest(1600, 1200);
    page<Form1>().Command2().press();
    EXPECT_EQ(page<Form1>().fullscreenpicture().picture().pixelSize(), quarter);
}

// Read ahead at the size the page shows it, the picture is the page's: the
// file, spoilt afterwards with its size and time kept, is not read again.
TEST_F(LargePicture, TheStartReadsItAheadAtTheSizeTheCommonNamesPageShowsIt)
{
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    setModified(path_, noon);
    {
        ReadAhead ahead;
        ReadStartAhead(ahead);
        ahead.waitForDone();
        folder_->folder().write("PICS/A_MAIN.JPG", QByteArray(largeJpeg().size(), '\0'));
        setModified(path_, noon);
        EXPECT_EQ(page<Form1>().Image1().picture().pixelSize(), QSize(1125, 838));
    }
    // Shown at another size, the spoilt file is what there is.
    page<Form1>().Command2().press();
    EXPECT_TRUE(page<Form1>().fullscreenpicture().picture().isEmpty());
}

TEST_F(LargePicture, QtsReadersShowItAndItIsTheWallpaperAtItsOwnSize)
{
    folder_->folder().write("PICS/A_MAIN.JPG", bandedPicture(own, "PNG"));      // read by its content
    EXPECT_EQ(page<Form1>().Image1().picture().pixelSize(), own);     // no smaller decoding for a PNG
    page<Form1>().Command2().press();
    EXPECT_EQ(page<Form1>().fullscreenpicture().picture().pixelSize(), own);
    page<Form1>().setaswallpaper().press();
    const QString path = folder_->folder().file("wallpaper.bmp");
    ASSERT_EQ(desktop_.wallpapers, QStringList{path});
    EXPECT_EQ(QImageReader(path).size(), own);
}

TEST_F(LargePicture, TheWallpaperIsThePictureAtItsOwnSizeWithOneCopyOfItsPixels)
{
    page<Form1>().Command2().press();
    resetPeakMemory();
    const qint64 before = peakMemoryMB();
    page<Form1>().setaswallpaper().press();
    const qint64 peak = peakMemoryMB() - before;
    EXPECT_LT(peak, 2 * decodedMB) << "the wallpaper took " << peak << " MB above the page";

    const QString path = folder_->folder().file("wallpaper.bmp");
    ASSERT_EQ(desktop_.wallpapers, QStringList{path});
    QImageReader written(path);
    EXPECT_EQ(written.format(), "bmp");
    EXPECT_EQ(written.size(), own);
    EXPECT_EQ(QFileInfo(path).size(), 54 + qint64(own.width()) * 3 * own.height());
    EXPECT_EQ(page<Form1>().fullscreenpicture().picture().pixelSize(), QSize(1125, 838));     // shown as before
}

} // namespace

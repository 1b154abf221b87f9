// A 60-megapixel main picture (9000 x 6700, made when the test runs), a JPEG
// or a PNG: every page keeps it at about the size it shows it, the start
// reads it ahead at the size the common names page shows it, and the
// wallpaper is the picture at its own size, written with one copy of its
// pixels held. Qt's readers (the PNG's) refuse only what the program's own
// bound refuses.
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
#include <ostream>

using namespace forms;

// Sizes in the failures' messages as width x height.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }
using namespace testing_support;

namespace {

constexpr QSize own(9000, 6700);
// The megabytes its pixels take decoded (32 bits each).
constexpr qint64 decodedMB = qint64(own.width()) * own.height() * 4 / (1024 * 1024);

// Under AddressSanitizer each byte the program touches has an eighth of a
// byte of shadow beside it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// What holding mb of pixels or bytes takes resident.
constexpr qint64 residentMB(qint64 mb) { return sanitized ? mb + (mb + 7) / 8 : mb; }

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

// Each of these images keeps the picture at about the size it shows it: a
// JPEG at the decoder's smallest scale that covers the image (1/8 on the
// 800 x 600 screen; at 1600 x 1200 the full-screen views need 1/4), a PNG,
// which Qt's reader decodes whole, scaled down to the image's own size.
TEST_F(LargePicture, EveryPageKeepsThePictureAtTheSizeItShowsIt)
{
    struct Case {
        const char* what;
        std::function<Image&()> image;
        QSize shown;
    };
    const std::vector<Case> cases = {
        {"common names page", [] () -> Image& { return page<Form1>().Image1(); }, {409, 297}},
        {"its full-screen view",
         [] () -> Image& {
             page<Form1>().Command2().press();
             return page<Form1>().fullscreenpicture();
         },
         {800, 600}},
        {"scientific names page", [] () -> Image& { return page<Form6>().Image1(); }, {409, 297}},
        {"its full-screen view",
         [] () -> Image& {
             page<Form6>().Command2().press();
             return page<Form6>().fullscreenpicture();
         },
         {800, 600}},
        {"detail view",
         [] () -> Image& {
             page<Form1>().Command5().press();
             return page<FORM3>().Image3();
         },
         {384, 278}},
        {"detail view enlarged",
         [] () -> Image& {
             page<FORM3>().Image3().Click();
             return page<FORM3>().Image5();
         },
         {800, 600}},
    };
    struct Format {
        const char* format;
        std::function<QSize(QSize shown)> kept;
        QSize keptAt1600;
    };
    const Format formats[] = {
        {"JPEG", [] (QSize) { return QSize(1125, 838); }, QSize(2250, 1675)},
        {"PNG", [] (QSize shown) { return shown; }, QSize(1600, 1200)},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.format);
        Pages::releaseAll();
        Screen::setForTest(800, 600);
        folder_->folder().write("PICS/A_MAIN.JPG", bandedPicture(own, f.format));     // read by its content
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const Image& image = c.image();
            EXPECT_EQ(image.shownPixels(), c.shown);
            EXPECT_EQ(image.picture().pixelSize(), f.kept(c.shown));
            EXPECT_TRUE(image.picture().reduced());
        }

        Pages::releaseAll();
        Screen::setForTest(1600, 1200);
        page<Form1>().Command2().press();
        EXPECT_EQ(page<Form1>().fullscreenpicture().picture().pixelSize(), f.keptAt1600);
    }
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

// A PNG that Qt's reader decodes whole, read ahead and asked for by the page
// at the same moment, is decoded once: the page waits for the reader's
// decode instead of running its own beside it, which would hold the full
// pixels twice at once.
TEST_F(LargePicture, APictureReadAheadAndAskedForAtOnceIsDecodedOnce)
{
    folder_->folder().write("PICS/A_MAIN.JPG", bandedPicture(own, "PNG"));
    const QSize shown(409, 297);
    if (!resetPeakMemory())
        GTEST_SKIP() << "the peak resident memory of the process cannot be reset here";
    const qint64 before = peakMemoryMB();
    Picture picture;
    {
        ReadAhead ahead;
        ahead.picture(path_, shown);
        picture = LoadPicture(path_, shown);
        ahead.waitForDone();
    }
    const qint64 peak = peakMemoryMB() - before;
    EXPECT_EQ(picture.pixelSize(), shown);
    EXPECT_LE(peak, residentMB(decodedMB) + 40) << "decoding it took " << peak << " MB; its pixels take " << decodedMB << " MB";
}

// The picture's own size or one resident copy above the page, whichever reader
// decodes it: a JPEG straight into the bitmap's rows, a PNG into one picture
// whose rows are written a few at a time; the file is read whole for a JPEG
// only, but counted for both. A writer that also kept a second copy of the
// picture's pixels (as a converted picture or a whole bitmap) takes 170 MB or
// more above this bound.
TEST_F(LargePicture, TheWallpaperIsThePictureAtItsOwnSizeWithOneCopyOfItsPixels)
{
    const qint64 bitmapBytes = 54 + qint64(own.width()) * 3 * own.height();
    const qint64 bitmapMB = bitmapBytes >> 20;
    constexpr qint64 slackMB = 40;      // the allocator's and Qt's own, a few bands of rows
    struct Case {
        const char* format;
        qint64 copyMB;                  // the one copy of its pixels
        QSize shown;                    // as the full-screen view keeps it
    };
    const Case cases[] = {{"JPEG", bitmapMB, {1125, 838}}, {"PNG", decodedMB, {800, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Pages::releaseAll();
        const QByteArray bytes = bandedPicture(own, c.format);
        const qint64 fileMB = (qint64(bytes.size()) + (1 << 20) - 1) >> 20;
        folder_->folder().write("PICS/A_MAIN.JPG", bytes);
        page<Form1>().Command2().press();
        ASSERT_EQ(page<Form1>().fullscreenpicture().picture().pixelSize(), c.shown);

        if (!resetPeakMemory())
            GTEST_SKIP() << "the peak resident memory of the process cannot be reset here: "
                            "the wallpaper's peak is not measured";
        const qint64 before = peakMemoryMB();
        page<Form1>().setaswallpaper().press();
        const qint64 peak = peakMemoryMB() - before;
        const qint64 bound = residentMB(c.copyMB + fileMB) + slackMB;
        EXPECT_LE(peak, bound) << "the wallpaper took " << peak << " MB above the page: one copy of the picture's "
                               << "pixels takes " << c.copyMB << " MB, its file " << fileMB << " MB";

        const QString path = folder_->folder().file("wallpaper.bmp");
        ASSERT_EQ(desktop_.wallpapers.value(desktop_.wallpapers.size() - 1), path);
        QImageReader written(path);
        EXPECT_EQ(written.format(), "bmp");
        EXPECT_EQ(written.size(), own);
        EXPECT_EQ(QFileInfo(path).size(), bitmapBytes);
        EXPECT_EQ(page<Form1>().fullscreenpicture().picture().pixelSize(), c.shown);      // shown as before
    }
}

} // namespace

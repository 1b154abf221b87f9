// The get-ready page and the slide show: the order of the slides at both ends
// of the list and in both directions, the period and its limits, pause and
// resume, the controls hiding and coming back, a show opened again, and
// slides that cannot be read.
#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "pictures/get_ready_page.h"
#include "pictures/slide_show_list.h"
#include "pictures/slide_show_page.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// Each slide of the fixture is one colour that tells its entry.
QRgb colourOf(int entry) { return qRgb(entry & 0xFF, entry >> 8, 77); }

// A program folder whose PICS folder holds the show's 514 pictures, small
// bitmaps named as the list names them (entry 301 in capitals on disk, entry
// 0 as the list writes it, while the load asks for it in small letters).
class SlideShow : public testing_support::PageTest {
protected:
    void SetUp() override
    {
        for (int i = 0; i < pictures::slideShowPictureCount; ++i)
            writeSlide(i);
        QImage ready(8, 6, QImage::Format_RGB32);
        ready.fill(Qt::darkBlue);
        ready.save(folder_.file("BACKFORM_PICTURE.jpg"), "BMP");
        QDir::setCurrent(folder_.path());
        platform::setProgramFolderForTest(folder_.path());
    }

    QString diskName(int entry) const
    {
        QString name = QString::fromLatin1(pictures::slideShowFiles[size_t(entry)]).replace(u'\\', u'/');
        return QStringLiteral("PICS/") + (entry == 301 ? name.toUpper() : name);
    }
    void writeSlide(int entry)
    {
        QImage slide(8, 6, QImage::Format_RGB32);
        slide.fill(colourOf(entry));
        const QString path = folder_.file(diskName(entry));
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(slide.save(path, "BMP"));
    }

    SLIDESHOW& show() { return page<SLIDESHOW>(); }

    // The get-ready page and its tick: the slide show is up, its load done.
    SLIDESHOW& startShow()
    {
        page<BACK>().Show();
        page<BACK>().Timer1().Tick();
        return show();
    }

    // The entry whose picture is on screen, or -1 for none.
    int onScreen()
    {
        const Picture& p = show().imgPictures().picture();
        if (p.isEmpty())
            return -1;
        const QRgb c = p.image().pixel(0, 0);
        return qRed(c) | qGreen(c) << 8;
    }
    // One slide tick and the showing of its picture; returns the entry shown.
    int tick()
    {
        show().Timer1().Tick();
        showTaken();
        return onScreen();
    }
    // Waits for a slide still being read to show, the slide timer held
    // meanwhile so that the only ticks are the test's.
    void showTaken()
    {
        if (!show().nextSlide().awaiting())
            return;
        const bool running = show().Timer1().enabled();
        show().Timer1().setEnabled(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !show().nextSlide().awaiting(); }, 10000));
        show().Timer1().setEnabled(running);
    }
    static void press(Image& i) { i.MouseDown(MouseArgs{}); }
    static void release(Image& i) { i.MouseUp(MouseArgs{}); }
    static void click(Image& i) { press(i); release(i); }
    QString caption() { return show().lblTimer().caption(); }
    // A press of the mouse on the control and its release at a place of the
    // page, through the page's window as the window system delivers them.
    static QPoint placeOf(Control& c) { return c.widget()->mapTo(c.widget()->window(), QPoint(5, 5)); }
    static QWindow* windowOf(Control& c) { return c.widget()->window()->windowHandle(); }
    static void pressOn(Control& c, Qt::MouseButton b) { QTest::mousePress(windowOf(c), b, {}, placeOf(c)); }
    // The pointer moved over the picture, no button held.
    void moveOverPicture()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(show().imgPictures().widget(), &move);
    }

    testing_support::ScratchFolder folder_;
};

TEST_F(SlideShow, GetReadyPageShowsItsPictureFiveSecondsThenTheShow)
{
    BACK& b = page<BACK>();
    b.Show();
    EXPECT_EQ(b.Label2().caption(), "800x600");
    EXPECT_FALSE(b.Label2().visible());
    EXPECT_EQ(b.Image1().picture().image().pixel(0, 0), QColor(Qt::darkBlue).rgb());
    EXPECT_TRUE(b.Timer1().enabled());
    EXPECT_EQ(b.Timer1().interval(), 5000);

    // The words are not fitted: on a larger screen they keep their design.
    b.Unload();
    Screen::setForTest(1600, 1200);
    b.Show();
    EXPECT_FLOAT_EQ(b.Label1().left(), 360);
    EXPECT_FLOAT_EQ(b.Label1().width(), 5295);
    EXPECT_FLOAT_EQ(b.Label1().font().size, 48);
    EXPECT_FLOAT_EQ(b.Image1().width(), 24000);
    EXPECT_FLOAT_EQ(b.width(), 24000);

    b.Timer1().Tick();
    EXPECT_FALSE(b.isLoaded());
    EXPECT_TRUE(show().visible());
}

TEST_F(SlideShow, FirstShowKeepsEntryZeroThenStepsEveryFourSeconds)
{
    SLIDESHOW& s = startShow();
    EXPECT_EQ(onScreen(), 0);
    EXPECT_FALSE(s.lblTimer().visible());
    EXPECT_TRUE(s.Timer1().enabled());
    EXPECT_EQ(s.Timer1().interval(), 2000);
    EXPECT_EQ(s.slideIndex, 1);
    EXPECT_EQ(s.Label4().caption(), "800x600");
    EXPECT_EQ(s.files().ListCount(), 515);

    EXPECT_EQ(tick(), 1);
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 2 OF 514");
    EXPECT_TRUE(s.lblTimer().visible());
    EXPECT_EQ(s.Timer1().interval(), 4000);
    EXPECT_EQ(tick(), 2);
    EXPECT_EQ(s.Timer1().interval(), 4000);
    EXPECT_EQ(s.tickCount, 2);
}

TEST_F(SlideShow, ForwardShowRunsToTheLastPictureThenEntryZeroAndNeverTheEmptyEntry)
{
    SLIDESHOW& s = startShow();
    std::vector<int> shown;
    for (int i = 0; i < 2 * 514 + 3; ++i)
        shown.push_back(tick());
    for (size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i], int((i + 1) % 514)) << "tick " << i;
    // Around the end: 513 as "514 OF 514", then 0 as "1 OF 514".
    s.slideIndex = 513;
    EXPECT_EQ(tick(), 513);
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 514 OF 514");
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 1 OF 514");
}

TEST_F(SlideShow, ForwardAndBackAtBothEnds)
{
    SLIDESHOW& s = startShow();
    // FORWARD while entry 512 is on screen: the next entry would be 513, and
    // becomes 0; the tick that follows shows it.
    s.slideIndex = 512;
    tick();
    ASSERT_EQ(onScreen(), 512);
    click(s.FORWARD());
    EXPECT_EQ(s.slideIndex, 0);
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 1 OF 514");
    EXPECT_EQ(tick(), 0);

    // BACK while entry 10 is on screen and the show runs forward: the caption
    // names the next picture, which still comes; then the show steps back to
    // entry 0 and turns forward.
    s.slideIndex = 10;
    tick();
    ASSERT_EQ(onScreen(), 10);
    click(s.BACK());
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 12 OF 514");
    EXPECT_EQ(s.slideStep, -1);
    std::vector<int> shown;
    for (int i = 0; i < 15; ++i)
        shown.push_back(tick());
    EXPECT_EQ(shown, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3}));
    EXPECT_EQ(s.slideStep, 1);

    // BACK when the next entry is 0: the next tick turns forward and shows entry 0.
    s.slideIndex = 0;
    click(s.BACK());
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 1 OF 514");
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(tick(), 1);

    // FORWARD during a backward show turns it forward, one entry on.
    s.slideIndex = 200;
    click(s.BACK());
    tick();
    ASSERT_EQ(s.slideIndex, 199);
    click(s.FORWARD());
    EXPECT_EQ(s.slideIndex, 200);
    EXPECT_EQ(tick(), 200);
    EXPECT_EQ(tick(), 201);
}

TEST_F(SlideShow, FasterAndSlowerStepByThreeHundredWithinTheirLimits)
{
    SLIDESHOW& s = startShow();
    tick();     // 4000 ms from the first tick
    click(s.FASTER());
    EXPECT_EQ(s.Timer1().interval(), 3700);
    EXPECT_EQ(caption(), "Slide Timer:  3700 milliseconds.");
    EXPECT_TRUE(s.labelTimer().enabled());
    for (int i = 2; i <= 12; ++i)
        click(s.FASTER());
    EXPECT_EQ(s.Timer1().interval(), 400);
    click(s.FASTER());      // 100, raised to 300
    EXPECT_EQ(s.Timer1().interval(), 300);
    click(s.FASTER());
    EXPECT_EQ(s.Timer1().interval(), 300);
    EXPECT_EQ(caption(), "Slide Timer:  300 milliseconds.");

    struct Case { int from; const char* button; int to; };
    for (const Case& c : {Case{8500, "FASTER", 8200}, Case{8800, "FASTER", 8800}, Case{300, "SLOWER", 600},
                          Case{8500, "SLOWER", 8800}, Case{65200, "SLOWER", 65500},
                          Case{65300, "SLOWER", 65300}, Case{65535, "SLOWER", 65535}}) {
        s.Timer1().setInterval(c.from);
        click(s.ctl<Image>(c.button));
        EXPECT_EQ(s.Timer1().interval(), c.to) << c.button << " from " << c.from;
        EXPECT_EQ(caption(), QStringLiteral("Slide Timer:  %1 milliseconds.").arg(c.to));
    }
    // The next tick writes the position over the speed.
    tick();
    EXPECT_TRUE(caption().startsWith("DISPLAYING PICTURE: "));
    // The label timer only keeps itself running.
    s.labelTimer().Tick();
    EXPECT_TRUE(s.labelTimer().enabled());
}

TEST_F(SlideShow, PauseStopsTheShowAndResumeGoesOn)
{
    SLIDESHOW& s = startShow();
    press(s.PAUSE());
    EXPECT_FALSE(s.Timer1().enabled());
    EXPECT_TRUE(s.PAUSE().visible());
    release(s.PAUSE());
    EXPECT_FALSE(s.PAUSE().visible());
    EXPECT_TRUE(s.PAUSE1().visible());
    moveOverPicture();      // RESUME is up: PAUSE stays hidden
    EXPECT_FALSE(s.PAUSE().visible());
    EXPECT_TRUE(s.PAUSE1().visible());

    // Hidden during the pause and brought back by the mouse: PAUSE shows, and
    // the show stays paused until PAUSE and then RESUME are pressed.
    s.hidetimer().Tick();
    EXPECT_FALSE(s.PAUSE1().visible());
    moveOverPicture();
    EXPECT_TRUE(s.PAUSE().visible());
    EXPECT_FALSE(s.PAUSE1().visible());
    EXPECT_FALSE(s.Timer1().enabled());
    click(s.PAUSE());
    EXPECT_TRUE(s.PAUSE1().visible());
    EXPECT_FALSE(s.Timer1().enabled());

    press(s.PAUSE1());
    EXPECT_TRUE(s.Timer1().enabled());
    release(s.PAUSE1());
    EXPECT_TRUE(s.PAUSE().visible());
    EXPECT_FALSE(s.PAUSE1().visible());
    EXPECT_TRUE(s.Timer1().enabled());
    EXPECT_TRUE(s.hidetimer().enabled());
}

TEST_F(SlideShow, ControlsHideAfterTheirTimeAndAMouseMoveBringsThemBack)
{
    SLIDESHOW& s = startShow();
    tick();
    const std::vector<Control*> controls{&s.BACK(), &s.FORWARD(), &s.Label3(), &s.SLOWER(), &s.FASTER(),
                                         &s.Label1(), &s.Label2(), &s.PAUSE(), &s.CONTENTS()};
    s.hidetimer().Tick();
    for (Control* c : controls)
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_TRUE(s.lblTimer().visible());
    EXPECT_TRUE(s.imgPictures().visible());

    moveOverPicture();
    for (Control* c : controls)
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_FALSE(s.PAUSE1().visible());
    EXPECT_TRUE(s.hidetimer().enabled());
}

TEST_F(SlideShow, HideTimerDuringAPressKeepsThePressedArrowUntilTheRelease)
{
    SLIDESHOW& s = startShow();
    // A press with the right button, released away from the arrow.
    QWindow* window = windowOf(s.FORWARD());
    pressOn(s.FORWARD(), Qt::RightButton);
    EXPECT_FALSE(s.FORWARD().visible());
    EXPECT_TRUE(s.forward1().visible());
    EXPECT_EQ(s.slideIndex, 2);
    s.hidetimer().Tick();
    EXPECT_FALSE(s.FORWARD().visible());
    EXPECT_TRUE(s.forward1().visible());
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(400, 300));
    EXPECT_TRUE(s.FORWARD().visible());
    EXPECT_FALSE(s.forward1().visible());
    EXPECT_FALSE(s.BACK().visible());       // the others stay hidden
}

TEST_F(SlideShow, ShowOpenedAgainStartsAtEntryZeroAndKeepsItsTickCount)
{
    page<Form11>().Show();
    page<Form11>().SLIDESHOW().press();
    EXPECT_TRUE(page<BACK>().visible());
    EXPECT_FALSE(page<Form11>().visible());
    SLIDESHOW& s = startShow();
    tick();
    tick();
    tick();
    click(s.PAUSE());

    // CONTENTS during a pause, released outside the picture: back to the contents page.
    QWindow* window = windowOf(s.CONTENTS());
    pressOn(s.CONTENTS(), Qt::LeftButton);
    EXPECT_TRUE(s.CONTENTSDOWN().visible());
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 500));
    EXPECT_FALSE(s.isLoaded());
    EXPECT_TRUE(page<Form11>().visible());
    EXPECT_TRUE(page<SHADOW>().visible());
    EXPECT_EQ(s.tickCount, 3);

    page<Form11>().SLIDESHOW().press();
    startShow();
    EXPECT_EQ(onScreen(), 0);
    EXPECT_EQ(s.slideIndex, 1);
    EXPECT_EQ(s.slideStep, 1);
    EXPECT_TRUE(s.Timer1().enabled());
    EXPECT_TRUE(s.PAUSE().visible());
    EXPECT_EQ(tick(), 1);
    EXPECT_EQ(s.Timer1().interval(), 2000);     // no tick found the count at 0
    click(s.FASTER());
    EXPECT_EQ(s.Timer1().interval(), 1700);
    EXPECT_EQ(s.tickCount, 4);
}

TEST_F(SlideShow, TickCountStartsAgainAtTwoAboveItsLimit)
{
    SLIDESHOW& s = startShow();
    s.tickCount = 31999;
    tick();
    EXPECT_EQ(s.tickCount, 32000);
    s.Timer1().setInterval(1000);
    tick();
    EXPECT_EQ(s.tickCount, 2);
    EXPECT_EQ(s.Timer1().interval(), 1000);
    // A backward tick that finds the count at 0 sets the four seconds too.
    s.tickCount = 0;
    click(s.BACK());
    tick();
    EXPECT_EQ(s.tickCount, -1);
    EXPECT_EQ(s.Timer1().interval(), 4000);
}

TEST_F(SlideShow, MissingOrUnreadableSlideLeavesAnEmptyPictureAndTheShowRunning)
{
    QFile::remove(folder_.file(diskName(2)));
    folder_.write(diskName(3), "not a picture");
    SLIDESHOW& s = startShow();
    EXPECT_EQ(tick(), 1);
    EXPECT_EQ(tick(), -1);
    EXPECT_EQ(caption(), "DISPLAYING PICTURE: 3 OF 514");
    EXPECT_TRUE(s.imgPictures().visible());
    EXPECT_EQ(tick(), -1);
    EXPECT_EQ(tick(), 4);
    EXPECT_TRUE(s.Timer1().enabled());
    EXPECT_EQ(s.slideIndex, 5);
}

TEST_F(SlideShow, WithoutAnyPicturesBothPagesStillRun)
{
    QDir(folder_.file("PICS")).removeRecursively();
    QFile::remove(folder_.file("BACKFORM_PICTURE.jpg"));
    page<BACK>().Show();
    EXPECT_TRUE(page<BACK>().Image1().picture().isEmpty());
    SLIDESHOW& s = startShow();
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(onScreen(), -1);
    EXPECT_TRUE(s.PAUSE().visible());
    EXPECT_FALSE(s.PAUSE().picture().isEmpty());    // the page's own artwork travels with it
    EXPECT_EQ(tick(), -1);
    EXPECT_EQ(tick(), -1);
    EXPECT_EQ(s.slideIndex, 3);
}

TEST_F(SlideShow, FilesAreFoundWithoutRegardToLetterCase)
{
    SLIDESHOW& s = startShow();
    EXPECT_EQ(onScreen(), 0);       // asked for as 387ab
    s.slideIndex = 301;             // listed in small letters, on disk in capitals
    EXPECT_EQ(tick(), 301);
}

TEST_F(SlideShow, NextSlideIsReadAheadAtTheScreensSize)
{
    Screen::setForTest(1024, 768);
    SLIDESHOW& s = startShow();
    // Read while the page waits for its tick, without the tick asking.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.nextSlide().ready(); }, 5000));
    EXPECT_EQ(tick(), 1);
    EXPECT_EQ(s.imgPictures().picture().pixelSize(), QSize(1024, 768));
    EXPECT_TRUE(s.nextSlide().holding());
    // FORWARD changes the next slide: the one read ahead follows it.
    click(s.FORWARD());
    EXPECT_EQ(tick(), 3);
    EXPECT_EQ(s.imgPictures().picture().pixelSize(), QSize(1024, 768));
}

// Files in a slide's place that would freeze the show or take gigabytes: each
// is refused as an unreadable slide (an empty picture), the tick that asks for
// it returns at once, and the show goes on.
TEST_F(SlideShow, HostileSlidesShowEmptyWithoutHoldingTheShowOrItsMemory)
{
    const auto& kinds = testing_support::hostilePictures();
    for (size_t i = 0; i < kinds.size(); ++i)
        testing_support::putHostilePicture(folder_.file(diskName(int(i) + 1)), kinds[i]);
    SLIDESHOW& s = startShow();
    testing_support::resetPeakMemory();
    const qint64 before = testing_support::peakMemoryMB();
    for (size_t i = 0; i < kinds.size(); ++i) {
        QElapsedTimer tickTime;
        tickTime.start();
        s.Timer1().Tick();
        EXPECT_LT(tickTime.elapsed(), 2000) << testing_support::nameOf(kinds[i]);
        showTaken();
        EXPECT_EQ(onScreen(), -1) << testing_support::nameOf(kinds[i]);
    }
    EXPECT_EQ(tick(), int(kinds.size()) + 1);
    EXPECT_LT(testing_support::peakMemoryMB() - before, 500);
}

} // namespace

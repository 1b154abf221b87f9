// The start (splash page, preloading, contents page) and the contents page's
// moves and CLOSE.
#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "app/splash_page.h"
#include "catalogue/common_names_page.h"
#include "platform/forms/screen.h"
#include "platform/program.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"
#include "thumbnails/thumbnails_page.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace forms;

namespace {

// A program folder with the contents page's two backgrounds in distinct colours.
class Start : public testing_support::PageTest {
protected:
    // The two backgrounds are 8 x 6 bitmaps, red under the 800x600 name and blue under the
    // 1024x768 name, so the colour of one pixel tells which file the contents page loaded.
    void SetUp() override
    {
        QImage small(8, 6, QImage::Format_RGB32);
        small.fill(Qt::red);
        small.save(folder_.file("contents BACKGROUND 800x600 .BMP"), "BMP");
        QImage large(8, 6, QImage::Format_RGB32);
        large.fill(Qt::blue);
        large.save(folder_.file("contents page 1024x768.bmp"), "BMP");
        // Set after the files are written, so the pages load their artwork from this folder.
        QDir::setCurrent(folder_.path());
    }
    // Calls page<Form11>(), so it reads whichever contents page is current at the time of the
    // call.
    static QRgb backgroundColour() { return page<Form11>().Image1().picture().image().pixel(0, 0); }

    testing_support::ScratchFolder folder_;
};

// Notes page windows as they are shown and hidden, with the pointer at that moment.
class ShowRecorder : public QObject {
public:
    // Entries read "show NAME" or "hide NAME" in order of arrival; pointers holds, at the same
    // index, the pointer at that moment.
    QStringList events;
    QList<Screen::Pointer> pointers;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool show = e->type() == QEvent::Show, hide = e->type() == QEvent::Hide;
        if ((show || hide) && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            events << (show ? "show " : "hide ") + o->objectName();
            pointers << Screen::mousePointer();
        }
        return false;
    }
};

// Counts the loads of the pages the start touches.
int loadsOf(const QString& name)
{
    int n = 0;
    // Each comparison adds 1 or 0, so the result is 0 once the page has been unloaded and
    // released.
    for (Page* p : Pages::loaded())
        n += p->name() == name;
    return n;
}

TEST_F(Start, SplashBlinksBlackFirstThenRed)
{
    SPLASHSCREEN& s = page<SPLASHSCREEN>();
    s.Load();
    ASSERT_TRUE(s.isLoaded());
    EXPECT_TRUE(s.visible());
    // The hourglass stays up while the splash page is showing.
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Hourglass);
    EXPECT_TRUE(s.Label1().visible());
    EXPECT_FALSE(s.Label2().visible());
    // Each tick of this timer swaps which of the two labels is visible, starting with Label1.
    s.Timer2().Tick();
    EXPECT_FALSE(s.Label1().visible());
    EXPECT_TRUE(s.Label2().visible());
    s.Timer2().Tick();
    EXPECT_TRUE(s.Label1().visible());
    EXPECT_FALSE(s.Label2().visible());
}

TEST_F(Start, SplashKeepsItsLayoutProportionally)
{
    SPLASHSCREEN& s = page<SPLASHSCREEN>();
    s.Load();
    // The first resize when it comes up leaves everything as designed.
    EXPECT_FLOAT_EQ(s.Label1().left(), 1080);
    EXPECT_FLOAT_EQ(s.Image1().top(), 730);
    // Only the width doubles, so horizontal positions and sizes double (1080 becomes 2160) while
    // the top stays at 0.
    s.setWidth(s.width() * 2);      // twice the inner width, same height
    EXPECT_FLOAT_EQ(s.Label1().left(), 2160);
    EXPECT_FLOAT_EQ(s.Label1().width(), 6990);
    EXPECT_FLOAT_EQ(s.Label1().top(), 0);
    EXPECT_FLOAT_EQ(s.Image1().height(), 6930);
    EXPECT_FLOAT_EQ(s.Label1().font().size, 30);
}

TEST_F(Start, AfterTwoSecondsTheThumbnailsPageIsLoadedHiddenThenTheContentsPageShows)
{
    page<SPLASHSCREEN>().Load();
    // Driving the timer by hand stands for its two-second interval elapsing.
    page<SPLASHSCREEN>().Timer1().Tick();
    EXPECT_TRUE(page<FORM4>().isLoaded());
    EXPECT_FALSE(page<FORM4>().visible());
    EXPECT_TRUE(page<Form1>().isLoaded());      // the thumbnails page's load loaded it
    EXPECT_TRUE(page<Form11>().visible());
    EXPECT_TRUE(page<SHADOW>().visible());
    EXPECT_EQ(loadsOf("SPLASHSCREEN"), 0);      // unloaded and released
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    // The splash page's timers died with it.
    QTest::qWait(300);
    EXPECT_EQ(loadsOf("SPLASHSCREEN"), 0);
}

TEST_F(Start, BackgroundChosenByTheExactSizeText)
{
    struct Case { int w, h; QRgb colour; };
    // Only exactly 800 x 600 picks the red file; every other size, the smaller 640 x 480 included,
    // picks the blue one.
    for (const Case& c : {Case{800, 600, qRgb(255, 0, 0)}, Case{640, 480, qRgb(0, 0, 255)},
                          Case{1024, 768, qRgb(0, 0, 255)}, Case{1280, 1024, qRgb(0, 0, 255)}}) {
        Screen::setForTest(c.w, c.h);
        // Unloading makes the next page<Form11>() load again, which picks the background for the
        // new screen size.
        page<Form11>().Unload();
        EXPECT_EQ(backgroundColour(), c.colour) << c.w;
    }
}

TEST_F(Start, MissingArtworkLeavesTheContentsPageUsable)
{
    // The temporary folder holds none of the artwork written in SetUp.
    QDir::setCurrent(QDir::tempPath() + "/");
    Form11& f = page<Form11>();
    f.Show();
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(f.Image1().picture().isEmpty());
    EXPECT_TRUE(f.CLOSEPROGRAM().picture().isEmpty());
    EXPECT_TRUE(page<SHADOW>().visible());
}

TEST_F(Start, CommonNamesRightAfterTheStartReusesTheLoadedPageAndFocusesItsList)
{
    page<SPLASHSCREEN>().Load();
    page<SPLASHSCREEN>().Timer1().Tick();
    // The window pointer identifies the loaded instance; the same pointer afterwards shows that
    // the page was not loaded a second time.
    QWidget* form1Window = page<Form1>().window();
    page<Form11>().COMMONNAMES().press();
    EXPECT_EQ(page<Form1>().window(), form1Window);     // not loaded again
    EXPECT_TRUE(page<Form1>().visible());
    EXPECT_FALSE(page<Form11>().visible());
    EXPECT_TRUE(page<Form11>().isLoaded());
    QWidget* list = page<Form1>().List1().widget();
    // Keyboard focus lands on the name list inside the page's window.
    EXPECT_EQ(list->window()->focusWidget(), list);
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(Start, ThumbnailsRightAfterTheStartDoesNotLoadThePageAgain)
{
    page<SPLASHSCREEN>().Load();
    page<SPLASHSCREEN>().Timer1().Tick();
    QWidget* before = page<FORM4>().window();
    page<Form11>().THUMBNAILSBUTTON().press();
    EXPECT_EQ(page<FORM4>().window(), before);
    EXPECT_TRUE(page<FORM4>().visible());
}

TEST_F(Start, EachMoveHidesTheContentsPageShowsTheBackdropThenThePageUnderTheHourglass)
{
    struct Case { const char* button; const char* target; };
    for (const Case& c : {Case{"COMMONNAMES", "Form1"}, Case{"SCIENTIFICNAMES", "Form6"},
                          Case{"REFERENCESBUTTON", "REFERENCES"}, Case{"RECOGNITIONSBUTTON", "RECOGNITIONS"}}) {
        SCOPED_TRACE(c.button);
        page<Form11>().Show();
        // This press is looked up by name through ctl, so each case differs only in its two
        // strings.
        page<SHADOW>().Hide();      // so that the move's show of the backdrop can be seen
        ShowRecorder recorder;
        qApp->installEventFilter(&recorder);
        page<Form11>().ctl<CommandButton>(c.button).press();
        qApp->removeEventFilter(&recorder);
        QStringList moves;
        QList<Screen::Pointer> pointers;
        // Only the contents page, the backdrop and the target are kept, with each pointer taken
        // from the same index as its event.
        for (qsizetype i = 0; i < recorder.events.size(); ++i) {
            const QString& e = recorder.events[i];
            if (e.endsWith(" Form11") || e.endsWith(" SHADOW") || e.endsWith(QString(" ") + c.target)) {
                moves << e;
                pointers << recorder.pointers[i];
            }
        }
        // The exact order is checked: the contents page hides first, then the backdrop shows, then
        // the target.
        ASSERT_EQ(moves.join(", ").toStdString(), std::string("hide Form11, show SHADOW, show ") + c.target);
        // (The name pages' load ends its pointer early, before their show.)
        EXPECT_EQ(pointers[0], Screen::Pointer::Hourglass);
        EXPECT_EQ(pointers[1], Screen::Pointer::Hourglass);
        EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
        // Pages are released so that each case starts from newly loaded pages.
        Pages::releaseAll();
    }
}

TEST_F(Start, ContentsPageLoadedAgainAfterAnUnloadRunsItsLoadInFull)
{
    page<Form11>().Show();
    page<Form11>().Unload();
    page<SHADOW>().Unload();
    // The hourglass is set beforehand so the check below proves that the contents page's load put
    // it back.
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    page<Form11>().Show();
    EXPECT_TRUE(page<SHADOW>().visible());
    // A full load also sets the size label again.
    EXPECT_EQ(page<Form11>().Label1().caption(), "800x600");
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(Start, CloseUnloadsEveryPageAlsoWithoutTheThumbnailsPage)
{
    page<Form11>().Show();
    // The name page is loaded without the thumbnails page, so CLOSE has to cope with the
    // thumbnails page absent and must not load it.
    page<Form1>().Load();
    EXPECT_FALSE(page<FORM4>().isLoaded());
    page<Form11>().CLOSEPROGRAM().press();
    EXPECT_TRUE(Pages::loaded().empty());
    EXPECT_FALSE(page<FORM4>().isLoaded());
    EXPECT_TRUE(platform::endRequested());
}

TEST(SingleInstance, ASecondCopyIsRefusedWhileTheFirstRunsAndNotAfterItEnds)
{
    const char* name = "kalvera-test-lock";
    auto claimInAnotherProcess = [&] {
        // The child makes the claim and reports the result through its exit status; _exit skips
        // the child's copy of the test process's exit handlers.
        const pid_t child = fork();
        if (child == 0)
            _exit(platform::claimSingleInstance(name) ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        // The claim counts only when the child exited normally with status 0.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // Before this process claims the name, a child succeeds, and its exit leaves nothing held.
    EXPECT_TRUE(claimInAnotherProcess());       // a copy that ended holds nothing
    EXPECT_TRUE(platform::claimSingleInstance(name));
    // Claiming again in the process that already holds the name succeeds.
    EXPECT_TRUE(platform::claimSingleInstance(name));   // the running copy itself
    EXPECT_FALSE(claimInAnotherProcess());
    // In the tests' own runtime folder, not the user's.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_TRUE(runtime.startsWith(QDir::tempPath()));
    // The lock is a file named after the claim, with .lock added, in the runtime folder.
    EXPECT_TRUE(QFile::exists(runtime + "/kalvera-test-lock.lock"));
}

} // namespace

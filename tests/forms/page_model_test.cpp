// The page model: load on first use, show, hide, unload, kept variables,
// self-unload inside a handler, the list of loaded pages.
#include "platform/forms/errors.h"
#include "platform/forms/page.h"
#include "platform/forms/screen.h"
#include "support/page_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The timer's design is an interval of 20 ms, not enabled; Click enables it and then unloads the
// page, so a tick afterwards would show the timer outlived the unload.
class TestPage : public Page {
public:
    TestPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "TestPage";
        d.controls = {
            label("Label1", "design caption", 100, 100, 1000, 300),
            button("Command1", "GO", 100, 500, 1000, 400),
            timer("Timer1", 20, false),
        };
        return d;
    }
    Label& Label1() { return ctl<Label>("Label1"); }
    CommandButton& Command1() { return ctl<CommandButton>("Command1"); }
    Timer& Timer1() { return ctl<Timer>("Timer1"); }

    // These are members of the page object rather than controls, so Unload keeps them; only
    // Pages::release starts them again from zero.
    int loads = 0;          // the page's own variables
    int ticks = 0;
    int afterUnload = 0;

protected:
    void wire() override
    {
        Command1().Click = [this] {
            Timer1().setEnabled(true);
            Unload();
            // Unload does not end the handler, so statements after it still run.
            ++afterUnload;      // the handler runs on to its end
        };
        Timer1().Tick = [this] { ++ticks; };
    }
    void Form_Load() override { ++loads; }
};

class OtherPage : public Page {
public:
    OtherPage() : Page(makeDesign()) {}
    static PageDesign makeDesign() { PageDesign d; d.name = "OtherPage"; return d; }
};

// A page whose design starts a timer.
class TimedPage : public Page {
public:
    TimedPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "TimedPage";
        d.controls = {timer("Timer1", intervalMs, true)};
        return d;
    }
    static constexpr int intervalMs = 300;
    // The test starts sinceLoad just before Load; firstTickAfterMs stays -1 until the first tick
    // records the time elapsed.
    QElapsedTimer sinceLoad;
    qint64 firstTickAfterMs = -1;

protected:
    void wire() override
    {
        ctl<Timer>("Timer1").Tick = [this] {
            if (firstTickAfterMs < 0)
                firstTickAfterMs = sinceLoad.elapsed();
        };
    }
    void Form_Load() override {}
};

// The hidden window a page built ahead of its load waits in.
QWidget* waitingWindow(const QString& name)
{
    // Finds a hidden top-level window bearing the page's name, which is where Prepare leaves its
    // build.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->isVisible())
            return w;
    return nullptr;
}

class PageModel : public testing_support::PageTest {};

TEST_F(PageModel, ReadingAControlLoadsThePageOnceAndLeavesItHidden)
{
    TestPage& p = page<TestPage>();
    EXPECT_FALSE(p.isLoaded());
    // Reading a caption is enough to load the page, and the page stays hidden.
    EXPECT_EQ(p.Label1().caption(), "design caption");
    EXPECT_TRUE(p.isLoaded());
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.Command1().caption(), "GO");
    EXPECT_EQ(p.loads, 1);
}

TEST_F(PageModel, HideOfAPageNotLoadedLoadsIt)
{
    page<TestPage>().Hide();
    EXPECT_TRUE(page<TestPage>().isLoaded());
    EXPECT_EQ(page<TestPage>().loads, 1);
}

TEST_F(PageModel, ShowingAVisiblePageDoesNotLoadItAgain)
{
    TestPage& p = page<TestPage>();
    p.Show();
    p.Show();
    EXPECT_TRUE(p.visible());
    EXPECT_EQ(p.loads, 1);
}

TEST_F(PageModel, UnloadThenUseComesBackWithDesignValuesAndKeptVariables)
{
    TestPage& p = page<TestPage>();
    p.Label1().setCaption("changed");
    p.Unload();
    EXPECT_FALSE(p.isLoaded());
    p.Unload();             // unloading a page that is not loaded does nothing
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(p.Label1().caption(), "design caption");
    // Two loads: the one from setting the caption above and the one from reading it again after
    // the unload.
    EXPECT_EQ(p.loads, 2);  // kept across the unload, counted on
}

TEST_F(PageModel, ReleasedPageStartsWithFreshVariables)
{
    page<TestPage>().Load();
    Pages::release<TestPage>();
    // Lets posted events run between the release and the next page<TestPage>(), which then holds a
    // fresh count of 0.
    QApplication::processEvents();
    EXPECT_EQ(page<TestPage>().loads, 0);
    page<TestPage>().Load();
    EXPECT_EQ(page<TestPage>().loads, 1);
}

TEST_F(PageModel, SelfUnloadInsideAHandlerStopsItsTimerAtOnce)
{
    TestPage& p = page<TestPage>();
    p.Show();
    // press() runs Click: it enables the timer, unloads the page, then counts afterUnload.
    p.Command1().press();
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(p.afterUnload, 1);
    QTest::qWait(100);      // several intervals of the timer that was enabled
    EXPECT_EQ(p.ticks, 0);
    EXPECT_FALSE(p.isLoaded());
}

TEST_F(PageModel, TimerTicksWhileThePageIsHidden)
{
    TestPage& p = page<TestPage>();
    p.Timer1().setEnabled(true);
    EXPECT_FALSE(p.visible());
    // 100 ms spans five of the timer's 20 ms intervals.
    QTest::qWait(100);
    EXPECT_GT(p.ticks, 0);
}

TEST_F(PageModel, LoadedPagesCanBeEnumeratedInLoadOrder)
{
    page<OtherPage>().Load();
    page<TestPage>().Load();
    // OtherPage was loaded first, so it comes first in the list.
    ASSERT_EQ(Pages::loaded().size(), 2u);
    EXPECT_EQ(Pages::loaded()[0]->name(), "OtherPage");
    EXPECT_EQ(Pages::loaded()[1]->name(), "TestPage");
    page<OtherPage>().Unload();
    ASSERT_EQ(Pages::loaded().size(), 1u);
    EXPECT_EQ(Pages::loaded()[0]->name(), "TestPage");
}

TEST_F(PageModel, WindowHandleLoadsThePage)
{
    // Asking for the window handle loads the page without showing it.
    EXPECT_NE(page<TestPage>().hWnd(), nullptr);
    EXPECT_TRUE(page<TestPage>().isLoaded());
    EXPECT_FALSE(page<TestPage>().visible());
}

TEST_F(PageModel, FocusToAControlOfAHiddenPageFails)
{
    TestPage& p = page<TestPage>();
    // Focus fails both on a hidden page and on a hidden control of a shown page.
    EXPECT_THROW(p.Command1().SetFocus(), FormsError);
    p.Show();
    p.Command1().setVisible(false);
    EXPECT_THROW(p.Command1().SetFocus(), FormsError);
}

TEST_F(PageModel, APageBuiltAheadIsTakenByItsLoadUnlessTheScreenChangedMeanwhile)
{
    for (bool screenChanged : {false, true}) {
        SCOPED_TRACE(screenChanged ? "screen changed" : "screen unchanged");
        Pages::release<TestPage>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);    // windows of pages gone
        ASSERT_EQ(waitingWindow("TestPage"), nullptr);
        TestPage& p = page<TestPage>();
        // Prepare builds the window ahead of time without loading: not loaded, no window, no
        // Form_Load.
        p.Prepare();
        EXPECT_FALSE(p.isLoaded());
        EXPECT_EQ(p.window(), nullptr);
        EXPECT_EQ(p.loads, 0);
        QPointer<QWidget> built = waitingWindow("TestPage");
        ASSERT_NE(built, nullptr);
        // Ready to be shown, and not shown.
        EXPECT_TRUE(built->testAttribute(Qt::WA_WState_Created));
        EXPECT_TRUE(built->testAttribute(Qt::WA_WState_Polished));
        EXPECT_FALSE(built->isVisible());
        // A change of screen between Prepare and Load makes Load build anew and drop the
        // ahead-of-time window.
        if (screenChanged)
            Screen::setForTest(1024, 768, 12);
        p.Load();
        EXPECT_EQ(p.loads, 1);
        EXPECT_EQ(p.window() == built, !screenChanged);
        EXPECT_EQ(p.Label1().caption(), "design caption");
        // The button's width differs between the two screen settings, so it shows the controls
        // were laid out for the screen that held at Load.
        EXPECT_EQ(p.Command1().widget()->width(), screenChanged ? 83 : 67);     // 1000 twips
        // The build let go of is gone once the event loop has run.
        if (screenChanged)
            EXPECT_TRUE(QTest::qWaitFor([&] { return built.isNull(); }, 5000));
        else
            EXPECT_FALSE(built.isNull());
        // Set back, so the next pass and later tests start from the same screen.
        Screen::setForTest(800, 600);
    }
}

TEST_F(PageModel, APageBuiltAheadStartsItsTimersWithItsLoad)
{
    TimedPage& p = page<TimedPage>();
    p.Prepare();
    // Waits longer than one interval: a timer started by Prepare would tick soon after Load
    // instead of a full interval after it.
    QTest::qWait(TimedPage::intervalMs + 100);     // time for a timer started too early to be under way
    p.sinceLoad.start();
    p.Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.firstTickAfterMs >= 0; }, 5000));
    // The first tick comes no sooner than one interval after Load, allowing 5 ms for timer
    // coarseness.
    EXPECT_GE(p.firstTickAfterMs, TimedPage::intervalMs - 5);
}

TEST_F(PageModel, BusyPointerIsOneSettingNotAStack)
{
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    // One Default after two Hourglass calls clears the pointer: the calls are not counted.
    Screen::setMousePointer(Screen::Pointer::Default);
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    // Hourglass sets Qt's wait cursor as the override cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Put back, so later tests do not inherit the busy pointer.
    Screen::setMousePointer(Screen::Pointer::Default);
}

} // namespace

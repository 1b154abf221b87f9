// The thumbnails page: its load, the page buttons, the clicks and double
// clicks on the thumbnails with their two timers, the plant view with its
// information panel, the detail view and the way back to the contents page.
#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "pictures/detail_views.h"
#include "platform/desktop.h"
#include "platform/forms/screen.h"
#include "platform/forms/system_colors.h"
#include "support/page_fixture.h"
#include "support/pixels.h"
#include "support/plant_fixture.h"
#include "support/recording_desktop.h"
#include "thumbnails/thumbnails_page.h"

#include "platform/rtf/rich_text_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;
using namespace testing_support;

namespace {

// Pads the row to three digits with zeros, so row 7 gives "PLANT 007" and row 119 gives "PLANT
// 119". The tests compare each cell's tooltip and DB_SHOW against these names to find which row a
// cell or click reached.
QString plantName(int row) { return QStringLiteral("PLANT %1").arg(row, 3, 10, QLatin1Char('0')); }

// n plants named PLANT 000 to PLANT n-1, in this order on every list.
std::vector<PlantRow> catalogue(int n)
{
    // Each row gets the scientific name "SCIENTIA i" and the code "pi". The code has no padding,
    // so row 5 has "p5", and the file names that PlantFolder writes are built from this code.
    std::vector<PlantRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(plantRow(plantName(i), QStringLiteral("SCIENTIA %1").arg(i), QStringLiteral("p%1").arg(i)));
    return rows;
}

// Polls in steps of 10 ms and runs the event loop through qWait, so real timers and posted events
// fire while it waits. With the default 3000 ms that is at most 300 waits. It tests done() once
// more at the end, so a condition met during the last wait still counts.
bool waitFor(const std::function<bool()>& done, int ms = 3000)
{
    for (int waited = 0; !done() && waited < ms; waited += 10)
        QTest::qWait(10);
    return done();
}

// A press and release, or a double click, through the window, so that Qt makes
// the event sequence of a real mouse.
void mouseOn(Control& c, bool twice = false, QPoint inside = {})
{
    // The event goes to the top-level QWindow, so the point must be mapped from the control into
    // the coordinates of that window.
    QWidget* w = c.widget();
    QWindow* window = w->window()->windowHandle();
    // A null point means the centre of the control; any other point is taken in the control's own
    // coordinates.
    const QPoint at = w->mapTo(w->window(), inside.isNull() ? w->rect().center() : inside);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// Each test builds its own plant folder with make(), and then either loads FORM4 itself or goes
// through open().
class Thumbnails : public PageTest {
protected:
    // The recorder must be in place before any page runs, so that a wallpaper request lands in
    // desktop_.wallpapers.
    void SetUp() override { platform::setDesktopForTest(&desktop_); }
    // The program folder with these plants; pictures and documents for the first withFiles.
    void make(const std::vector<PlantRow>& rows, int withFiles = 0)
    {
        folder_ = std::make_unique<PlantFolder>(rows);
        // Writes pictures and documents only for the first withFiles rows, capped at the row count
        // by std::min. For example, make(catalogue(10), 10) writes all ten, and
        // make(catalogue(30)) writes none.
        folder_->writeFilesFor({rows.begin(), rows.begin() + std::min<size_t>(withFiles, rows.size())});
    }
    // The start's preloading, then THUMBNAILS on the contents page.
    void open()
    {
        // Load first, as the program's start does, so FORM4 is already filled before the contents
        // page opens it.
        f4().Load();
        page<Form11>().Show();
        page<Form11>().THUMBNAILSBUTTON().press();
    }
    // A click (or double click) on cell k and the tick of its timer.
    void act(int k, bool twice = false)
    {
        // The click sets the code to the cell number. A double click after it changes the code to
        // the cell number written after "10": cell 1 gives 101, cell 10 gives 1010. Ticking the
        // timer directly acts at once, without waiting for its 200 ms interval.
        f4().Image(k).Click();
        if (twice)
            f4().Image(k).DblClick();
        timerOf(k).Tick();
    }
    // Cells 1 to 25 run on Timer1 and cells 26 to 49 on Timer2;
    // CodesOfEachKindGoToTheTimerOfTheirHalf checks this split at its edges.
    Timer& timerOf(int k) { return k <= 25 ? f4().Timer1() : f4().Timer2(); }
    std::vector<int> shownMarkers()
    {
        std::vector<int> shown;
        // Marker i belongs to cell i + 1, so a click on cell 12 should leave exactly marker 11
        // shown.
        for (int i = 0; i < 49; ++i)
            if (f4().Imagex(i).visible())
                shown.push_back(i);
        return shown;
    }
    // The plant view counts as open only when the frame, the picture and Command8 all show. Any
    // one of them left hidden makes it false.
    bool plantViewOpen() { return f4().Frame1().visible() && f4().plant().visible() && f4().Command8().visible(); }
    // The same rule for the information panel: the backdrop, the document and the CLEAR
    // INFORMATION button must all show.
    bool panelOpen() { return f4().Text1().visible() && f4().RichTextBox1().visible() && f4().Command3().visible(); }
    FORM4& f4() { return page<FORM4>(); }
    Form1& f1() { return page<Form1>(); }
    FORM3& view() { return page<FORM3>(); }

    // Created fresh by each call of make(), because every test picks its own rows and files.
    std::unique_ptr<PlantFolder> folder_;
    RecordingDesktop desktop_;
};

// ---- Load and page buttons ------------------------------------------------------

TEST_F(Thumbnails, LoadShowsPageOneHiddenWithFormOneLoaded)
{
    make(catalogue(60), 3);
    f4().Load();
    EXPECT_FALSE(f4().visible());
    EXPECT_TRUE(f1().isLoaded());
    EXPECT_FALSE(f1().visible());
    // A cell k on page p shows row 49 * (p - 1) + k - 1. On page 1, cell 1 is therefore PLANT 000
    // and cell 49 is PLANT 048.
    EXPECT_EQ(f4().thumbPage, 1);
    EXPECT_EQ(f4().Label10().caption(), "800x600");
    for (int n = 1; n <= 11; ++n) {
        // The current page shows its RED button in place of its GREEN one, and the other ten show
        // GREEN.
        EXPECT_EQ(f4().GREEN(n).visible(), n != 1) << n;
        EXPECT_EQ(f4().RED(n).visible(), n == 1) << n;
    }
    EXPECT_EQ(f4().Image(1).toolTipText(), plantName(0));
    EXPECT_EQ(f4().Image(49).toolTipText(), plantName(48));
    EXPECT_FALSE(f4().Image(3).picture().isEmpty());
    EXPECT_TRUE(f4().Image(4).picture().isEmpty());     // no file for it
    EXPECT_TRUE(shownMarkers().empty());
    EXPECT_FALSE(f4().Frame1().visible());
    EXPECT_FALSE(f4().Frame2().visible());
    EXPECT_FALSE(f4().Timer1().enabled());
    EXPECT_FALSE(f4().Timer2().enabled());
    // This 200 ms interval is the time a single click waits to see whether a double click follows.
    EXPECT_EQ(f4().Timer1().interval(), 200);
    EXPECT_EQ(f4().Timer2().interval(), 200);

    // Shown the first time, the page has the focus on "2", the first page
    // button shown.
    f4().Show();
    // GREEN(1) is hidden on page 1, so the first page button that can take the focus is "2".
    EXPECT_EQ(f4().window()->focusWidget(), f4().GREEN(2).widget());
    // Left of the grid the page shows its own background: the scheme's
    // button face, as its frames do.
    EXPECT_EQ(shot(f4().window()).pixelColor(3, 300).name(), systemColor(SystemColor::ButtonFace)->name());
}

TEST_F(Thumbnails, PageButtonsFillTheirRowsAndMarkTheCurrentPage)
{
    // With 120 plants, page 3 holds rows 98 to 119 in cells 1 to 22, and every cell after that is
    // blank.
    make(catalogue(120));
    open();
    act(12);
    f4().closepicture().press();
    ASSERT_EQ(shownMarkers(), std::vector<int>{11});
    f4().GREEN(3).press();
    EXPECT_EQ(f4().thumbPage, 3);
    EXPECT_TRUE(shownMarkers().empty());
    EXPECT_EQ(f4().thumbIndex, 49);
    EXPECT_EQ(f4().Image(1).toolTipText(), plantName(98));
    EXPECT_EQ(f4().Image(22).toolTipText(), plantName(119));
    EXPECT_EQ(f4().Image(23).toolTipText(), "");          // past the last plant: blank
    EXPECT_FALSE(f4().Frame2().visible());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    EXPECT_EQ(f1().List1().ListIndex(), 11);             // the current plant stays
    f4().GREEN(5).press();
    f4().GREEN(3).press();
    EXPECT_EQ(f4().Image(1).toolTipText(), plantName(98));
    for (int n = 1; n <= 11; ++n) {
        EXPECT_EQ(f4().GREEN(n).visible(), n != 3) << n;
        // RED buttons of pages shown earlier stay visible under their GREEN ones, so RED(1),
        // RED(3) and RED(5) all read visible.
        EXPECT_EQ(f4().RED(n).visible(), n == 1 || n == 3 || n == 5) << n;   // shown earlier, behind green
    }
    // Every page, the last included, shows red alone at its own place.
    for (int n : {2, 4, 6, 7, 8, 9, 10, 11, 1}) {
        f4().GREEN(n).press();
        EXPECT_EQ(f4().thumbPage, n);
        for (int g = 1; g <= 11; ++g)
            EXPECT_EQ(f4().GREEN(g).visible(), g != n) << n << "/" << g;
        EXPECT_TRUE(f4().RED(n).visible()) << n;
        // Only pages where 49 * (n - 1) < 120 start with a plant. Page 3 starts at 98; page 4
        // would start at 147, so its first cell is blank.
        EXPECT_EQ(f4().Image(1).toolTipText(), 49 * (n - 1) < 120 ? plantName(49 * (n - 1)) : "") << n;
    }
}

// ---- Rows of the cells --------------------------------------------------------------

TEST_F(Thumbnails, EachCellSelectsItsRowAndPageElevenEndsAtCellTwentyFour)
{
    // With 520 plants, page 11 starts at row 490. Cell 24 reaches row 513, and cells 25 to 30 show
    // rows 514 to 519.
    make(catalogue(520));
    open();
    struct Case {
        int page, cell, row;
    };
    // Traced through 49 * (page - 1) + cell - 1: page 3, cell 12 gives 98 + 11 = 109, and page 10,
    // cell 49 gives 441 + 48 = 489.
    for (const Case c : {Case{1, 1, 0}, Case{3, 12, 109}, Case{10, 49, 489}, Case{11, 1, 490}, Case{11, 24, 513}}) {
        if (f4().thumbPage != c.page)
            f4().GREEN(c.page).press();
        act(c.cell);
        EXPECT_EQ(f4().plantListIndex, c.row) << c.page << "/" << c.cell;
        EXPECT_EQ(f1().List1().ListIndex(), c.row);
        EXPECT_EQ(f1().DB_SHOW(0).text(), plantName(c.row));
        EXPECT_EQ(shownMarkers(), std::vector<int>{c.cell - 1});
        EXPECT_TRUE(plantViewOpen());
        f4().closepicture().press();
    }
    // Page 11 from cell 25 on: plants 514 to 519 show but select nothing.
    EXPECT_EQ(f4().Image(25).toolTipText(), plantName(514));
    EXPECT_EQ(f4().Image(31).toolTipText(), "");
    for (int cell : {25, 26, 30, 49})
        for (bool twice : {false, true}) {
            Screen::setMousePointer(Screen::Pointer::Hourglass);
            act(cell, twice);
            // Row 513, from the last valid click, stays selected, and its marker 23 stays shown.
            EXPECT_EQ(f4().plantListIndex, 513) << cell;
            EXPECT_EQ(f1().List1().ListIndex(), 513);
            EXPECT_EQ(shownMarkers(), std::vector<int>{23});
            EXPECT_FALSE(plantViewOpen());
            EXPECT_TRUE(f4().visible());
            EXPECT_FALSE(timerOf(cell).enabled());
            EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
        }
}

TEST_F(Thumbnails, ACellPastTheLastPlantSelectsNothing)
{
    // With 30 plants, cells 31 to 49 of page 1 and every cell of page 2 fall past the last plant.
    make(catalogue(30));
    open();
    act(5);
    f4().closepicture().press();
    for (auto [pageNo, cell] : {std::pair{1, 31}, std::pair{1, 49}, std::pair{2, 1}}) {
        if (f4().thumbPage != pageNo)
            f4().GREEN(pageNo).press();
        // Cell 49 is tried as a double click, so the test covers both kinds of code past the end.
        act(cell, cell == 49);
        // Row 4, picked by act(5) before the loop, stays the selection.
        EXPECT_EQ(f1().List1().ListIndex(), 4) << pageNo << "/" << cell;
        EXPECT_FALSE(plantViewOpen());
        EXPECT_FALSE(view().isLoaded());
        EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    }
    EXPECT_TRUE(shownMarkers().empty());        // the page button hid it; nothing showed one since
}

TEST_F(Thumbnails, AClickAfterTheNamePageWasUnloadedLoadsItAgainAndSelectsTheThumbnailsPlant)
{
    // On page 2, cell 3 maps to row 49 + 2 = 51.
    make(catalogue(60));
    open();
    f4().GREEN(2).press();
    // The name page goes while FORM4 stays loaded, so the next click must load it again before it
    // can select anything.
    f1().Unload();                      // its own CONTENTS PAGE, FORM4 staying loaded
    act(3);
    ASSERT_TRUE(f1().isLoaded());
    EXPECT_FALSE(f1().visible());
    EXPECT_EQ(f1().List1().ListIndex(), 51);
    EXPECT_EQ(f1().DB_SHOW(0).text(), plantName(51));
    EXPECT_TRUE(plantViewOpen());
}

// ---- Clicks and their timers ------------------------------------------------------------

TEST_F(Thumbnails, AClickOpensThePlantViewOnItsTickADoubleClickTheDetailView)
{
    // Real mouse events and the real timer are used here, with no Tick() call, so the whole path
    // from the mouse to the tick runs.
    make(catalogue(80), 80);
    open();
    f4().GREEN(2).press();
    mouseOn(f4().Image(12));
    // The code is stored at the click itself, and the view opens only when Timer1 fires.
    EXPECT_EQ(f4().thumbCode, 12);
    EXPECT_TRUE(f4().Timer1().enabled());
    EXPECT_FALSE(plantViewOpen());                // nothing before the tick
    ASSERT_TRUE(waitFor([&] { return plantViewOpen(); }));
    EXPECT_FALSE(f4().Timer1().enabled());
    // Page 2, cell 12 gives row 49 + 11.
    EXPECT_EQ(f1().DB_SHOW(0).text(), plantName(49 + 11));
    EXPECT_FALSE(f4().plant().picture().isEmpty());
    EXPECT_TRUE(f4().closepicture().visible());
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);

    f4().closepicture().press();
    // A double click on cell 3 gives code 103.
    mouseOn(f4().Image(3), true);
    EXPECT_EQ(f4().thumbCode, 103);
    ASSERT_TRUE(waitFor([&] { return view().isLoaded() && view().visible(); }));
    // The wait is longer than the 200 ms interval, so a single-click action, if one were still
    // pending, would have fired by now.
    QTest::qWait(300);                            // and no single-click action after it
    EXPECT_FALSE(plantViewOpen());
    EXPECT_FALSE(f4().visible());
    EXPECT_FALSE(f1().visible());
    EXPECT_EQ(f1().DB_SHOW(0).text(), plantName(49 + 2));
    EXPECT_TRUE(view().THUMBBUTTON().visible());
    EXPECT_FALSE(view().BACKTHUMBFULL().visible());
    EXPECT_FALSE(view().btnRETURN().visible());
    EXPECT_FALSE(view().Image3().picture().isEmpty());
    EXPECT_FALSE(view().Image2().picture().isEmpty());
    EXPECT_EQ(shownMarkers(), std::vector<int>{2});
}

TEST_F(Thumbnails, CodesOfEachKindGoToTheTimerOfTheirHalf)
{
    make(catalogue(60));
    open();
    struct Case {
        int cell;
        bool twice;
        int code;
        bool firstTimer;
    };
    for (const Case c : {Case{1, false, 1, true}, Case{1, true, 101, true}, Case{9, false, 9, true},
                         Case{9, true, 109, true}, Case{10, false, 10, true}, Case{10, true, 1010, true},
                         Case{25, false, 25, true}, Case{25, true, 1025, true}, Case{26, false, 26, false},
                         Case{26, true, 1026, false}, Case{49, false, 49, false}, Case{49, true, 1049, false}}) {
        // Each case starts with both timers stopped, because the previous case ended with a tick.
        f4().Image(c.cell).Click();
        if (c.twice)
            f4().Image(c.cell).DblClick();
        EXPECT_EQ(f4().thumbCode, c.code) << c.cell;
        EXPECT_EQ(f4().Timer1().enabled(), c.firstTimer) << c.cell;
        EXPECT_EQ(f4().Timer2().enabled(), !c.firstTimer) << c.cell;
        // Its tick selects the cell's plant and opens the view of its kind.
        (c.firstTimer ? f4().Timer1() : f4().Timer2()).Tick();
        // After one tick, neither timer is left running.
        EXPECT_FALSE(f4().Timer1().enabled() || f4().Timer2().enabled()) << c.code;
        EXPECT_EQ(f4().thumbCode, c.code);
        EXPECT_EQ(f1().List1().ListIndex(), c.cell - 1) << c.code;
        EXPECT_EQ(shownMarkers(), std::vector<int>{c.cell - 1}) << c.code;
        EXPECT_EQ(plantViewOpen(), !c.twice) << c.code;
        EXPECT_EQ(view().isLoaded() && view().visible(), c.twice) << c.code;
        if (c.twice)
            view().THUMBBUTTON().press();
        else
            f4().closepicture().press();
    }
}

TEST_F(Thumbnails, ATickThatFindsTheOtherHalfsCodeStopsItsTimerAndDoesNothing)
{
    make(catalogue(60));
    open();
    for (bool firstTicksFirst : {true, false}) {
        // Clicks on cell 3 and then cell 30 within the interval: one code, 30.
        f4().Image(3).Click();
        f4().Image(30).Click();
        ASSERT_TRUE(f4().Timer1().enabled() && f4().Timer2().enabled());
        if (firstTicksFirst) {
            // Timer1 finds code 30, which belongs to the second half. It stops without acting, and
            // nothing from cell 3 is shown.
            f4().Timer1().Tick();
            EXPECT_FALSE(f4().Timer1().enabled());
            EXPECT_FALSE(plantViewOpen());           // not thumbnail 1, not anything
            EXPECT_TRUE(shownMarkers().empty());
            f4().Timer2().Tick();
        } else {
            f4().Timer2().Tick();
            f4().Timer1().Tick();
        }
        EXPECT_FALSE(f4().Timer1().enabled());
        EXPECT_FALSE(f4().Timer2().enabled());
        EXPECT_EQ(f1().List1().ListIndex(), 29);
        EXPECT_EQ(shownMarkers(), std::vector<int>{29});
        EXPECT_TRUE(plantViewOpen());
        // A click on the plant's picture closes the view, which readies the next half of the loop.
        f4().plant().Click();
        // A click on cell 30 and then on cell 3: the first timer acts, the second stops.
        f4().Image(30).Click();
        f4().Image(3).Click();
        f4().Timer2().Tick();
        EXPECT_FALSE(f4().Timer2().enabled());
        EXPECT_FALSE(plantViewOpen());
        f4().Timer1().Tick();
        // Cell 3 gives row 2.
        EXPECT_EQ(f1().List1().ListIndex(), 2);
        EXPECT_TRUE(plantViewOpen());
        f4().plant().Click();
    }
}

TEST_F(Thumbnails, APageButtonOrContentsPageDropsAClickWaitingForItsTick)
{
    make(catalogue(120));
    open();
    // The click's timer starts, and the page button is pressed before its 200 ms run out.
    mouseOn(f4().Image(12));
    f4().GREEN(3).press();
    // 350 ms is past the interval, so a tick that had survived the page change would have opened
    // the view by now.
    QTest::qWait(350);
    EXPECT_FALSE(plantViewOpen());
    EXPECT_EQ(f1().List1().ListIndex(), 0);
    EXPECT_TRUE(shownMarkers().empty());

    mouseOn(f4().Image(40), true);
    // CONTENTS PAGE is pressed while a double click still waits for its tick.
    f4().Command1().press();
    QTest::qWait(350);
    EXPECT_FALSE(f4().isLoaded());
    EXPECT_FALSE(view().isLoaded());
    EXPECT_TRUE(page<Form11>().visible());
}

// ---- The plant view and its panel --------------------------------------------------------

TEST_F(Thumbnails, TheInformationPanelOpensAndEachOfItsThreeClosersClosesIt)
{
    make(catalogue(10), 10);
    open();
    // act(4) selects row 3, whose notes the document must then show.
    act(4);
    struct Closer {
        const char* name;
        std::function<void()> close;
    };
    // The three closers are CLEAR INFORMATION, a click on the backdrop Text1, and a click inside
    // the document's viewport.
    const std::vector<Closer> closers = {
        {"CLEAR  INFORMATION", [&] { mouseOn(f4().Command3()); }},
        {"the backdrop", [&] { QTest::mouseClick(f4().Text1().widget(), Qt::LeftButton, {}, QPoint(3, 3)); }},
        {"the document", [&] {
             QWidget* w = f4().RichTextBox1().widget();
             // The click goes to the viewport, because that widget, and not the scroll area, gets
             // the mouse events of the text.
             QTest::mouseClick(static_cast<QAbstractScrollArea*>(w)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
         }},
    };
    for (const Closer& c : closers) {
        f4().plant().setVisible(false);     // INFORMATION shows the picture beside the panel too
        mouseOn(f4().INFO());
        ASSERT_TRUE(panelOpen()) << c.name;
        EXPECT_TRUE(f4().plant().visible());
        EXPECT_TRUE(f4().Command2().visible());
        EXPECT_TRUE(f4().RichTextBox1().text().contains("GENERAL_NOTES OF " + plantName(3)));
        c.close();
        // waitFor is used because the mouse closers act through events.
        EXPECT_TRUE(waitFor([&] { return !panelOpen(); })) << c.name;
        EXPECT_FALSE(f4().Command2().visible());
        EXPECT_TRUE(plantViewOpen()) << c.name;
    }
    // The document's closer first keeps the hidden common-names page on top.
    EXPECT_TRUE(f1().window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(f1().visible());
}

TEST_F(Thumbnails, ReturnAndAClickOnThePictureCloseViewAndPanelAndKeepTheMarker)
{
    // Both ways of closing are tried, each from a view whose panel is open.
    make(catalogue(10), 10);
    open();
    for (bool byPicture : {false, true}) {
        act(7);
        f4().INFO().press();
        if (byPicture)
            mouseOn(f4().plant(), false, QPoint(100, 300));   // where the panel leaves it free
        else
            f4().closepicture().press();
        EXPECT_FALSE(f4().Frame1().visible());
        EXPECT_FALSE(f4().Command8().visible());
        EXPECT_FALSE(f4().Command3().visible());
        EXPECT_FALSE(f4().closepicture().visible());
        EXPECT_EQ(shownMarkers(), std::vector<int>{6});
        act(8);
        EXPECT_TRUE(plantViewOpen());
        // The panel left open before the close does not come back with the next plant.
        EXPECT_FALSE(panelOpen());      // the next view opens without the panel
        f4().closepicture().press();
    }
}

TEST_F(Thumbnails, ThePanelSizesTheDocumentForTheScreenAtEachPress)
{
    // The size at load is set for a 1280-wide screen, so the first case at 800 still shows the 16
    // points that loading gave.
    Screen::setForTest(1280, 1024);           // the common-names page sizes it to 16 points
    make(catalogue(5), 5);
    open();
    act(2);
    // Position 1 reads the format of the document's first character.
    const auto firstSize = [&] {
        QTextCursor at(f4().RichTextBox1().view().document());
        at.setPosition(1);
        return at.charFormat().fontPointSize();
    };
    struct Case {
        int width, points;
    };
    // After 1920 comes 1281, which gives 20 and not something based on 24, so each press sizes
    // from the screen alone.
    for (const Case c : {Case{800, 16}, Case{1024, 12}, Case{1920, 24}, Case{1281, 20}}) {
        // The height is kept at 3/4 of the width, for example 1024 by 768.
        Screen::setForTest(c.width, c.width * 3 / 4);
        f4().INFO().press();                  // at 800 and below, the document as it is
        EXPECT_EQ(firstSize(), c.points) << c.width;
    }
}

TEST_F(Thumbnails, SetAsWallpaperWritesThePictureShown)
{
    make(catalogue(5), 5);
    open();
    act(2);
    f4().INFO().press();
    f4().Command2().press();
    // Exactly one wallpaper request was made, and its path is the file the page wrote.
    ASSERT_EQ(desktop_.wallpapers.size(), 1);
    EXPECT_EQ(f4().wallpaperPath, desktop_.wallpapers[0]);
    EXPECT_TRUE(QFile::exists(desktop_.wallpapers[0]));
    EXPECT_TRUE(panelOpen());
}

// The view decodes a large picture reduced for the screen; the wallpaper is
// the picture at its own size all the same.
TEST_F(Thumbnails, SetAsWallpaperWritesThePictureAtItsOwnSize)
{
    make(catalogue(1), 1);
    // The main picture is replaced by a blue one of 1640 by 1240 pixels.
    folder_->writePicture("PICS\\P0_MAIN.JPG", Qt::blue, 1640, 1240);
    open();
    act(1);
    // The view shows it at half size, 820 by 620.
    ASSERT_EQ(f4().plant().picture().pixelSize(), QSize(820, 620));
    f4().INFO().press();
    f4().Command2().press();
    ASSERT_EQ(desktop_.wallpapers.size(), 1);
    // The wallpaper is read back as BMP at its full size.
    const QImage written(desktop_.wallpapers[0], "BMP");
    EXPECT_EQ(written.size(), QSize(1640, 1240));
    EXPECT_EQ(f4().plant().picture().pixelSize(), QSize(820, 620));     // shown as before
}

// ---- The detail view and back --------------------------------------------------------------

TEST_F(Thumbnails, DetailViewsThenReturnComesBackIntoTheViewAndThumbnailsToTheGrid)
{
    make(catalogue(10), 10);
    open();
    act(5);
    f4().INFO().press();
    // Going to the detail view from the plant view shows both THUMBBUTTON and BACKTHUMBFULL.
    f4().Command8().press();
    EXPECT_FALSE(f4().visible());
    ASSERT_TRUE(view().visible());
    EXPECT_TRUE(view().THUMBBUTTON().visible());
    EXPECT_TRUE(view().BACKTHUMBFULL().visible());
    EXPECT_FALSE(view().btnRETURN().visible());
    EXPECT_FALSE(view().Image3().picture().isEmpty());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);

    // BACKTHUMBFULL returns to the plant view with its panel, as they were left.
    view().BACKTHUMBFULL().press();
    EXPECT_FALSE(view().visible());
    EXPECT_FALSE(view().THUMBBUTTON().visible());
    EXPECT_FALSE(view().BACKTHUMBFULL().visible());
    EXPECT_TRUE(f4().visible());
    EXPECT_TRUE(plantViewOpen());
    EXPECT_TRUE(panelOpen());                 // as it was left

    f4().Command8().press();
    // THUMBBUTTON instead returns to the grid, with the view and panel closed and marker 4 kept
    // for cell 5.
    view().THUMBBUTTON().press();
    EXPECT_TRUE(f4().visible());
    EXPECT_FALSE(f4().Frame1().visible());
    EXPECT_FALSE(f4().Command8().visible());
    EXPECT_FALSE(f4().Command3().visible());
    EXPECT_FALSE(f4().RichTextBox1().visible());
    EXPECT_EQ(shownMarkers(), std::vector<int>{4});
    EXPECT_FALSE(view().THUMBBUTTON().visible());

    // A double click from the grid shows THUMBNAILS alone, since no plant view lies behind it.
    act(6, true);                             // from the grid: THUMBNAILS alone
    EXPECT_TRUE(view().THUMBBUTTON().visible());
    EXPECT_FALSE(view().BACKTHUMBFULL().visible());
    view().THUMBBUTTON().press();
    act(6);
    EXPECT_FALSE(panelOpen());
}

TEST_F(Thumbnails, EveryOpeningFromThisPageClosesTheEnlargedPictureLeftOpen)
{
    make(catalogue(10), 10);
    open();
    for (bool fromPlantView : {false, true}) {
        act(2, true);
        // Clicking Image1 opens the enlarged picture in Frame1. Leaving the view without closing
        // it leaves the frame shown.
        view().Image1().Click();                  // enlarged, and left open
        ASSERT_TRUE(view().Frame1().visible());
        view().THUMBBUTTON().press();
        if (fromPlantView) {
            act(3);
            f4().Command8().press();
        } else {
            act(3, true);
        }
        // Both ways into the detail view, the double click and Command8, close the frame again.
        EXPECT_FALSE(view().Frame1().visible());
        // Cell 3 gives row 2.
        EXPECT_EQ(f1().DB_SHOW(0).text(), plantName(2));
        view().THUMBBUTTON().press();
    }
}

// ---- CONTENTS PAGE ---------------------------------------------------------------------------

TEST_F(Thumbnails, ContentsPageUnloadsThisPageTheNamePageAndTheDetailViewFromItsOwnClick)
{
    make(catalogue(120), 3);
    open();
    // Page 7 of 120 plants is blank, so the double click on cell 3 finds no plant.
    f4().GREEN(7).press();
    act(3, true);
    view().THUMBBUTTON().press();
    f1().List1().setListIndex(9);
    mouseOn(f4().Command1());                 // the page goes inside its own handler
    // The click unloads the page from inside its own handler, so events are processed before the
    // state is read.
    QApplication::processEvents();
    EXPECT_FALSE(f4().isLoaded());
    EXPECT_FALSE(f1().isLoaded());
    EXPECT_FALSE(view().isLoaded());
    EXPECT_TRUE(page<SHADOW>().visible());
    EXPECT_TRUE(page<Form11>().visible());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);

    // A new visit loads the page afresh: page 1, only RED(1), and no marker.
    page<Form11>().THUMBNAILSBUTTON().press();
    EXPECT_TRUE(f4().visible());
    EXPECT_EQ(f4().thumbPage, 1);
    EXPECT_EQ(f4().Image(1).toolTipText(), plantName(0));
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(f4().RED(n).visible(), n == 1) << n;
    EXPECT_TRUE(shownMarkers().empty());
    EXPECT_EQ(f1().List1().ListIndex(), 0);
}

// ---- Data the catalogue gives badly ------------------------------------------------------------

TEST_F(Thumbnails, AMissingOrEmptyThumbnailLeavesItsCellBlankAndTheFillGoesOn)
{
    auto rows = catalogue(8);
    // Plant 2 has no LEAF_VIEW, so cell 3 stays blank.
    rows[2]["LEAF_VIEW"] = std::nullopt;
    make(rows, 8);
    // Plant 5's thumbnail file is removed, so cell 6 stays blank.
    QFile::remove(folder_->folder().file("PICS/P5_THUMB.JPG"));
    open();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(f4().Image(k).toolTipText(), plantName(k - 1)) << k;
        // Only cells 3 and 6 are empty; the cells after each of them are still filled.
        EXPECT_EQ(f4().Image(k).picture().isEmpty(), k == 3 || k == 6) << k;
    }
}

TEST_F(Thumbnails, ANameWithoutARecordShowsNothingOfThePlantBefore)
{
    auto rows = catalogue(4);
    // A nameless row goes first, so every named plant moves down one cell.
    rows.insert(rows.begin(), plantRow("", "NAMELESS", "x"));
    rows[0]["COMMON_NAMES"] = std::nullopt;     // lists as an empty name, found by no lookup
    make(rows, 5);
    open();
    ASSERT_EQ(f4().Image(1).toolTipText(), "");
    // Its thumbnail still shows, because it is found through the code and not through the name.
    ASSERT_FALSE(f4().Image(1).picture().isEmpty());
    // PLANT 000, in cell 2, puts its picture in the plant view first.
    act(2);
    ASSERT_FALSE(f4().plant().picture().isEmpty());
    f4().closepicture().press();
    act(1);
    // The name lookup finds no record, so the view is cleared and PLANT 000's picture does not
    // stay.
    EXPECT_EQ(f1().DB_SHOW(0).text(), "");
    EXPECT_TRUE(f4().plant().picture().isEmpty());
    f4().closepicture().press();
    act(1, true);
    EXPECT_TRUE(view().Image3().picture().isEmpty());
    EXPECT_TRUE(view().Image2().picture().isEmpty());
}

TEST_F(Thumbnails, CellsDecodeAJpegAtTheScaleThatStillCoversThem)
{
    auto rows = catalogue(2);
    make(rows);
    // At 400 by 280, a scale of 1/2 gives 200 by 140, which still covers the 105 by 73 cell, while
    // 1/4 would give only 100 by 70.
    folder_->writePicture("PICS\\P0_THUMB.JPG", Qt::red, 400, 280);
    // The same picture is saved as PNG under a .JPG name.
    folder_->writePicture("PICS\\P1_THUMB.JPG", Qt::red, 400, 280, "PNG");
    open();
    // The cell is 105 x 73 pixels: 1/4 would be too small. The PNG, which
    // Qt's reader decodes whole, is scaled down to the cell.
    EXPECT_EQ(f4().Image(1).widget()->size(), QSize(105, 73));
    EXPECT_EQ(f4().Image(1).picture().pixelSize(), QSize(200, 140));
    EXPECT_EQ(f4().Image(2).picture().pixelSize(), QSize(105, 73));
}

// Files in a thumbnail's place that would freeze the page or take gigabytes:
// each leaves its cell blank, and the page comes up at once.
TEST_F(Thumbnails, HostileThumbnailsLeaveTheirCellsBlankWithoutHoldingThePage)
{
    make(catalogue(60), 60);
    const auto& kinds = hostilePictures();
    for (size_t i = 0; i < kinds.size(); ++i)
        putHostilePicture(folder_->folder().file(QStringLiteral("PICS/P%1_THUMB.JPG").arg(49 + i)), kinds[i]);
    open();
    // The peak is reset after open(), so only the page change is measured.
    resetPeakMemory();
    const qint64 before = peakMemoryMB();
    QElapsedTimer pageTime;
    pageTime.start();
    f4().GREEN(2).press();
    // The page change must take under 5 s and must raise peak memory by less than 500 MB.
    EXPECT_LT(pageTime.elapsed(), 5000);
    EXPECT_LT(peakMemoryMB() - before, 500);
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_TRUE(f4().Image(int(i) + 1).picture().isEmpty()) << nameOf(kinds[i]);
    // The first cell after the hostile files still gets its picture, so the fill went on past
    // them.
    EXPECT_FALSE(f4().Image(int(kinds.size()) + 1).picture().isEmpty());
}

} // namespace

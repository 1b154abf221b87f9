// The screen fit of the full-screen pages, the backdrop and the button faces.
#include "app/backdrop_page.h"
#include "common/fit_form.h"
#include "common/set_top_most.h"
#include "platform/forms/page.h"
#include "platform/forms/screen.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// Test page with one control of each kind the fit treats apart: a label for the size text, scaled
// buttons with fonts, an image, a drive list, a timer without a place, and a button inside a
// frame.
class FitPage : public Page {
public:
    FitPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "FitPage";
        d.controls = {
            label("Label1", "Label1", 9480, 1560, 2295, 735),
            button("Command1", "GO", 240, 240, 2850, 450).font(TimesNewRoman, 12, Bold),
            image("Image1", 0, 0, 12000, 9000),
            driveList("Drive1", 1000, 1000, 3000, 315).font(Arial, 10),
            timer("Timer1", 100),
            frame("Frame1", "", 6000, 4500, 3000, 3000),
            button("Command2", "IN FRAME", 300, 300, 1500, 450).in("Frame1"),
        };
        return d;
    }
    Label& Label1() { return ctl<Label>("Label1"); }
    CommandButton& Command1() { return ctl<CommandButton>("Command1"); }
    CommandButton& Command2() { return ctl<CommandButton>("Command2"); }
    Image& Image1() { return ctl<Image>("Image1"); }
    DriveListBox& Drive1() { return ctl<DriveListBox>("Drive1"); }
    // Set before a load to apply the button faces in Form_Load.
    bool faces = false;

protected:
    void Form_Load() override
    {
        // The label gets the screen size text; then the window and its controls are scaled.
        FitFormToScreen(*this, Label1());
        FitWindowToScreen(*this);
        if (faces)
            ApplyButtonFaces({&Command1(), &Command2()});
    }
};

class Fit : public testing_support::PageTest {
protected:
    FitPage& p() { return page<FitPage>(); }
};

TEST_F(Fit, SizeTextFollowsTheScreenInTwips)
{
    struct Case { int w, h; float tpp; const char* text; };
    for (const Case& c : {Case{800, 600, 15, "800x600"}, Case{1024, 768, 15, "1024x768"},
                          Case{1024, 768, 12, "819.2x614.4"}, Case{640, 480, 15, "640x480"}}) {
        Screen::setForTest(c.w, c.h, c.tpp);
        EXPECT_EQ(screenSizeText(), c.text);
    }
}

TEST_F(Fit, RatioOneKeepsTheDesign)
{
    Screen::setForTest(800, 600);
    EXPECT_EQ(p().Label1().caption(), "800x600");
    // At 800x600 the ratio is one: the label shows the size but stays hidden, and no size changes.
    EXPECT_FALSE(p().Label1().visible());
    EXPECT_FLOAT_EQ(p().Command1().height(), 450);
    EXPECT_FLOAT_EQ(p().Command1().font().size, 12);
    EXPECT_FLOAT_EQ(p().width(), 12000);
    EXPECT_FLOAT_EQ(p().left(), 0);
}

// 1024/800 is 1.28: height 450 becomes 576, width 2850 becomes 3648, left 240 becomes 307.2, the
// 12-point font becomes 15.36, and the 12000 by 9000 page becomes 15360 by 11520.
TEST_F(Fit, At1024By768EverythingGrowsByOnePointTwentyEight)
{
    Screen::setForTest(1024, 768);
    CommandButton& b = p().Command1();
    EXPECT_FLOAT_EQ(b.height(), 576);
    EXPECT_FLOAT_EQ(b.width(), 3648);
    EXPECT_FLOAT_EQ(b.left(), 307.2f);
    EXPECT_FLOAT_EQ(b.font().size, 15.36f);
    EXPECT_FLOAT_EQ(p().Command2().top(), 384);     // inside a frame: scaled too
    EXPECT_FLOAT_EQ(p().width(), 15360);
    EXPECT_FLOAT_EQ(p().height(), 11520);
    EXPECT_FLOAT_EQ(p().top(), 0);
}

TEST_F(Fit, NonFourByThreeScreenScalesAcrossAndDownApart)
{
    // 1280/800 gives 1.6 across and 720/600 gives 1.2 down, each applied to its own axis.
    Screen::setForTest(1280, 720);     // ratios 1.6 across, 1.2 down
    CommandButton& b = p().Command1();
    EXPECT_FLOAT_EQ(b.width(), 2850 * 1.6f);
    EXPECT_FLOAT_EQ(b.height(), 450 * 1.2f);
    EXPECT_FLOAT_EQ(b.font().size, 12 * 1.6f);      // fonts follow the width only
}

TEST_F(Fit, DriveListKeepsItsHeightImagesHaveNoFontTimersAreSkipped)
{
    Screen::setForTest(1024, 768);
    // The drive list keeps its 315 height but its font still scales, 10 to 12.8.
    EXPECT_FLOAT_EQ(p().Drive1().height(), 315);
    EXPECT_FLOAT_EQ(p().Drive1().font().size, 12.8f);
    // An image has no font, so asking for one throws FormsError.
    EXPECT_THROW(p().Image1().font(), FormsError);
    EXPECT_FLOAT_EQ(p().Image1().height(), 11520);
    EXPECT_TRUE(p().isLoaded());        // the timer's missing place did not stop the load
}

TEST_F(Fit, ButtonFacesLoadedForEachButtonAndMissingPictureLeavesPlainFace)
{
    Screen::setForTest(800, 600);
    testing_support::ScratchFolder folder;
    // The button face file is looked up in the current folder, which starts without
    // GRAYSTONE_2.GIF, so the first load leaves the plain face.
    QDir::setCurrent(folder.path());
    p().faces = true;
    p().Load();
    EXPECT_TRUE(p().Command1().picture().isEmpty());
    p().Unload();
    QImage stone(40, 20, QImage::Format_RGB32);
    stone.fill(Qt::gray);
    // If writing as GIF fails, the picture is written as PNG under the same name.
    stone.save(folder.file("GRAYSTONE_2.GIF"), "GIF") || stone.save(folder.file("GRAYSTONE_2.GIF"), "PNG");
    // The page is unloaded and loaded again so Form_Load finds the new file.
    p().Load();
    EXPECT_FALSE(p().Command1().picture().isEmpty());
    EXPECT_FALSE(p().Command2().picture().isEmpty());
}

TEST_F(Fit, BackdropWritesItsSizeAndCoversTheScreenWithoutScaling)
{
    Screen::setForTest(1024, 768);
    SHADOW& s = page<SHADOW>();
    EXPECT_EQ(s.Label2().caption(), "1024x768");
    EXPECT_FALSE(s.Label2().visible());
    // The backdrop covers the screen: 1024 pixels at 15 twips each gives 15360, while its image
    // keeps its own size and place.
    EXPECT_FLOAT_EQ(s.width(), 15360);
    EXPECT_FLOAT_EQ(s.Image1().width(), 26880);     // not scaled
    EXPECT_FLOAT_EQ(s.Image1().top(), -2160);
}

TEST_F(Fit, SetTopMostKeepsAShownWindowShownAndReportsAsDocumented)
{
    Screen::setForTest(800, 600);
    p().Show();
    QWidget* w = p().hWnd();
    // Setting topmost on a window that already is one must still report nonzero; clearing it
    // reports 0.
    EXPECT_NE(SetTopMost(w, true), 0);
    EXPECT_NE(SetTopMost(w, true), 0);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(SetTopMost(w, false), 0);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Fit, SetTopMostOnAHiddenPageLeavesItHidden)
{
    Screen::setForTest(800, 600);
    QWidget* w = p().hWnd();
    // On a hidden page the flag is set without showing the window; it takes effect once the page
    // is shown.
    SetTopMost(w, true);
    EXPECT_FALSE(w->isVisible());
    p().Show();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

// Image-button pairs: the press swaps the pressed picture in, the release,
// wherever it happens, swaps the raised one back, and the page's actions run
// at the press or the release in the order the page asks for.
#include "common/image_button_pair.h"
#include "platform/forms/page.h"
#include "support/page_fixture.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace forms;

namespace {

class PairPage : public Page {
public:
    PairPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "PairPage";
        d.controls = {
            image("UPDOWN", 1500, 1500, 3000, 600).hidden(),
            image("UP", 1500, 1500, 3000, 600),
            image("OTHER", 6000, 3000, 3000, 3000),
        };
        return d;
    }
    Image& UP() { return ctl<Image>("UP"); }
    Image& UPDOWN() { return ctl<Image>("UPDOWN"); }
    Image& OTHER() { return ctl<Image>("OTHER"); }

    PairAction action = PairAction::none();
    std::vector<std::string> log;

    // What the pair looks like at the moment of a step: "up" or "down".
    std::string state() { return UP().visible() && !UPDOWN().visible() ? "up"
                               : !UP().visible() && UPDOWN().visible() ? "down" : "broken"; }

protected:
    void wire() override
    {
        wireImageButtonPair(UP(), UPDOWN(), action);
        OTHER().MouseUp = [this](const MouseArgs&) { log.push_back("OTHER MouseUp"); };
        OTHER().Click = [this] { log.push_back("OTHER Click"); };
    }
};

class ImageButtonPairTest : public testing_support::PageTest {
protected:
    PairPage& p() { return page<PairPage>(); }
    using Log = std::vector<std::string>;

    // Loads the page with these actions and shows it.
    void show(PairAction a)
    {
        p().action = std::move(a);
        p().Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p().window()));
    }
    // Mouse events as the window system gives them, at a point of the page in
    // pixels, so that Qt itself chooses the widget that gets them.
    QWindow* window() { return p().window()->windowHandle(); }
    QPoint onUp() { return p().UP().widget()->geometry().center(); }
    QPoint onOther() { return p().OTHER().widget()->geometry().center(); }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(window(), b, {}, at); }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(window(), b, {}, at); }
};

}

TEST_F(ImageButtonPairTest, ReleaseActionRunsAfterTheRaisedPictureIsBack)
{
    show(PairAction::atRelease([this] { p().log.push_back("release " + p().state()); }));
    press(onUp());
    EXPECT_EQ(p().state(), "down");
    EXPECT_TRUE(p().log.empty());
    release(onUp());
    EXPECT_EQ(p().state(), "up");
    EXPECT_EQ(p().log, (Log{"release up"}));
}

TEST_F(ImageButtonPairTest, ReleaseElsewhereComesToTheHiddenRaisedPictureAlone)
{
    // The raised picture is hidden from the press on and the pressed one lies
    // at its place; the release over another control still ends the press.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        p().log.clear();
        show(PairAction::atRelease([this] { p().log.push_back("release " + p().state()); }));
        press(onUp(), b);
        EXPECT_EQ(p().state(), "down") << b;
        release(onOther(), b);
        EXPECT_EQ(p().state(), "up") << b;
        EXPECT_EQ(p().log, (Log{"release up"})) << b;
        release(QPoint(2, 2), b);       // a stray release afterwards reaches no pair
        EXPECT_EQ(p().log, (Log{"release up"})) << b;
        Pages::releaseAll();
    }
    // Once the press has ended, other controls get their clicks as before.
    show(PairAction::none());
    press(onUp());
    release(onUp());
    press(onOther());
    release(onOther());
    EXPECT_EQ(p().log, (Log{"OTHER MouseUp", "OTHER Click"}));
}

TEST_F(ImageButtonPairTest, PressActionRunsAfterThePageStepsAndTheSwap)
{
    show(PairAction::atPress([this] { p().log.push_back("press " + p().state()); })
             .after([this] { p().log.push_back("before " + p().state()); }));
    press(onUp(), Qt::RightButton);
    EXPECT_EQ(p().log, (Log{"before up", "press down"}));
    release(QPoint(1, 1), Qt::RightButton);
    EXPECT_EQ(p().state(), "up");
    EXPECT_EQ(p().log, (Log{"before up", "press down"}));
}

TEST_F(ImageButtonPairTest, LongReleaseActionRunsWhileThePairStaysPressed)
{
    show(PairAction::atRelease([this] { p().log.push_back("release " + p().state()); }).keepingPressed());
    press(onUp());
    release(onOther());
    EXPECT_EQ(p().log, (Log{"release down"}));
    EXPECT_EQ(p().state(), "up");
}

TEST_F(ImageButtonPairTest, FailingReleaseActionStillBringsTheRaisedPictureBack)
{
    show(PairAction::atRelease([] { throw std::runtime_error("no database"); }).keepingPressed());
    press(onUp());
    release(onUp());
    EXPECT_EQ(p().state(), "up");
}

TEST_F(ImageButtonPairTest, PageHidingTheRaisedPictureDuringThePressKeepsItPressedUntilTheRelease)
{
    show(PairAction::none());
    press(onUp());
    p().UP().setVisible(false);          // the page hides its controls meanwhile
    EXPECT_EQ(p().state(), "down");
    release(onOther());
    EXPECT_EQ(p().state(), "up");
    EXPECT_TRUE(p().log.empty());
}

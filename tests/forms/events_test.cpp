// The order in which controls deliver events, as the pages rely on it.
#include "platform/forms/page.h"
#include "support/page_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <QWindow>

using namespace forms;

namespace {

// Every handler appends one line to log, so each test compares the whole order of events in one
// check.
class EventPage : public Page {
public:
    EventPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "EventPage";
        d.controls = {
            listBox("List1", 0, 0, 3000, 3000).sortedList(),
            textBox("txtSearch", "", 0, 3200, 3000, 400),
            image("Image1", 4000, 0, 3000, 3000),
            comboBox("Combo1", "", 4000, 3200, 3000, 400),
            button("Command1", "OK", 0, 4000, 1500, 400),
        };
        return d;
    }
    ListBox& List1() { return ctl<ListBox>("List1"); }
    TextBox& txtSearch() { return ctl<TextBox>("txtSearch"); }
    Image& Image1() { return ctl<Image>("Image1"); }
    ComboBox& Combo1() { return ctl<ComboBox>("Combo1"); }
    CommandButton& Command1() { return ctl<CommandButton>("Command1"); }

    // Lines read as the event's name and a value; SetUp clears the log after adding its rows, so
    // those rows' events are never counted.
    std::vector<std::string> log;
    // The KeyPress handler gets the character by reference; when this is set it writes 0 back,
    // which the tests expect to drop the key.
    bool dropNextKey = false;
    bool failHandlers = false;     // Click and Change fail after logging

protected:
    // Each handler logs before failIfAsked, so the log shows a handler ran even when it then
    // throws.
    void wire() override
    {
        List1().Click = [this] {
            log.push_back("Click " + std::to_string(List1().ListIndex()));
            failIfAsked();
        };
        txtSearch().Change = [this] {
            log.push_back("Change " + txtSearch().text().toStdString());
            failIfAsked();
        };
        // k is the key code (65 for A) and KeyPress's a is the character code (97 for a), as the
        // expected logs show.
        txtSearch().KeyDown = [this](int& k, int) { log.push_back("KeyDown " + std::to_string(k)); };
        txtSearch().KeyPress = [this](int& a) {
            log.push_back("KeyPress " + std::to_string(a));
            if (dropNextKey)
                a = 0;
        };
        List1().DblClick = [this] { log.push_back("DblClick " + std::to_string(List1().ListIndex())); };
        Command1().Click = [this] { log.push_back("Command1"); };
        Image1().MouseDown = [this](const MouseArgs&) { log.push_back("MouseDown"); };
        Image1().MouseUp = [this](const MouseArgs&) { log.push_back("MouseUp"); };
        Image1().Click = [this] { log.push_back("Click"); };
        Image1().DblClick = [this] { log.push_back("DblClick"); };
        Combo1().Click = [this] {
            log.push_back("Combo " + std::to_string(Combo1().ListIndex()));
            failIfAsked();
        };
    }
    // Throws with the FileNotFound number, which the failure test reads back through e.number().
    void failIfAsked()
    {
        if (failHandlers)
            throw FormsError(FileNotFound, "File not found");
    }
};

class Events : public testing_support::PageTest {
protected:
    void SetUp() override
    {
        // The page is shown before the rows are added, and the rows go in out of order, so sorting
        // is exercised.
        p().Show();
        for (const char* n : {"Cc", "aa", "Bb", "ab"})
            p().List1().AddItem(n);
        p().log.clear();
    }
    EventPage& p() { return page<EventPage>(); }
    using Log = std::vector<std::string>;
};

TEST_F(Events, SortedListPlacesRowsByNameOrder)
{
    // The order ignores case: a plain character order would put Bb and Cc before aa.
    EXPECT_EQ(p().List1().items(), (QStringList{"aa", "ab", "Bb", "Cc"}));
    EXPECT_EQ(p().List1().List(4), "");     // past the end: empty, no failure
    EXPECT_EQ(p().List1().List(-1), "");
}

// Rows added at the end reach the view together, by themselves, once the
// event that added them is handled; a row added elsewhere takes them along.
TEST_F(Events, RowsAddedInOrderReachTheListsViewAsOneInsertion)
{
    // The view's own model, as opposed to the control's items(), so the test can see when rows
    // actually reach the view.
    const QAbstractItemModel* shown = static_cast<QListView*>(p().List1().widget())->model();
    const auto rowsShown = [&] {
        QStringList rows;
        for (int i = 0; i < shown->rowCount(); ++i)
            rows << shown->index(i, 0).data().toString();
        return rows;
    };
    // Waits for the four rows from SetUp to reach the view before spying, so they are not counted
    // as an insertion.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->rowCount() == 4; }, 5000));
    QSignalSpy inserted(shown, &QAbstractItemModel::rowsInserted);
    // All three sort after Cc, so each one lands at the end.
    for (const char* n : {"d1", "d2", "d3"})
        p().List1().AddItem(n);
    // The control knows the new rows at once, before the view does.
    EXPECT_EQ(p().List1().ListCount(), 7);
    EXPECT_EQ(p().List1().List(6), "d3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->rowCount() == 7; }, 5000));
    // Three rows added at the end arrive as a single insertion.
    EXPECT_EQ(inserted.count(), 1);
    p().List1().AddItem("e1");
    // ba sorts between ab and Bb; the view is read straight after, with no wait, and must already
    // hold the pending e1 as well.
    p().List1().AddItem("ba");
    EXPECT_EQ(rowsShown(), (QStringList{"aa", "ab", "ba", "Bb", "Cc", "d1", "d2", "d3", "e1"}));
    EXPECT_EQ(rowsShown(), p().List1().items());
}

TEST_F(Events, SelectingARowInCodeRunsClickBeforeReturning)
{
    p().List1().setListIndex(2);
    EXPECT_EQ(p().log, (Log{"Click 2"}));
    // Matching ignores case: CC selects the row Cc, index 3.
    p().List1().setText("CC");
    EXPECT_EQ(p().log, (Log{"Click 2", "Click 3"}));
    p().List1().setSelected(0, true);
    EXPECT_EQ(p().log, (Log{"Click 2", "Click 3", "Click 0"}));
}

TEST_F(Events, FailureOfAHandlerRaisedByCodeReachesTheCode)
{
    p().failHandlers = true;
    // Runs one step and gives back the number of the FormsError it threw, or 0 when none was
    // thrown.
    const auto number = [](auto&& step) {
        try {
            step();
        } catch (const FormsError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { p().List1().setListIndex(1); }), FileNotFound);
    EXPECT_EQ(p().List1().ListIndex(), 1);          // the selection itself was made
    // cc selects row 3 even though row 1 is selected at this point, and Click 3 in the log below
    // shows its handler ran.
    EXPECT_EQ(number([&] { p().List1().setText("cc"); }), FileNotFound);
    EXPECT_EQ(number([&] { p().List1().setSelected(2, true); }), FileNotFound);
    EXPECT_EQ(number([&] { p().txtSearch().setText("x"); }), FileNotFound);
    EXPECT_EQ(p().txtSearch().text(), "x");
    p().Combo1().AddItem("RED");
    EXPECT_EQ(number([&] { p().Combo1().setListIndex(0); }), FileNotFound);
    // Each handler ran exactly once and logged before throwing.
    EXPECT_EQ(p().log, (Log{"Click 1", "Click 3", "Click 2", "Change x", "Combo 0"}));
    // The box and the list still work after the failures.
    p().failHandlers = false;
    p().txtSearch().setText("y");
    p().List1().setListIndex(0);
    EXPECT_EQ(p().log.back(), "Click 0");
    // Change y sits just before Click 0 in the log, because the text was set before the list.
    EXPECT_EQ(p().log[p().log.size() - 2], "Change y");
}

// Unlike the code-raised case, the failures inside user actions stop at the handler: every later
// event still runs and logs.
TEST_F(Events, FailureOfAHandlerOfTheUserEndsOnlyThatHandler)
{
    p().failHandlers = true;
    QListView* w = p().List1().view();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualRect(w->model()->index(1, 0)).center());
    QTest::keyClick(w, Qt::Key_Down);
    p().txtSearch().widget()->setFocus();
    QTest::keyClick(p().txtSearch().widget(), Qt::Key_A);
    // The click selects row 1 and Down moves to row 2; the failures in between stop nothing.
    EXPECT_EQ(p().log, (Log{"Click 1", "Click 2", "KeyDown 65", "KeyPress 97", "Change a"}));
    EXPECT_EQ(p().txtSearch().text(), "a");
}

TEST_F(Events, ListBoxMessagesSelectWithoutClick)
{
    // b matches Bb at row 2, not ab: the match is on the start of the row's text, ignoring case.
    EXPECT_EQ(p().List1().lbSelectString(-1, "b"), 2);
    EXPECT_EQ(p().List1().ListIndex(), 2);
    EXPECT_EQ(p().List1().lbSelectString(-1, "zz"), -1);
    EXPECT_EQ(p().List1().ListIndex(), 2);      // no match: selection stays
    // Clearing the selection and scrolling, like the select above, leave the log empty.
    p().List1().lbSetCurSel(-1);
    EXPECT_EQ(p().List1().ListIndex(), -1);
    p().List1().lbSetTopIndex(1);
    EXPECT_TRUE(p().log.empty());
}

TEST_F(Events, UserClickOnARowRunsClickAlsoOnTheSelectedRow)
{
    QListView* w = p().List1().view();
    const QPoint row1 = w->visualRect(w->model()->index(1, 0)).center();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(p().log, (Log{"Click 1"}));
    // A second click on the row already selected runs Click again, although the selection does not
    // change.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(p().log, (Log{"Click 1", "Click 1"}));
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(p().log, (Log{"Click 1", "Click 1", "Click 2"}));
}

TEST_F(Events, ClicksOnTheBlankBelowTheRowsKeepTheSelection)
{
    p().List1().setListIndex(1);
    p().log.clear();
    auto* w = p().List1().view();
    // 5 px in and 3 px above the viewport's bottom lies below the last of the four rows, as the
    // assertion confirms.
    const QPoint blank(5, w->viewport()->height() - 3);
    ASSERT_FALSE(w->indexAt(blank).isValid());
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, blank);
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, blank);
    // Left click, double click and right click on the blank each leave the selection and the log
    // as they were.
    QTest::mouseClick(w->viewport(), Qt::RightButton, {}, blank);
    EXPECT_EQ(p().List1().ListIndex(), 1);
    EXPECT_EQ(p().List1().text(), "ab");
    EXPECT_TRUE(p().log.empty());
    // A row clicked afterwards is selected as usual.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualRect(w->model()->index(3, 0)).center());
    EXPECT_EQ(p().log, (Log{"Click 3"}));
}

TEST_F(Events, DoubleClickOnAListRowSelectsOnlyWithItsFirstPress)
{
    // A Click handling that brings its row to the top of the list, so that
    // the second press lands on another row.
    p().List1().Click = [this] {
        p().log.push_back("Click " + std::to_string(p().List1().ListIndex()));
        p().List1().lbSetTopIndex(p().List1().ListIndex());
    };
    // Forty more rows give the list room to scroll.
    for (int i = 0; i < 40; ++i)
        p().List1().AddItem(QStringLiteral("row %1").arg(i, 2, 10, QChar('0')));
    auto* w = p().List1().view();
    // Row 7's text is taken before the scroll changes what lies under the pointer.
    const QString target = w->model()->index(7, 0).data().toString();
    // Mapped into window coordinates because the double click is sent to the window, so Qt builds
    // it from the whole press-release sequence.
    const QPoint at = w->viewport()->mapTo(w->window(), w->visualRect(w->model()->index(7, 0)).center());
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, at);
    // Only the first press selects: one Click, and DblClick still reports row 7, although the
    // second press hit another row.
    EXPECT_EQ(p().log, (Log{"Click 7", "DblClick 7"}));
    EXPECT_EQ(p().List1().text(), target);
    // Row 7 at the top shows the scroll in the handler did take place.
    EXPECT_EQ(p().List1().TopIndex(), 7);
    // The list still takes single clicks afterwards.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualRect(w->model()->index(9, 0)).center());
    EXPECT_EQ(p().log.back(), "Click 9");
}

TEST_F(Events, SettingTextInCodeRunsChangeAtOnceOnlyWhenItChanges)
{
    p().txtSearch().setText("ab");
    EXPECT_EQ(p().log, (Log{"Change ab"}));
    // The same text again raises no second Change.
    p().txtSearch().setText("ab");
    EXPECT_EQ(p().log, (Log{"Change ab"}));
}

TEST_F(Events, KeysRaiseKeyDownThenKeyPressThenChange)
{
    QWidget* w = p().txtSearch().widget();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A);
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Delete);     // gives no character: no KeyPress
    QTest::keyClick(w, Qt::Key_Clear);      // nor does Clear
    // Backspace gives key and character 8 and empties the box; Return gives 13 twice but no
    // Change, as the one-line text stays the same; Delete (46) and Clear (12) raise only KeyDown.
    EXPECT_EQ(p().log, (Log{"KeyDown 65", "KeyPress 97", "Change a",
                            "KeyDown 8", "KeyPress 8", "Change ",
                            "KeyDown 13", "KeyPress 13",
                            "KeyDown 46", "KeyDown 12"}));
}

TEST_F(Events, EnterOrSpaceOnAFocusedButtonClicksIt)
{
    QWidget* w = p().Command1().widget();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    // The keypad Enter counts like Return.
    QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w, Qt::Key_Space);
    EXPECT_EQ(p().log, (Log{"Command1", "Command1", "Command1"}));
}

TEST_F(Events, KeyPressHandlerCanDropTheKey)
{
    p().dropNextKey = true;
    QTest::keyClick(p().txtSearch().widget(), Qt::Key_X);
    EXPECT_EQ(p().txtSearch().text(), "");
    // Setting the character to 0 kept x out of the box, so no Change follows the KeyPress.
    EXPECT_EQ(p().log, (Log{"KeyDown 88", "KeyPress 120"}));
}

TEST_F(Events, SelectionOfATextBoxIsClippedToItsText)
{
    TextBox& t = p().txtSearch();
    t.setText("Abc");
    t.setSelStart(1);
    // Asked for 10, kept to the 2 characters after position 1 in Abc.
    t.setSelLength(10);
    EXPECT_EQ(t.selStart(), 1);
    EXPECT_EQ(t.selLength(), 2);
    EXPECT_EQ(t.selText(), "bc");
    // A start past the end is set to the text's length, 3, and the length drops to 0.
    t.setSelStart(99);
    EXPECT_EQ(t.selStart(), 3);
    EXPECT_EQ(t.selLength(), 0);
}

TEST_F(Events, DoubleClickOnAnImageGivesTheFormsOrder)
{
    // Through the window, so that Qt itself recognises the double click from
    // the whole press-release-press-release sequence. Click and DblClick
    // belong to the left button; the others only press and release.
    QWidget* w = p().Image1().widget();
    QWindow* window = w->window()->windowHandle();
    const QPoint at = w->mapTo(w->window(), QPoint(10, 10));
    const Log pressAndRelease{"MouseDown", "MouseUp"};
    const struct {
        Qt::MouseButton button;
        Log once, twice;
    } cases[] = {
        {Qt::LeftButton, {"MouseDown", "MouseUp", "Click"}, {"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}},
        {Qt::RightButton, pressAndRelease, {"MouseDown", "MouseUp", "MouseDown", "MouseUp"}},
        {Qt::MiddleButton, pressAndRelease, {"MouseDown", "MouseUp", "MouseDown", "MouseUp"}},
    };
    // The double click is sent first, then a single click. The left button's double gives one
    // MouseDown, Click, then DblClick and a second MouseUp, with no second MouseDown; the right
    // and middle buttons show two plain press-release pairs.
    for (const auto& c : cases) {
        p().log.clear();
        QTest::mouseDClick(window, c.button, {}, at);
        EXPECT_EQ(p().log, c.twice) << c.button;
        p().log.clear();
        QTest::mouseClick(window, c.button, {}, at);
        EXPECT_EQ(p().log, c.once) << c.button;
    }
}

// A button that hides itself on its click uncovers the image behind it: the
// second press of a double click lands on the image, which got no first
// press. For the image that press is a click of its own, not a double click.
TEST_F(Events, ADoubleClickBegunOnAnotherControlIsAClickForTheImage)
{
    QWidget* image = p().Image1().widget();
    QWidget* button = p().Command1().widget();
    // The image is moved to the button's place and lowered beneath it, so the button takes the
    // first press.
    image->setGeometry(button->geometry());
    image->lower();
    p().Command1().Click = [this] {
        p().log.push_back("Command1");
        p().Command1().setVisible(false);
    };
    QWindow* window = image->window()->windowHandle();
    const QPoint at = image->mapTo(image->window(), QPoint(10, 10));
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    // The first press-release clicks the button, which hides itself; the second press falls on the
    // image and gives it a plain MouseDown, MouseUp and Click.
    EXPECT_EQ(p().log, (Log{"Command1", "MouseDown", "MouseUp", "Click"}));

    // A double click wholly on the image afterwards is one again.
    p().log.clear();
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(p().log, (Log{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
}

TEST_F(Events, MouseUpGoesToTheImageThatGotThePress)
{
    QWidget* w = p().Image1().widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    // The release lands outside the image, yet the image that took the press still gets MouseUp.
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-50, -50));   // released outside
    EXPECT_EQ(p().log, (Log{"MouseDown", "MouseUp"}));
}

TEST_F(Events, ComboSelectionInCodeRunsClick)
{
    p().Combo1().AddItem("RED");
    p().Combo1().AddItem("BLUE");
    p().log.clear();
    p().Combo1().setListIndex(1);
    // Selecting a combo row in code runs its Click at once, and the combo's text follows the
    // selection.
    EXPECT_EQ(p().log, (Log{"Combo 1"}));
    EXPECT_EQ(p().Combo1().text(), "BLUE");
}

} // namespace

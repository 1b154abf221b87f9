// The name pages: the load step with its failure rules, the current plant
// record, and the type-ahead search, on small databases written by the tests.
#include "catalogue/common_names_page.h"
#include "catalogue/plant_database.h"
#include "catalogue/scientific_names_page.h"
#include "catalogue/search.h"
#include "platform/forms/screen.h"
#include "platform/rtf/rich_text_view.h"
#include "rtf/shown_format.h"
#include "support/page_fixture.h"
#include "support/plant_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace forms;
using namespace testing_support;

namespace {

// Fixture for the name pages: Form1 lists common names and Form6 scientific names, as the expected
// lists below show.
class NamePages : public PageTest {
protected:
    Form1& f1() { return page<Form1>(); }
    Form6& f6() { return page<Form6>(); }
};

std::vector<PlantRow> threePlants()
{
    // The rows are given out of name order so the sorted lists show the sort; the letters name
    // each plant's files, for example AGAVE with a gives PICS\A_THUMB.JPG.
    return {plantRow("YUCCA", "YUCCA BACCATA", "c"), plantRow("AGAVE", "AGAVE PARRYI", "a"),
            plantRow("OCOTILLO", "FOUQUIERIA SPLENDENS", "b")};
}

TEST_F(NamePages, LoadFillsPairedListsCountAndFirstPlant)
{
    const auto rows = threePlants();
    PlantFolder folder(rows);
    folder.writeFilesFor(rows);
    EXPECT_EQ(f1().List1().items(), (QStringList{"AGAVE", "OCOTILLO", "YUCCA"}));
    // List2 stays paired row for row with List1: AGAVE at row 0 has A_THUMB, YUCCA at row 2 has
    // C_THUMB.
    EXPECT_EQ(f1().List2().items(), (QStringList{"PICS\\A_THUMB.JPG", "PICS\\B_THUMB.JPG", "PICS\\C_THUMB.JPG"}));
    EXPECT_EQ(f1().record_count().caption(), "3");
    EXPECT_EQ(f1().List1().ListIndex(), 0);
    EXPECT_EQ(f1().txtSearch().text(), "AGAVE");
    EXPECT_EQ(f1().DB_SHOW(0).text(), "AGAVE");
    EXPECT_EQ(f1().DB_SHOW(6).text(), "AGAVE PARRYI");
    // The picture path is shown with backslashes, as stored in the list.
    EXPECT_EQ(f1().DB_SHOW(5).text(), "PICS\\A_MAIN.JPG");
    EXPECT_FALSE(f1().Image1().picture().isEmpty());
    EXPECT_TRUE(f1().RichTextBox1().text().contains("GENERAL_NOTES OF AGAVE"));
    EXPECT_TRUE(f1().RichTextBox2().text().contains("REFERENCES OF AGAVE"));
    // The load fills the page without showing it, and the document box stays hidden.
    EXPECT_FALSE(f1().RichTextBox1().visible());
    EXPECT_FALSE(f1().isLoaded() && f1().visible());
    // After a load with rows, the pointer ends at Default; compare the empty table below.
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(NamePages, SelectingByRowOrTextLoadsThatPlantBeforeReturning)
{
    const auto rows = threePlants();
    PlantFolder folder(rows);
    folder.writeFilesFor(rows);
    // The record must already be shown when setListIndex returns, since the next line reads it at
    // once.
    f1().List1().setListIndex(2);
    EXPECT_EQ(f1().DB_SHOW(0).text(), "YUCCA");
    EXPECT_EQ(f1().txtSearch().text(), "YUCCA");     // Form1's box follows its list
    // Lower-case text still selects OCOTILLO, so matching the text to a row ignores case.
    f1().List1().setText("ocotillo");
    EXPECT_EQ(f1().DB_SHOW(7).text(), "AGAVACEAE");
    EXPECT_EQ(f1().DB_SHOW(0).text(), "OCOTILLO");
    EXPECT_TRUE(f1().RichTextBox1().text().contains("OF OCOTILLO"));
}

TEST_F(NamePages, EmptyTableShowsZeroAndLeavesBoxAndPointerAlone)
{
    PlantFolder folder({});
    // The pointer is set to Hourglass first so the test can see that a load with no rows does not
    // reset it.
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    EXPECT_EQ(f1().record_count().caption(), "0");
    EXPECT_EQ(f1().List1().ListCount(), 0);
    EXPECT_EQ(f1().List1().ListIndex(), -1);
    EXPECT_EQ(f1().txtSearch().text(), "");
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Hourglass);
}

TEST_F(NamePages, MissingDatabaseStillLoadsThePage)
{
    PlantFolder folder(threePlants());
    // The database file is removed before the page is first loaded.
    QFile::remove(folder.folder().file("KVDATA.mdb"));
    f1().Show();
    EXPECT_TRUE(f1().visible());
    EXPECT_EQ(f1().List1().ListCount(), 0);
    // With no database the caption stays empty, unlike the "0" of an empty table.
    EXPECT_EQ(f1().record_count().caption(), "");
    EXPECT_EQ(f1().txtSearch().text(), "");
}

TEST_F(NamePages, FieldWithoutValueReadsAsEmptyAndTheFillGoesOn)
{
    auto rows = threePlants();
    // rows[2] is OCOTILLO in input order but row 1 in the sorted list, so its empty thumbnail
    // shows as "" in the middle of List2.
    rows[2]["LEAF_VIEW"] = std::nullopt;     // OCOTILLO, second in common-name order
    PlantFolder folder(rows);
    EXPECT_EQ(f1().List1().items(), (QStringList{"AGAVE", "OCOTILLO", "YUCCA"}));
    EXPECT_EQ(f1().List2().items(), (QStringList{"PICS\\A_THUMB.JPG", "", "PICS\\C_THUMB.JPG"}));
    EXPECT_EQ(f1().List1().ListIndex(), 0);
    EXPECT_EQ(f1().txtSearch().text(), "AGAVE");
}

TEST_F(NamePages, NullShownFieldAndMissingFilesLeaveEmptyBoxes)
{
    auto rows = threePlants();
    // rows[1] is AGAVE, the first plant shown, so its null MATURITY must read as an empty
    // DB_SHOW(2).
    rows[1]["MATURITY"] = std::nullopt;
    // No writeFilesFor here, so the picture and document boxes must stay empty.
    PlantFolder folder(rows);         // no pictures or documents on disk
    EXPECT_EQ(f1().DB_SHOW(0).text(), "AGAVE");
    EXPECT_EQ(f1().DB_SHOW(2).text(), "");
    EXPECT_TRUE(f1().Image1().picture().isEmpty());
    EXPECT_EQ(f1().RichTextBox1().text(), "");
}

TEST_F(NamePages, NamesWithApostropheOrOuterBlanksFindTheirRecord)
{
    std::vector<PlantRow> rows = {plantRow("PARRY'S AGAVE", "AGAVE PARRYI", "a"),
                                  plantRow("  DESERT WILLOW ", "CHILOPSIS LINEARIS", "b")};
    // The stored common names are trimmed while the list texts keep their blanks, so a lookup must
    // ignore outer blanks to find the record.
    rows[1]["COMMON_NAMES"] = "DESERT WILLOW";
    rows.push_back(plantRow("  JOJOBA  ", "SIMMONDSIA CHINENSIS", "c"));
    rows[2]["COMMON_NAMES"] = "JOJOBA";
    PlantFolder folder(rows);
    // The padded JOJOBA is added as its own list row to select by its exact text.
    f1().List1().AddItem("  JOJOBA  ");
    // The apostrophe in the name must still find the record.
    f1().List1().setText("PARRY'S AGAVE");
    EXPECT_EQ(f1().DB_SHOW(6).text(), "AGAVE PARRYI");
    f1().List1().setText("  JOJOBA  ");
    EXPECT_EQ(f1().DB_SHOW(6).text(), "SIMMONDSIA CHINENSIS");
}

TEST_F(NamePages, TwoRecordsWithOneNameBothShowTheFirst)
{
    std::vector<PlantRow> rows = {plantRow("BRITTLEBUSH", "ENCELIA FARINOSA", "a"),
                                  plantRow("BRITTLEBUSH", "ENCELIA FRUTESCENS", "b")};
    PlantFolder folder(rows);
    f1().Load();
    // The first and the last record of that name in the record set's order.
    QStringList inOrder;
    // The record set's order is read rather than assumed, since the test does not fix which
    // BRITTLEBUSH comes first.
    Module2::plantRecords.MoveFirst();
    while (!Module2::plantRecords.IsEOF()) {
        inOrder << Module2::plantRecords.Fields("SCIENTIFIC_NAMES").Value();
        Module2::plantRecords.MoveNext();
    }
    ASSERT_EQ(inOrder.size(), 2);
    // Row 1 is selected before row 0, so the second selection must itself load the first record
    // and cannot pass by leaving the earlier one shown.
    for (int row : {1, 0}) {
        f1().List1().setListIndex(row);
        EXPECT_EQ(f1().DB_SHOW(6).text(), inOrder.first()) << row;
    }
}

TEST_F(NamePages, LaterLoadOfTheOtherPageReordersTheSharedRecordSet)
{
    PlantFolder folder(threePlants());
    f1().Load();
    // Form6's load after Form1's orders the shared record set by scientific name.
    f6().Load();
    EXPECT_EQ(f6().List1().items(), (QStringList{"AGAVE PARRYI", "FOUQUIERIA SPLENDENS", "YUCCA BACCATA"}));
    Module2::plantRecords.MoveFirst();
    EXPECT_EQ(Module2::plantRecords.Fields("SCIENTIFIC_NAMES").Value(), "AGAVE PARRYI");
    // Form1 still finds by name after the reorder: row 2 is YUCCA, which must show YUCCA BACCATA.
    f1().List1().setListIndex(2);
    EXPECT_EQ(f1().DB_SHOW(6).text(), "YUCCA BACCATA");
}

TEST_F(NamePages, ReloadAfterUnloadAddsNoRowTwice)
{
    PlantFolder folder(threePlants());
    f1().Load();
    f1().List1().setListIndex(2);
    f1().Unload();
    // Reading the list after Unload loads the page again; it must hold three rows, not six, with
    // the selection back on the first.
    EXPECT_EQ(f1().List1().ListCount(), 3);
    EXPECT_EQ(f1().List1().ListIndex(), 0);
}

TEST_F(NamePages, DocumentsAreSizedByTheScreenTier)
{
    const auto rows = threePlants();
    struct Case { int width; double infoPoints, refPoints; bool refBold; };
    // The documents are written at 10 pt, not bold. Up to 800 the references
    // document stays as stored; the information document is bold at every width.
    for (const Case& c : {Case{800, 10, 10, false}, Case{1024, 12, 12, false}, Case{1280, 16, 16, false}}) {
        // The height keeps a 4:3 screen, for example 1024 gives 768.
        Screen::setForTest(c.width, c.width * 3 / 4);
        PlantFolder folder(rows);
        folder.writeFilesFor(rows);
        // shownAt with 0 reads the format of the document's first character.
        const auto info = rtf_test::shownAt(*f1().RichTextBox1().view().document(), 0);
        const auto ref = rtf_test::shownAt(*f1().RichTextBox2().view().document(), 0);
        EXPECT_TRUE(info.bold) << c.width;
        EXPECT_DOUBLE_EQ(info.points, c.infoPoints) << c.width;
        EXPECT_EQ(ref.bold, c.refBold) << c.width;
        EXPECT_DOUBLE_EQ(ref.points, c.refPoints) << c.width;
        // Pages and shared module state are reset so the next width loads from scratch.
        Pages::releaseAll();
        Module2::resetForTest();
    }
}

// ---- Type-ahead ----------------------------------------------------------------

class TypeAhead : public NamePages {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<PlantFolder>(
            std::vector<PlantRow>{plantRow("Ab", "S1", "a"), plantRow("Abc", "S2", "b"), plantRow("Bd", "S3", "c")});
        f1().Show();
        f1().txtSearch().setText("");      // the worked example starts with an empty box, Ab selected
        f1().List1().lbSetCurSel(0);
        box()->setFocus();
    }
    QWidget* box() { return f1().txtSearch().widget(); }
    // The text argument is not used; only the key is sent.
    void type(Qt::Key k, const QString& text = {}) { QTest::keyClick(box(), k, Qt::NoModifier); (void)text; }
    std::unique_ptr<PlantFolder> folder_;
};

TEST_F(TypeAhead, WorkedExampleStepByStep)
{
    TextBox& t = f1().txtSearch();
    ListBox& l = f1().List1();
    // 1. b selects and loads Bd, completing the box with d highlighted.
    QTest::keyClick(box(), Qt::Key_B);
    // B matches only Bd, row 2, which is selected and loaded.
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_EQ(f1().DB_SHOW(6).text(), "S3");
    EXPECT_EQ(t.text(), "Bd");
    // The caret sits after the typed B and the completed d is highlighted, so the next key
    // replaces it.
    EXPECT_EQ(t.selStart(), 1);
    EXPECT_EQ(t.selLength(), 1);
    // Search mode 1 is typing in the box; mode 2, below, is moving in the list.
    EXPECT_EQ(Search::searchMode, 1);
    // 2. x replaces the d: nothing matches, the selection is cleared, the box keeps Bx.
    QTest::keyClick(box(), Qt::Key_X);
    EXPECT_EQ(t.text(), "Bx");
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(f1().DB_SHOW(6).text(), "S3");
    // The completion start follows the typed text: Bx has two characters.
    EXPECT_EQ(Search::completionStart, 2);
    // 3. Backspace: no completion; Bd is selected without being loaded.
    f1().DB_SHOW(6).setText("unchanged");
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(t.text(), "B");
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_EQ(f1().DB_SHOW(6).text(), "unchanged");
    // 4. Enter takes Bd, loads it, highlights it whole and is dropped.
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(t.text(), "Bd");
    EXPECT_EQ(f1().DB_SHOW(6).text(), "S3");
    EXPECT_EQ(t.selStart(), 0);
    EXPECT_EQ(t.selLength(), 2);
}

TEST_F(TypeAhead, SelectedRowThatBeginsWithTheTextStaysSelected)
{
    // Abc is loaded and then reselected with an empty box, so the typed a can keep it.
    f1().List1().setListIndex(1);       // Abc
    f1().txtSearch().setText("");
    f1().List1().lbSetCurSel(1);
    // Both Ab and Abc begin with a, but the selected row is kept, so the box completes to Abc.
    QTest::keyClick(box(), Qt::Key_A);
    EXPECT_EQ(f1().List1().ListIndex(), 1);
    EXPECT_EQ(f1().txtSearch().text(), "Abc");
}

TEST_F(TypeAhead, DeleteNeverCompletesAndEmptyingClearsTheSelection)
{
    QTest::keyClick(box(), Qt::Key_A);
    EXPECT_EQ(f1().txtSearch().text(), "Ab");
    // The caret is put at the start with nothing selected, so Delete removes the A.
    f1().txtSearch().setSelStart(0);
    f1().txtSearch().setSelLength(0);
    QTest::keyClick(box(), Qt::Key_Delete);          // "b"
    EXPECT_EQ(f1().txtSearch().text(), "b");
    // Command10, the X button, empties the box and clears the list selection.
    f1().Command10().press();                        // "X"
    EXPECT_EQ(f1().txtSearch().text(), "");
    EXPECT_EQ(f1().List1().ListIndex(), -1);
    EXPECT_EQ(f1().DB_SHOW(0).text(), "Ab");        // the record shown stays
}

TEST_F(TypeAhead, BackspaceClearsTheSelectionSoEnterTakesNothing)
{
    QTest::keyClick(box(), Qt::Key_B);          // Bd, loaded, "d" highlighted
    ASSERT_EQ(f1().txtSearch().text(), "Bd");
    // Moving the caret after B drops the highlighted d, so Backspace removes the B and leaves d.
    f1().txtSearch().setSelStart(1);            // the caret after the B
    f1().DB_SHOW(6).setText("unchanged");
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(f1().txtSearch().text(), "d");
    EXPECT_EQ(f1().List1().ListIndex(), -1);    // no row begins with "d"
    // Return with no row selected leaves the text as typed and loads nothing.
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(f1().txtSearch().text(), "d");
    EXPECT_EQ(f1().List1().ListIndex(), -1);
    EXPECT_EQ(f1().DB_SHOW(6).text(), "unchanged");     // nothing loaded
}

TEST_F(TypeAhead, ClearAndDeleteTurnCompletionOffAndOtherKeysOn)
{
    // Each round first turns completion on with Left, then checks that Clear or Delete turns it
    // off.
    for (Qt::Key k : {Qt::Key_Clear, Qt::Key_Delete}) {
        QTest::keyClick(box(), Qt::Key_Left);
        EXPECT_TRUE(Search::completionAllowed);
        QTest::keyClick(box(), k);
        EXPECT_FALSE(Search::completionAllowed) << k;
    }
}

TEST_F(TypeAhead, ArrowKeysInTheListWriteTheNameIntoTheBox)
{
    f1().List1().setListIndex(0);
    // Down in the list sets mode 2, moves to Abc, and both writes the name into the box and loads
    // it.
    QTest::keyClick(f1().List1().widget(), Qt::Key_Down);
    EXPECT_EQ(Search::searchMode, 2);
    EXPECT_EQ(f1().List1().ListIndex(), 1);
    EXPECT_EQ(f1().txtSearch().text(), "Abc");
    EXPECT_EQ(f1().DB_SHOW(0).text(), "Abc");
}

TEST_F(TypeAhead, KeyOnOnePageLeavesTheOtherAlone)
{
    QTest::keyClick(box(), Qt::Key_B);
    // A key on Form1 must not load Form6.
    EXPECT_FALSE(f6().isLoaded());
}

TEST_F(NamePages, ScientificBoxFollowsItsListOnlyWhileTheUserMovesInTheList)
{
    PlantFolder folder(threePlants());
    f6().Show();
    ASSERT_EQ(f6().txtSearch().text(), "AGAVE PARRYI");    // the load's end step
    // Selections made in code (NEXT PLANT of the detail view) before any key
    // and while typing leave the box alone.
    for (int mode : {0, 1}) {
        Search::searchMode = mode;
        f6().List1().setListIndex(mode + 1);
        EXPECT_EQ(f6().DB_SHOW(6).text(), f6().List1().text()) << mode;
        EXPECT_EQ(f6().txtSearch().text(), "AGAVE PARRYI") << mode;
    }
    // Moving in the list: the box takes the name.
    f6().List1().setListIndex(0);
    // Down in the list sets mode 2, after which a selection made in code also writes the box.
    QTest::keyClick(f6().List1().widget(), Qt::Key_Down);
    EXPECT_EQ(Search::searchMode, 2);
    EXPECT_EQ(f6().txtSearch().text(), "FOUQUIERIA SPLENDENS");
    f6().List1().setListIndex(2);
    EXPECT_EQ(f6().txtSearch().text(), "YUCCA BACCATA");
}

TEST_F(NamePages, TypingPastAnApostropheOrAHyphenFindsTheNameThatHasIt)
{
    // The list passes over ' and - at first, so EMORY OAK sorts before
    // EMORY'S BACCHARIS, and GOLDEN CEREUS before GOLDEN-EYE.
    PlantFolder folder({plantRow("EMORY'S BACCHARIS", "S1", "a"), plantRow("EMORY OAK", "S2", "b"),
                        plantRow("GOLDEN-EYE", "S3", "c"), plantRow("GOLDEN CEREUS", "S4", "d")});
    f1().Show();
    QWidget* box = f1().txtSearch().widget();
    box->setFocus();
    struct Case { const char* keys; const char* box; const char* loaded; };
    for (const Case& c : {Case{"emory'", "EMORY'S BACCHARIS", "S1"}, Case{"golden-", "GOLDEN-EYE", "S3"},
                          Case{"emory ", "EMORY OAK", "S2"}}) {
        // Each case starts from an empty box.
        f1().Command10().press();       // "X" empties the box
        QTest::keyClicks(box, c.keys);
        EXPECT_EQ(f1().txtSearch().text(), c.box) << c.keys;
        EXPECT_EQ(f1().List1().text(), c.box) << c.keys;
        EXPECT_EQ(f1().DB_SHOW(6).text(), c.loaded) << c.keys;
        // The caret stays after the typed keys, for example 6 for emory', with the rest of the
        // name highlighted.
        EXPECT_EQ(f1().txtSearch().selStart(), int(strlen(c.keys))) << c.keys;
    }
}

using FindListPrefix = PageTest;

TEST_F(FindListPrefix, ScansFromTheSelectionOrFromTheStart)
{
    // Covered through the pages above; this table checks the scan's edges.
    struct P : Page {
        P() : Page(makeDesign()) {}
        static PageDesign makeDesign()
        {
            PageDesign d;
            d.name = "P";
            d.controls = {listBox("L", 0, 0, 1000, 1000).sortedList()};
            return d;
        }
    };
    ListBox& l = page<P>().ctl<ListBox>("L");
    for (const char* n : {"Ab", "Abc", "Bd", "Cx"})
        l.AddItem(n);
    struct Case { int selected; const char* text; int row; };
    // The cases: with nothing selected a finds Ab at 0; with Abc selected a keeps 1; with Bd
    // selected a goes back to 0; bd from 0 finds 2; bz and zz find nothing; empty text gives -1.
    for (const Case& c : {Case{-1, "a", 0}, Case{1, "a", 1}, Case{2, "a", 0}, Case{0, "bd", 2},
                          Case{0, "bz", -1}, Case{3, "zz", -1}, Case{-1, "", -1}}) {
        l.lbSetCurSel(c.selected);
        EXPECT_EQ(Search::FindListPrefix(c.text, l), c.row) << c.text << " from " << c.selected;
    }
}

} // namespace

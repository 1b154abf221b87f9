// The special-searches page: its load, the five searches, the selected plant,
// the hand-off to the detail views and back, MINIMIZE SCREEN and CONTENTS PAGE.
#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "pictures/detail_views.h"
#include "pictures/single_picture_pages.h"
#include "platform/desktop.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/rtf/rich_text_view.h"
#include "rtf/shown_format.h"
#include "search/special_searches_page.h"
#include "support/page_fixture.h"
#include "support/plant_fixture.h"
#include "support/recording_desktop.h"
#include "thumbnails/thumbnails_page.h"

#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;
using namespace testing_support;

namespace {

// Whether the control has its window's focus (the test windows are never active).
bool focused(Control& c) { return c.widget() && c.widget()->window()->focusWidget() == c.widget(); }

// Adds the colour, family and kind fields, which the drop-down searches match against, to the row
// plantRow builds from the two names and the key.
PlantRow plant(const QString& common, const QString& scientific, const QString& key, const QString& colour,
               const QString& family, const QString& kind)
{
    PlantRow r = plantRow(common, scientific, key);
    r["FLOWER_COLOR"] = colour;
    r["FAMILY"] = family;
    r["KIND"] = kind;
    return r;
}

// Names that hold every character the engine's patterns give a meaning to.
const QString oddName = QStringLiteral("ODD *?#[%_\"] HERB");

// The nine rows test these cases: a lower-case common name for case-blind sorting and matching, an
// apostrophe in PARRY'S AGAVE, and oddName for pattern characters. Keys a to i name each plant's
// picture files, so key f gives PICS\F_MAIN.JPG.
std::vector<PlantRow> plants()
{
    std::vector<PlantRow> rows = {
        plant("DESERT ROSE", "ROSA STELLATA", "a", "ROSE RED", "ROSACEAE", "WOODY BUSH"),
        plant("FAIRY DUSTER", "CALLIANDRA ERIOPHYLLA", "b", "PURPLE-RED", "FABACEAE", "WOODY BUSH"),
        plant("OCOTILLO", "FOUQUIERIA SPLENDENS", "c", "RED-ORANGE", "FOUQUIERIACEAE", "WOODY BUSH"),
        plant("cardinal flower", "LOBELIA CARDINALIS", "d", "RED", "CAMPANULACEAE", "SOFT STEM"),
        plant("BRITTLEBUSH", "ENCELIA FARINOSA", "e", "YELLOW", "ASTERACEAE", "BUSH-LIKE"),
        plant("BANANA YUCCA", "YUCCA BACCATA", "f", "CREAM", "AGAVACEAE", "YUCCA"),
        plant("SOTOL", "DASYLIRION WHEELERI", "g", "CREAM", "AGAVACEAE", "YUCCA-LIKE"),
        plant("PARRY'S AGAVE", "AGAVE PARRYI", "h", "YELLOW", "AGAVACEAE", "AGAVE"),
        plant(oddName, "HERBA RARA", "i", "GREEN", "LAMIACEAE", "SOFT STEM"),
    };
    rows[4]["FAMILY"] = std::nullopt;      // BRITTLEBUSH: no family, so not in the load's List2
    return rows;
}

// Fixture for the special-searches page. Each test gets fresh data and picture files for the nine
// rows, a recording desktop, and a message-box hook that logs each message. The hook also notes
// whether Frame1 was covering the page when the message appeared.
class SpecialSearches : public PageTest {
protected:
    void SetUp() override
    {
        rows_ = plants();
        folder_ = std::make_unique<PlantFolder>(rows_);
        // Tests delete files from this folder to make a search, a binding or a picture load fail.
        folder_->writeFilesFor(rows_);
        // Wallpaper changes are recorded in desktop_ instead of reaching the real desktop.
        platform::setDesktopForTest(&desktop_);
        // No box is shown. Each message is kept as "title|text", the form the no-match test
        // compares.
        setMsgBoxForTest([this](const QString& text, const QString& title) {
            messages << title + "|" + text;
            // This entry lines up with the message just added, so frameUnderMessage[i] belongs to
            // messages[i].
            frameUnderMessage.push_back(f15().Frame1().visible());
        });
    }
    Form15& f15() { return page<Form15>(); }
    Form1& f1() { return page<Form1>(); }
    Form6& f6() { return page<Form6>(); }

    // Opens the page as the contents page does.
    void open()
    {
        page<SHADOW>().Show();
        f15().Show();
    }
    // A drop-down search for one entry of its list; a partial search for typed text.
    void dropDownSearch(ComboBox& list, Image& raised, const QString& entry)
    {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == entry)
                list.setListIndex(i);
        ASSERT_EQ(list.text(), entry);
        // A search starts on the release of the raised button image, as it does on screen.
        release(raised);
    }
    void partialSearch(Image& raised, const QString& typed)
    {
        f15().ENTERIN().setText(typed);
        release(raised);
    }
    // Only the mouse-up event is fired, with no press before it. That event is where the page
    // starts a search.
    static void release(Image& raised) { raised.fireMouse(raised.MouseUp, MouseArgs{}); }
    // Each drop-down search pairs its own combo with its own button image. The two partial
    // searches share ENTERIN and differ only in the button.
    void colourSearch(const QString& c) { dropDownSearch(f15().Combo2(), f15().FLOWERCOLORUP(), c); }
    void familySearch(const QString& c) { dropDownSearch(f15().Combo1(), f15().FAMILYSEARCHUP(), c); }
    void typeSearch(const QString& c) { dropDownSearch(f15().Combo3(), f15().plantsearchup(), c); }
    void commonSearch(const QString& t) { partialSearch(f15().PARTCOMMONUP(), t); }
    void scientificSearch(const QString& t) { partialSearch(f15().PARTSCIENTIFICUP(), t); }

    // The five record-bound fields, in order: common name, scientific name, family, flower colour
    // and main picture path. Index 0 is the common side and index 1 the scientific side.
    QStringList bound()
    {
        return {f15().Label5().caption(), f15().Label15().caption(), f15().Label6().caption(),
                f15().Label8().caption(), f15().Text4().text()};
    }

    std::vector<PlantRow> rows_;
    std::unique_ptr<PlantFolder> folder_;
    RecordingDesktop desktop_;
    QStringList messages;
    std::vector<bool> frameUnderMessage;
};

}

TEST_F(SpecialSearches, FirstOpeningLoadsListsAndTheFirstPlantAndLoadsForm1Hidden)
{
    ASSERT_FALSE(f1().isLoaded());
    open();
    // Sorting ignores case, so "cardinal flower" sits between BRITTLEBUSH and DESERT ROSE.
    EXPECT_EQ(f15().List1().items(),
              (QStringList{"BANANA YUCCA", "BRITTLEBUSH", "cardinal flower", "DESERT ROSE", "FAIRY DUSTER",
                           "OCOTILLO", oddName, "PARRY'S AGAVE", "SOTOL"}));
    EXPECT_EQ(f15().List1().ListIndex(), 0);
    EXPECT_TRUE(f15().List1().visible());
    EXPECT_FALSE(f15().List2().visible());
    // Nine plants minus BRITTLEBUSH, whose family is null.
    EXPECT_EQ(f15().List2().ListCount(), 8);               // every plant that has a family
    // ENCELIA FARINOSA is BRITTLEBUSH's scientific name. List2 therefore holds scientific names,
    // and the null family keeps this one out.
    EXPECT_FALSE(f15().List2().items().contains("ENCELIA FARINOSA"));
    // The first sorted common name, BANANA YUCCA, is bound. Its key f gives the picture path
    // PICS\F_MAIN.JPG.
    EXPECT_EQ(bound(), (QStringList{"BANANA YUCCA", "YUCCA BACCATA", "AGAVACEAE", "CREAM", "PICS\\F_MAIN.JPG"}));
    EXPECT_FALSE(f15().Image1().picture().isEmpty());
    EXPECT_TRUE(f15().LIST1DETAILS().visible());
    EXPECT_FALSE(f15().LIST2DETAILS().visible());
    // Opening this page loads Form1 hidden with the same plant selected, but leaves Form6
    // unloaded.
    EXPECT_TRUE(f1().isLoaded());
    EXPECT_FALSE(f1().visible());
    EXPECT_EQ(f1().List1().text(), "BANANA YUCCA");
    EXPECT_FALSE(f6().isLoaded());
    EXPECT_TRUE(f15().RichTextBox1().text().contains("GENERAL_NOTES OF BANANA YUCCA"));
    EXPECT_EQ(f15().searchDone, 0);
    EXPECT_FALSE(f15().Frame1().visible());
    EXPECT_FALSE(f15().framebigpicture().visible());
    EXPECT_FALSE(f15().RichTextBox1().visible());
    // The drop-downs offer more values than the nine rows carry, for example ACANTHACEAE, so their
    // entries do not come from these rows.
    EXPECT_EQ(f15().Combo1().ListCount(), 96);
    EXPECT_EQ(f15().Combo2().ListCount(), 31);
    EXPECT_EQ(f15().Combo3().ListCount(), 12);
    EXPECT_EQ((QStringList{f15().Combo1().text(), f15().Combo2().text(), f15().Combo3().text()}),
              (QStringList{"ACANTHACEAE", "APRICOT", "AGAVE"}));
    EXPECT_FALSE(f15().colorQuery.IsNothing());
    EXPECT_FALSE(f15().nameQuery.IsNothing());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(SpecialSearches, DropDownSearchesMatchTheValueAsPartOfTheField)
{
    open();
    // RED is matched anywhere in the field. ROSE RED, PURPLE-RED, RED-ORANGE and RED all match,
    // and the result keeps the case-blind order.
    colourSearch("RED");
    EXPECT_EQ(f15().List1().items(), (QStringList{"cardinal flower", "DESERT ROSE", "FAIRY DUSTER", "OCOTILLO"}));
    EXPECT_EQ(f15().List1().ListIndex(), 0);
    EXPECT_EQ(bound()[0], "cardinal flower");
    EXPECT_EQ(f1().List1().text(), "cardinal flower");
    EXPECT_TRUE(focused(f15().ENTERIN()));
    typeSearch("YUCCA");
    EXPECT_EQ(f15().List1().items(), (QStringList{"BANANA YUCCA", "SOTOL"}));
    // The combo used last is lit at 0xE0 grey and the others return to 0xC0.
    EXPECT_EQ(f15().Combo3().widget()->palette().color(QPalette::Base), rgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(f15().Combo2().widget()->palette().color(QPalette::Base), rgb(0xC0, 0xC0, 0xC0));
    familySearch("AGAVACEAE");
    // A family search fills List2 with scientific names, shows List2 and switches the visible
    // details button to LIST2DETAILS.
    EXPECT_EQ(f15().List2().items(), (QStringList{"AGAVE PARRYI", "DASYLIRION WHEELERI", "YUCCA BACCATA"}));
    EXPECT_TRUE(f15().LIST2DETAILS().visible());
    EXPECT_FALSE(f15().LIST1DETAILS().visible());
    EXPECT_EQ(f6().List1().text(), "AGAVE PARRYI");         // the scientific side selects on Form6
    EXPECT_EQ(f1().List1().text(), "BANANA YUCCA");         // and leaves Form1 alone
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(SpecialSearches, FamilySearchThenColourSearchSwapsTheListsAndKeepsTheHiddenRows)
{
    open();
    const QStringList loaded = f15().List1().items();
    familySearch("FABACEAE");
    EXPECT_TRUE(f15().List2().visible());
    EXPECT_FALSE(f15().List1().visible());
    EXPECT_EQ(f15().List2().items(), QStringList{"CALLIANDRA ERIOPHYLLA"});
    // A family search does not touch List1, which still holds the loaded rows while it is hidden.
    EXPECT_EQ(f15().List1().items(), loaded);
    // The family button is never left with both its raised and pressed images showing.
    EXPECT_FALSE(f15().FAMILYSEARCHUP().visible() && f15().FAMILYSEARCHDOWN().visible());
    colourSearch("YELLOW");
    EXPECT_TRUE(f15().List1().visible());
    EXPECT_FALSE(f15().List2().visible());
    // BRITTLEBUSH's null family does not stop the colour search from finding it. Showing List1
    // again leaves List2's result in place.
    EXPECT_EQ(f15().List1().items(), (QStringList{"BRITTLEBUSH", "PARRY'S AGAVE"}));
    EXPECT_EQ(f15().List2().items(), QStringList{"CALLIANDRA ERIOPHYLLA"});
}

TEST_F(SpecialSearches, FamilyNoRecordCarriesGivesAnEmptyVisibleListAndKeepsThePlant)
{
    open();
    const QStringList before = bound();
    familySearch("ACANTHACEAE");
    EXPECT_TRUE(f15().List2().visible());
    // No plant carries ACANTHACEAE. List2 is shown empty with no message, unlike a partial search
    // that finds nothing.
    EXPECT_EQ(f15().List2().ListCount(), 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(bound(), before);
    // LIST1DETAILS stays the visible details button even though List2 is now shown.
    EXPECT_TRUE(f15().LIST1DETAILS().visible());
    EXPECT_FALSE(f15().Image1().picture().isEmpty());
    EXPECT_TRUE(focused(f15().ENTERIN()));
}

TEST_F(SpecialSearches, PartialSearchesTakeTypedTextAsPlainCharactersInAnyCase)
{
    open();
    struct Case {
        QString typed;
        bool scientific;
        QStringList found;
    };
    const std::vector<Case> cases = {
        {"", false, f15().List1().items()},                          // every plant with a common name
        {"", true, {"AGAVE PARRYI", "CALLIANDRA ERIOPHYLLA", "DASYLIRION WHEELERI", "ENCELIA FARINOSA",
                    "FOUQUIERIA SPLENDENS", "HERBA RARA", "LOBELIA CARDINALIS", "ROSA STELLATA", "YUCCA BACCATA"}},
        {"'", false, {"PARRY'S AGAVE"}},
        {"parry's", false, {"PARRY'S AGAVE"}},
        {"Card", false, {"cardinal flower"}},
        {"yucca", true, {"YUCCA BACCATA"}},
        {"*", false, {oddName}}, {"?", false, {oddName}}, {"#", false, {oddName}}, {"[", false, {oddName}},
        {"]", false, {oddName}}, {"%", false, {oddName}}, {"_", false, {oddName}}, {"\"", false, {oddName}},
        {"[%_\"]", false, {oddName}}, {"*?#", false, {oddName}},
    };
    // The cases run one after another on the same page, and each search replaces the previous
    // list.
    for (const Case& c : cases) {
        if (c.scientific)
            scientificSearch(c.typed);
        else
            commonSearch(c.typed);
        ListBox& list = c.scientific ? f15().List2() : f15().List1();
        EXPECT_EQ(list.items(), c.found) << c.typed.toStdString();
        EXPECT_EQ(list.ListIndex(), 0) << c.typed.toStdString();
        // The first found row becomes the bound record on the side that the search lists.
        EXPECT_EQ(bound()[c.scientific ? 1 : 0], c.found.first()) << c.typed.toStdString();
        EXPECT_EQ(f15().ENTERIN().text(), c.typed);            // a search with results keeps the text
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SpecialSearches, NoMatchShowsTheMessageOverTheCoveredPageOnlyOnTheFirstSearch)
{
    open();
    // AB'C matches nothing. The message appears, ENTERIN is cleared and takes the focus, and List1
    // is emptied.
    commonSearch("AB'C");
    EXPECT_EQ(messages, QStringList{"   ERROR!    NO MATCH!|NO SIMILAR RECORDS.  TRY AGAIN!"});
    EXPECT_EQ(f15().ENTERIN().text(), "");
    EXPECT_TRUE(focused(f15().ENTERIN()));
    EXPECT_EQ(f15().List1().ListCount(), 0);
    EXPECT_EQ(bound()[0], "BANANA YUCCA");                  // the plant selected before stays
    EXPECT_FALSE(f15().Frame1().visible());
    // searchDone is 1 after the first search. With it set, the next no-match message appears
    // without Frame1 over the page.
    EXPECT_EQ(f15().searchDone, 1);
    scientificSearch("ZZZ");
    EXPECT_EQ(messages.size(), 2);
    // Frame1 covered the page for the first message only.
    EXPECT_EQ(frameUnderMessage, (std::vector<bool>{true, false}));
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(SpecialSearches, SearchWithoutTheDatabaseEndsQuietlyAndThePageStaysUsable)
{
    open();
    // With the database file gone, every following search fails to open it.
    QFile::remove(folder_->folder().file("KVDATA.mdb"));
    colourSearch("RED");
    commonSearch("ROSE");
    // The failed searches show no message. They leave List1 empty, the page uncovered, the raised
    // image back and the default pointer.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(f15().List1().ListCount(), 0);
    EXPECT_FALSE(f15().Frame1().visible());
    EXPECT_TRUE(f15().FLOWERCOLORUP().visible());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    familySearch("AGAVACEAE");
    // After the failure the family button is left in its raised state, not its pressed one.
    EXPECT_TRUE(f15().FAMILYSEARCHUP().visible());
    EXPECT_FALSE(f15().FAMILYSEARCHDOWN().visible());
    EXPECT_FALSE(f15().Frame1().visible());
}

TEST_F(SpecialSearches, SearchButtonsActOnTheReleaseOfAnyMouseButton)
{
    open();
    // Real mouse events need the window exposed on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f15().window()));
    f15().ENTERIN().setText("OCO");
    QWindow* w = f15().window()->windowHandle();
    const QPoint at = f15().PARTCOMMONUP().widget()->geometry().center();
    // A right-button press swaps in the pressed image but does not search.
    QTest::mousePress(w, Qt::RightButton, {}, at);
    EXPECT_TRUE(f15().PARTCOMMONDOWN().visible());
    EXPECT_FALSE(f15().PARTCOMMONUP().visible());
    // All nine loaded rows are still listed.
    EXPECT_EQ(f15().List1().ListCount(), 9);                // nothing happens at the press
    // The release lands at (5, 5), away from the button. It still runs the search and restores the
    // raised image.
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(f15().List1().items(), QStringList{"OCOTILLO"});
    EXPECT_TRUE(f15().PARTCOMMONUP().visible());
    EXPECT_FALSE(f15().PARTCOMMONDOWN().visible());
}

TEST_F(SpecialSearches, DropDownHighlightAndBackgroundClickChangeNothingElse)
{
    open();
    // Dropping Combo2 down lights it at 0xE0 and greys the other two, without running a search.
    f15().Combo2().DropDown();
    EXPECT_EQ(f15().Combo2().widget()->palette().color(QPalette::Base), rgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(f15().Combo1().widget()->palette().color(QPalette::Base), rgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(f15().Combo3().widget()->palette().color(QPalette::Base), rgb(0xC0, 0xC0, 0xC0));
    const QStringList before = bound();
    // A click on the background image leaves the bound plant as it was.
    f15().Image6().Click();
    EXPECT_EQ(bound(), before);
    // Form1's window keeps its stay-on-top flag through these actions.
    EXPECT_TRUE(f1().hWnd()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f15().visible());
}

TEST_F(SpecialSearches, ReadInformationShowsThePlainTextBoldAndFollowsTheSelection)
{
    open();
    // READ INFORMATION shows the notes panel with Text1 and Command3, gives Command3 the focus and
    // hides its own button.
    f15().Command1().press();
    EXPECT_TRUE(f15().RichTextBox1().visible());
    EXPECT_TRUE(f15().Text1().visible());
    EXPECT_TRUE(f15().Command3().visible());
    EXPECT_TRUE(focused(f15().Command3()));
    EXPECT_FALSE(f15().Command1().visible());
    EXPECT_TRUE(f15().RichTextBox1().text().contains("GENERAL_NOTES OF BANANA YUCCA"));
    // The information document's own fonts are gone: plain text, bold from the scratch box.
    const auto first = rtf_test::shownAt(*f15().RichTextBox1().view().document(), 0);
    // The first character is bold and has the automatic colour.
    EXPECT_TRUE(first.bold);
    EXPECT_EQ(first.colour, "");
    // Row 5 of the loaded list is OCOTILLO. The open panel's text follows the new selection.
    f15().List1().setListIndex(5);                          // another row while the panel is open
    EXPECT_TRUE(f15().RichTextBox1().text().contains("GENERAL_NOTES OF OCOTILLO"));
    // Clicking Text1 closes the panel and brings READ INFORMATION back.
    f15().Text1().Click();
    EXPECT_FALSE(f15().RichTextBox1().visible());
    EXPECT_FALSE(f15().Text1().visible());
    EXPECT_TRUE(f15().Command1().visible());
}

TEST_F(SpecialSearches, ReadInformationAfterAnEmptyResultBindsNoRecord)
{
    open();
    familySearch("ACANTHACEAE");
    // After the empty family search, which kept the old plant bound, opening the information binds
    // no record. All five fields are empty and Image1 loses its picture.
    f15().Command1().press();
    EXPECT_EQ(bound(), (QStringList{"", "", "", "", ""}));
    EXPECT_TRUE(f15().Image1().picture().isEmpty());
    EXPECT_TRUE(f15().LIST2DETAILS().visible());
    EXPECT_TRUE(f15().RichTextBox1().visible());
}

TEST_F(SpecialSearches, FullScreenWallpaperAndDetailViewsFromIt)
{
    open();
    // Image8 opens the full-screen frame with the bound plant's main picture.
    f15().Image8().Click();
    EXPECT_TRUE(f15().framebigpicture().visible());
    EXPECT_FALSE(f15().fullscreenpicture().picture().isEmpty());
    // Exactly one wallpaper is recorded, and the frame stays open.
    f15().setaswallpaper().press();
    EXPECT_EQ(desktop_.wallpapers.size(), 1);
    EXPECT_TRUE(f15().framebigpicture().visible());
    // A click on the picture itself closes the frame.
    f15().fullscreenpicture().Click();
    EXPECT_FALSE(f15().framebigpicture().visible());
    // A missing picture file opens the view without a picture.
    QFile::remove(folder_->folder().file("PICS/F_MAIN.JPG"));
    // BANANA YUCCA's key f names F_MAIN.JPG, now removed. Command2 still opens the frame, with no
    // picture.
    f15().Command2().press();
    EXPECT_TRUE(f15().fullscreenpicture().picture().isEmpty());
    // Command8 closes the frame and opens FORM3. FORM3's SPECIAL later returns to this page with
    // the frame still closed.
    f15().Command8().press();
    EXPECT_FALSE(f15().framebigpicture().visible());
    EXPECT_TRUE(page<FORM3>().visible());
    page<FORM3>().SPECIAL().press();
    EXPECT_TRUE(f15().visible());
    EXPECT_FALSE(f15().framebigpicture().visible());
}

TEST_F(SpecialSearches, DetailViewOpensWithSpecialSearchesAndNextPlantOnly)
{
    f1().Show();
    // FORM3's own return hides btnRETURN. Forcing it visible again leaves a stale button, which
    // the special-searches opening must hide.
    f1().Command5().press();                                // an opening from the common-names page first
    page<FORM3>().btnRETURN().press();
    ASSERT_TRUE(page<FORM3>().btnRETURN().visible() == false);
    page<FORM3>().btnRETURN().setVisible(true);             // as if left by the keyboard under the enlarged view
    f1().Hide();
    open();
    colourSearch("RED");
    f15().List1().setListIndex(2);                          // FAIRY DUSTER
    // Double-clicking the row opens FORM3 and hides both this page and Form1.
    f15().List1().DblClick();
    FORM3& view = page<FORM3>();
    EXPECT_TRUE(view.visible());
    EXPECT_FALSE(f15().visible());
    EXPECT_FALSE(f1().visible());
    // Only the special-searches return and NEXT PLANT show. The common-names buttons stay hidden.
    EXPECT_TRUE(view.SPECIAL().visible());
    EXPECT_TRUE(view.SSnextdetails().visible());
    EXPECT_FALSE(view.btnRETURN().visible());
    EXPECT_FALSE(view.COMMONnextdetails().visible());
    EXPECT_TRUE(focused(view.SPECIAL()));
    // The selection reaches Form1's bound field 5 as FAIRY DUSTER's picture path, built from its
    // key b.
    EXPECT_EQ(f1().DB_SHOW(5).text(), "PICS\\B_MAIN.JPG");
    // Image3 shows that picture, compared by its top-left pixel.
    EXPECT_EQ(view.Image3().picture().image().pixel(0, 0),
              QImage(folder_->folder().file("PICS/B_MAIN.JPG")).pixel(0, 0));
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    // SPECIAL returns to this page, hides the special buttons again and keeps FAIRY DUSTER
    // selected.
    view.SPECIAL().press();
    EXPECT_FALSE(view.visible());
    EXPECT_TRUE(f15().visible());
    EXPECT_FALSE(view.SPECIAL().visible());
    EXPECT_FALSE(view.SSnextdetails().visible());
    EXPECT_EQ(f15().List1().text(), "FAIRY DUSTER");
}

// Every opening of the detail views, each after a visit from every origin that
// left its enlarged picture open and went back by its own return: the view
// shows its four pictures and the new origin's buttons alone, with the focus
// where that origin puts it.
TEST_F(SpecialSearches, EveryOpeningAfterAnyReturnShowsOnlyItsOriginsButtons)
{
    FORM4& thumbnails = page<FORM4>();
    // The thumbnails page may still show an enlarged picture from the previous pair. Closing it
    // first puts the page back in its starting state.
    const auto openThumbnails = [&] {
        thumbnails.Show();
        if (thumbnails.closepicture().visible())
            thumbnails.closepicture().press();
    };
    // Describes one way into a detail view: which view, how to get there, which buttons must show,
    // where the focus must be and which button leaves.
    struct Opening {
        const char* origin;
        bool scientific;            // FORM8, else FORM3
        std::function<void()> open;
        QStringList shown;          // of the view's return and NEXT PLANT buttons
        QString focus;              // where the origin puts it, if it does
        QString back;               // the return that leaves the view
    };
    const std::vector<Opening> openings = {
        {"common names", false, [&] { f1().Show(); f1().Command5().press(); },
         {"btnRETURN", "COMMONnextdetails"}, "", "btnRETURN"},
        {"scientific names", true, [&] { f6().Show(); f6().Command5().press(); },
         {"btnRETURN", "SCIENTIFICnextpics"}, "", "btnRETURN"},
        {"special searches, common names", false,
         [&] { open(); colourSearch("RED"); f15().List1().setListIndex(2); f15().LIST1DETAILS().press(); },
         {"SPECIAL", "SSnextdetails"}, "SPECIAL", "SPECIAL"},
        {"special searches, scientific names", true,
         [&] { open(); familySearch("AGAVACEAE"); f15().LIST2DETAILS().press(); },
         {"SPECIAL", "SSnextdetails"}, "SPECIAL", "SPECIAL"},
        {"special searches' full screen, scientific names", true,
         [&] {
             open();
             familySearch("AGAVACEAE");
             f15().List2().setListIndex(1);
             f15().Command2().press();
             f15().Command8().press();
         },
         {"SPECIAL", "SSnextdetails"}, "SPECIAL", "SPECIAL"},
        {"thumbnails plant view", false,
         [&] { openThumbnails(); thumbnails.Image(2).Click(); thumbnails.Timer1().Tick(); thumbnails.Command8().press(); },
         {"THUMBBUTTON", "BACKTHUMBFULL"}, "BACKTHUMBFULL", "BACKTHUMBFULL"},
        {"thumbnail grid", false,
         [&] { openThumbnails(); thumbnails.Image(3).Click(); thumbnails.Image(3).DblClick(); thumbnails.Timer1().Tick(); },
         {"THUMBBUTTON"}, "THUMBBUTTON", "THUMBBUTTON"},
        {"Form2", false, [&] { page<Form2>().Show(); page<Form2>().Command2().press(); },
         {"btnRETURN", "COMMONnextdetails"}, "", "btnRETURN"},
        {"Form7", true, [&] { page<Form7>().Show(); page<Form7>().Command2().press(); },
         {"btnRETURN", "SCIENTIFICnextpics"}, "", "btnRETURN"},
    };
    // Scientific openings use FORM8 and the others use FORM3. Both are handled as a DetailView.
    const auto viewOf = [](const Opening& o) -> DetailView& {
        return o.scientific ? static_cast<DetailView&>(page<FORM8>()) : page<FORM3>();
    };
    // Visible buttons are collected in a fixed order, so the joined string compares exactly
    // against the expected list. FORM8 is checked only for the four buttons it has.
    const auto shownButtons = [](DetailView& view, bool scientific) {
        const QStringList all = scientific
            ? QStringList{"btnRETURN", "SCIENTIFICnextpics", "SPECIAL", "SSnextdetails"}
            : QStringList{"btnRETURN", "COMMONnextdetails", "SPECIAL", "SSnextdetails", "THUMBBUTTON",
                          "BACKTHUMBFULL", "thumbnextpics"};
        QStringList shown;
        for (const QString& b : all)
            if (view.ctl<CommandButton>(b).visible())
                shown << b;
        return shown;
    };
    // Every ordered pair runs, including an origin after itself, so the nine openings give 81
    // runs.
    for (const Opening& before : openings)
        for (const Opening& next : openings) {
            SCOPED_TRACE(std::string(before.origin) + ", then " + next.origin);
            before.open();
            DetailView& left = viewOf(before);
            ASSERT_TRUE(left.visible());
            // Image1 is enlarged and left open. The next opening must hide Frame1 itself.
            left.Image1().Click();                  // enlarged, and left open
            // The previous origin leaves by its own return, leaving its buttons as that return
            // sets them.
            left.ctl<CommandButton>(before.back).press();
            ASSERT_FALSE(left.visible());

            next.open();
            DetailView& view = viewOf(next);
            ASSERT_TRUE(view.visible());
            EXPECT_FALSE(view.Frame1().visible());
            EXPECT_EQ(shownButtons(view, next.scientific).join(" "), next.shown.join(" "));
            // The common-names, scientific-names, Form2 and Form7 openings set no focus, so focus
            // is checked only for the others.
            if (!next.focus.isEmpty()) {
                EXPECT_TRUE(focused(view.ctl<CommandButton>(next.focus)));
            }
            EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
            // The view is left by its own return, so the next pair starts with it closed.
            view.ctl<CommandButton>(next.back).press();
        }
}

TEST_F(SpecialSearches, NextPlantStepsThePageOwnSortedListToItsEnd)
{
    open();
    colourSearch("RED");                                    // cardinal flower, DESERT ROSE, FAIRY DUSTER, OCOTILLO
    f15().List1().setListIndex(2);
    // The details button opens FORM3 on row 2, FAIRY DUSTER.
    f15().LIST1DETAILS().press();
    FORM3& view = page<FORM3>();
    // NEXT PLANT moves this page's List1 one row, from FAIRY DUSTER to OCOTILLO. It binds the new
    // plant both here and in Form1's field 0.
    view.SSnextdetails().press();
    EXPECT_EQ(f15().List1().text(), "OCOTILLO");
    EXPECT_EQ(f1().DB_SHOW(0).text(), "OCOTILLO");
    EXPECT_EQ(bound()[0], "OCOTILLO");
    EXPECT_TRUE(view.visible());
    view.SSnextdetails().press();                           // past the end: back to the page
    EXPECT_FALSE(view.visible());
    EXPECT_TRUE(f15().visible());
    // Running off the end leaves the last row selected.
    EXPECT_EQ(f15().List1().text(), "OCOTILLO");
    EXPECT_FALSE(view.SPECIAL().visible());
    EXPECT_FALSE(view.SSnextdetails().visible());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(SpecialSearches, NextPlantOnTheScientificSideStepsList2ThroughForm6)
{
    open();
    familySearch("AGAVACEAE");                              // AGAVE PARRYI, DASYLIRION WHEELERI, YUCCA BACCATA
    f15().LIST2DETAILS().press();
    FORM8& view = page<FORM8>();
    EXPECT_TRUE(view.visible());
    EXPECT_TRUE(focused(view.SPECIAL()));
    // On the scientific side, NEXT PLANT steps List2 from AGAVE PARRYI to DASYLIRION WHEELERI. It
    // passes the row to Form6's field 6, not to Form1.
    view.SSnextdetails().press();
    EXPECT_EQ(f15().List2().text(), "DASYLIRION WHEELERI");
    EXPECT_EQ(f6().DB_SHOW(6).text(), "DASYLIRION WHEELERI");
    view.SPECIAL().press();
    EXPECT_TRUE(f15().visible());
    // Back on this page, the scientific field shows the plant that was stepped to.
    EXPECT_EQ(bound()[1], "DASYLIRION WHEELERI");
}

TEST_F(SpecialSearches, MinimizeScreenWithForm6NeverLoadedThenContentsPage)
{
    open();
    colourSearch("RED");
    ASSERT_FALSE(f6().isLoaded());
    // MINIMIZE SCREEN loads Form6 hidden if it was never loaded and minimizes the page. It resets
    // searchDone and restores the raised image, without loading Form11 or SHADOW.
    release(f15().MINIMIZESCREENUP());
    EXPECT_TRUE(f6().isLoaded());
    EXPECT_FALSE(f6().visible());
    EXPECT_FALSE(page<Form11>().isLoaded());
    EXPECT_FALSE(page<SHADOW>().isLoaded());
    EXPECT_TRUE(f15().minimized());
    EXPECT_EQ(f15().searchDone, 0);
    EXPECT_TRUE(f15().MINIMIZESCREENUP().visible());
    // Restored by the user: the next search covers the page again.
    f15().setMinimized(false);
    // With searchDone back at 0, the no-match message appears over Frame1 again.
    commonSearch("NONE SUCH");
    EXPECT_EQ(frameUnderMessage, std::vector<bool>{true});
    EXPECT_FALSE(page<SHADOW>().isLoaded());
    // CONTENTS PAGE shows SHADOW and Form11 and unloads this page, Form1 and Form6.
    f15().backtocontents().press();
    EXPECT_TRUE(page<SHADOW>().visible());
    EXPECT_TRUE(page<Form11>().visible());
    EXPECT_FALSE(f15().isLoaded());
    EXPECT_FALSE(f1().isLoaded());
    EXPECT_FALSE(f6().isLoaded());
    EXPECT_EQ(f15().searchDone, 0);
    // The next opening loads the page afresh.
    open();
    // The reloaded page starts with List1 shown, nine rows and an empty ENTERIN, whatever the last
    // search left.
    EXPECT_TRUE(f15().List1().visible());
    EXPECT_EQ(f15().List1().ListCount(), 9);
    EXPECT_EQ(f15().ENTERIN().text(), "");
}

TEST_F(SpecialSearches, SinglePicturePagesStayUnloadedAndLeadWhereTheySay)
{
    open();
    f15().backtocontents().press();
    // Neither opening this page nor going back to the contents page loads Form2, Form7 or Form12.
    for (const char* name : {"Form2", "Form7", "Form12"})
        for (Page* p : Pages::loaded())
            EXPECT_NE(p->name(), name);
    // Form12's SPECIAL SEARCHES shows this page with the focus in ENTERIN.
    page<Form12>().Show();
    page<Form12>().SPECIAL().press();
    EXPECT_FALSE(page<Form12>().visible());
    EXPECT_TRUE(f15().visible());
    EXPECT_TRUE(focused(f15().ENTERIN()));
    f15().backtocontents().press();
    EXPECT_FALSE(page<Form12>().isLoaded());
    // Form2's DETAIL  VIEWS opens FORM3 for the common-names origin.
    page<Form2>().Show();
    page<Form2>().Command2().press();
    EXPECT_TRUE(page<FORM3>().visible());
    EXPECT_TRUE(page<FORM3>().btnRETURN().visible());
    EXPECT_TRUE(page<FORM3>().COMMONnextdetails().visible());
    EXPECT_FALSE(page<Form2>().visible());
    // Form7's SCIENTIFIC  NAMES hides it and shows no page.
    page<Form7>().Show();
    page<Form7>().Command1().press();
    EXPECT_FALSE(page<Form7>().visible());
    // Form7's button leaves the scientific-names page unshown.
    EXPECT_FALSE(f6().isLoaded() && f6().visible());
    // The captions are compared with their exact runs of spaces.
    EXPECT_EQ(page<Form7>().Command2().caption(), "DETAIL   VIEWS");
    EXPECT_EQ(page<Form7>().Command1().caption(), "SCIENTIFIC  NAMES");
    // Going back to the contents page unloads Form2 from Form1 and Form7 from Form6.
    f1().Show();
    f1().backtocontents().press();
    EXPECT_FALSE(page<Form2>().isLoaded());
    f6().Show();
    f6().backtocontents().press();
    EXPECT_FALSE(page<Form7>().isLoaded());
}

TEST_F(SpecialSearches, NextPlantEndsTheSteppingWhenThePlantOrItsPicturesFailToLoad)
{
    open();
    colourSearch("RED");
    f15().LIST1DETAILS().press();
    FORM3& view = page<FORM3>();
    // The next plant's stem picture is missing: the list moves, the top-left
    // picture is replaced, then the view closes on that plant.
    QFile::remove(folder_->folder().file("PICS/A_STEM.JPG"));        // DESERT ROSE
    // The view opened on row 0, cardinal flower, so the next plant is DESERT ROSE, whose key a
    // names A_STEM.JPG.
    view.SSnextdetails().press();
    EXPECT_FALSE(view.visible());
    EXPECT_TRUE(f15().visible());
    EXPECT_EQ(f15().List1().text(), "DESERT ROSE");
    // DESERT ROSE's main picture, named by key a, is already in Image3 when the stem picture
    // fails.
    EXPECT_EQ(view.Image3().picture().image().pixel(0, 0),
              QImage(folder_->folder().file("PICS/A_MAIN.JPG")).pixel(0, 0));
    EXPECT_FALSE(view.SPECIAL().visible());
    // The selection step itself fails (its record cannot be bound): the failure
    // reaches NEXT PLANT, which closes the view the same way.
    f15().LIST1DETAILS().press();
    ASSERT_TRUE(view.visible());
    f15().Data1().setDatabaseName(folder_->folder().file("MISSING.mdb"));
    view.SSnextdetails().press();
    EXPECT_FALSE(view.visible());
    EXPECT_TRUE(f15().visible());
    // The list has still moved to FAIRY DUSTER when the failure closes the view.
    EXPECT_EQ(f15().List1().text(), "FAIRY DUSTER");
    EXPECT_FALSE(view.SSnextdetails().visible());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

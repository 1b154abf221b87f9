// The name pages' commands, the four-picture detail views opened from them,
// and the desktop wallpaper.
#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "common/wallpaper.h"
#include "pictures/detail_views.h"
#include "platform/db/database.h"
#include "platform/desktop.h"
#include "platform/forms/screen.h"
#include "support/page_fixture.h"
#include "support/plant_fixture.h"
#include "support/recording_desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QListView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace forms;
using namespace testing_support;

namespace {

// Three plants with their files in a plant folder, and desktop requests going to a recorder.
class Commands : public PageTest {
protected:
    void SetUp() override
    {
        // Rows in list order: index 0 AGAVE, 1 OCOTILLO, 2 YUCCA; the third field is the prefix of
        // each plant's files, as B_ for OCOTILLO below.
        rows_ = {plantRow("AGAVE", "AGAVE PARRYI", "a"), plantRow("OCOTILLO", "FOUQUIERIA SPLENDENS", "b"),
                 plantRow("YUCCA", "YUCCA BACCATA", "c")};
        folder_ = std::make_unique<PlantFolder>(rows_);
        folder_->writeFilesFor(rows_);
        platform::setDesktopForTest(&desktop_);
    }
    Form1& f1() { return page<Form1>(); }
    Form6& f6() { return page<Form6>(); }
    FORM3& view() { return page<FORM3>(); }

    std::vector<PlantRow> rows_;
    std::unique_ptr<PlantFolder> folder_;
    RecordingDesktop desktop_;
};

TEST_F(Commands, FullScreenThenReturnAndAMissingPictureOpensAnEmptyView)
{
    f1().Show();
    // Command2 opens the full-screen frame with the main picture; closepicture hides it again.
    f1().Command2().press();
    EXPECT_TRUE(f1().framebigpicture().visible());
    EXPECT_FALSE(f1().fullscreenpicture().picture().isEmpty());
    f1().closepicture().press();
    EXPECT_FALSE(f1().framebigpicture().visible());
    // With field 5 emptied, clicking the picture still opens the frame, but with no picture in it.
    f1().DB_SHOW(5).setText("");
    f1().Image1().Click();
    EXPECT_TRUE(f1().framebigpicture().visible());
    EXPECT_TRUE(f1().fullscreenpicture().picture().isEmpty());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(Commands, DetailViewsFromTheFullScreenViewAndBackShowTheNormalLayout)
{
    f1().Show();
    f1().Command2().press();
    // Command8 leads from the full-screen view to the detail view, which hides the name page.
    f1().Command8().press();
    EXPECT_FALSE(f1().visible());
    EXPECT_TRUE(view().visible());
    EXPECT_TRUE(view().btnRETURN().visible());
    EXPECT_TRUE(view().COMMONnextdetails().visible());
    EXPECT_FALSE(view().Image3().picture().isEmpty());
    view().btnRETURN().press();
    EXPECT_TRUE(f1().visible());
    // Returning restores the name page in its normal layout, with the full-screen frame closed and
    // the view's own buttons hidden.
    EXPECT_FALSE(f1().framebigpicture().visible());
    EXPECT_FALSE(view().visible());
    EXPECT_FALSE(view().btnRETURN().visible());
    EXPECT_FALSE(view().COMMONnextdetails().visible());
}

TEST_F(Commands, ReadMoreInformationWithNoRowSelectedStillShowsTheBox)
{
    f1().Show();
    // With no row selected, the box still shows the document of the plant already loaded, AGAVE.
    f1().List1().lbSetCurSel(-1);
    f1().Command4().press();
    EXPECT_TRUE(f1().RichTextBox1().visible());
    EXPECT_TRUE(f1().Command1().visible());
    EXPECT_TRUE(f1().RichTextBox1().text().contains("OF AGAVE"));
    f1().Command1().press();
    EXPECT_FALSE(f1().RichTextBox1().visible());
    EXPECT_FALSE(f1().Command1().visible());
}

TEST_F(Commands, ReadButtonsLoadTheSelectedPlantAgainBeforeShowingTheirDocument)
{
    // Both pages share the NamePage interface, so the same steps run on each.
    for (NamePage* p : std::initializer_list<NamePage*>{&f1(), &f6()}) {
        SCOPED_TRACE(p->name().toStdString());
        p->Show();
        p->List1().setListIndex(1);                 // OCOTILLO
        // Files changed on disk and a box typed over since the selection.
        folder_->folder().write("DOCS/B_INFO.RTF", "{\\rtf1\\ansi NEW INFORMATION\\par}");
        folder_->folder().write("DOCS/B_REF.RTF", "{\\rtf1\\ansi NEW REFERENCES\\par}");
        p->DB_SHOW(7).setText("typed over");
        p->Command4().press();                      // READ MORE INFORMATION
        EXPECT_TRUE(p->RichTextBox1().visible());
        EXPECT_TRUE(p->RichTextBox1().text().contains("NEW INFORMATION"));
        // Field 7 is back to its value from the record, so the button reloaded the selected plant
        // before showing the document.
        EXPECT_EQ(p->DB_SHOW(7).text(), "AGAVACEAE");
        p->DB_SHOW(7).setText("typed over");
        p->Command6().press();                      // READ  REFERENCES
        EXPECT_TRUE(p->RichTextBox2().visible());
        EXPECT_TRUE(p->RichTextBox2().text().contains("NEW REFERENCES"));
        EXPECT_EQ(p->DB_SHOW(7).text(), "AGAVACEAE");
        // Rewrites the fixture's files so the next page starts from the original documents.
        folder_->writeFilesFor(rows_);
    }
}

TEST_F(Commands, BackgroundClickOnTheScientificPageKeepsTheCommonPageOnTop)
{
    f6().Show();
    EXPECT_FALSE(f1().isLoaded());
    // The click loads the common names page without showing it, and that page's window is the one
    // kept on top.
    f6().Image3().Click();
    ASSERT_TRUE(f1().isLoaded());
    EXPECT_FALSE(f1().visible());
    EXPECT_TRUE(f1().window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(f6().window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Commands, ContentsPageAndBackStartsAfreshAtRowZero)
{
    page<Form11>().Show();
    page<Form11>().COMMONNAMES().press();
    f1().List1().setListIndex(2);
    // Opens a box and the full-screen view, so the check below shows that neither survives going
    // back.
    f1().Command6().press();
    f1().Command2().press();
    f1().backtocontents().press();
    // Going back to the contents page unloads the name page, so pressing COMMONNAMES loads it
    // afresh at row 0.
    EXPECT_FALSE(f1().isLoaded());
    EXPECT_TRUE(page<Form11>().visible());
    page<Form11>().COMMONNAMES().press();
    EXPECT_EQ(f1().List1().ListIndex(), 0);
    EXPECT_EQ(f1().DB_SHOW(0).text(), "AGAVE");
    EXPECT_FALSE(f1().RichTextBox2().visible());
    EXPECT_FALSE(f1().framebigpicture().visible());
}

TEST_F(Commands, NextPlantStepsToTheEndWithoutWrapping)
{
    f1().Show();
    // Command5 opens the detail view on the selected plant.
    f1().Command5().press();
    view().COMMONnextdetails().press();
    EXPECT_EQ(f1().List1().ListIndex(), 1);
    EXPECT_EQ(f1().DB_SHOW(0).text(), "OCOTILLO");
    EXPECT_TRUE(view().visible());
    view().COMMONnextdetails().press();
    EXPECT_EQ(f1().List1().ListIndex(), 2);
    // At the last row the next press does not wrap to row 0; it closes the view and leaves the
    // index at 2.
    view().COMMONnextdetails().press();      // past the last row
    EXPECT_FALSE(view().visible());
    EXPECT_FALSE(view().btnRETURN().visible());
    EXPECT_FALSE(view().COMMONnextdetails().visible());
    EXPECT_TRUE(f1().visible());
    EXPECT_EQ(f1().List1().ListIndex(), 2);
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(Commands, NextPlantWhoseLoadFailsClosesTheView)
{
    f1().Show();
    f1().Command5().press();
    // The list's click handling fails on the next plant (a record that cannot be read).
    f1().List1().Click = [this] {
        if (f1().List1().ListIndex() == 1)
            throw platform::db::Error(3021, "No current record.");
    };
    view().COMMONnextdetails().press();
    EXPECT_FALSE(view().visible());
    EXPECT_FALSE(view().COMMONnextdetails().visible());
    EXPECT_TRUE(f1().visible());
    // The index has already moved to 1 when the load fails, and it stays there.
    EXPECT_EQ(f1().List1().ListIndex(), 1);
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
}

TEST_F(Commands, NextPlantWithAMissingStemPictureClosesTheViewOnThatPlant)
{
    // Without OCOTILLO's stem picture, the step to that plant closes the view but keeps the plant
    // selected.
    QFile::remove(folder_->folder().file("PICS/B_STEM.JPG"));
    f1().Show();
    f1().Command5().press();
    view().COMMONnextdetails().press();
    EXPECT_FALSE(view().visible());
    EXPECT_TRUE(f1().visible());
    EXPECT_EQ(f1().List1().ListIndex(), 1);
    EXPECT_EQ(f1().DB_SHOW(0).text(), "OCOTILLO");
}

TEST_F(Commands, EnlargedViewReadsTheFileAgain)
{
    f1().Show();
    f1().Command5().press();
    // Written after the view opened, so the enlarged picture can only come from a fresh read of
    // the file.
    folder_->writePicture("PICS/A_OTHER.JPG", Qt::black, 64, 48);
    view().Image1().Click();
    EXPECT_TRUE(view().Frame1().visible());
    EXPECT_EQ(view().Image5().picture().pixelSize(), QSize(64, 48));
    view().Image5().Click();
    EXPECT_FALSE(view().Frame1().visible());
    EXPECT_TRUE(view().btnRETURN().visible());
}

TEST_F(Commands, WallpaperWrittenAsABitmapOfThePictureOwnSizeAndReplacedByTheNext)
{
    // A 120 x 90 main picture differs from the fixture's size, so the bitmap's size proves it was
    // written at the picture's own size.
    folder_->writePicture("PICS/A_MAIN.JPG", Qt::red, 120, 90);
    f1().List1().setListIndex(0);
    f1().Command2().press();
    f1().setaswallpaper().press();
    const QString path = folder_->folder().file("wallpaper.bmp");
    ASSERT_EQ(desktop_.wallpapers, QStringList{path});
    QImageReader first(path);
    EXPECT_EQ(first.format(), "bmp");
    EXPECT_EQ(first.size(), QSize(120, 90));
    EXPECT_TRUE(f1().framebigpicture().visible());      // the view stays open

    // The scientific page's detail view sets its picture as wallpaper at the same path; the new
    // file replaces the first, now 40 x 30.
    f6().Show();
    f6().Command5().press();
    page<FORM8>().Image2().Click();
    page<FORM8>().Command3().press();
    EXPECT_EQ(desktop_.wallpapers.size(), 2);
    EXPECT_EQ(QImageReader(path).size(), QSize(40, 30));
}

TEST_F(Commands, WallpaperGoesToTheUserDataFolderWhenTheProgramFolderCannotTakeIt)
{
    f1().Command2().press();
    // A folder in the way of the file: no one can write it, root included.
    const QString inProgramFolder = folder_->folder().file("wallpaper.bmp");
    // A folder with the file's name blocks the write into the program folder.
    ASSERT_TRUE(QDir().mkdir(inProgramFolder));
    f1().setaswallpaper().press();
    ASSERT_EQ(desktop_.wallpapers.size(), 1);
    const QString written = desktop_.wallpapers[0];
    EXPECT_NE(written, inProgramFolder);
    EXPECT_EQ(QFileInfo(written).fileName(), "wallpaper.bmp");
    QImageReader reader(written);
    EXPECT_EQ(reader.format(), "bmp");
    EXPECT_EQ(reader.size(), QSize(40, 30));
    // The file lies outside the scratch folder, so the test removes it itself.
    QFile::remove(written);
}

// ---- A double click on a name -------------------------------------------------

class DoubleClick : public PageTest {
protected:
    void SetUp() override
    {
        // Thirty plants: more than the list shows, so that it scrolls.
        for (int i = 0; i < 30; ++i) {
            // Two-digit numbers give names such as "PLANT 07", matched exactly below.
            const QString n = QString::number(i).rightJustified(2, '0');
            rows_.push_back(plantRow("PLANT " + n, "SCIENTIA " + n, "p" + n));
        }
        folder_ = std::make_unique<PlantFolder>(rows_);
        folder_->writeFilesFor(rows_);
    }
    // Press, release, press, release on the row shown seventh from the top,
    // through the window, so that Qt makes the double click of it as it does
    // of the user's.
    static void doubleClickSeventhRow(ListBox& list)
    {
        auto* w = list.view();
        ASSERT_EQ(list.TopIndex(), 0);
        // The list must start at the top and hold more rows than fit, or the row position below
        // would not test scrolling.
        ASSERT_GT(w->visualRect(w->model()->index(list.ListCount() - 1, 0)).bottom(), w->viewport()->height())
            << "the list must scroll";
        // mouseDClick on a QWindow takes window coordinates, so the centre of the row at index 7
        // is mapped from the viewport to the window.
        const QPoint at = w->viewport()->mapTo(w->window(), w->visualRect(w->model()->index(7, 0)).center());
        QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, at);
    }
    std::vector<PlantRow> rows_;
    std::unique_ptr<PlantFolder> folder_;
};

TEST_F(DoubleClick, OnARowOpensTheDetailViewOnThatPlantOnBothPages)
{
    page<Form1>().Show();
    doubleClickSeventhRow(page<Form1>().List1());
    EXPECT_TRUE(page<FORM3>().visible());
    EXPECT_FALSE(page<Form1>().visible());
    EXPECT_EQ(page<Form1>().List1().ListIndex(), 7);
    EXPECT_EQ(page<Form1>().DB_SHOW(0).text(), "PLANT 07");
    EXPECT_EQ(page<Form1>().txtSearch().text(), "PLANT 07");
    // The detail view's picture matches the file of the row clicked, compared by its first pixel.
    EXPECT_EQ(page<FORM3>().Image3().picture().image().pixel(0, 0),
              QImage(folder_->folder().file("PICS/P07_MAIN.JPG")).pixel(0, 0));

    page<Form6>().Show();
    doubleClickSeventhRow(page<Form6>().List1());
    EXPECT_TRUE(page<FORM8>().visible());
    EXPECT_FALSE(page<Form6>().visible());
    EXPECT_EQ(page<Form6>().List1().ListIndex(), 7);
    // On the scientific page, field 6 holds the scientific name of the row clicked.
    EXPECT_EQ(page<Form6>().DB_SHOW(6).text(), "SCIENTIA 07");
}

} // namespace

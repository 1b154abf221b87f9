// How the name pages look, read from their pixels: the documents on the
// window colour, the record panel's boxes alike, the name list in whole rows,
// the full-screen view opaque when the picture cannot be read.
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "platform/forms/screen.h"
#include "support/page_fixture.h"
#include "support/pixels.h"
#include "support/plant_fixture.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;
using namespace testing_support;

namespace {

// Fixture for the look tests: two plants with their pictures and documents on disk, and AGAVE
// given a GPS location so the GPS box has text to draw.
class NamePageLooks : public PageTest {
protected:
    void SetUp() override
    {
        rows_ = {plantRow("AGAVE", "AGAVE PARRYI", "a"), plantRow("OCOTILLO", "FOUQUIERIA SPLENDENS", "b")};
        // rows_[0] is AGAVE, the first plant in name order, so this is the GPS text the box test
        // copies from DB_SHOW(11).
        rows_[0]["GPS_LOCATION"] = QStringLiteral("N 33\u00B0 23.919' W 111\u00B0 03.388'");
        folder_ = std::make_unique<PlantFolder>(rows_);
        folder_->writeFilesFor(rows_);
    }
    std::vector<PlantRow> rows_;
    std::unique_ptr<PlantFolder> folder_;
};

TEST_F(NamePageLooks, DocumentsShowOnTheWindowColourOnBothPages)
{
    Screen::setForTest(1024, 768);
    const QColor window = QApplication::palette().color(QPalette::Base);
    // Both pages go through the same checks through their shared NamePage base; the page name is
    // printed with any failure.
    for (NamePage* p : {static_cast<NamePage*>(&page<Form1>()), static_cast<NamePage*>(&page<Form6>())}) {
        p->Show();
        p->Command4().press();
        QImage img = shot(p->RichTextBox1().widget());
        // The point one third across and 10 pixels above the bottom lies below the document's
        // text, so it must show the palette's Base colour rather than a panel colour.
        EXPECT_EQ(QColor(img.pixel(img.width() / 3, img.height() - 10)), window) << p->name().toStdString();
        p->Command1().press();
        p->Command6().press();
        // The second pair of presses brings RichTextBox2 up, and the same sample point is checked
        // on it.
        img = shot(p->RichTextBox2().widget());
        EXPECT_EQ(QColor(img.pixel(img.width() / 3, img.height() - 10)), window) << p->name().toStdString();
    }
}

TEST_F(NamePageLooks, GpsBoxLooksLikeTheOtherRecordBoxes)
{
    // Each size builds its page anew, because releaseAll at the end of the loop drops the page
    // scaled for the previous size.
    for (auto [w, h] : {std::pair{800, 600}, {1024, 768}}) {
        Screen::setForTest(w, h);
        Form1& f = page<Form1>();
        f.Show();
        f.List1().SetFocus();
        // The specific location is as high as the GPS box.
        f.DB_SHOW(10).setHeight(f.DB_SHOW(11).height());
        // With the same height and text in both boxes, any pixel difference comes only from how
        // each box draws its frame and text.
        f.DB_SHOW(10).setText(f.DB_SHOW(11).text());
        ASSERT_FALSE(f.DB_SHOW(11).text().isEmpty());
        const QImage gps = shot(f.DB_SHOW(11).widget()), other = shot(f.DB_SHOW(10).widget());
        ASSERT_EQ(gps.size(), other.size());
        // The four points are the middles of the left, top, right and bottom edges, where the
        // border is drawn.
        for (QPoint at : {QPoint(0, gps.height() / 2), QPoint(gps.width() / 2, 0),
                          QPoint(gps.width() - 1, gps.height() / 2), QPoint(gps.width() / 2, gps.height() - 1)})
            EXPECT_EQ(gps.pixel(at), other.pixel(at)) << w << " edge at " << at.x() << "," << at.y();
        // The ink must also begin at the same corner, so the text sits at the same offset in both
        // boxes.
        EXPECT_EQ(ink(gps).topLeft(), ink(other).topLeft()) << w;
        Pages::releaseAll();
    }
}

TEST_F(NamePageLooks, NameListShowsWholeRowsAt1024x768)
{
    Screen::setForTest(1024, 768);
    Form1& f = page<Form1>();
    f.Show();
    // Thirty items are more than the list can show, so a partly visible bottom row would be
    // possible.
    for (int i = 0; i < 30; ++i)
        f.List1().AddItem(QStringLiteral("ZINNIA %1").arg(i));
    auto* view = f.List1().view();
    const int row = view->visualRect(view->model()->index(0, 0)).height();
    // The viewport must be a whole number of rows high: with 16-pixel rows, 320 passes but 328
    // would leave 8 pixels of a cut row.
    EXPECT_EQ(view->viewport()->height() % row, 0);
    // The row at the bottom of the list shows whole.
    const QModelIndex last = view->indexAt(QPoint(2, view->viewport()->height() - 1));
    ASSERT_TRUE(last.isValid());
    EXPECT_LE(view->visualRect(last).bottom(), view->viewport()->height() - 1);
}

TEST_F(NamePageLooks, FullScreenOnAnUnreadablePictureIsOpaqueInTheFramesColour)
{
    Screen::setForTest(800, 600);
    // Text replaces AGAVE's main picture, so reading it fails while the file still exists.
    folder_->folder().write("PICS/A_MAIN.JPG", "not a picture");
    for (NamePage* p : {static_cast<NamePage*>(&page<Form1>()), static_cast<NamePage*>(&page<Form6>())}) {
        p->Show();
        p->Command4().press();          // a document open behind the view
        p->Command2().press();
        ASSERT_TRUE(p->framebigpicture().visible());
        // The empty picture confirms the failed read before the pixels are checked.
        ASSERT_TRUE(p->fullscreenpicture().picture().isEmpty());
        const QImage img = shot(p->window());
        const QColor face = QApplication::palette().color(QPalette::Button);
        // The grid samples x 250 to 750 and y 80 to 520 on the 800x600 window; each sample must be
        // the Button colour, so nothing of the document behind shows through.
        for (int x = 250; x < 800; x += 50)
            for (int y = 80; y < 560; y += 40)
                ASSERT_EQ(QColor(img.pixel(x, y)), face) << p->name().toStdString() << " at " << x << "," << y;
    }
}

} // namespace

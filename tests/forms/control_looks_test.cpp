// How controls look, read from their pixels: list boxes show whole rows, text
// boxes of one line and of several look alike, rich-text boxes and frames are
// opaque in their own colours.
#include "platform/forms/page.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/screen.h"
#include "support/page_fixture.h"
#include "support/pixels.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// One grey shared by Frame1, the two text boxes and the combo box's run-time change in the last
// test, so the pixel checks can compare against an exact colour.
const QColor silver(0xC0, 0xC0, 0xC0);

// One page design holding every control the tests photograph; each test reaches its controls by
// name through ctl<T>, so a name changed in the design must change in the tests too.
class LooksPage : public Page {
public:
    LooksPage() : Page(makeDesign()) {}
    // Positions and sizes are in twips; the list-box test turns a height into pixels by dividing
    // by Screen::twipsPerPixelX. Text1 and Text2 share font, colour, size and locking and differ
    // only in multi(), so comparing them isolates the one-line against the several-line look.
    // RichTextBox2 carries a back colour and RichTextBox1 does not, and the rich-text test needs
    // one of each.
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "LooksPage";
        d.backColor = QColor(0xFF, 0xE0, 0xC0);
        d.controls = {
            frame("Frame1", "", 6000, 120, 5400, 8000).backColor(silver),
            // Locked, so that no caret shows among the text.
            textBox("Text1", "", 1300, 240, 4000, 615).in("Frame1").font(TimesNewRoman, 9.75, Bold)
                .backColor(silver).readOnly(),
            textBox("Text2", "", 1300, 1000, 4000, 615).in("Frame1").font(TimesNewRoman, 9.75, Bold)
                .backColor(silver).multi().readOnly(),
            richTextBox("RichTextBox1", 120, 2000, 5000, 3000).in("Frame1"),
            richTextBox("RichTextBox2", 120, 5200, 5000, 2000).in("Frame1").backColor(QColor(0xF9, 0xFE, 0xF7)),
            frame("Frame2", "", 0, 0, 5000, 4000).noBorder(),
            listBox("List1", 150, 1680, 4440, 2535).font(TimesNewRoman, 9.75, Bold),
            comboBox("Combo1", "", 6000, 8300, 3900, 345).font(TimesNewRoman, 9.75, Bold)
                .backColor(QColor(0xE0, 0xE0, 0xE0)).foreColor(QColor(0xC0, 0, 0)),
        };
        return d;
    }
};

class ControlLooks : public testing_support::PageTest {
protected:
    LooksPage& p() { return page<LooksPage>(); }
};

// Grabs the control's widget as an image; the tests read ink's rectangle as the place where the
// text's pixels lie.
QImage shot(Control& c) { return testing_support::shot(c.widget()); }
using testing_support::ink;

TEST_F(ControlLooks, ListBoxShowsWholeRowsAtEveryHeight)
{
    // The page is released at the end of each pass, so each screen size is tried on a page the
    // earlier passes have not touched, and the 40 rows added below do not pile up from pass to
    // pass.
    for (auto [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}}) {
        Screen::setForTest(w, h);
        ListBox& list = p().ctl<ListBox>("List1");
        // Forty rows overflow every height tried below, so the view is full and a partly shown
        // last row would show up in the checks.
        for (int i = 0; i < 40; ++i)
            list.AddItem(QStringLiteral("ROW %1").arg(i, 2, 10, QChar(u'0')));
        // Heights include the design's 2535 and a fractional 3244.8, so that rounding to pixels is
        // exercised as well.
        for (float height : {1000.f, 1500.f, 2535.f, 3244.8f, 4000.f}) {
            list.setHeight(height);
            auto* view = list.view();
            // The row height is measured on row 0; the assertion keeps the modulo below from
            // dividing by zero.
            const int row = view->visualRect(view->model()->index(0, 0)).height();
            ASSERT_GT(row, 0);
            // With, say, rows of 16 px and 169 px asked, the view must end up between 154 and 169
            // px, and its viewport on a whole multiple of 16: never taller than asked, and short
            // of it by less than one row.
            const int asked = int(std::lround(height / Screen::twipsPerPixelX()));
            EXPECT_EQ(view->viewport()->height() % row, 0) << w << " height " << height;
            EXPECT_LE(view->height(), asked) << w << " height " << height;
            EXPECT_GT(view->height(), asked - row) << w << " height " << height;
        }
        Pages::releaseAll();
    }
}

TEST_F(ControlLooks, OneLineAndMultiLineTextBoxesLookAlike)
{
    for (auto [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}}) {
        Screen::setForTest(w, h);
        p().Show();
        TextBox& one = p().ctl<TextBox>("Text1");
        TextBox& multi = p().ctl<TextBox>("Text2");
        one.setText("N 33\u00B0 23.919' W 111\u00B0 03.388'");
        // The same string is copied over, so only the kind of box differs between the two shots.
        multi.setText(one.text());
        const QImage a = shot(one), b = shot(multi);
        // Both boxes are designed 4000 by 615 twips; equal image sizes are needed before the same
        // points can be compared in both.
        ASSERT_EQ(a.size(), b.size());
        // The same edge all round, the same background inside it.
        for (QPoint at : {QPoint(0, a.height() / 2), QPoint(a.width() / 2, 0), QPoint(a.width() - 1, a.height() / 2),
                          QPoint(a.width() / 2, a.height() - 1), QPoint(a.width() - 3, a.height() - 3)})
            EXPECT_EQ(a.pixel(at), b.pixel(at)) << w << " at " << at.x() << "," << at.y();
        // The text at the same place: top left, the same inset.
        const QRect ia = ink(a), ib = ink(b);
        EXPECT_EQ(ia.topLeft(), ib.topLeft()) << w;
        // A top within the first third means the one-line box puts its text at the top like the
        // several-line box, not in the vertical middle.
        EXPECT_LT(ia.top(), a.height() / 3) << w << ": the one-line box centres its text";
        Pages::releaseAll();
    }
}

TEST_F(ControlLooks, TwoLinesFitABoxTwoLinesHigh)
{
    for (auto [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}}) {
        Screen::setForTest(w, h);
        p().Show();
        TextBox& box = p().ctl<TextBox>("Text2");
        box.setHeight(495);     // a record panel box of two lines
        box.setText("PERENNIAL, SLOW GROWING, LONG LIVED, FLOWERS ONCE IN TEN YEARS");
        auto* edit = static_cast<QPlainTextEdit*>(box.widget());
        // The text wraps into exactly two lines in a 4000-twip box; asserted first so a failure
        // below is about fit, not about wrapping.
        ASSERT_EQ(edit->document()->firstBlock().layout()->lineCount(), 2) << w;
        const QImage img = shot(box);
        const QRect r = ink(img);
        // Clear of the edge below: a row of the background between the text and the edge.
        EXPECT_LE(r.bottom(), img.height() - 3) << w;
        // An ink height of at least half the box means both lines are painted, not just the first.
        EXPECT_GE(r.height(), img.height() / 2) << w << ": both lines show";
        Pages::releaseAll();
    }
}

TEST_F(ControlLooks, RichTextBoxTakesTheWindowColourUnlessTheDesignGivesOne)
{
    Screen::setForTest(800, 600);
    p().Show();
    const QColor window = QApplication::palette().color(QPalette::Base);
    RichTextBox& plain = p().ctl<RichTextBox>("RichTextBox1");
    RichTextBox& coloured = p().ctl<RichTextBox>("RichTextBox2");
    plain.setText("a document in a frame of its own colour");
    const QImage a = shot(plain), b = shot(coloured);
    // Sampled 8 px above the bottom, in the middle of the width: below the text and inside the
    // border, where only the back colour shows.
    EXPECT_EQ(QColor(a.pixel(a.width() / 2, a.height() - 8)), window);
    EXPECT_EQ(QColor(b.pixel(b.width() / 2, b.height() - 8)), QColor(0xF9, 0xFE, 0xF7));
}

TEST_F(ControlLooks, FrameIsOpaqueInItsBackColour)
{
    Screen::setForTest(800, 600);
    p().Show();
    const QImage img = shot(p().ctl<Frame>("Frame2"));
    // The page's own back colour is a peach, so a frame that let the page through would fail here:
    // the frame paints the palette's Button colour over its whole area.
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QPoint at : {QPoint(10, 10), QPoint(200, 150), QPoint(300, 250)})
        EXPECT_EQ(QColor(img.pixel(at)), face) << at.x() << "," << at.y();
}

TEST_F(ControlLooks, OpenDropDownListShowsTheColoursOfTheBox)
{
    Screen::setForTest(800, 600);
    p().Show();
    ComboBox& combo = p().ctl<ComboBox>("Combo1");
    for (const char* s : {"APRICOT", "BLUE", "BROWN"})
        combo.AddItem(s);
    // Row 0 is made current, so row 1 is not highlighted and shows the box's plain colours.
    combo.setListIndex(0);
    auto* box = static_cast<QComboBox*>(combo.widget());
    // Row 1, which is not the current row: its back colour and the colour of its letters.
    const auto rowLook = [&] {
        // The popup is opened anew on each call and qWait lets it show before its viewport is
        // grabbed.
        box->showPopup();
        QTest::qWait(20);
        QAbstractItemView* rows = box->view();
        const QImage img = rows->viewport()->grab().toImage();
        // Clipped to the grabbed image, so the pixel loop below never reads outside it.
        const QRect row = rows->visualRect(rows->model()->index(1, 0)) & img.rect();
        bool redInk = false;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Red above 120 with green and blue below 60 matches the dark red letters and
                // their softened edges, but never the grey back.
                redInk = redInk || (c.red() > 120 && c.green() < 60 && c.blue() < 60);
            }
        // Sampled three quarters across the row, to the right of the short item text, where only
        // the back colour shows.
        const QColor back = img.pixelColor(row.left() + row.width() * 3 / 4, row.center().y());
        // Closed again, so the second call can open it afresh after the colour change.
        box->hidePopup();
        return std::make_pair(back, redInk);
    };
    auto [back, redInk] = rowLook();
    EXPECT_EQ(back, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(redInk);
    // A colour changed at run time reaches the list too.
    combo.setBackColor(silver);
    back = rowLook().first;
    EXPECT_EQ(back, silver);
}

} // namespace

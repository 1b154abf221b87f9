/*
 * Tests the rich-text box that the pages use: how selections are clipped and counted, how
 * formatting applies to a selection or to what is typed next, when typing is allowed, and the base
 * font that plain text and font-less documents show in. They also cover loading RTF and plain
 * files, layout after a read, formatting carried through textRTF into a box with another base
 * font, and the pixel height a point size draws at. Each test builds its own RichTextView under
 * the PageTest fixture. forms::Screen::setForTest sets the width and twips per pixel that
 * point-to-pixel sizing is read from.
 */
#include "platform/forms/screen.h"
#include "platform/rtf/rich_text_view.h"
#include "rtf/shown_format.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using platform::RichTextView;
using rtf_test::shownAt;

namespace {

// Adds nothing to PageTest; every test keeps its boxes as locals, so no state passes from one test
// to the next.
class RichTextViewTest : public testing_support::PageTest {};

TEST_F(RichTextViewTest, SelectionIsClippedToTheText)
{
    RichTextView box;
    box.setText("Hello\nWorld");  // 11 characters: the break counts one
    ASSERT_EQ(box.textLength(), 11);
    struct Case {
        int start, length, expectedStart, expectedLength;
    };
    // Worked cases: start 3 with length 100 gives 8, since only 11 − 3 characters follow; start 50
    // is pulled back to the end, 11, where nothing is left to select; a negative start becomes 0
    // and a negative length selects nothing.
    const Case cases[] = {
        {0, 2000, 0, 11}, {3, 4, 3, 4}, {3, 100, 3, 8}, {11, 5, 11, 0},
        {50, 5, 11, 0},   {-5, 2, 0, 2}, {4, -3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.length);
        box.setSelStart(c.start);
        EXPECT_EQ(box.selLength(), 0);  // a new start leaves nothing selected
        box.setSelLength(c.length);
        EXPECT_EQ(box.selStart(), c.expectedStart);
        EXPECT_EQ(box.selLength(), c.expectedLength);
    }
}

TEST_F(RichTextViewTest, ParagraphBreakCountsAsOneCharacter)
{
    RichTextView box;
    box.setTextRTF(R"({\rtf1\fs20 ab\par cd\line ef\par gh})");
    ASSERT_EQ(box.textLength(), 11);  // "ab" break "cd" line "ef" break "gh"
    box.setSelStart(0);
    // Positions run a0 b1 break2 c3 d4 line5 e6 f7 break8 g9 h10, so ten characters from 0 end
    // just before 'h'; this holds only if each break counts as one character.
    box.setSelLength(10);
    box.setSelBold(true);
    box.setSelFontSize(30);
    const QTextDocument& doc = *box.document();
    EXPECT_EQ(box.document()->characterAt(9), u'g');
    EXPECT_TRUE(shownAt(doc, 9).bold);
    EXPECT_EQ(shownAt(doc, 9).points, 30);
    // 'h' keeps the document's own \fs20, which is 10 points, and its own weight.
    EXPECT_FALSE(shownAt(doc, 10).bold);  // 'h'
    EXPECT_EQ(shownAt(doc, 10).points, 10);
}

TEST_F(RichTextViewTest, FormattingWithoutSelectionAppliesToWhatIsTypedNext)
{
    RichTextView box;
    box.setReadOnly(false);
    box.setText("ab");
    // Position 2 is the end of "ab": bold set there with nothing selected must reach only the 'c'
    // typed next, not the letters already there.
    box.setSelStart(2);
    box.setSelBold(true);
    QTest::keyClicks(&box, "c");
    EXPECT_EQ(box.text(), "abc");
    EXPECT_FALSE(shownAt(*box.document(), 1).bold);
    EXPECT_TRUE(shownAt(*box.document(), 2).bold);
}

TEST_F(RichTextViewTest, ReadOnlyUnlessThePageAllowsTyping)
{
    RichTextView box;
    box.setText("ab");
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.text(), "ab");
    // A new box refuses keystrokes until setReadOnly(false); the caret is then put at the end so
    // the typed x lands after "ab".
    box.setReadOnly(false);
    box.setSelStart(2);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.text(), "abx");
}

TEST_F(RichTextViewTest, PlainTextShowsInTheBaseFont)
{
    RichTextView box;
    box.setBaseFont("Times New Roman", 11.25, true);
    box.setTextRTF(R"({\rtf1\fs40 big})");
    // Plain text replaces the RTF read before it; \r\n, a lone \r and a lone \n each end one
    // paragraph, and text() gives every break back as \n. The characters take the base font, not
    // the \fs40 of the earlier document.
    box.setText("first\r\nsecond\rthird");
    EXPECT_EQ(rtf_test::paragraphs(*box.document()), QStringList({"first", "second", "third"}));
    EXPECT_EQ(box.text(), "first\nsecond\nthird");
    const auto c = shownAt(*box.document(), 0);
    EXPECT_EQ(c.family, "Times New Roman");
    EXPECT_EQ(c.points, 11.25);
    EXPECT_TRUE(c.bold);
}

TEST_F(RichTextViewTest, FontTakenFromThePageKeepsItsSizeInPoints)
{
    // A box whose design gives no font shows in its page's, which the forms
    // layer sizes in pixels: 25 pixels at 12 twips per pixel are 15 points.
    forms::Screen::setForTest(1024, 768, 12);
    QWidget page;
    QFont pageFont("Times New Roman");
    pageFont.setPixelSize(25);
    pageFont.setBold(true);
    page.setFont(pageFont);
    RichTextView box(&page);
    box.setText("plain");
    // Worked number: 25 pixels × 12 twips per pixel = 300 twips, and 300 / 20 twips per point = 15
    // points, written as \fs30 because RTF counts half-points; after the change, 30 × 12 / 20 =
    // 18.
    EXPECT_EQ(box.baseFont().pointSizeF(), 15);
    EXPECT_TRUE(box.textRTF().contains("\\fs30\\b plain")) << box.textRTF().toStdString();
    pageFont.setPixelSize(30);  // and when the page's font changes later
    page.setFont(pageFont);
    EXPECT_EQ(box.baseFont().pointSizeF(), 18);
}

TEST_F(RichTextViewTest, LoadsADocumentFile)
{
    testing_support::ScratchFolder folder;
    RichTextView box;
    box.setBaseFont("Times New Roman", 8.25, true);

    // The file's own Arial and its bold run win over the box's base font, and a load puts the
    // caret at the start.
    ASSERT_TRUE(box.loadFile(folder.write("INTRODUCTION.rtf", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}
\pard\f0\fs24 Welcome to the \b wild plants\b0  of KALVERA.\par})")));
    EXPECT_EQ(box.text(), "Welcome to the wild plants of KALVERA.");
    EXPECT_EQ(shownAt(*box.document(), 0).family, "Arial");
    EXPECT_TRUE(shownAt(*box.document(), 15).bold);
    EXPECT_EQ(box.selStart(), 0);

    // A file that does not begin as RTF is read as plain text, with its \r\n turned into a single
    // break.
    ASSERT_TRUE(box.loadFile(folder.write("notes.txt", "plain\r\nnot rich \x93quoted\x94")));
    EXPECT_EQ(box.text(), u"plain\nnot rich \u201Cquoted\u201D"_qs);

    // A load that fails returns false and leaves the box empty instead of keeping the previous
    // file's text.
    EXPECT_FALSE(box.loadFile(folder.file("missing.rtf")));
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.textLength(), 0);
}

// The box lays out what it reads: a long document gives it a scroll range, and
// a short one read after it takes the range away again.
TEST_F(RichTextViewTest, ADocumentReadIsLaidOutForTheBox)
{
    RichTextView box;
    // The box is sized and shown so that a layout runs; qWaitFor polls for up to 5 s because the
    // scroll range may be set after setTextRTF returns.
    box.resize(200, 100);
    box.show();
    QByteArray longDocument = R"({\rtf1\fs24 )";
    for (int i = 0; i < 40; ++i)
        longDocument += "line " + QByteArray::number(i) + "\\par ";
    longDocument += "}";
    box.setTextRTF(longDocument);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.verticalScrollBar()->maximum() > 0; }, 5000));
    box.setTextRTF(R"({\rtf1\fs24 one line})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.verticalScrollBar()->maximum() == 0; }, 5000));
}

TEST_F(RichTextViewTest, RichTextCopiedIntoAnotherBoxKeepsItsFormatting)
{
    RichTextView source;
    source.setBaseFont("Times New Roman", 12, true);
    source.setTextRTF(R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red0\green128\blue0;}
\pard\qc\f0\fs32\cf1 Title\par\pard\fs20\i leaf\i0\ul edge\par})");
    // The appended paragraph has empty formats, so it shows only in the source's base font; the
    // copy into a box with a different base font must still look the same.
    QTextCursor typed(source.document());  // and text in the box's own font
    typed.movePosition(QTextCursor::End);
    typed.insertBlock(QTextBlockFormat(), QTextCharFormat());
    typed.insertText("plain tail", QTextCharFormat());

    RichTextView shown;
    shown.setBaseFont("MS Sans Serif", 8.25, false);
    shown.setTextRTF(source.textRTF());
    EXPECT_EQ(rtf_test::shown(*shown.document()), rtf_test::shown(*source.document()));
}

// A size in points shows at point x 20 / twips per pixel pixels, as the
// forms layer draws its labels, whatever the display's own DPI.
TEST_F(RichTextViewTest, PointSizesShowAtTheFormsLayersPixelSize)
{
    struct Case {
        float twipsPerPixel;
        int pixels;  // of a 12 pt line
    };
    // Worked numbers: 12 points is 240 twips, which is 16 pixels at 15 twips per pixel, 20 at 12,
    // and 32 at 7.5.
    for (const Case c : {Case{15, 16}, Case{12, 20}, Case{7.5f, 32}}) {
        SCOPED_TRACE(c.twipsPerPixel);
        forms::Screen::setForTest(800, 600, c.twipsPerPixel);
        RichTextView box;
        box.resize(600, 400);
        box.setTextRTF(R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0\fs24 Twelve points})");
        box.show();
        QCoreApplication::processEvents();  // the box lays its text out once shown
        const QRectF line =
            box.document()->documentLayout()->blockBoundingRect(box.document()->begin());
        QFont expected("DejaVu Sans");
        expected.setPixelSize(c.pixels);
        // The line height comes from font metrics, not from the pixel size itself, so one pixel of
        // slack is allowed.
        EXPECT_NEAR(line.height(), QFontMetricsF(expected).height(), 1.0);
    }
}

} // namespace

#include "common/fit_document.h"
#include "platform/forms/page.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/screen.h"
#include "platform/rtf/rich_text_view.h"
#include "rtf/shown_format.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

using platform::RichTextView;
using rtf_test::shownAt;

namespace {

// Paragraphs of 97 letters: with its break each takes 98 positions, so the
// 2000th character (position 1999) and the 2001st are letters in the middle of
// a paragraph, and a break counted as two characters would move them.
QByteArray document(int paragraphs, const QByteArray& format = "\\fs20")
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\viewkind4\\uc1\\pard"
                     + format + ' ';
    for (int p = 0; p < paragraphs; ++p)
        rtf += QByteArray(97, char('a' + p % 26)) + "\\par\r\n";
    return rtf + '}';
}

// A page with the scratch box, a rich-text box as the pages have it.
class ScratchPage : public forms::Page {
public:
    ScratchPage() : Page(makeDesign()) {}
    static forms::PageDesign makeDesign()
    {
        forms::PageDesign d;
        d.name = "ScratchPage";
        d.controls = {forms::richTextBox("RichTextBox3", 0, 0, 6000, 4000)};
        return d;
    }
    forms::RichTextBox& RichTextBox3() { return ctl<forms::RichTextBox>("RichTextBox3"); }
};

class FitDocumentTest : public testing_support::PageTest {
protected:
    void SetUp() override { scratch.setBaseFont("Times New Roman", 11.25, true); }

    const QTextDocument& doc() const { return *scratch.document(); }

    forms::RichTextBox& scratchBox = forms::page<ScratchPage>().RichTextBox3();
    RichTextView& scratch = scratchBox.view();
};

TEST_F(FitDocumentTest, TierFollowsTheScreenWidth)
{
    struct Case {
        int pixels;
        float twipsPerPixel;
        float w;
        std::optional<int> size;
    };
    const Case cases[] = {
        {640, 15, 640, std::nullopt},  {800, 15, 800, std::nullopt}, {801, 15, 801, 12},
        {1024, 12, 819.2f, 12},        {1024, 15, 1024, 12},         {1025, 15, 1025, 16},
        {1280, 15, 1280, 16},          {1600, 15, 1600, 20},         {1601, 15, 1601, 24},
        {2560, 15, 2560, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px at " << c.twipsPerPixel);
        forms::Screen::setForTest(c.pixels, 600, c.twipsPerPixel);
        EXPECT_FLOAT_EQ(forms::Screen::widthOver15(), c.w);
        EXPECT_EQ(DocumentTierSize(forms::Screen::widthOver15()), c.size);

        scratch.setTextRTF(document(3));
        FitDocumentToScreen(scratchBox, false);
        EXPECT_EQ(shownAt(doc(), 0).points, c.size.value_or(10));
        EXPECT_EQ(shownAt(doc(), 0).bold, false);  // no bold step
    }
    EXPECT_EQ(DocumentTierSize(1024.8f), 16);  // a fraction above a limit counts
    EXPECT_EQ(DocumentTierSize(800.4f), 12);
}

TEST_F(FitDocumentTest, OnlyTheFirst2000CharactersAreSized)
{
    forms::Screen::setForTest(1280, 1024);
    // Bold and 18 pt from the start; the first 2000 characters keep the weight.
    scratch.setTextRTF(document(25, "\\b\\fs36"));
    ASSERT_EQ(scratch.textLength(), 25 * 98 - 1);
    FitDocumentToScreen(scratchBox, false);

    for (int position : {0, 96, 98, 1000, 1999}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(shownAt(doc(), position).points, 16);
        EXPECT_TRUE(shownAt(doc(), position).bold);
    }
    for (int position : {2000, 2001, 2448}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(shownAt(doc(), position).points, 18);
        EXPECT_TRUE(shownAt(doc(), position).bold);
    }
    EXPECT_EQ(scratch.selStart(), 1);
    EXPECT_EQ(scratch.selLength(), 0);
}

TEST_F(FitDocumentTest, BoldStepGivesTheFirst2000CharactersTheBaseWeight)
{
    struct Case {
        int pixels;
        bool baseBold;
        double firstSize;
    };
    // At 800 the bold step alone applies; the sizes stay the document's.
    for (const Case c : {Case{800, true, 10}, Case{1601, true, 24}, Case{1601, false, 24}}) {
        SCOPED_TRACE(testing::Message() << c.pixels << (c.baseBold ? " bold" : " regular"));
        forms::Screen::setForTest(c.pixels, 600);
        scratch.setBaseFont("Times New Roman", 12, c.baseBold);
        // The document's own weight is the opposite of the base font's.
        scratch.setTextRTF(document(25, c.baseBold ? "\\fs20\\b0" : "\\fs20\\b"));
        FitDocumentToScreen(scratchBox, true);
        EXPECT_EQ(shownAt(doc(), 0).bold, c.baseBold);
        EXPECT_EQ(shownAt(doc(), 1999).bold, c.baseBold);
        EXPECT_EQ(shownAt(doc(), 1999).points, c.firstSize);
        EXPECT_EQ(shownAt(doc(), 2000).bold, !c.baseBold);
        EXPECT_EQ(shownAt(doc(), 2000).points, 10);
        EXPECT_EQ(scratch.selStart(), 1);
        EXPECT_EQ(scratch.selLength(), 0);
    }
}

TEST_F(FitDocumentTest, ShortDocumentIsSizedThroughout)
{
    forms::Screen::setForTest(1024, 768);
    scratch.setTextRTF(R"({\rtf1\fs20 Ramsons\par\par\fs40 Leaves broad\par})");
    FitDocumentToScreen(scratchBox, true);
    for (int position = 0; position < scratch.textLength(); ++position) {
        SCOPED_TRACE(position);
        if (doc().characterAt(position) == QChar::ParagraphSeparator)
            continue;
        EXPECT_EQ(shownAt(doc(), position).points, 12);
        EXPECT_TRUE(shownAt(doc(), position).bold);
    }
    EXPECT_EQ(doc().findBlockByNumber(1).charFormat().fontPointSize(), 12);  // the empty line too
}

TEST_F(FitDocumentTest, NoTierAndNoBoldStepLeaveTheBoxAsLoaded)
{
    forms::Screen::setForTest(800, 600);
    scratch.setTextRTF(document(25, "\\fs20\\b"));
    const QByteArray before = scratch.textRTF();
    FitDocumentToScreen(scratchBox, false);
    EXPECT_EQ(scratch.textRTF(), before);
    EXPECT_EQ(scratch.selStart(), 0);  // not even the caret moves
}

TEST_F(FitDocumentTest, EmptyDocument)
{
    for (bool boldStep : {false, true}) {
        forms::Screen::setForTest(1920, 1080);
        scratch.setTextRTF("");
        FitDocumentToScreen(scratchBox, boldStep);
        EXPECT_EQ(scratch.text(), "");
        EXPECT_EQ(scratch.selStart(), 0);  // the caret cannot go past the empty text
        EXPECT_EQ(scratch.selLength(), 0);
    }
}

// The name pages: the file into the scratch box, fitted, and its rich text
// handed to the box shown, whose own base font differs.
TEST_F(FitDocumentTest, FittedDocumentSurvivesTheCopyIntoTheShownBox)
{
    forms::Screen::setForTest(1280, 1024);
    scratch.setTextRTF(document(25, "\\fs20\\i"));
    FitDocumentToScreen(scratchBox, true);
    RichTextView shownBox;
    shownBox.setBaseFont("Times New Roman", 12, false);
    shownBox.setTextRTF(scratch.textRTF());
    EXPECT_EQ(rtf_test::shown(*shownBox.document()), rtf_test::shown(doc()));
    EXPECT_TRUE(shownAt(*shownBox.document(), 1999).bold);
    EXPECT_EQ(shownAt(*shownBox.document(), 1999).points, 16);
    EXPECT_FALSE(shownAt(*shownBox.document(), 2000).bold);
}

// The special searches: the plain text of the information document into the
// scratch box, which shows it in its base font, then fitted with the bold step.
TEST_F(FitDocumentTest, PlainTextInTheScratchBox)
{
    forms::Screen::setForTest(1600, 1200);
    scratch.setBaseFont("Times New Roman", 11.25, true);
    scratch.setText(QString(1500, u'x') + "\r\n" + QString(1000, u'y'));
    FitDocumentToScreen(scratchBox, true);
    EXPECT_EQ(shownAt(doc(), 1999).points, 20);
    EXPECT_EQ(shownAt(doc(), 2000).points, 11.25);
    EXPECT_TRUE(shownAt(doc(), 2000).bold);
}

} // namespace

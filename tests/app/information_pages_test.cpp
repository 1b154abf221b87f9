// The information pages: the three document pages, recognitions and the
// bibliography, their artwork by screen width, their ways back and the
// maker's web site.
#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "app/document_pages.h"
#include "app/maker_web_site.h"
#include "app/recognitions_page.h"
#include "app/references_page.h"
#include "platform/desktop.h"
#include "platform/forms/screen.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"
#include "support/recording_desktop.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

using namespace forms;

using testing_support::RecordingDesktop;

namespace {

// Stands in for the desktop: records the addresses it is given.
// Notes each page window as it is shown, with the pointer at that moment.
class ShowRecorder : public QObject {
public:
    QStringList shown;
    QList<Screen::Pointer> pointers;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sees every object's events, so only top-level windows are noted; child
        // controls that show with their page are skipped, and the cast runs only after
        // isWidgetType has confirmed a widget.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            shown << o->objectName();
            pointers << Screen::mousePointer();
        }
        // Returning false passes every event on unchanged, so recording never alters how the pages
        // behave.
        return false;
    }
};

// Pictures of distinct sizes tell which file a page loaded.
const QSize narrowBackground(8, 6);
const QSize wideBackground(10, 8);
const QSize recognitions800(12, 9);
const QSize recognitions1024(14, 11);

// Each test runs with the scratch folder as the current folder and with desktop requests going to
// a recorder.
class InformationPages : public testing_support::PageTest {
protected:
    void SetUp() override
    {
        // The pages find their files relative to the current folder, so files written into the
        // scratch folder are the ones they load; a test that writes nothing sees every file
        // missing.
        QDir::setCurrent(folder_.path());
        // Web-site presses reach desktop_ instead of a real desktop, so a test can read the
        // addresses from desktop_.opened.
        platform::setDesktopForTest(&desktop_);
    }

    // ASSERT_TRUE inside this void helper returns only from the helper, so the calling test
    // continues after a failed save.
    void writePicture(const QString& name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(folder_.file(name), "JPG"));
    }
    void writeDocument(const QString& name, const QString& words)
    {
        // A minimal RTF document with one font around the given words; the words go through
        // toLatin1, so tests use plain capitals and compare the trimmed text.
        folder_.write(name, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 " + words.toLatin1() + "\\par}");
    }
    void writeArtwork()
    {
        writePicture("BACKGROUNDINFO.jpg", narrowBackground);
        writePicture("BACKGROUNDINFO 1024.jpg", wideBackground);
        writePicture("recognitions 800.JPG", recognitions800);
        writePicture("recognitions 1024.JPG", recognitions1024);
        // Each of the three document names gets a base file and a file with a 1 after the name,
        // holding "<name> BASE" and "<name> WIDE", so the loaded text tells which of the two the
        // page chose; for example, INTRODUCTION1.rtf holds "INTRODUCTION WIDE".
        for (const char* name : {"INTRODUCTION", "ABOUT", "features"}) {
            writeDocument(QString("%1.rtf").arg(name), QString("%1 BASE").arg(name));
            writeDocument(QString("%1%2.rtf").arg(name).arg(1), QString("%1 WIDE").arg(name));
        }
    }

    testing_support::ScratchFolder folder_;
    RecordingDesktop desktop_;
};

// One screen to try: its width in pixels, its twips per pixel, and which artwork and document tier
// the pages should pick there.
struct ScreenCase {
    int pixels;
    float twipsPerPixel;
    bool narrow;        // below 900: the 800-pixel artwork
    bool wide;          // from 1100: the wide document
};

// The cases sit on the thresholds: width in 15-twip pixels is 1024 * 12 / 15 = 819.2, below 900,
// so that case is narrow; 900 exactly is not narrow, 1100 exactly is wide, and 1024 at 15 is
// neither.
const ScreenCase screenCases[] = {
    {800, 15, true, false},
    {1024, 12, true, false},    // w = 819.2
    {900, 15, false, false},
    {1024, 15, false, false},
    {1100, 15, false, true},
    {1152, 15, false, true},
};

// Shows one document page and checks its background tier, its document tier and its full-screen
// width. The back button then unloads the page, so the next page or screen case loads its files
// afresh.
template <class P>
void expectDocumentTier(const ScreenCase& c, const QString& documentName)
{
    SCOPED_TRACE(documentName.toStdString() + " at " + std::to_string(c.pixels) + " px, "
                 + std::to_string(c.twipsPerPixel) + " twips per pixel");
    P& p = page<P>();
    p.Show();
    EXPECT_EQ(p.Image1().picture().pixelSize(), c.narrow ? narrowBackground : wideBackground);
    EXPECT_EQ(p.RichTextBox1().text().trimmed(), documentName + (c.wide ? " WIDE" : " BASE"));
    // The page spans the whole screen width, measured in the same units as Screen::width().
    EXPECT_FLOAT_EQ(p.width(), Screen::width());
    p.Command1().press();
    EXPECT_FALSE(p.isLoaded());
}

TEST_F(InformationPages, DocumentPagesChooseBackgroundAndDocumentByScreenWidth)
{
    writeArtwork();
    for (const ScreenCase& c : screenCases) {
        // Keeps every screen at 4:3, for example 800 x 600 or 1152 x 864.
        const int height = c.pixels * 3 / 4;
        Screen::setForTest(c.pixels, height, c.twipsPerPixel);
        expectDocumentTier<intro>(c, "INTRODUCTION");
        expectDocumentTier<INFO>(c, "ABOUT");
        expectDocumentTier<FEATURES>(c, "features");
    }
}

TEST_F(InformationPages, RecognitionsAndBibliographyHaveTwoTiersOnly)
{
    writeArtwork();
    for (const ScreenCase& c : screenCases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px at " + std::to_string(c.twipsPerPixel));
        Screen::setForTest(c.pixels, c.pixels * 3 / 4, c.twipsPerPixel);
        // Recognitions has its own two pictures and the bibliography reuses the document
        // background; only the narrow flag matters here, since neither page has a third tier.
        EXPECT_EQ(page<RECOGNITIONS>().Image1().picture().pixelSize(),
                  c.narrow ? recognitions800 : recognitions1024);
        EXPECT_EQ(page<REFERENCES>().Image1().picture().pixelSize(),
                  c.narrow ? narrowBackground : wideBackground);
        // These pages are never unloaded by a back press here, so they are released to make the
        // next case load them again at its own screen size.
        Pages::releaseAll();
    }
}

TEST_F(InformationPages, PagesShowTheirDesignTextsAndSizeLabel)
{
    // No twips argument is given, so the screen's default twips per pixel applies.
    Screen::setForTest(1024, 768);
    EXPECT_EQ(page<intro>().Label1().caption(), "INTRODUCTION");
    // The captions are compared exactly, leading spaces and quotes included.
    EXPECT_EQ(page<INFO>().Label1().caption(), "    ABOUT");
    EXPECT_EQ(page<FEATURES>().Command1().toolTipText(), "RETURN TO THE CONTENTS PAGE");
    EXPECT_EQ(page<intro>().Command1().toolTipText(), "RETURN TO THE 'CONTENTS PAGE'");
    EXPECT_EQ(page<intro>().Label2().caption(), "1024x768");
    // The size label carries the screen size text but stays hidden on this page.
    EXPECT_FALSE(page<intro>().Label2().visible());
    EXPECT_EQ(page<RECOGNITIONS>().Label17().caption(), "1024x768");
    EXPECT_EQ(page<REFERENCES>().Label1().caption(), "BIBLIOGRAPHY");
    EXPECT_EQ(page<REFERENCES>().TERVANDOL().caption(), "www.kalvera.example");
    EXPECT_EQ(page<intro>().TERVANDOL().caption(), "www.kalvera.example");
    // The bibliography's type grows with the screen like every control's.
    EXPECT_FLOAT_EQ(page<REFERENCES>().Text2().font().size, 9.75f * 1.28f);
}

TEST_F(InformationPages, ReopeningReadsTheDocumentFromItsFileAgain)
{
    Screen::setForTest(800, 600);
    writeDocument("INTRODUCTION.rtf", "FIRST WORDS");
    page<intro>().Show();
    // Text typed into the box must not survive the page's unload.
    page<intro>().RichTextBox1().setText("typed by the user");
    page<intro>().Command1().press();
    // The file changes between openings, so the second text can only come from a fresh read.
    writeDocument("INTRODUCTION.rtf", "SECOND WORDS");
    page<intro>().Show();
    EXPECT_EQ(page<intro>().RichTextBox1().text().trimmed(), "SECOND WORDS");
}

TEST_F(InformationPages, TextTypedIntoTheBibliographyIsGoneOnTheNextOpening)
{
    Screen::setForTest(800, 600);
    REFERENCES& r = page<REFERENCES>();
    r.Show();
    // The bibliography text has CRLF line ends while the box holds LF, so they are converted
    // before comparing.
    QString shown = bibliography();
    shown.replace("\r\n", "\n");
    EXPECT_EQ(r.Text2().text(), shown);     // whole, lines and trailing blanks kept
    r.Text2().setText("SCRIBBLE");
    r.Command1().press();
    // The back press unloads the page, so the next Show loads it and its text anew.
    EXPECT_FALSE(r.isLoaded());
    r.Show();
    EXPECT_EQ(r.Text2().text(), shown);
}

TEST_F(InformationPages, OpeningPutsTheFocusOnTheWebSiteButton)
{
    Screen::setForTest(800, 600);
    auto expectFocus = [](Page& p, CommandButton& web) {
        SCOPED_TRACE(p.name().toStdString());
        p.Show();
        // Focus changes arrive through queued events, so they are processed before the check.
        QApplication::processEvents();
        EXPECT_TRUE(web.hasFocus());
        // Unloading leaves each page closed before the next one is tried.
        p.Unload();
    };
    expectFocus(page<intro>(), page<intro>().TERVANDOL());
    expectFocus(page<INFO>(), page<INFO>().TERVANDOL());
    expectFocus(page<FEATURES>(), page<FEATURES>().TERVANDOL());
    expectFocus(page<REFERENCES>(), page<REFERENCES>().TERVANDOL());
}

TEST_F(InformationPages, FeaturesLeavesWithHourglassAndBackdropTheOthersWithNeither)
{
    Screen::setForTest(800, 600);
    page<Form11>().Load();
    page<SHADOW>().Hide();      // so that a new show of the backdrop can be seen
    ShowRecorder recorder;
    // Installed on the application so that it sees the Show events of every top-level window.
    qApp->installEventFilter(&recorder);

    page<intro>().Show();
    page<intro>().Command1().press();
    // From the introduction the way back shows the contents page without the backdrop and without
    // the hourglass.
    EXPECT_FALSE(page<SHADOW>().visible());
    EXPECT_FALSE(recorder.pointers.contains(Screen::Pointer::Hourglass));
    EXPECT_TRUE(page<Form11>().visible());

    page<Form11>().Hide();
    // Cleared so that the indices below count only the features round trip.
    recorder.shown.clear();
    recorder.pointers.clear();
    page<FEATURES>().Show();
    page<FEATURES>().Command1().press();
    qApp->removeEventFilter(&recorder);

    // indexOf gives -1 for a window that was never shown; the ASSERTs stop the test before such an
    // index is used to read pointers.
    const qsizetype backdrop = recorder.shown.indexOf("SHADOW");
    const qsizetype contents = recorder.shown.indexOf("Form11");
    ASSERT_GE(backdrop, 0);
    ASSERT_GT(contents, backdrop);      // the backdrop comes first
    EXPECT_EQ(recorder.pointers[backdrop], Screen::Pointer::Hourglass);
    EXPECT_EQ(recorder.pointers[contents], Screen::Pointer::Hourglass);
    // The hourglass is set only for the move and is back to the default once it ends.
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    EXPECT_FALSE(page<FEATURES>().isLoaded());
    EXPECT_TRUE(page<Form11>().visible());
}

TEST_F(InformationPages, MissingFilesLeaveEveryPageUsable)
{
    Screen::setForTest(1024, 768);      // empty folder: no artwork, no documents, no faces
    auto expectUsable = [](Page& p, Image& background, CommandButton& back) {
        SCOPED_TRACE(p.name().toStdString());
        p.Show();
        EXPECT_TRUE(p.visible());
        EXPECT_TRUE(background.picture().isEmpty());
        // The back button's face comes from a file too, so it is left without a picture, yet it
        // still works.
        EXPECT_TRUE(back.picture().isEmpty());
        // 15360 is 1024 pixels at 15 twips each.
        EXPECT_FLOAT_EQ(p.width(), 15360);      // the window step still ran
        back.press();
        EXPECT_FALSE(p.isLoaded());
        EXPECT_TRUE(page<Form11>().visible());
        // Hidden again so that the next page's check sees the contents page shown by its own back
        // press.
        page<Form11>().Hide();
    };
    expectUsable(page<intro>(), page<intro>().Image1(), page<intro>().Command1());
    expectUsable(page<INFO>(), page<INFO>().Image1(), page<INFO>().Command1());
    expectUsable(page<FEATURES>(), page<FEATURES>().Image1(), page<FEATURES>().Command1());
    expectUsable(page<RECOGNITIONS>(), page<RECOGNITIONS>().Image1(), page<RECOGNITIONS>().Command1());
    expectUsable(page<REFERENCES>(), page<REFERENCES>().Image1(), page<REFERENCES>().Command1());
    // A missing document leaves its box empty instead of failing the load.
    EXPECT_TRUE(page<FEATURES>().RichTextBox1().text().trimmed().isEmpty());
}

TEST_F(InformationPages, EachPageOpensFromTheContentsPageAndLeadsBack)
{
    Screen::setForTest(800, 600);
    writeArtwork();
    Form11& contents = page<Form11>();
    contents.Show();
    auto roundTrip = [&](CommandButton& opener, Page& p, Image& picture, CommandButton& back) {
        SCOPED_TRACE(p.name().toStdString());
        opener.press();
        EXPECT_TRUE(p.visible());
        // Opening a page hides the contents page; the back press shows it again.
        EXPECT_FALSE(contents.visible());
        // The 800-pixel artwork was written, so each page must have loaded a picture.
        EXPECT_FALSE(picture.picture().isEmpty());
        back.press();
        EXPECT_FALSE(p.isLoaded());
        EXPECT_TRUE(contents.visible());
    };
    roundTrip(contents.INTRODUCTIONBUTTON(), page<intro>(), page<intro>().Image1(), page<intro>().Command1());
    roundTrip(contents.ABOUTBUTTON(), page<INFO>(), page<INFO>().Image1(), page<INFO>().Command1());
    roundTrip(contents.FEATURESBUTTON(), page<FEATURES>(), page<FEATURES>().Image1(), page<FEATURES>().Command1());
    roundTrip(contents.RECOGNITIONSBUTTON(), page<RECOGNITIONS>(), page<RECOGNITIONS>().Image1(),
              page<RECOGNITIONS>().Command1());
    roundTrip(contents.REFERENCESBUTTON(), page<REFERENCES>(), page<REFERENCES>().Image1(),
              page<REFERENCES>().Command1());
}

TEST_F(InformationPages, WebSiteButtonsHandTheAddressToTheDesktopWhateverTheOutcome)
{
    Screen::setForTest(800, 600);
    // With the desktop refusing, both presses still hand over the address, and neither page closes
    // or changes.
    desktop_.accepts = false;           // no browser: nothing is reported
    page<intro>().Show();
    page<intro>().TERVANDOL().press();
    page<REFERENCES>().Show();
    page<REFERENCES>().TERVANDOL().press();
    EXPECT_EQ(desktop_.opened, QStringList({makerWebAddress, makerWebAddress}));
    EXPECT_TRUE(page<intro>().visible());
    EXPECT_TRUE(page<REFERENCES>().visible());
    // The address is built from the host with a trailing slash.
    EXPECT_TRUE(makerWebAddress.endsWith(makerWebHost() + "/"));
}

} // namespace

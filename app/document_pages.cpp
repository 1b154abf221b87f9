/*
 * Builds the three document pages from one design function and one load routine, each set up by a
 * constant DocumentPageKind row. Form_Load sorts the screen width into three tiers and picks the
 * document by tier and the background by narrowScreen; it then loads both and fits the window. The
 * CONTENTS PAGE button unloads the page and shows the contents page, by way of the backdrop for
 * FEATURES.
 */
#include "app/document_pages.h"

#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "app/maker_web_site.h"
#include "common/fit_form.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"


using namespace forms;

namespace {

// Only FEATURES has windowColoured and isFeatures set. intro and INFO differ from each other only
// in their title, its box and point size, and their documents.
const DocumentPageKind introKind{
    "intro", "INTRODUCTION", 3840, 240, 4695, 855, 27.75f, false,
    "INTRODUCTION.rtf", "INTRODUCTION1.rtf", false};

const DocumentPageKind infoKind{
    "INFO", "    ABOUT", 3960, 120, 4095, 855, 36, false,
    "ABOUT.rtf", "ABOUT1.rtf", false};

const DocumentPageKind featuresKind{
    "FEATURES", "FEATURES", 3960, 0, 4095, 855, 36, true,
    "features.rtf", "features1.rtf", true};

enum class WidthTier { Narrow, Middle, Wide };

// The width w comes from Screen::widthOver15: below 900 is Narrow, 900 to 1099 is Middle, and 1100
// and up is Wide. For example, 1024 is Middle and 1280 is Wide.
WidthTier widthTier()
{
    if (Screen::widthOver15() < 900)
        return WidthTier::Narrow;
    if (Screen::widthOver15() < 1100)
        return WidthTier::Middle;
    return WidthTier::Wide;
}

// Rows from the top of the stacking order down to the background.
PageDesign makeDesign(const DocumentPageKind& k)
{
    const bool f = k.isFeatures;
    PageDesign d;
    d.name = k.pageName;
    d.caption = "KALVERA ZAROVI CD";
    d.backSystem = k.windowColoured ? SystemColor::Window : SystemColor::ButtonFace;
    // isFeatures moves the document box down 10 twips, trims its height by 15 and makes the mat 30
    // twips taller. The tab order runs web-site button 0, document 1, CONTENTS PAGE 2, mat 3.
    d.controls = {
        richTextBox("RichTextBox1", 2280, f ? 1690 : 1680, 7480, f ? 6885 : 6900)
            .scrollBar().font(TimesNewRoman, 8.25f, Bold).tab(1),
        button("TERVANDOL", makerWebHost(), 6840, 960, 3015, 480)
            .backColor(rgb(0xC0, 0xC0, 0xC0)).font(TimesNewRoman, 14.25f, Bold)
            .tip("VIEW TERVANDOL WEBSITE").tab(0),
        // The coloured mat around the document.
        textBox("Text1", "", 2160, 1560, 7740, f ? 7170 : 7140)
            .backColor(rgb(0x75, 0xBC, 0xBA)).tab(3),
        button("Command1", "CONTENTS PAGE", 2160, 960, 3015, 495)
            .font(TimesNewRoman, 15, Bold)
            .tip(f ? "RETURN TO THE CONTENTS PAGE" : "RETURN TO THE 'CONTENTS PAGE'").tab(2),
        label("Label1", k.title, k.titleLeft, k.titleTop, k.titleWidth, k.titleHeight)
            .font(TimesNewRoman, k.titleSize, Bold).foreColor(rgb(0x80, 0x40, 0x00)),
        label("Label2", "Label2", 0, 240, 1935, 735).hidden(),
        image("Image1", 0, 0, 12000, 9000).behind(),
    };
    return d;
}

} // namespace

bool narrowScreen()
{
    return Screen::widthOver15() < 900;
}

QString infoBackgroundPicture()
{
    return narrowScreen() ? QStringLiteral("BACKGROUNDINFO.jpg")
                          : QStringLiteral("BACKGROUNDINFO 1024.jpg");
}

// kind_ is kept by reference; the three kinds are namespace-scope constants, so they outlive every
// page.
DocumentPage::DocumentPage(const DocumentPageKind& kind) : Page(makeDesign(kind)), kind_(kind) {}

void DocumentPage::wire()
{
    Command1().Click = [this] { Command1_Click(); };
    TERVANDOL().Click = [this] { TERVANDOL_Click(); };
}

void DocumentPage::Form_Load()
{
    FitFormToScreen(*this, Label2());
    // Each opening reads the picture and the document afresh, so a new screen
    // size between two visits is followed. The document keeps its own sizes:
    // wide screens get the wide document instead.
    const WidthTier tier = widthTier();
    const QString document = tier == WidthTier::Wide ? kind_.wideDocument : kind_.baseDocument;
    // The picture and the document follow different cut-offs. At w = 1000 the page gets the middle
    // tier's base document but the larger picture, since narrowScreen is false from 900 up.
    tryStep([&] { Image1().setPicture(LoadPicture(infoBackgroundPicture())); });
    tryStep([&] { RichTextBox1().LoadFile(document); });
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces({&Command1(), &TERVANDOL()}); });
}

void DocumentPage::Command1_Click()
{
    if (!kind_.isFeatures) {
        Unload();
        page<Form11>().Show();
        return;
    }
    // Only FEATURES shows the backdrop before unloading, under an hourglass pointer, so the
    // contents page comes up over it. The pointer is set back afterwards.
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    page<SHADOW>().Show();
    Unload();
    page<Form11>().Show();
    Screen::setMousePointer(Screen::Pointer::Default);
}

void DocumentPage::TERVANDOL_Click()
{
    OpenMakerWebSite(hWnd());
}

intro::intro() : DocumentPage(introKind) {}
INFO::INFO() : DocumentPage(infoKind) {}
FEATURES::FEATURES() : DocumentPage(featuresKind) {}

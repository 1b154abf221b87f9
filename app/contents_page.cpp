/*
 * Builds the contents page, the program's menu, and routes each of its buttons to another page.
 * Form_Load fits the page to the screen, picks the background from the size text read from Label1,
 * and then takes over from the splash page: it shows the backdrop, releases the splash page and
 * restores the normal pointer. Eleven handlers pass this page and their target to SwitchPage;
 * CLOSEPROGRAM_Click unloads every loaded page and ends the program.
 */
#include "app/contents_page.h"

#include "app/backdrop_page.h"
#include "app/document_pages.h"
#include "app/recognitions_page.h"
#include "app/references_page.h"
#include "app/splash_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "common/fit_form.h"
#include "common/switch_page.h"
#include "pictures/get_ready_page.h"
#include "platform/forms/screen.h"
#include "platform/program.h"
#include "search/special_searches_page.h"
#include "thumbnails/thumbnails_page.h"
#include "videos/help_video_page.h"

using namespace forms;

namespace {

// Builds every menu button except FEATURES at left 240, 2850 x 450 twips, in Times New Roman 12
// bold, so only the name, text, tip and top vary. Rows are 720 twips apart; for example,
// SCIENTIFICNAMES sits at 3120 = 240 + 4 x 720.
ControlDesign menuButton(const QString& name, const QString& caption, const QString& tip, float top)
{
    return forms::button(name, caption, 240, top, 2850, 450).font(TimesNewRoman, 12, Bold).tip(tip);
}

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "Form11";
    d.caption = "KALVERA ZAROVI CD";
    d.backColor = rgb(224, 224, 224);
    d.font = FontSpec{MsSansSerif, 12, Bold};
    // Image1 is sent behind the other controls, and Label1 stays hidden because it only carries
    // the screen-size text. FEATURESBUTTON is built by hand at left 225, 15 twips left of the
    // other menu buttons.
    d.controls = {
        image("Image1", 0, 0, 12000, 9000).behind(),
        label("Label1", "Label1", 9480, 1560, 2295, 735).hidden(),
        label("Label2", "CONTENTS         PAGE", 360, 7920, 2895, 1095)
            .font(TimesNewRoman, 24, Bold).foreColor(rgb(192, 0, 0)),
        label("Label3", "KALVERA  VALERIAN", 4500, 8520, 4290, 615)
            .font(TimesNewRoman, 15.75, Bold).foreColor(rgb(255, 255, 255)),
        menuButton("INTRODUCTIONBUTTON", "INTRODUCTION", "VIEW THE 'INTRODUCTION PAGE'", 240)
            .backColor(rgb(192, 192, 192)),
        forms::button("FEATURESBUTTON", "FEATURES", 225, 960, 2850, 450)
            .font(TimesNewRoman, 12, Bold).tip("VIEW THE 'FEATURES PAGE'"),
        menuButton("TUTORIALVIDEOS", "TUTORIAL VIDEOS", "VIEW THE 'TUTORIAL VIDEOS PAGE'", 1680),
        menuButton("COMMONNAMES", "COMMON NAMES", "VIEW THE 'COMMON NAMES PAGE'", 2400),
        menuButton("SCIENTIFICNAMES", "SCIENTIFIC NAMES", "VIEW THE 'SCIENTIFIC NAMES PAGE'", 3120),
        menuButton("SPECIALSEARCHES", "SPECIAL SEARCHES", "VIEW THE 'SPECIAL SEARCHES PAGE'", 3840),
        menuButton("THUMBNAILSBUTTON", "THUMBNAILS", "VIEW THE 'THUMBNAILS PAGES' ", 4560),
        menuButton("SLIDESHOW", "SLIDE SHOW", "VIEW THE 'SLIDE SHOW'", 5280),
        menuButton("REFERENCESBUTTON", "REFERENCES", "VIEW THE 'REFERENCES PAGE'", 6000),
        menuButton("RECOGNITIONSBUTTON", "RECOGNITIONS", "VIEW THE 'RECOGNITIONS PAGE'", 6720),
        menuButton("ABOUTBUTTON", "ABOUT", "VIEW THE 'ABOUT PAGE'", 7440),
        forms::button("CLOSEPROGRAM", "CLOSE", 9675, 720, 1815, 495)
            .font(TimesNewRoman, 15, Bold).tip("CLOSE THIS PROGRAM"),
    };
    return d;
}

} // namespace

// The comparison is exact and case-sensitive. Any other text, such as "1024x768", "1280x1024" or
// "800X600", gets the 1024 x 768 picture.
QString ContentsBackground(const QString& screenSize)
{
    // Only a screen of exactly 12000 x 9000 twips gets the 800 x 600 picture.
    return screenSize == QLatin1String("800x600") ? QStringLiteral("contents BACKGROUND 800x600 .BMP")
                                                   : QStringLiteral("contents page 1024x768.bmp");
}

Form11::Form11() : Page(makeDesign()) {}

void Form11::wire()
{
    INTRODUCTIONBUTTON().Click = [this] { INTRODUCTIONBUTTON_Click(); };
    FEATURESBUTTON().Click = [this] { FEATURESBUTTON_Click(); };
    TUTORIALVIDEOS().Click = [this] { TUTORIALVIDEOS_Click(); };
    COMMONNAMES().Click = [this] { COMMONNAMES_Click(); };
    SCIENTIFICNAMES().Click = [this] { SCIENTIFICNAMES_Click(); };
    SPECIALSEARCHES().Click = [this] { SPECIALSEARCHES_Click(); };
    THUMBNAILSBUTTON().Click = [this] { THUMBNAILSBUTTON_Click(); };
    SLIDESHOW().Click = [this] { SLIDESHOW_Click(); };
    REFERENCESBUTTON().Click = [this] { REFERENCESBUTTON_Click(); };
    RECOGNITIONSBUTTON().Click = [this] { RECOGNITIONSBUTTON_Click(); };
    ABOUTBUTTON().Click = [this] { ABOUTBUTTON_Click(); };
    CLOSEPROGRAM().Click = [this] { CLOSEPROGRAM_Click(); };
}

void Form11::Form_Load()
{
    // Label1 is handed to the fit before its caption is read as the screen size. If the caption
    // were still "Label1" from the design, ContentsBackground would choose the 1024 x 768 picture.
    FitFormToScreen(*this, Label1());
    tryStep([&] { Image1().setPicture(LoadPicture(ContentsBackground(Label1().caption()))); });
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] {
        ApplyButtonFaces({&INTRODUCTIONBUTTON(), &FEATURESBUTTON(), &TUTORIALVIDEOS(), &COMMONNAMES(),
                          &SCIENTIFICNAMES(), &SPECIALSEARCHES(), &THUMBNAILSBUTTON(), &SLIDESHOW(),
                          &REFERENCESBUTTON(), &RECOGNITIONSBUTTON(), &ABOUTBUTTON(), &CLOSEPROGRAM()});
    });
    // The backdrop is shown only after this page is built and its buttons dressed. The splash page
    // is released after that, and the pointer goes back from the hourglass that the splash page
    // set. Each step is in its own tryStep, so one that fails does not keep the later ones from
    // running.
    tryStep([&] { page<SHADOW>().Show(); });
    tryStep([&] { Pages::release<SPLASHSCREEN>(); });
    tryStep([&] { Screen::setMousePointer(Screen::Pointer::Default); });
}

void Form11::INTRODUCTIONBUTTON_Click() { SwitchPage(*this, page<intro>()); }
void Form11::FEATURESBUTTON_Click() { SwitchPage(*this, page<FEATURES>()); }
void Form11::TUTORIALVIDEOS_Click() { SwitchPage(*this, page<HELPVIDEO>()); }

void Form11::COMMONNAMES_Click()
{
    // The third argument is a lambda that looks Form1 up again itself and yields its List1.
    // SwitchPage is given this lambda rather than the list.
    SwitchPage(*this, page<Form1>(), []() -> Control* { return &page<Form1>().List1(); });
}

void Form11::SCIENTIFICNAMES_Click()
{
    SwitchPage(*this, page<Form6>(), []() -> Control* { return &page<Form6>().List1(); });
}

void Form11::SPECIALSEARCHES_Click() { SwitchPage(*this, page<Form15>()); }
void Form11::THUMBNAILSBUTTON_Click() { SwitchPage(*this, page<FORM4>()); }
void Form11::SLIDESHOW_Click() { SwitchPage(*this, page<BACK>()); }
void Form11::REFERENCESBUTTON_Click() { SwitchPage(*this, page<REFERENCES>()); }
void Form11::RECOGNITIONSBUTTON_Click() { SwitchPage(*this, page<RECOGNITIONS>()); }
void Form11::ABOUTBUTTON_Click() { SwitchPage(*this, page<INFO>()); }

void Form11::CLOSEPROGRAM_Click()
{
    Unload();                   // the handler runs on after its page is gone
    // The thumbnails page is unloaded by name before the sweep. Then every page still listed in
    // Pages::loaded() is unloaded, and only after that does the program end.
    page<FORM4>().Unload();
    for (Page* p : Pages::loaded())
        p->Unload();
    platform::endProgram();
}

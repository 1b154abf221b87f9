/*
 * Three full-screen picture pages share one base class. Each design gets the same caption and a
 * page-sized Image1 added behind its silver, bold Times New Roman buttons. The base wires SET AS
 * WALLPAPER and runs the shared load, which fits the page and window to the screen and gives faces
 * to whichever buttons each subclass lists. Each subclass's wire calls the base first and then
 * adds its own handlers. These move to another page and hide or unload this one, and some of them
 * also reset its picture.
 */
#include "pictures/single_picture_pages.h"

#include "app/backdrop_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "common/fit_form.h"
#include "common/wallpaper.h"
#include "pictures/detail_views.h"
#include "platform/forms/screen.h"
#include "search/special_searches_page.h"

using namespace forms;

namespace {

const QColor silver = rgb(0xC0, 0xC0, 0xC0);

ControlDesign pageButton(const QString& name, const QString& caption, float l, float t, float w, float h)
{
    return button(name, caption, l, t, w, h).font(TimesNewRoman, 12, Bold).backColor(silver);
}

PageDesign pageDesign(const QString& name, std::vector<ControlDesign> controls)
{
    PageDesign d;
    d.name = name;
    d.caption = "KALVERA ZAROVI CD";
    d.controls = std::move(controls);
    // Image1 is added last, after the caller's controls, and is marked behind so the buttons stay
    // in front of the full-page picture. Every page built here therefore has the Image1 that the
    // base class's accessors expect.
    d.controls.push_back(image("Image1", 0, 0, 12000, 9000).behind());
    return d;
}

PageDesign form2Design()
{
    return pageDesign("Form2", {
        pageButton("Command3", "SET AS WALLPAPER", 120, 120, 2865, 420).tip("SET AS WALLPAPER"),
        pageButton("Command1", "COMMON NAMES", 120, 3900, 2400, 420).tip("RETURN TO THE 'COMMON NAMES' PAGE"),
        pageButton("Command2", "DETAIL  VIEWS", 120, 4740, 2400, 420).tip("RETURN TO THE 'DETAIL VIEWS PAGE'"),
        textBox("Text1", "", 600, 1440, 4215, 735).multi().hidden(),
        label("Label1", "Label1", 6840, 120, 2055, 615).hidden(),
    });
}

PageDesign form7Design()
{
    // SPECIAL starts hidden and shares Command1's left and top (120, 3900).
    return pageDesign("Form7", {
        pageButton("Command3", "SET AS WALLPAPER", 120, 120, 2745, 420).tip("SET AS WALLPAPER"),
        pageButton("Command1", "SCIENTIFIC  NAMES", 120, 3900, 2625, 420)
            .tip("RETURN TO THE 'SCIENTIFIC NAMES' PAGE"),
        pageButton("Command2", "DETAIL   VIEWS", 120, 4740, 2625, 420).tip("RETURN TO THE 'DETAIL VIEWS' PAGE"),
        pageButton("SPECIAL", "SPECIAL SEARCHES", 120, 3900, 2760, 420)
            .tip("RETURN TO THE 'SPECIAL SEARCHES' PAGE").hidden(),
        textBox("Text1", "", 600, 1440, 4215, 735).multi().hidden(),
        label("Label1", "Label1", 6840, 240, 1575, 615).hidden(),
    });
}

PageDesign form12Design()
{
    return pageDesign("Form12", {
        pageButton("Command3", "SET AS WALLPAPER", 120, 120, 2745, 420).tip("SET AS WALLPAPER"),
        pageButton("SPECIAL", "SPECIAL SEARCHES", 120, 3900, 2865, 420).tip("RETURN TO THE 'SPECIAL SEARCHES' PAGE"),
        pageButton("Command8", "DETAIL VIEWS", 480, 720, 2040, 400).tip("VIEW 4 PICTURES").hidden(),
        label("Label1", "Label1", 240, 1320, 1815, 495).hidden(),
    });
}

} // namespace

SinglePicturePage::SinglePicturePage(PageDesign design) : Page(std::move(design)) {}

void SinglePicturePage::wire()
{
    Command3().Click = [this] { Command3_Click(); };
}

void SinglePicturePage::Form_Load()
{
    // FitFormToScreen runs outside tryStep and before the window fit; each later step is wrapped
    // on its own.
    FitFormToScreen(*this, Label1());
    tryStep([&] { FitWindowToScreen(*this); });
    // facedButtons is virtual, so each subclass chooses which buttons get faces; Form12 leaves out
    // its hidden Command8.
    tryStep([&] { ApplyButtonFaces(facedButtons()); });
    tryStep([&] { Screen::setMousePointer(Screen::Pointer::Default); });
}

void SinglePicturePage::Command3_Click() { SetDesktopWallpaper(Image1()); }

// ---- Form2 -------------------------------------------------------------------

Form2::Form2() : SinglePicturePage(form2Design()) {}

std::vector<CommandButton*> Form2::facedButtons() { return {&Command3(), &Command1(), &Command2()}; }

void Form2::wire()
{
    // The base wiring comes first so Command3 keeps its wallpaper handler; an override that
    // skipped this call would leave SET AS WALLPAPER with no handler.
    SinglePicturePage::wire();
    Command1().Click = [this] { Command1_Click(); };
    Command2().Click = [this] { Command2_Click(); };
    Image1().Click = [this] { Image1_Click(); };
}

void Form2::Command1_Click()
{
    // SHADOW is shown before this page hides, and the picture is replaced by a default Picture.
    // List1 gets focus only after Form1 has been shown.
    page<SHADOW>().Show();
    Hide();
    Image1().setPicture(Picture());
    page<Form1>().Show();
    page<Form1>().List1().SetFocus();
}

void Form2::Command2_Click()
{
    // Hiding and resetting the picture are handed to OpenDetailView as a callback that captures
    // this page by reference, so when they happen is decided there.
    OpenDetailView(DetailViewOrigin::CommonNames, [&] {
        Hide();
        Image1().setPicture(Picture());
    });
}

void Form2::Image1_Click()
{
    // This route keeps the picture when the page hides.
    Hide();
    page<FORM3>().Show();
}

// ---- Form7 -------------------------------------------------------------------

Form7::Form7() : SinglePicturePage(form7Design()) {}

std::vector<CommandButton*> Form7::facedButtons() { return {&SPECIAL(), &Command3(), &Command1(), &Command2()}; }

void Form7::wire()
{
    SinglePicturePage::wire();
    Command1().Click = [this] { Command1_Click(); };
    Command2().Click = [this] { Command2_Click(); };
    SPECIAL().Click = [this] { SPECIAL_Click(); };
}

void Form7::Command1_Click()
{
    // This only hides the page and resets its picture; unlike Form2's COMMON NAMES, it shows no
    // other page itself.
    Hide();
    Image1().setPicture(Picture());
}

void Form7::Command2_Click()
{
    // Form7 passes a second callback, which hides SPECIAL.
    OpenDetailView(
        DetailViewOrigin::ScientificNames,
        [&] {
            Hide();
            Image1().setPicture(Picture());
        },
        [&] { SPECIAL().setVisible(false); });
}

void Form7::SPECIAL_Click()
{
    // This route hides SPECIAL and then unloads the page instead of hiding it.
    page<SHADOW>().Show();
    SPECIAL().setVisible(false);
    Unload();
    page<Form15>().Show();
}

// ---- Form12 ------------------------------------------------------------------

Form12::Form12() : SinglePicturePage(form12Design()) {}

std::vector<CommandButton*> Form12::facedButtons() { return {&Command3(), &SPECIAL()}; }

void Form12::wire()
{
    SinglePicturePage::wire();
    SPECIAL().Click = [this] { SPECIAL_Click(); };
}

void Form12::SPECIAL_Click()
{
    page<SHADOW>().Show();
    // Form12 only hides itself, and Form15 is shown before ENTERIN takes focus.
    Hide();
    page<Form15>().Show();
    page<Form15>().ENTERIN().SetFocus();
}

/*
 * Builds the two detail-view pages FORM3 and FORM8 from one design, and moves between them and the
 * pages they were opened from. makeDesign lays out the rows both views share plus each side's
 * origin buttons. originTable maps each DetailViewOrigin to its view, the buttons an opening shows
 * and the buttons a way out hides. OpenDetailView and ShowFor read a row to set a view up,
 * LoadDetailPictures fills the four quadrants from the side page's DB_SHOW boxes, and Leave and
 * ShowNextPlant hide the row's buttons again, since visible buttons are the view's only record of
 * its origin.
 */
#include "pictures/detail_views.h"

#include "app/backdrop_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/plant_record.h"
#include "catalogue/scientific_names_page.h"
#include "common/fit_form.h"
#include "common/wallpaper.h"
#include "platform/forms/screen.h"
#include "search/special_searches_page.h"
#include "thumbnails/thumbnails_page.h"

#include <stdexcept>

using namespace forms;

namespace {

// Face colour of the SET AS WALLPAPER button and of every return button.
const QColor grey = rgb(0xC0, 0xC0, 0xC0);

// Every view button uses bold 12-point Times New Roman.
ControlDesign viewButton(const QString& name, const QString& caption, float l, float t, float w, float h)
{
    return button(name, caption, l, t, w, h).font(TimesNewRoman, 12, Bold);
}

// The rows both views share; the side decides places and the buttons of its origins.
PageDesign makeDesign(bool scientific)
{
    // On FORM8 the upper pictures end at 240+4200=4440, leaving 240 above the lower row at 4680;
    // on FORM3 they end at 198+4163=4361, with the lower row at 4639.
    const float picTop = scientific ? 240 : 198, picHeight = scientific ? 4200 : 4163;
    const float lowerTop = scientific ? 4680 : 4639;
    PageDesign d;
    d.name = scientific ? "FORM8" : "FORM3";
    d.caption = "KALVERA ZAROVI CD";
    // These four come first so that closepicture is controls[1] and Command3 controls[2], the
    // indices the tab settings below use; Image5 fills the hidden Frame1 as the enlarged picture.
    d.controls = {
        frame("Frame1", "Frame1", 0, 0, 12000, 9000).noBorder().hidden(),
        viewButton("closepicture", "RETURN", 120, 8520, 1455, 400).in("Frame1")
            .tip("RETURN TO THE 'COMMON NAMES' PAGE"),
        viewButton("Command3", "SET AS WALLPAPER", 120, 120, 2865, 420).in("Frame1").backColor(grey)
            .tip("SET AS WALLPAPER"),
        image("Image5", 0, 0, 12000, 9000).in("Frame1"),
    };
    // Every NEXT PLANT button of a side shares one place, between the picture columns; the
    // origin's table row decides which one is visible.
    const float nextTop = scientific ? 4200 : 4150;
    if (scientific) {
        d.controls.push_back(viewButton("SCIENTIFICnextpics", "NEXT PLANT", 5280, nextTop, 1335, 700).hidden().tab(3));
        d.controls.push_back(viewButton("SSnextdetails", "NEXT PLANT", 5280, nextTop, 1335, 700).hidden().tab(2));
        d.controls.push_back(viewButton("SPECIAL", "SPECIAL SEARCHES", 1680, 4320, 2760, 420).backColor(grey)
                                 .tip("RETURN TO THE 'SPECIAL SEARCHES' PAGE").hidden().tab(1));
        d.controls.push_back(viewButton("btnRETURN", "SCIENTIFIC NAMES", 1920, 4320, 2625, 420).backColor(grey)
                                 .tip("RETURN TO THE 'SCIENTIFIC NAMES' PAGE").hidden().tab(0));
        // Label1 is never shown; Form_Load passes it to FitFormToScreen.
        d.controls.push_back(label("Label1", "Label1", 3960, 120, 1935, 375).hidden());
    } else {
        d.controls.push_back(viewButton("thumbnextpics", "NEXT PLANT", 5280, nextTop, 1335, 700).hidden().tab(6));
        d.controls.push_back(viewButton("SSnextdetails", "NEXT PLANT", 5280, nextTop, 1335, 700).hidden().tab(5));
        d.controls.push_back(viewButton("COMMONnextdetails", "NEXT PLANT", 5280, nextTop, 1335, 700).hidden().tab(4));
        d.controls.push_back(viewButton("SPECIAL", "SPECIAL SEARCHES", 1440, 4320, 2760, 420).backColor(grey)
                                 .tip("RETURN TO THE 'SPECIAL SEARCHES' PAGE").hidden().tab(3));
        d.controls.push_back(viewButton("BACKTHUMBFULL", "RETURN", 10200, 4320, 1560, 420).backColor(grey)
                                 .tip("RETURN TO THE 'THUMBNAILS LARGE SCREEN'").hidden().tab(2));
        d.controls.push_back(viewButton("THUMBBUTTON", "THUMBNAILS", 7320, 4320, 2400, 420).backColor(grey)
                                 .tip("RETURN TO THE 'THUMBNAILS' PAGE").hidden().tab(1));
        d.controls.push_back(viewButton("btnRETURN", "COMMON NAMES", 1920, 4320, 2400, 420).backColor(grey)
                                 .tip("RETURN TO THE 'COMMON NAMES' PAGE").hidden().tab(0));
        d.controls.push_back(label("Label1", "Label1", 6120, 120, 1815, 375).hidden());
    }
    // Command3 and closepicture come last in the tab order.
    d.controls[2].tab(20);
    // Inserting a control ahead of the first four would move these indices onto other controls.
    d.controls[1].tab(21);
    // Image3 and Image1 form the upper row at picTop, Image4 and Image2 the lower row at lowerTop.
    d.controls.push_back(image("Image4", 120, lowerTop, 5760, picHeight).tip("VIEW LARGER PICTURE"));
    d.controls.push_back(image("Image3", 120, picTop, 5760, picHeight).tip("VIEW LARGER PICTURE"));
    d.controls.push_back(image("Image2", 6075, lowerTop, scientific ? 5760 : 5759, picHeight).tip("VIEW LARGER PICTURE"));
    d.controls.push_back(image("Image1", 6075, picTop, 5760, picHeight).tip("VIEW LARGER PICTURE"));
    return d;
}

// The quadrant pictures and the DB_SHOW box each one shows.
struct Quadrant {
    // Control name, looked up with ctl<Image> in wire and LoadDetailPictures.
    const char* image;
    // PlantRecord constant passed to the side page's DB_SHOW to get the picture's file path.
    int box;
};
// wire and LoadDetailPictures both walk these rows top to bottom.
const Quadrant quadrants[] = {
    {"Image3", PlantRecord::APICTURE},
    {"Image4", PlantRecord::STEM_VIEW},
    {"Image1", PlantRecord::OTHER_DETAIL},
    {"Image2", PlantRecord::FLOWER_VIEW},
};

// DetailViewOrigin, row by row: the view the origin opens; whether its
// opening sets the busy pointer; the buttons the opening makes visible, in
// this order, whether it hides btnRETURN (which only the name pages' origins
// show) and the button it focuses; and the buttons that every way back to the
// origin hides, in this order: its return button and its NEXT PLANT's failure
// path. The thumbnails page has two ways back, RETURN into its plant view and
// THUMBNAILS to its grid, and each hides the other's button too.
struct OriginRow {
    DetailViewOrigin origin;
    bool scientificView;                // FORM8, else FORM3
    bool busyPointer;
    std::vector<const char*> shown;
    bool hidesNamesReturn;
    const char* focus;
    std::vector<const char*> hiddenOnLeaving;
};

// Traced for ThumbnailsGrid: FORM3 opens without setting the busy pointer, shows only THUMBBUTTON,
// hides btnRETURN and focuses THUMBBUTTON; leaving hides thumbnextpics, THUMBBUTTON and
// BACKTHUMBFULL.
const OriginRow originTable[] = {
    {DetailViewOrigin::CommonNames, false, true, {"btnRETURN", "COMMONnextdetails"}, false, nullptr,
     {"btnRETURN", "COMMONnextdetails"}},
    {DetailViewOrigin::ScientificNames, true, true, {"btnRETURN", "SCIENTIFICnextpics"}, false, nullptr,
     {"btnRETURN", "SCIENTIFICnextpics"}},
    {DetailViewOrigin::SpecialSearchesCommon, false, true, {"SSnextdetails", "SPECIAL"}, true, "SPECIAL",
     {"SPECIAL", "SSnextdetails"}},
    {DetailViewOrigin::SpecialSearchesScientific, true, true, {"SSnextdetails", "SPECIAL"}, true, "SPECIAL",
     {"SSnextdetails", "SPECIAL"}},
    {DetailViewOrigin::ThumbnailsPlantView, false, true, {"THUMBBUTTON", "BACKTHUMBFULL"}, true, "BACKTHUMBFULL",
     {"thumbnextpics", "BACKTHUMBFULL", "THUMBBUTTON"}},
    {DetailViewOrigin::ThumbnailsGrid, false, false, {"THUMBBUTTON"}, true, "THUMBBUTTON",
     {"thumbnextpics", "THUMBBUTTON", "BACKTHUMBFULL"}},
};

// Linear search over the six rows; an origin missing from the table throws std::logic_error
// instead of returning some other row.
const OriginRow& originRow(DetailViewOrigin origin)
{
    for (const OriginRow& row : originTable)
        if (row.origin == origin)
            return row;
    throw std::logic_error("no detail-view origin of this kind");
}

} // namespace

DetailView::DetailView(PageDesign design) : Page(std::move(design)) {}

// Each quadrant's click enlarges its own box; box is captured by value because q refers to a loop
// element. Clicking the enlarged picture or closepicture only hides Frame1; SET AS WALLPAPER saves
// whatever Image5 holds.
void DetailView::wire()
{
    for (const Quadrant& q : quadrants) {
        const int box = q.box;
        ctl<Image>(q.image).Click = [this, box] { enlarge(box); };
    }
    closepicture().Click = [this] { Frame1().setVisible(false); };
    Image5().Click = [this] { Frame1().setVisible(false); };
    Command3().Click = [this] { SetDesktopWallpaper(Image5()); };
}

// FitFormToScreen runs outside tryStep, so its failure ends the load; the window fit, button faces
// and pointer reset are each guarded by tryStep on their own.
void DetailView::Form_Load()
{
    FitFormToScreen(*this, Label1());
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces(facedButtons()); });
    tryStep([&] { Screen::setMousePointer(Screen::Pointer::Default); });
}

// Each quadrant reads its path from the side page's DB_SHOW box and decodes it at the pixel size
// the control shows. With failOnMissing the first failure propagates and the quadrants after it
// keep their earlier pictures; otherwise a failed quadrant gets an empty Picture and the loop goes
// on.
void DetailView::LoadDetailPictures(bool failOnMissing)
{
    NamePage& side = sidePage();
    for (const Quadrant& q : quadrants) {
        Image& picture = ctl<Image>(q.image);
        const QString path = side.DB_SHOW(q.box).text();
        if (failOnMissing)
            picture.setPicture(LoadPicture(path, picture.shownPixels()));
        else if (!tryStep([&] { picture.setPicture(LoadPicture(path, picture.shownPixels())); }))
            picture.setPicture(Picture());      // a missing file shows an empty quadrant
    }
}

// The buttons are set before Show, so the view appears already arranged for its origin; the focus
// is set after Show, and through tryStep, so a focus failure does not stop the opening.
void DetailView::ShowFor(DetailViewOrigin origin)
{
    const OriginRow& row = originRow(origin);
    for (const char* name : row.shown)
        button(name).setVisible(true);
    if (row.hidesNamesReturn)
        btnRETURN().setVisible(false);
    Frame1().setVisible(false);
    Show();
    if (row.focus)
        tryStep([&] { button(row.focus).SetFocus(); });
}

void DetailView::Leave(DetailViewOrigin origin, const std::vector<Control*>& alsoHidden)
{
    for (const char* name : originRow(origin).hiddenOnLeaving)
        button(name).setVisible(false);
    // alsoHidden can hold controls of other pages, such as the thumbnails page's Command8.
    for (Control* c : alsoHidden)
        c->setVisible(false);
    Hide();
}

// A failed load empties Image5 instead of leaving the picture enlarged before, and Frame1 opens
// either way.
void DetailView::enlarge(int box)
{
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    // Read again from its file at the size the view shows it, not copied from the quadrant.
    if (!tryStep([&] { Image5().setPicture(LoadPicture(sidePage().DB_SHOW(box).text(), Image5().shownPixels())); }))
        Image5().setPicture(Picture());
    Frame1().setVisible(true);
    Screen::setMousePointer(Screen::Pointer::Default);
}

void DetailView::ShowNextPlant(ListBox& originList, DetailViewOrigin origin, Page& originPage,
                               const std::vector<Control*>& alsoHidden)
{
    // The list is stepped before the pictures are read, so DB_SHOW is read for the new row. For
    // example, on the last of 10 rows (index 9) setting 10 fails, and the catch leaves for the
    // origin page.
    try {
        Screen::setMousePointer(Screen::Pointer::Hourglass);
        originList.setListIndex(originList.ListIndex() + 1);    // past the last row fails
        LoadDetailPictures(true);
        Screen::setMousePointer(Screen::Pointer::Default);
    } catch (const std::exception&) {
        // The throw skipped the pointer reset in the try, so the catch resets it after the origin
        // page shows.
        Leave(origin, alsoHidden);
        originPage.Show();
        Screen::setMousePointer(Screen::Pointer::Default);
    }
}

// ---- FORM3 -------------------------------------------------------------------

FORM3::FORM3() : DetailView(makeDesign(false)) {}

NamePage& FORM3::sidePage() { return page<Form1>(); }

// Every command button of FORM3, nine in all, so that Form_Load gives each one its face.
std::vector<CommandButton*> FORM3::facedButtons()
{
    return {&Command3(), &thumbnextpics(), &COMMONnextdetails(), &SSnextdetails(), &SPECIAL(),
            &BACKTHUMBFULL(), &THUMBBUTTON(), &btnRETURN(), &closepicture()};
}

// The base wiring of the quadrants, closepicture, Image5 and Command3 comes first, then FORM3's
// own handlers.
void FORM3::wire()
{
    DetailView::wire();
    btnRETURN().Click = [this] { btnRETURN_Click(); };
    COMMONnextdetails().Click = [this] { COMMONnextdetails_Click(); };
    THUMBBUTTON().Click = [this] { THUMBBUTTON_Click(); };
    BACKTHUMBFULL().Click = [this] { BACKTHUMBFULL_Click(); };
    thumbnextpics().Click = [this] { thumbnextpics_Click(); };
    SPECIAL().Click = [this] { SPECIAL_Click(); };
    SSnextdetails().Click = [this] { SSnextdetails_Click(); };
}

// SHADOW is shown before the view hides, so the desktop never shows between the two pages.
void FORM3::btnRETURN_Click()
{
    page<SHADOW>().Show();
    Leave(DetailViewOrigin::CommonNames);
    page<Form1>().Show();
    tryStep([&] { page<Form1>().List1().SetFocus(); });
}

// Steps Form1's List1; past its end the view returns to Form1.
void FORM3::COMMONnextdetails_Click()
{
    ShowNextPlant(page<Form1>().List1(), DetailViewOrigin::CommonNames, page<Form1>());
}

// THUMBNAILS: back to the thumbnail grid, the plant view closed with its panel.
void FORM3::THUMBBUTTON_Click()
{
    page<SHADOW>().Show();
    Leave(DetailViewOrigin::ThumbnailsGrid);
    // The thumbnails page's plant-view controls are hidden before it shows, so it never appears
    // with that view still open.
    FORM4& thumbnails = page<FORM4>();
    thumbnails.Frame1().setVisible(false);
    thumbnails.plant().setVisible(false);
    thumbnails.closepicture().setVisible(false);
    thumbnails.Command8().setVisible(false);
    thumbnails.Command3().setVisible(false);
    thumbnails.Command2().setVisible(false);
    thumbnails.Text1().setVisible(false);
    thumbnails.RichTextBox1().setVisible(false);
    thumbnails.Show();
}

// RETURN: back into the thumbnails page's plant view, as it was left.
void FORM3::BACKTHUMBFULL_Click()
{
    page<SHADOW>().Show();
    Leave(DetailViewOrigin::ThumbnailsPlantView);
    FORM4& thumbnails = page<FORM4>();
    thumbnails.Show();
    // The focus goes to closepicture only when the plant view it closes is still open on the
    // thumbnails page.
    if (thumbnails.closepicture().visible())
        tryStep([&] { thumbnails.closepicture().SetFocus(); });
}

void FORM3::thumbnextpics_Click()
{
    // No opening shows this NEXT PLANT; its failure path leaves for the grid
    // and closes the thumbnails page's plant view's DETAIL VIEWS as well.
    ShowNextPlant(page<Form1>().List1(), DetailViewOrigin::ThumbnailsGrid, page<FORM4>(),
                  {&page<FORM4>().Command8()});
}

void FORM3::SPECIAL_Click()
{
    page<SHADOW>().Show();
    Leave(DetailViewOrigin::SpecialSearchesCommon);
    page<Form15>().Show();
}

void FORM3::SSnextdetails_Click()
{
    // Steps the special searches' own sorted result list; its selection
    // selects the same name on Form1, whose record the view shows.
    ShowNextPlant(page<Form15>().List1(), DetailViewOrigin::SpecialSearchesCommon, page<Form15>());
}

// ---- FORM8 -------------------------------------------------------------------

FORM8::FORM8() : DetailView(makeDesign(true)) {}

NamePage& FORM8::sidePage() { return page<Form6>(); }

// Every command button of FORM8, six in all, as for FORM3.
std::vector<CommandButton*> FORM8::facedButtons()
{
    return {&Command3(), &SSnextdetails(), &SCIENTIFICnextpics(), &SPECIAL(), &btnRETURN(), &closepicture()};
}

void FORM8::wire()
{
    DetailView::wire();
    btnRETURN().Click = [this] { btnRETURN_Click(); };
    SCIENTIFICnextpics().Click = [this] { SCIENTIFICnextpics_Click(); };
    SPECIAL().Click = [this] { SPECIAL_Click(); };
    SSnextdetails().Click = [this] { SSnextdetails_Click(); };
}

void FORM8::btnRETURN_Click()
{
    Leave(DetailViewOrigin::ScientificNames);
    page<Form6>().Show();
    tryStep([&] { page<Form6>().List1().SetFocus(); });
}

// Steps Form6's List1; past its end the view returns to Form6.
void FORM8::SCIENTIFICnextpics_Click()
{
    ShowNextPlant(page<Form6>().List1(), DetailViewOrigin::ScientificNames, page<Form6>());
}

void FORM8::SPECIAL_Click()
{
    page<SHADOW>().Show();
    Leave(DetailViewOrigin::SpecialSearchesScientific);
    page<Form15>().Show();
}

// Uses Form15's List2 where FORM3's special-searches NEXT PLANT uses List1.
void FORM8::SSnextdetails_Click()
{
    ShowNextPlant(page<Form15>().List2(), DetailViewOrigin::SpecialSearchesScientific, page<Form15>());
}

// ---- The opening --------------------------------------------------------------

void OpenDetailView(DetailViewOrigin origin, const std::function<void()>& hideOpener,
                    const std::function<void()>& beforeBackdrop)
{
    // The busy pointer and the opener's step before the backdrop run while the opener is still
    // visible, and SHADOW covers the screen before hideOpener hides the opener.
    const OriginRow& row = originRow(origin);
    if (row.busyPointer)
        Screen::setMousePointer(Screen::Pointer::Hourglass);
    if (beforeBackdrop)
        beforeBackdrop();
    page<SHADOW>().Show();
    hideOpener();
    // The row alone picks FORM8 or FORM3; the static_cast gives both branches of the conditional
    // the common type DetailView&.
    DetailView& view = row.scientificView ? static_cast<DetailView&>(page<FORM8>()) : page<FORM3>();
    view.ShowFor(origin);
    // failOnMissing stays false, so a missing picture leaves its quadrant empty and the opening
    // still completes.
    view.LoadDetailPictures();
    // Runs even where busyPointer is false, so it also ends the busy pointer the thumbnails click
    // timer set.
    Screen::setMousePointer(Screen::Pointer::Default);
}

/*
 * Builds the thumbnails page's design, wires its controls to their handlers, and loads page 1 of
 * the grid. makeDesign lays out 49 thumbnail cells in seven columns, each with a hidden marker
 * image framing it, eleven GREEN and RED page-button pairs, and the plant-view controls inside
 * Frame1. wire gives every marker one shared generated picture and connects the clicks, double
 * clicks and timer ticks. Form_Load fits the page to the screen, marks page 1 as current and fills
 * the cells from rows 0 to 48 of Form1's List1 (tooltips) and List2 (picture paths).
 */
#include "thumbnails/thumbnails_page.h"

#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "common/fit_form.h"
#include "pictures/detail_views.h"
#include "platform/forms/screen.h"

#include <QRandomGenerator>

using namespace forms;

namespace {

const QColor stone = rgb(192, 192, 192);
const QColor pageGreen = rgb(0, 192, 0);
const QColor pageRed = rgb(255, 0, 0);

ControlDesign faced(const QString& name, const QString& caption, float l, float t, float w, float h, float points)
{
    return button(name, caption, l, t, w, h).font(TimesNewRoman, points, Bold);
}

ControlDesign pageButton(const QString& colour, int n, bool green)
{
    // Buttons step 600 across from 2880: GREEN11 starts at 8880 and, at 495 wide, ends at 9375,
    // just short of CONTENTS PAGE at 9480.
    const float left = float(2880 + 600 * (n - 1));
    ControlDesign d = faced(colour + QString::number(n), QString::number(n), left, 100, 495, 375, 17.25)
                          .backColor(green ? pageGreen : pageRed)
                          .tip((green ? QStringLiteral("VIEW 'THUMBNAILS PAGE %1'")
                                      : QStringLiteral("VIEWING 'THUMBNAILS PAGE %1'")).arg(n));
    // The keyboard reaches GREEN1 to GREEN11 first, then CONTENTS PAGE,
    // CLEAR  INFORMATION and SET AS WALLPAPER, then RED1 to RED10; RED11 later.
    d.tab(green ? n - 1 : n == 11 ? 25 : 13 + n);
    // Every RED starts hidden; Form_Load shows RED1, and GREEN_Click shows the RED of the page it
    // loads.
    if (!green)
        d.hidden();
    return d;
}

ControlDesign cell(int k)
{
    // Cell k sits in row (k - 1) / 7 and column (k - 1) % 7: cell 9 is row 1, column 1, so it is
    // placed at 1800, 1800.
    const int r = (k - 1) / 7, c = (k - 1) % 7;
    return image(QStringLiteral("Image%1").arg(k), float(120 + 1680 * c), float(600 + 1200 * r), 1575, 1095);
}

ControlDesign marker(int i)
{
    // Marker i frames cell i + 1: it starts 120 left of and above the cell and is larger, so it
    // shows as a border once SelectThumbnailPlant makes it visible.
    const int r = i / 7, c = i % 7;
    return image("Imagex", float(1680 * c), float(480 + 1200 * r), 1800, 1335).at(i).hidden();
}

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "FORM4";
    d.caption = "KALVERA ZAROVI CD";
    d.backSystem = SystemColor::ButtonFace;
    d.controls = {
        faced("Command8", "DETAIL VIEWS", 120, 120, 2040, 400, 12).backColor(stone)
            .tip("VIEW 4 PICTURES").hidden().tab(30),
        frame("Frame2", "", 120, 6000, 11655, 8295).backColor(SystemColor::ButtonFace).hidden(),
        richTextBox("RichTextBox3", 240, 360, 495, 495).in("Frame2").font(TimesNewRoman, 11.25, Bold)
            .backColor(SystemColor::Window).hidden().tab(29),
        label("Label2", "....LOADING", 3960, 3120, 4335, 1695).in("Frame2").font(TimesNewRoman, 36, Bold)
            .backColor(SystemColor::ButtonFace).hidden(),
        faced("Command3", "CLEAR  INFORMATION", 8280, 120, 3495, 495, 14.25).hidden().tab(12),
        frame("Frame1", "", 0, 0, 12000, 9000).backColor(SystemColor::ButtonFace).hidden(),
        timer("Timer2", 200, false).in("Frame1"),
        timer("Timer1", 200, false).in("Frame1"),
        faced("Command2", "SET AS WALLPAPER", 5280, 120, 2980, 495, 12.75).in("Frame1").hidden().tab(13),
        richTextBox("RichTextBox1", 5280, 680, 6495, 7120).in("Frame1").font(TimesNewRoman, 11.25, Bold)
            .backColor(rgb(240, 255, 255)).scrollBar().hidden().tab(27),
        textBox("Text1", "", 5160, 30, 6765, 7920).in("Frame1").backColor(rgb(117, 188, 186))
            .foreColor(rgb(117, 169, 166)).hidden().tab(28),
        faced("INFO", "INFORMATION", 7440, 120, 2715, 495, 14.25).in("Frame1").backColor(rgb(255, 224, 192))
            .tip("VIEW THE IMFORMATION ON THIS PLANT").tab(26),
        faced("closepicture", "RETURN", 10320, 120, 1575, 495, 14.25).in("Frame1")
            .tip("RETURN TO THE 'THUMBNAILS PAGE'").hidden().tab(24),
        image("plant", 0, 0, 12000, 9000).in("Frame1").hidden(),
        faced("Command1", "CONTENTS PAGE", 9480, 100, 2415, 375, 12.75)
            .tip("RETURN TO THE 'CONTENTS PAGE'").tab(11),
        pageButton("GREEN", 11, true),
        pageButton("RED", 11, false),
    };
    for (int n = 10; n >= 1; --n)
        d.controls.push_back(pageButton("GREEN", n, true));
    for (int n = 10; n >= 1; --n)
        d.controls.push_back(pageButton("RED", n, false));
    // Hidden; Form_Load passes it to FitFormToScreen.
    d.controls.push_back(label("Label10", "Label2", 0, 6720, 855, 495).hidden());
    d.controls.push_back(cell(2));
    d.controls.push_back(label("Label1", "THUMBNAILS PAGE", 40, 105, 2895, 375)
                             .font(TimesNewRoman, 14.25, Bold).foreColor(rgb(192, 64, 0)));
    for (int k = 49; k >= 3; --k)
        d.controls.push_back(cell(k));
    d.controls.push_back(cell(1));
    for (int i = 0; i < FORM4::cellCount; ++i)
        d.controls.push_back(marker(i));
    return d;
}

// The picture every marker holds: an even tan with a faint grain, 100 x 100.
const Picture& markerPicture()
{
    // Built once, on the first call, and shared by every marker.
    static const Picture picture = [] {
        QImage tan(100, 100, QImage::Format_RGB32);
        QRandomGenerator grain(4);      // the same grain at every start
        for (int y = 0; y < tan.height(); ++y)
            for (int x = 0; x < tan.width(); ++x) {
                // bounded(7) gives 0 to 6, so d is -3 to 3 and shifts all three channels together,
                // for example (187, 158, 104) at -3.
                const int d = int(grain.bounded(7)) - 3;
                tan.setPixel(x, y, qRgb(190 + d, 161 + d, 107 + d));
            }
        return Picture(tan);
    }();
    return picture;
}

} // namespace

FORM4::FORM4() : Page(makeDesign()) {}

void FORM4::wire()
{
    // The design holds no picture for the markers, so each one gets it here.
    for (int i = 0; i < cellCount; ++i)
        Imagex(i).setPicture(markerPicture());     // the design's marker picture
    Command1().Click = [this] { Command1_Click(); };
    INFO().Click = [this] { INFO_Click(); };
    Command3().Click = [this] { Command3_Click(); };
    Text1().Click = [this] { Text1_Click(); };
    RichTextBox1().Click = [this] { RichTextBox1_Click(); };
    closepicture().Click = [this] { closepicture_Click(); };
    plant().Click = [this] { plant_Click(); };
    Command2().Click = [this] { Command2_Click(); };
    Command8().Click = [this] { Command8_Click(); };
    for (int n = 1; n <= pageCount; ++n)
        GREEN(n).Click = [this, n] { GREEN_Click(n); };
    for (int k = 1; k <= cellCount; ++k) {
        // Both handlers only record a code and start a timer; the tick does the work.
        Image(k).Click = [this, k] { Image_Click(k); };
        Image(k).DblClick = [this, k] { Image_DblClick(k); };
    }
    Timer1().Tick = [this] { Timer1_Timer(); };
    Timer2().Tick = [this] { Timer2_Timer(); };
}

// ---- Load step -------------------------------------------------------------

void FORM4::Form_Load()
{
    FitFormToScreen(*this, Label10());
    // Each tryStep lets that step fail without stopping the rest of the load.
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] {
        ApplyButtonFaces({&closepicture(), &Command8(), &Command1(), &Command2(), &Command3(), &INFO()});
    });
    // Set before any click, because SelectThumbnailPlant maps a cell to its row through thumbPage:
    // on page 1, cell n is row n - 1.
    thumbPage = 1;
    tryStep([&] { RED(1).setVisible(true); });
    tryStep([&] { GREEN(1).setVisible(false); });
    FillThumbnailGrid(0);
}

void FORM4::FillThumbnailGrid(int firstRow)
{
    for (int k = 1; k <= cellCount; ++k) {
        forms::Image& cell = Image(k);
        // Page n passes firstRow 49 * (n - 1), so on page 3 cell 1 reads row 98 and cell 49 reads
        // row 146.
        const int row = firstRow + k - 1;
        // A row with no name leaves the tooltip as it was, since the failing step is skipped.
        tryStep([&] { cell.setToolTipText(page<Form1>().List1().List(row)); });
        // Decoded at the size the cell shows it. A row past the end of the lists
        // reads as an empty path, which clears the cell; so does a picture that
        // cannot be read, rather than leave another plant's picture there.
        if (!tryStep([&] { cell.setPicture(LoadPicture(page<Form1>().List2().List(row), cell.shownPixels())); }))
            cell.setPicture(Picture());
    }
}

// ---- CONTENTS PAGE -------------------------------------------------------------

void FORM4::Command1_Click()
{
    // Shows SHADOW first, then unloads this page, Form1 and FORM3 before showing Form11.
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    page<SHADOW>().Show();
    Unload();                   // the handler runs on after its page is gone
    page<Form1>().Unload();
    page<FORM3>().Unload();
    page<Form11>().Show();
    Screen::setMousePointer(Screen::Pointer::Default);
}

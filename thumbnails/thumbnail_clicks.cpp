// Clicks and double clicks on the 49 thumbnails. A thumbnail's Click or
// DblClick only notes which thumbnail was hit and how, as one code in
// thumbCode, and starts the timer of its half of the grid; 200 ms later the
// tick acts on the code that stands then, so a double click that completes
// within the interval is taken as a double click alone:
//   N            a click on thumbnail N          (1 to 49)
//   100 + N      a double click on thumbnails 1 to 9
//   1000 + N     a double click on thumbnails 10 to 49
// Timer1 serves thumbnails 1 to 25, Timer2 thumbnails 26 to 49.
#include "thumbnails/thumbnails_page.h"

#include "app/backdrop_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/plant_record.h"
#include "pictures/detail_views.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"

using namespace forms;

namespace {

constexpr int lastCellOfTimer1 = 25;

struct Action {
    int cell = 0;           // 1 to 49, 0 for a code that names none
    bool doubleClick = false;
};

Action decode(int code)
{
    if (code >= 1 && code <= 49)
        return {code, false};
    if (code >= 101 && code <= 109)
        return {code - 100, true};
    if (code >= 1010 && code <= 1049)
        return {code - 1000, true};
    return {};
}

} // namespace

// ---- Capture --------------------------------------------------------------------

void FORM4::Image_Click(int k)
{
    thumbCode = std::int16_t(k);
    (k <= lastCellOfTimer1 ? Timer1() : Timer2()).setEnabled(true);
}

void FORM4::Image_DblClick(int k)
{
    thumbCode = std::int16_t(k <= 9 ? 100 + k : 1000 + k);
    (k <= lastCellOfTimer1 ? Timer1() : Timer2()).setEnabled(true);
}

// ---- The ticks -------------------------------------------------------------------

void FORM4::Timer1_Timer() { actOnCode(Timer1(), 1, lastCellOfTimer1); }
void FORM4::Timer2_Timer() { actOnCode(Timer2(), lastCellOfTimer1 + 1, cellCount); }

void FORM4::actOnCode(Timer& timer, int firstCell, int lastCell)
{
    const Action action = decode(thumbCode);
    if (action.cell < firstCell || action.cell > lastCell) {
        // The code of a click on the other half, which that half's timer
        // serves: this tick's own click was overtaken by it.
        timer.setEnabled(false);
        return;
    }
    try {
        Screen::setMousePointer(Screen::Pointer::Hourglass);
        timer.setEnabled(false);
        if (!SelectThumbnailPlant(action.cell))
            return;
        if (action.doubleClick)
            OpenThumbnailDetailView();
        else
            ShowThumbnailPlantView();
    } catch (const std::exception&) {
        // The page stays as the failed step left it, usable.
        Screen::setMousePointer(Screen::Pointer::Default);
    }
}

// ---- The plant of a thumbnail ------------------------------------------------------

bool FORM4::SelectThumbnailPlant(int n)
{
    const int row = (thumbPage - 1) * cellCount + n - 1;
    // Page 11 ends at cell 24, the 514th plant; and no cell past the last
    // plant of the list selects anything.
    if ((n >= 25 && thumbPage == pageCount) || row >= page<Form1>().List1().ListCount()) {
        Screen::setMousePointer(Screen::Pointer::Default);
        return false;
    }
    plantListIndex = std::int16_t(row);
    for (thumbIndex = 0; thumbIndex <= 48; ++thumbIndex)
        Imagex(thumbIndex).setVisible(false);
    Imagex(n - 1).setVisible(true);
    page<Form1>().List1().setListIndex(plantListIndex);
    return true;
}

void FORM4::ShowThumbnailPlantView()
{
    // Replaced before the view shows, so it never opens on the last plant's picture.
    const QString path = page<Form1>().DB_SHOW(PlantRecord::APICTURE).text();
    if (!tryStep([&] { plant().setPicture(LoadPicture(path, plant().shownPixels())); }))
        plant().setPicture(Picture());
    Command8().setVisible(true);
    Frame1().setVisible(true);
    plant().setVisible(true);
    closepicture().setVisible(true);
    tryStep([&] { closepicture().SetFocus(); });
    Screen::setMousePointer(Screen::Pointer::Default);
}

void FORM4::OpenThumbnailDetailView()
{
    OpenDetailView(DetailViewOrigin::ThumbnailsGrid, [&] {
        page<Form1>().Hide();
        Hide();
    });
}

// The eleven page buttons of the thumbnails page: GREENn loads page n of the
// grid behind the loading overlay, rows 49 * (n - 1) to 49 * (n - 1) + 48 of
// the common-names page's lists; REDn, at the same place, marks the current
// page and does nothing.
#include "thumbnails/thumbnails_page.h"

#include "platform/forms/screen.h"

using namespace forms;

void FORM4::GREEN_Click(int n)
{
    // A click on a thumbnail still waiting for its tick belongs to the page
    // left: it is dropped rather than acted on at the same place of page n.
    Timer1().setEnabled(false);
    Timer2().setEnabled(false);
    Frame2().setVisible(true);
    Label2().setVisible(true);
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    for (thumbIndex = 0; thumbIndex <= 48; ++thumbIndex)
        Imagex(thumbIndex).setVisible(false);
    RED(n).setVisible(true);
    for (int g = 1; g <= pageCount; ++g)
        GREEN(g).setVisible(g != n);
    thumbPage = std::int16_t(n);
    FillThumbnailGrid(cellCount * (n - 1));
    Frame2().setVisible(false);
    Label2().setVisible(false);
    Screen::setMousePointer(Screen::Pointer::Default);
}

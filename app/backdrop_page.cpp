#include "app/backdrop_page.h"

#include "app/contents_page.h"
#include "common/fit_form.h"

using namespace forms;

namespace {

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "SHADOW";
    d.width = 14805;
    d.height = 9240;
    d.backColor = rgb(0, 0, 0);
    d.showInTaskbar = false;
    d.controls = {
        label("Label2", "Label2", 0, 0, 1935, 735).hidden(),
        // Reaches past every edge of the screen, so a click anywhere on the
        // backdrop lands on it.
        image("Image1", 0, -2160, 26880, 18000),
    };
    return d;
}

} // namespace

SHADOW::SHADOW() : Page(makeDesign()) {}

void SHADOW::wire()
{
    Image1().Click = [this] { Image1_Click(); };
}

void SHADOW::Form_Load()
{
    // No scaling and no failure handling: only the size label and the window.
    WriteSizeLabel(Label2());
    FitWindowToScreen(*this);
}

void SHADOW::Image1_Click()
{
    page<Form11>().Show();
}

#include "pictures/get_ready_page.h"

#include "common/fit_form.h"
#include "pictures/slide_show_page.h"
#include "platform/forms/screen.h"

using namespace forms;

namespace {

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "BACK";
    d.caption = "KALVERA ZAROVI CD GET READY FOR THE SHOW";
    d.showInTaskbar = false;
    d.controls = {
        // Its runs of blanks break it into lines; it lies in front of the picture.
        label("Label1", "    GET            READY  FOR  THE       SHOW", 360, 1080, 5295, 5295)
            .font(TimesNewRoman, 48, Bold).foreColor(rgb(0xFF, 0, 0)),
        image("Image1", 0, 0, 12000, 9000).tip("PLEASE BE PATIENT   MAY TAKE A MOMENT TO START"),
        label("Label2", "Label2", 6840, 240, 1815, 615).hidden(),
        timer("Timer1", 5000),
    };
    return d;
}

} // namespace

BACK::BACK() : Page(makeDesign()) {}

void BACK::wire()
{
    Timer1().Tick = [this] { Timer1_Timer(); };
}

void BACK::Form_Load()
{
    // The size label alone of the screen fit: the words keep their design
    // place, size and font.
    WriteSizeLabel(Label2());
    setWidth(Screen::width());
    setHeight(Screen::height());
    Image1().setWidth(Screen::width());
    Image1().setHeight(Screen::height());
    setLeft((Screen::width() - width()) / 2);
    setTop((Screen::height() - height()) / 2);
    // Without its picture the page still counts down to the show.
    tryStep([&] { Image1().setPicture(LoadPicture("BACKFORM_PICTURE.jpg")); });
}

void BACK::Timer1_Timer()
{
    Timer1().setEnabled(false);
    Unload();
    page<SLIDESHOW>().Show();
}

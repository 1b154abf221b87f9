/*
 * Form6 supplies what sets the scientific page apart from NamePage: its side and design, when its
 * background goes on, which buttons get the stone face, the pointer during a search, the steps
 * before a detail view and the way back to the contents page.
 */
#include "catalogue/scientific_names_page.h"

#include "app/contents_page.h"
#include "pictures/detail_views.h"
#include "pictures/single_picture_pages.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"

using namespace forms;

namespace {
const NameSide scientificSide{"Form6", PlantRecord::SCIENTIFIC_NAMES, PlantRecord::APICTURE, "Label1", true};
}

// The same scientificSide object feeds both the base class and namePageDesign, so the design's
// scientific variant always matches the side.
Form6::Form6() : NamePage(scientificSide, namePageDesign(scientificSide)) {}

// Only the call with beforeWindowStep false sets the picture; a picture that fails to load is
// passed over by tryStep and leaves Image3 as designed.
void Form6::placeBackground(bool beforeWindowStep)
{
    // This page puts its background on after the button faces.
    if (!beforeWindowStep)
        tryStep([&] { Image3().setPicture(LoadPicture(SelectionWordsPicture)); });
}

std::vector<CommandButton*> Form6::facedButtons()
{
    return {&backtocontents(), &Command1(), &Command2(), &Command3(), &Command4(),
            &Command5(), &Command6(), &Command8(), &setaswallpaper(), &closepicture()};
}

void Form6::busyPointerForSearch(bool on)
{
    Screen::setMousePointer(on ? Screen::Pointer::Hourglass : Screen::Pointer::Default);
}

void Form6::OpenDetailView(bool fromFullScreen)
{
    ::OpenDetailView(DetailViewOrigin::ScientificNames, [&] {
        // These steps run inside the callback that ::OpenDetailView is given; from the full-screen
        // picture the big-picture frame is hidden as well, so it does not stay up over the page.
        Hide();
        if (fromFullScreen)
            framebigpicture().setVisible(false);
    });
}

void Form6::backtocontents_Click()
{
    RichTextBox2().setVisible(false);
    Command3().setVisible(false);
    RichTextBox1().setVisible(false);
    Command1().setVisible(false);
    // Form7 and FORM8 are unloaded before this page unloads itself, and Form11 is shown last.
    page<Form7>().Unload();
    page<FORM8>().Unload();
    Unload();
    page<Form11>().Show();
}

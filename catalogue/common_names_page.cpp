/*
 * Form1 fills in the steps NamePage leaves open for the common-names side. Its list is ordered by
 * common names, with leaf views in List2, and the selection-words picture is set before the window
 * is fitted. An hourglass covers the full-screen decode. Going back to contents hides the open
 * documents, unloads this page with Form2 and FORM3, then shows Form11.
 */
#include "catalogue/common_names_page.h"

#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "pictures/detail_views.h"
#include "pictures/single_picture_pages.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"

using namespace forms;

const NameSide Form1::commonSide{"Form1", PlantRecord::COMMON_NAMES, PlantRecord::LEAF_VIEW, "Label2", false};

Form1::Form1() : NamePage(commonSide, namePageDesign(commonSide)) {}

void Form1::placeBackground(bool beforeWindowStep)
{
    // Only the call made before the window step sets the picture; the later call does nothing on
    // this side.
    if (beforeWindowStep)
        tryStep([&] { Image3().setPicture(LoadPicture(SelectionWordsPicture)); });
}

std::vector<CommandButton*> Form1::facedButtons()
{
    return {&setaswallpaper(), &backtocontents(), &Command1(), &Command2(), &Command3(),
            &Command4(), &Command5(), &Command6(), &Command8(), &closepicture()};
}

void Form1::busyPointerForFullScreen(bool on)
{
    Screen::setMousePointer(on ? Screen::Pointer::Hourglass : Screen::Pointer::Default);
}

// The load ends with the default pointer, whatever pointer was showing before.
void Form1::endLoadPointer() { Screen::setMousePointer(Screen::Pointer::Default); }

void Form1::afterSearchSync()
{
    // The common-names page's box follows its list whatever the search mode.
    txtSearch().setText(List1().text());
}

void Form1::OpenDetailView(bool fromFullScreen)
{
    ::OpenDetailView(DetailViewOrigin::CommonNames, [&] {
        // The full-screen frame is hidden only when the detail views were opened from it, and
        // always before the page itself hides.
        if (fromFullScreen)
            framebigpicture().setVisible(false);
        Hide();
    });
}

void Form1::backtocontents_Click()
{
    RichTextBox1().setVisible(false);
    Command1().setVisible(false);
    RichTextBox2().setVisible(false);
    Command3().setVisible(false);
    page<SHADOW>().Show();
    page<Form2>().Unload();
    page<FORM3>().Unload();
    Unload();
    page<Form11>().Show();
}

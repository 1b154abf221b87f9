// The plant view of the thumbnails page: the current plant's main picture
// over the whole page, its information panel, SET AS WALLPAPER, DETAIL VIEWS
// and the two ways back to the grid. What it shows is the current plant of
// the common-names page; nothing here selects a plant.
#include "thumbnails/thumbnails_page.h"

#include "app/backdrop_page.h"
#include "catalogue/common_names_page.h"
#include "common/fit_document.h"
#include "common/set_top_most.h"
#include "common/wallpaper.h"
#include "pictures/detail_views.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"

using namespace forms;

// ---- The information panel ---------------------------------------------------

void FORM4::INFO_Click()
{
    Text1().setVisible(true);
    plant().setVisible(true);       // the picture stays in view beside the panel
    const QByteArray document = page<Form1>().RichTextBox1().textRTF();
    RichTextBox3().setTextRTF(document);
    // This page sizes the text for the screen and leaves its weight alone.
    const bool sized = DocumentTierSize(Screen::widthOver15()).has_value();
    if (sized)
        FitDocumentToScreen(RichTextBox3(), false);
    RichTextBox1().setTextRTF(sized ? RichTextBox3().textRTF() : document);
    RichTextBox1().setVisible(true);
    Command3().setVisible(true);
    Command2().setVisible(true);
    tryStep([&] { Command3().SetFocus(); });
}

void FORM4::CloseInformationPanel()
{
    RichTextBox1().setVisible(false);
    Text1().setVisible(false);
    Command3().setVisible(false);
    Command2().setVisible(false);
}

void FORM4::Command3_Click() { CloseInformationPanel(); }
void FORM4::Text1_Click() { CloseInformationPanel(); }

void FORM4::RichTextBox1_Click()
{
    SetTopMost(page<Form1>().hWnd(), true);
    CloseInformationPanel();
}

// ---- Back to the grid ----------------------------------------------------------

void FORM4::closepicture_Click()
{
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    Command8().setVisible(false);
    closepicture().setVisible(false);
    Command3().setVisible(false);
    Command2().setVisible(false);
    Frame1().setVisible(false);
    Text1().setVisible(false);
    RichTextBox1().setVisible(false);
    plant().setVisible(false);
    Screen::setMousePointer(Screen::Pointer::Default);
}

void FORM4::plant_Click()
{
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    plant().setVisible(false);
    RichTextBox1().setVisible(false);
    Text1().setVisible(false);
    Command3().setVisible(false);
    Command2().setVisible(false);
    Command8().setVisible(false);
    Frame1().setVisible(false);
    closepicture().setVisible(false);
    Screen::setMousePointer(Screen::Pointer::Default);
}

// ---- SET AS WALLPAPER and DETAIL VIEWS ------------------------------------------

void FORM4::Command2_Click()
{
    SetDesktopWallpaper(plant());
    wallpaperPath = WallpaperPath();
}

void FORM4::Command8_Click()
{
    OpenDetailView(DetailViewOrigin::ThumbnailsPlantView, [&] {
        page<Form1>().Hide();
        Hide();
    });
}

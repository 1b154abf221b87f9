/*
 * Runs the program's start. Form_Load stops a second copy, snapshots every control's layout, shows
 * the window and queues the start's reading ahead. Timer2 blinks between two LOADING labels, and
 * Timer1 hands over to the thumbnails and contents pages. Form_Resize rescales the controls from
 * the snapshot.
 */
#include "app/splash_page.h"

#include "app/contents_page.h"
#include "app/start_ahead.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"
#include "platform/program.h"
#include "thumbnails/thumbnails_page.h"

using namespace forms;

namespace {

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "SPLASHSCREEN";
    d.width = 5220;
    d.height = 7665;
    d.centreOnScreen = true;
    d.backColor = rgb(192, 255, 255);
    d.border = BorderStyle::FixedDialog;
    d.showInTaskbar = false;
    d.controls = {
        timer("Timer2", 150),
        timer("Timer1", 2000),
        label("Label1", "LOADING....", 1080, 0, 3495, 615).font(TimesNewRoman, 30, Bold),
        label("Label2", "LOADING....", 1080, 0, 3495, 720).font(TimesNewRoman, 30, Bold)
            .foreColor(rgb(255, 0, 0)).hidden(),
        image("Image1", 0, 730, 5220, 6930),
    };
    return d;
}

} // namespace

SPLASHSCREEN::SPLASHSCREEN() : Page(makeDesign()) {}

void SPLASHSCREEN::wire()
{
    Timer1().Tick = [this] { Timer1_Timer(); };
    Timer2().Tick = [this] { Timer2_Timer(); };
}

void SPLASHSCREEN::Form_Load()
{
    if (!platform::claimSingleInstance()) {
        platform::endProgram();     // a second copy: nothing shown, no message
        Unload();
        return;
    }
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    // The snapshot is taken before Show, so it holds the design sizes that every later resize
    // scales from.
    SaveControlLayout();
    Show();
    // Nothing later reads the picture: without it the start goes on.
    tryStep([&] { Image1().setPicture(LoadPicture("SPLASHSCREEN.jpg")); });
    ReadStartAhead(startAhead_);
}

void SPLASHSCREEN::Timer2_Timer()
{
    // Label2 is a red copy of Label1 in the same place; on each 150 ms tick the two swap, so
    // exactly one of them shows.
    if (!Label1().visible()) {
        Label1().setVisible(true);
        Label2().setVisible(false);
    } else {
        Label1().setVisible(false);
        Label2().setVisible(true);
    }
}

void SPLASHSCREEN::Timer1_Timer()
{
    page<FORM4>().Load();
    // The contents page's load unloads and releases this page; this handler
    // ends right after.
    page<Form11>().Show();
}

void SPLASHSCREEN::Form_Resize()
{
    ApplyControlLayout();
}

void SPLASHSCREEN::SaveControlLayout()
{
    const std::vector<Control*>& controls = Controls();
    layouts_.assign(controls.size(), ControlLayout{});
    for (size_t i = 0; i < controls.size(); ++i) {
        Control* c = controls[i];
        float* f = layouts_[i].field;
        // Each field is read in its own tryStep, so a field that cannot be read stays 0 while the
        // others are still taken.
        tryStep([&] { f[0] = c->left(); });
        tryStep([&] { f[1] = c->top(); });
        tryStep([&] { f[2] = c->width(); });
        tryStep([&] { f[3] = c->height(); });
        tryStep([&] { f[4] = c->font().size; });
    }
    savedWidth_ = scaleWidth();
    savedHeight_ = scaleHeight();
}

void SPLASHSCREEN::ApplyControlLayout()
{
    // Before the snapshot there is nothing to scale from, and a minimized window is left alone.
    if (layouts_.empty() || minimized())
        return;
    // Left and width scale by the width ratio, while top, height and font size scale by the height
    // ratio. For example, if the inner width doubles from its saved value, a control saved at left
    // 1080 moves to 2160.
    const float widthRatio = scaleWidth() / savedWidth_;
    const float heightRatio = scaleHeight() / savedHeight_;
    const std::vector<Control*>& controls = Controls();
    for (size_t i = 0; i < controls.size() && i < layouts_.size(); ++i) {
        Control* c = controls[i];
        const float* f = layouts_[i].field;
        tryStep([&] { c->setLeft(widthRatio * f[0]); });
        tryStep([&] { c->setTop(heightRatio * f[1]); });
        tryStep([&] { c->setWidth(widthRatio * f[2]); });
        // A combo box keeps its own height.
        if (c->kind() != Kind::ComboBox)
            tryStep([&] { c->setHeight(heightRatio * f[3]); });
        tryStep([&] { c->setFontSize(heightRatio * f[4]); });
    }
}

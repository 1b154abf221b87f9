/*
 * Moves from one page to another behind the SHADOW backdrop, with the busy pointer shown
 * throughout the move.
 */
#include "common/switch_page.h"

#include "app/backdrop_page.h"
#include "platform/forms/screen.h"

using namespace forms;

void SwitchPage(Page& left, Page& target, Control* (*focus)())
{
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    left.Hide();
    page<SHADOW>().Show();
    target.Show();
    if (focus)
        focus()->SetFocus();
    Screen::setMousePointer(Screen::Pointer::Default);
}

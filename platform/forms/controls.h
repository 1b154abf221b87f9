#pragma once
// The controls of a page: label, command button, image, frame, text box, list
// box, drop-down list, drive list, timer. Each keeps its place and size in
// twips and its font in points, as the page designs give them, and shows them
// in pixels at the screen's twips per pixel. Events reach the page's handlers
// through the std::function members, in the order the pages rely on:
//  - a list's Click runs before a selection made in code returns (but not for
//    the list-box messages lbSelectString / lbSetCurSel / lbSetTopIndex);
//  - setting a text box's text in code runs its Change at once;
//  - a failure that a handler does not handle itself ends that handler when
//    the user raised the event; when code raised it (a list's selection or a
//    text box's text set in code), the failure reaches that code;
//  - a key in a text box raises KeyDown, then KeyPress (only for keys that give
//    a character, Backspace and Enter included; setting keyAscii to 0 drops the
//    key), then Change;
//  - a double click on an image or label raises MouseDown, MouseUp, Click,
//    DblClick, MouseUp, and the MouseUp that ends a press goes to the control
//    that got the press;
//  - a double click on a list row selects with its first press (Click) and
//    raises DblClick with its second, which selects nothing, whichever row
//    the first Click has scrolled under the pointer.
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

#pragma once
// SwitchPage: the move that opens a page from the contents page, so that the
// desktop never shows between two pages: busy pointer on, the page left
// hidden, the backdrop SHADOW shown, the new page shown (its load step runs
// inside the show, with the backdrop in front), focus to the given control of
// the new page when one is named, default pointer back.
#include "platform/forms/page.h"

void SwitchPage(forms::Page& left, forms::Page& target, forms::Control* (*focus)() = nullptr);

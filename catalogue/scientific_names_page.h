#pragma once
// Form6, the scientific-names page. Stand-in: its name list only, until the page is built.
#include "app/stand_in_page.h"

class Form6 : public StandInPage {
public:
    Form6();
    forms::ListBox& List1() { return ctl<forms::ListBox>("List1"); }
};

#pragma once
// Form1, the common-names page. Stand-in: its name lists only, until the page is built.
#include "app/stand_in_page.h"

class Form1 : public StandInPage {
public:
    Form1();
    forms::ListBox& List1() { return ctl<forms::ListBox>("List1"); }
    forms::ListBox& List2() { return ctl<forms::ListBox>("List2"); }
};

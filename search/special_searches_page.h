#pragma once
// Form15, the special-searches page. Stand-in until the page is built.
#include "app/stand_in_page.h"

class Form15 : public StandInPage {
public:
    Form15() : StandInPage("Form15", "SPECIAL SEARCHES") {}
};

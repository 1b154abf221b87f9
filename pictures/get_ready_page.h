#pragma once
// BACK, the get-ready page that starts the slide show. Stand-in until the page is built.
#include "app/stand_in_page.h"

class BACK : public StandInPage {
public:
    BACK() : StandInPage("BACK", "SLIDE SHOW") {}
};

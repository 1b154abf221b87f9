#pragma once
// HELPVIDEO, the tutorial-video page. Stand-in until the page is built: it
// leads back to the contents page.
#include "app/stand_in_page.h"

class HELPVIDEO : public StandInPage {
public:
    HELPVIDEO() : StandInPage("HELPVIDEO", "TUTORIAL VIDEOS") {}
};

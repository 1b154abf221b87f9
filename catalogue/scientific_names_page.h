#pragma once
// Form6, the scientific-names page: the twin of the common-names page, listing
// by scientific name; it provides the current plant of the scientific side.
#include "catalogue/name_page.h"

class Form6 : public NamePage {
public:
    Form6();

protected:
    void placeBackground(bool beforeWindowStep) override;
    std::vector<forms::CommandButton*> facedButtons() override;
    void busyPointerForSearch(bool on) override;
    void OpenDetailView(bool fromFullScreen) override;
    void backtocontents_Click() override;
};

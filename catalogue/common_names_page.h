#pragma once
// Form1, the common-names page; also the program-wide provider of the current
// plant: other pages select a row of its List1 (by row or by text), which loads
// that plant before the selection returns, and then read DB_SHOW, the lists or
// RichTextBox1.
#include "catalogue/name_page.h"

class Form1 : public NamePage {
public:
    Form1();
    static const NameSide commonSide;

protected:
    void placeBackground(bool beforeWindowStep) override;
    std::vector<forms::CommandButton*> facedButtons() override;
    void busyPointerForFullScreen(bool on) override;
    void endLoadPointer() override;
    void afterSearchSync() override;
    void OpenDetailView(bool fromFullScreen) override;
    void backtocontents_Click() override;
};

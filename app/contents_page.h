#pragma once
// Form11: the contents page, the program's main menu. Eleven buttons open the
// other pages over the backdrop; CLOSE is the only way the program ends.
// While another page is up it is hidden, not unloaded.
#include "platform/forms/page.h"

// The contents page's background picture for a screen of the size its
// size label names.
QString ContentsBackground(const QString& screenSize);

class Form11 : public forms::Page {
public:
    Form11();
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::CommandButton& INTRODUCTIONBUTTON() { return button("INTRODUCTIONBUTTON"); }
    forms::CommandButton& FEATURESBUTTON() { return button("FEATURESBUTTON"); }
    forms::CommandButton& TUTORIALVIDEOS() { return button("TUTORIALVIDEOS"); }
    forms::CommandButton& COMMONNAMES() { return button("COMMONNAMES"); }
    forms::CommandButton& SCIENTIFICNAMES() { return button("SCIENTIFICNAMES"); }
    forms::CommandButton& SPECIALSEARCHES() { return button("SPECIALSEARCHES"); }
    forms::CommandButton& THUMBNAILSBUTTON() { return button("THUMBNAILSBUTTON"); }
    forms::CommandButton& SLIDESHOW() { return button("SLIDESHOW"); }
    forms::CommandButton& REFERENCESBUTTON() { return button("REFERENCESBUTTON"); }
    forms::CommandButton& RECOGNITIONSBUTTON() { return button("RECOGNITIONSBUTTON"); }
    forms::CommandButton& ABOUTBUTTON() { return button("ABOUTBUTTON"); }
    forms::CommandButton& CLOSEPROGRAM() { return button("CLOSEPROGRAM"); }

protected:
    void wire() override;
    void Form_Load() override;

private:
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }

    void INTRODUCTIONBUTTON_Click();
    void FEATURESBUTTON_Click();
    void TUTORIALVIDEOS_Click();
    void COMMONNAMES_Click();
    void SCIENTIFICNAMES_Click();
    void SPECIALSEARCHES_Click();
    void THUMBNAILSBUTTON_Click();
    void SLIDESHOW_Click();
    void REFERENCESBUTTON_Click();
    void RECOGNITIONSBUTTON_Click();
    void ABOUTBUTTON_Click();
    void CLOSEPROGRAM_Click();
};

#pragma once
// RECOGNITIONS: one full-page picture of recognitions, chosen by the screen
// width, and the way back to the contents page.
#include "platform/forms/page.h"

class RECOGNITIONS : public forms::Page {
public:
    RECOGNITIONS();

    forms::CommandButton& Command1() { return ctl<forms::CommandButton>("Command1"); }
    forms::Label& Label17() { return ctl<forms::Label>("Label17"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }

protected:
    void wire() override;
    void Form_Load() override;

private:
    void Command1_Click();
};

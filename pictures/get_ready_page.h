#pragma once
// BACK: the get-ready page in front of the slide show. It shows its picture
// and words full-screen for five seconds, then unloads itself and shows the
// slide show (SLIDESHOW, whose load runs inside that tick).
#include "platform/forms/page.h"

class BACK : public forms::Page {
public:
    BACK();
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::Timer& Timer1() { return ctl<forms::Timer>("Timer1"); }

protected:
    void wire() override;
    void Form_Load() override;

private:
    void Timer1_Timer();
};

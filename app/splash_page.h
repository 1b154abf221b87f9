#pragma once
// SPLASHSCREEN: the small window the program starts with. It refuses a second
// copy of the program, blinks "LOADING...." and, 2000 ms after it was loaded,
// loads the thumbnails page hidden and shows the contents page, whose load
// unloads and releases it. While it shows, the files that those loads read
// are read ahead. It keeps its own layout: a proportional re-layout
// of its controls whenever its inner size changes.
#include "platform/forms/page.h"
#include "platform/forms/read_ahead.h"

#include <vector>

class SPLASHSCREEN : public forms::Page {
public:
    SPLASHSCREEN();
    forms::Timer& Timer1() { return ctl<forms::Timer>("Timer1"); }
    forms::Timer& Timer2() { return ctl<forms::Timer>("Timer2"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }

    // The layout snapshot of one control: left, top, width, height, font size.
    struct ControlLayout {
        float field[5] = {0, 0, 0, 0, 0};
    };

protected:
    void wire() override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void SaveControlLayout();
    void ApplyControlLayout();

    std::vector<ControlLayout> layouts_;    // entry i-1 belongs to the i-th control
    float savedWidth_ = 0;
    float savedHeight_ = 0;
    forms::ReadAhead startAhead_;            // what the start reads after the wait, read meanwhile
};

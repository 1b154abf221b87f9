#pragma once
// SLIDESHOW: the slide show. The plant pictures of the program folder's PICS
// folder fill the screen one after another on the slide timer, with the
// position caption over them and the controls for direction (BACK, FORWARD),
// speed (SLOWER, FASTER), pause and resume (PAUSE, PAUSE1) and CONTENTS, the
// way back to the contents page. The controls hide after ten seconds and come
// back when the mouse moves over the picture.
//
// The show's variables belong to the page's one object and outlive its
// unloading: a show opened again goes on from where the load puts it, with
// the tick count of the shows before.
#include "platform/forms/page.h"
#include "platform/forms/picture_ahead.h"

#include <QtGlobal>

class SLIDESHOW : public forms::Page {
public:
    SLIDESHOW();
    forms::Image& imgPictures() { return ctl<forms::Image>("imgPictures"); }
    forms::Image& BACK() { return ctl<forms::Image>("BACK"); }
    forms::Image& back1() { return ctl<forms::Image>("back1"); }
    forms::Image& FORWARD() { return ctl<forms::Image>("FORWARD"); }
    forms::Image& forward1() { return ctl<forms::Image>("forward1"); }
    forms::Label& Label3() { return ctl<forms::Label>("Label3"); }
    forms::Label& lblTimer() { return ctl<forms::Label>("lblTimer"); }
    forms::Image& PAUSE() { return ctl<forms::Image>("PAUSE"); }
    forms::Image& PAUSE1() { return ctl<forms::Image>("PAUSE1"); }
    forms::Image& CONTENTS() { return ctl<forms::Image>("CONTENTS"); }
    forms::Image& CONTENTSDOWN() { return ctl<forms::Image>("CONTENTSDOWN"); }
    forms::Image& SLOWER() { return ctl<forms::Image>("SLOWER"); }
    forms::Image& slower1() { return ctl<forms::Image>("slower1"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Image& FASTER() { return ctl<forms::Image>("FASTER"); }
    forms::Image& faster1() { return ctl<forms::Image>("faster1"); }
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::Label& Label4() { return ctl<forms::Label>("Label4"); }
    forms::Label& lblDuration() { return ctl<forms::Label>("lblDuration"); }
    forms::ListBox& files() { return ctl<forms::ListBox>("files"); }
    forms::Timer& Timer1() { return ctl<forms::Timer>("Timer1"); }
    forms::Timer& hidetimer() { return ctl<forms::Timer>("hidetimer"); }
    forms::Timer& labelTimer() { return ctl<forms::Timer>("labelTimer"); }
    forms::Timer& skipTimer() { return ctl<forms::Timer>("skipTimer"); }

    // The page's own variables (16-bit, as the show counts them).
    qint16 slideIndex = 0;  // the entry of files that the next slide tick shows, 0 to 513
    qint16 slideStep = 1;   // 1 forward, -1 backward
    qint16 tickCount = 0;   // the sum of slideStep over all slide ticks of the program's run

    // The picture of the next slide, read ahead of its tick.
    const forms::PictureAhead& nextSlide() const { return nextSlide_; }

protected:
    void wire() override;
    void Form_Load() override;

private:
    QString slidePath(int entry);
    QString positionCaption() const;
    void showSpeedCaption();
    void prepareNextSlide();

    void Timer1_Timer();
    void hidetimer_Timer();
    void labelTimer_Timer();
    void imgPictures_MouseMove();
    void BACK_MouseDown();
    void BACK_MouseUp();
    void FORWARD_MouseDown();
    void FORWARD_MouseUp();
    void FASTER_MouseDown();
    void FASTER_MouseUp();
    void SLOWER_MouseDown();
    void SLOWER_MouseUp();
    void PAUSE_MouseDown();
    void PAUSE_MouseUp();
    void PAUSE1_MouseDown();
    void PAUSE1_MouseUp();
    void CONTENTS_MouseUp();

    forms::PictureAhead nextSlide_;
};

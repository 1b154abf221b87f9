#pragma once
// HELPVIDEO, the tutorial-video page: seven buttons that each play a short
// video found on the drives D: to Z:, the player with its stop picture and
// full-screen button, three maintenance tools with their drive list, and
// CONTENTS PAGE back to the contents page. Its load plays the introduction;
// leaving unloads it, so every visit starts afresh.
#include "platform/forms/media_player.h"
#include "platform/forms/page.h"

class HELPVIDEO : public forms::Page {
public:
    HELPVIDEO();
    forms::CommandButton& Command1() { return button("Command1"); }
    forms::CommandButton& Command2() { return button("Command2"); }
    forms::CommandButton& Command3() { return button("Command3"); }
    forms::CommandButton& Command4() { return button("Command4"); }
    forms::DriveListBox& Drive1() { return ctl<forms::DriveListBox>("Drive1"); }
    forms::CommandButton& DEFRAGWINDOWS() { return button("DEFRAGWINDOWS"); }
    forms::CommandButton& SCREENSAVER() { return button("SCREENSAVER"); }
    forms::CommandButton& FINISH() { return button("FINISH"); }
    forms::CommandButton& SLIDESHOW() { return button("SLIDESHOW"); }
    forms::CommandButton& SPECIALSEARCHES() { return button("SPECIALSEARCHES"); }
    forms::CommandButton& SCIENTIFICNAMES() { return button("SCIENTIFICNAMES"); }
    forms::CommandButton& COMMONNAMES() { return button("COMMONNAMES"); }
    forms::CommandButton& THUMBNAILS() { return button("THUMBNAILS"); }
    forms::MediaPlayer& MediaPlayer1() { return ctl<forms::MediaPlayer>("MediaPlayer1"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Label& Label3() { return ctl<forms::Label>("Label3"); }
    forms::Label& Label9() { return ctl<forms::Label>("Label9"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }
    forms::Image& Image2() { return ctl<forms::Image>("Image2"); }
    forms::Image& Image3() { return ctl<forms::Image>("Image3"); }

    // The text of the warning shown before the defragmenter starts.
    static QString DefragWarning();

protected:
    void wire() override;
    void Form_Load() override;

private:
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }

    // Who looks for a video, and what that caller does beyond the lookup.
    struct VideoCaller {
        bool busyPointer;           // the hourglass while it looks
        QString pathOnD;            // handed to the player for a find on D:, if given
        bool displaySizeStepOnZ;    // after a find on Z:, display size 4 when nothing plays
    };
    void FindVideoOnDrives(const QString& video, const VideoCaller& caller);

    void FINISH_Click();
    void COMMONNAMES_Click();
    void SCIENTIFICNAMES_Click();
    void SPECIALSEARCHES_Click();
    void THUMBNAILS_Click();
    void SLIDESHOW_Click();
    void DEFRAGWINDOWS_Click();
    void SCREENSAVER_Click();
    void Command3_Click();
    void Image1_Press();
    void MediaPlayer1_EndOfStream(int result);
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Drive1_Change();
};

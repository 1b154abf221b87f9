/*
 * Builds and runs the tutorial-video page. makeDesign lays out every control, and its tab values,
 * not its list order, set the keyboard order. wire binds each control's event to its handler, and
 * Form_Load fits the page to the screen, dresses the buttons and hands the player the
 * introduction. Every video button goes through FindVideoOnDrives with a VideoCaller that says
 * what it does beyond finding the file. The maintenance buttons only start platform tools, and
 * FINISH unloads the page before showing the contents page.
 */
#include "videos/help_video_page.h"

#include "app/contents_page.h"
#include "common/fit_form.h"
#include "common/image_button_pair.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/drives.h"
#include "platform/maintenance_tools.h"
#include "platform/paths.h"
#include "videos/stop_picture.h"

using namespace forms;

namespace {

// The backdrop colour of the four empty labels that frame the page: Label8 and Label4 down the
// left and right edges, Label5 and Label2 across the top and bottom.
const QColor Grey = rgb(0x80, 0x80, 0x80);

// The five video buttons share their left edge (600), size (2940 x 495) and regular Times font;
// only the top changes, in steps of 840 (960, 1800, 2640, 3480, 4320).
ControlDesign videoButton(const QString& name, const QString& caption, const QString& tip, float top)
{
    return forms::button(name, caption, 600, top, 2940, 495).font(TimesNewRoman, 14.25, Regular).tip(tip);
}

// The keyboard goes down the video buttons, then full screen, the drive list
// and the tools, and ends at CONTENTS PAGE.
PageDesign makeDesign()
{
    PageDesign d;
    d.name = "HELPVIDEO";
    d.caption = "KALVERA ZAROVI CD";
    d.backColor = rgb(0, 0, 0);
    d.font = FontSpec{MsSansSerif, 12, Bold};
    // Image3 covers the whole 12000 x 9000 page and gets the VIDEO.bmp backdrop in Form_Load;
    // Label1 is hidden but is handed to FitFormToScreen.
    d.controls = {
        forms::button("Command4", "Change your Screen Saver", 4800, 7800, 1695, 615)
            .tip("Click here to set Your Screen Saver, then use drop down arrow, then click on OK")
            .backColor(rgb(0xFF, 0xE0, 0xC0)).font(TimesNewRoman, 11.25, Bold).tab(11),
        forms::button("Command3", "View Video Fullscreen", 9600, 960, 1815, 735)
            .backColor(rgb(0xFF, 0xC0, 0x80)).font(TimesNewRoman, 14.25, Bold).tab(7),
        forms::button("Command2",
                      " Click Here if Errors are Reported when you run   Defragmenter.   This Runs Scandisk"
                      "  on all drives.    Once ScanDisk Starts - CLICK ON 'START'",
                      6840, 7800, 4575, 735)
            .tip("Scandisk Will Fix Drive Problems (Dont Use if Running Windows XP)")
            .backColor(rgb(0xFF, 0xFF, 0xC0)).font(TimesNewRoman, 9.75, Bold).tab(10),
        forms::button("Command1", "GO", 10920, 7320, 530, 420)
            .tip("DEFRAG SELECTED DRIVE").backColor(rgb(0x00, 0xC0, 0x00)).tab(9),
        driveList("Drive1", 8160, 7320, 2655, 420).tip("Pick a Drive to Defragment then CLick on 'GO' Button").tab(8),
        forms::button("DEFRAGWINDOWS", "DEFRAGMENT HARDDRIVES (Make Windows and Programs Run Much Smoother)",
                      600, 5160, 4305, 1095)
            .tip("VIEW 'DEFRAGMENT HARDDRIVES' VIDEO").font(TimesNewRoman, 14.25, Regular).tab(5),
        forms::button("SCREENSAVER", "TURN OFF SYSTEM STANDBY and Turn Off Window's Montior Poweroff Feature",
                      600, 6600, 4305, 1095)
            .tip("VIEW 'TURN OFF STYSTEM STANDBY' VIDEO").font(TimesNewRoman, 14.25, Regular).tab(6),
        forms::button("FINISH", "CONTENTS PAGE", 8760, 0, 2655, 495)
            .tip("RETURN TO THE 'CONTENTS PAGE'").font(TimesNewRoman, 14.25, Bold).tab(12),
        videoButton("SLIDESHOW", "SLIDE SHOW", "VIEW 'SLIDE SHOW' VIDEO", 4320).tab(4),
        videoButton("SPECIALSEARCHES", "SPECIAL SEARCHES", "VIEW 'SPECIAL SEARCHES' VIDEO", 2640).tab(2),
        videoButton("SCIENTIFICNAMES", "SCIENTIFIC NAMES", "VIEW 'SCIENTIFIC NAMES' VIDEO", 1800).tab(1),
        videoButton("COMMONNAMES", "COMMON NAMES", "VIEW 'COMMON NAMES' VIDEO", 960).tab(0),
        videoButton("THUMBNAILS", "THUMBNAILS", "VIEW 'THUMBNAILS' VIDEO", 3480).tab(3),
        label("Label9", "Videos have audio.", 840, 600, 3252, 372).foreColor(rgb(0x80, 0x00, 0x00)),
        mediaPlayer("MediaPlayer1", 5060, 1800, 6325, 4740),
        label("Label6", "CHOOSE A DRIVE TO DEFRAGMENT", 8160, 6600, 2895, 735)
            .foreColor(rgb(0xFF, 0x00, 0x00)).font(TimesNewRoman, 14.25, Bold),
        label("Label1", "Label1", 1200, 0, 855, 495).hidden(),
        label("Label8", "", 0, 0, 449, 9000).backColor(Grey),
        label("Label7", "<<==", 3600, 970, 1575, 615)
            .foreColor(rgb(0xC0, 0x40, 0x00)).font(TimesNewRoman, 20.25, Bold),
        image("Image2", 7080, 6840, 735, 735).hidden(),
        image("Image1", 7080, 6720, 735, 735).tip("STOP THE VIDEO"),
        label("TUTORIALVIDEOS", "TUTORIAL VIDEOS", 4320, 45, 3255, 375)
            .foreColor(rgb(0xFF, 0x80, 0x00)).font(TimesNewRoman, 15.75, Bold),
        label("Label3",
              "Click on ANY BUTTON on the Left to Watch  a Short Video, Demonstrating Each Page and Features"
              " Available In This Program.",
              4580, 840, 4815, 1215)
            .foreColor(rgb(0xC0, 0x40, 0x00)).font(TimesNewRoman, 12, Bold),
        label("Label5", "", 360, 0, 11235, 450).backColor(Grey),
        label("Label4", "", 11550, 0, 450, 9000).backColor(Grey),
        label("Label2", "", 360, 8550, 11235, 450).backColor(Grey),
        image("Image3", 0, 0, 12000, 9000),
    };
    return d;
}

} // namespace

// The page is built from the design once, at construction; wire and Form_Load then act on the
// named controls it made.
HELPVIDEO::HELPVIDEO() : Page(makeDesign()) {}

QString HELPVIDEO::DefragWarning()
{
    // The lines are joined by bare carriage returns, and the two in a row make the blank line
    // between the two paragraphs.
    return QStringLiteral("REMEMBER, THIS MAY TAKE A LONG TIME DEPENDING ON HOW") + u'\r'
           + QStringLiteral("LARGE THE HARD DRIVE IS YOU ARE TRYING TO DEFRAGMENT.") + u'\r'
           + u'\r'
           + QStringLiteral("       IF YOU ARE USING WINDOWS XP THE NEXT BOX THAT") + u'\r'
           + QStringLiteral("         APPEARS WILL DISAPPEAR WHEN IT IS FINISHED.");
}

void HELPVIDEO::wire()
{
    FINISH().Click = [this] { FINISH_Click(); };
    COMMONNAMES().Click = [this] { COMMONNAMES_Click(); };
    SCIENTIFICNAMES().Click = [this] { SCIENTIFICNAMES_Click(); };
    SPECIALSEARCHES().Click = [this] { SPECIALSEARCHES_Click(); };
    THUMBNAILS().Click = [this] { THUMBNAILS_Click(); };
    SLIDESHOW().Click = [this] { SLIDESHOW_Click(); };
    DEFRAGWINDOWS().Click = [this] { DEFRAGWINDOWS_Click(); };
    SCREENSAVER().Click = [this] { SCREENSAVER_Click(); };
    Command3().Click = [this] { Command3_Click(); };
    // The stop picture: pressed with any mouse button it shows its pressed
    // look and stops the video; the release brings the raised look back.
    wireImageButtonPair(Image1(), Image2(), PairAction::atPress([this] { Image1_Press(); }));
    // The end-of-stream result is ignored: any end sets the display size back to 0.
    MediaPlayer1().EndOfStream = [this](int result) { MediaPlayer1_EndOfStream(result); };
    Command1().Click = [this] { Command1_Click(); };
    Command2().Click = [this] { Command2_Click(); };
    Command4().Click = [this] { Command4_Click(); };
    Drive1().Change = [this] { Drive1_Change(); };
}

void HELPVIDEO::Form_Load()
{
    // The stop picture is kept with the design; both images hold it.
    Image1().setPicture(StopPicture());
    Image2().setPicture(Image1().picture());

    // Unlike the steps after it, this fitting is not wrapped in tryStep.
    FitFormToScreen(*this, Label1());
    tryStep([&] { FitWindowToScreen(*this); });
    // The display size is set before the introduction is looked up, so the introduction starts at
    // size 4.
    tryStep([&] { MediaPlayer1().setDisplaySize(4); });
    ApplyButtonFaces({&COMMONNAMES(), &SCIENTIFICNAMES(), &SPECIALSEARCHES(), &THUMBNAILS(), &SLIDESHOW(),
                      &FINISH()});
    // The two maintenance-video buttons get GRAYSTONE_3.GIF as their face instead of the default
    // face the other six get.
    ApplyButtonFaces({&DEFRAGWINDOWS(), &SCREENSAVER()}, QStringLiteral("GRAYSTONE_3.GIF"));
    tryStep([&] { Image3().setPicture(LoadPicture("VIDEO.bmp")); });
    // The introduction shows no hourglass and does no size step on Z:, and a find on D: hands the
    // player the fixed path d:\videos\intro.mpg.
    FindVideoOnDrives("VIDEOS\\intro.mpg", {false, "d:\\videos\\intro.mpg", false});
}

// Tries the drive letters D: to Z: in order and hands the player the first
// path at which the video is an ordinary file. A letter whose work fails in
// any way counts as one without the video. Every press searches afresh.
void HELPVIDEO::FindVideoOnDrives(const QString& video, const VideoCaller& caller)
{
    // Only the button presses ask for the hourglass, but both ways out set the pointer back to
    // Default whatever busyPointer was.
    if (caller.busyPointer)
        Screen::setMousePointer(Screen::Pointer::Hourglass);
    tryStep([] { platform::mapDrives(); });     // the drives as they are mounted now
    // 23 letters are tried. A letter without the file returns from its step early, and the loop
    // moves on.
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        bool handedOver = false;
        // handedOver is set as the last step, so a step that fails before it lets the search go on
        // to the next letter.
        tryStep([&] {
            const QString path = QString(QChar(letter)) + ":\\" + video;
            if (!platform::fileExists(path))
                return;
            // For the introduction found on D:, the player gets d:\videos\intro.mpg rather than
            // the built D:\VIDEOS\intro.mpg. Callers with an empty pathOnD always get the path
            // that was checked.
            MediaPlayer1().setFileName(letter == 'D' && !caller.pathOnD.isEmpty() ? caller.pathOnD : path);
            Screen::setMousePointer(Screen::Pointer::Default);
            // Only COMMONNAMES asks for this, and it applies only when the video was found on Z:
            // and the player's PlayState reports 0.
            if (caller.displaySizeStepOnZ && letter == 'Z' && MediaPlayer1().PlayState() == 0)
                MediaPlayer1().setDisplaySize(4);
            handedOver = true;
        });
        if (handedOver)
            return;
    }
    // No drive holds the video: the player keeps what it had.
    Screen::setMousePointer(Screen::Pointer::Default);
}

void HELPVIDEO::FINISH_Click()
{
    // Unloading first means the next visit builds and loads the page again.
    Unload();                   // the player and its video go with the page
    page<Form11>().Show();
}

void HELPVIDEO::COMMONNAMES_Click()
{
    FindVideoOnDrives("VIDEOS\\common.mpg", {true, "d:\\videos\\common.mpg", true});
}

void HELPVIDEO::SCIENTIFICNAMES_Click() { FindVideoOnDrives("VIDEOS\\SCIENTIFIC.mpg", {true, {}, false}); }
void HELPVIDEO::SPECIALSEARCHES_Click() { FindVideoOnDrives("VIDEOS\\special.mpg", {true, {}, false}); }
void HELPVIDEO::THUMBNAILS_Click() { FindVideoOnDrives("VIDEOS\\Thumbnails.mpg", {true, {}, false}); }
void HELPVIDEO::SLIDESHOW_Click() { FindVideoOnDrives("VIDEOS\\slideshow.mpg", {true, {}, false}); }
void HELPVIDEO::DEFRAGWINDOWS_Click() { FindVideoOnDrives("VIDEOS\\DEFRAG.MPG", {true, {}, false}); }
void HELPVIDEO::SCREENSAVER_Click() { FindVideoOnDrives("VIDEOS\\windows.mpg", {true, {}, false}); }

// Command3 (View Video Fullscreen) sets display size 3, and the end of the stream puts it back to
// 0.
void HELPVIDEO::Command3_Click() { MediaPlayer1().setDisplaySize(3); }

// Image1_Press runs at the press of the stop picture, not at its release.
void HELPVIDEO::Image1_Press() { MediaPlayer1().Stop(); }

void HELPVIDEO::MediaPlayer1_EndOfStream(int) { MediaPlayer1().setDisplaySize(0); }

void HELPVIDEO::Command1_Click()
{
    // The warning comes before the defragmenter is started, on every press of GO.
    MsgBox(DefragWarning(), QStringLiteral("KALVERA ZAROVI"));
    // Only the first two characters of the chosen drive are kept, so an entry that starts "c:"
    // becomes "c:".
    const QString drive = Drive1().drive().left(2);
    platform::startDefragmenter(drive);
}

// Command2 runs the disk check on all drives, and no drive is passed to it.
void HELPVIDEO::Command2_Click() { platform::startMaintenanceTool(platform::MaintenanceTask::CheckDisks); }

void HELPVIDEO::Command4_Click()
{
    platform::startMaintenanceTool(platform::MaintenanceTask::ScreenSaverSettings);
}

// Picking a drive only changes what GO reads when it is pressed.
void HELPVIDEO::Drive1_Change() {}

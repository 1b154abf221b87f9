// The tutorial-video page: its design, the lookup of the videos on the drives
// D: to Z:, the seven video buttons, the player's controls and the three
// maintenance tools. The player plays through a stand-in engine that records
// what it is asked; the tools start through a recording desktop.
#include "app/contents_page.h"
#include "platform/desktop.h"
#include "platform/drives.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/maintenance_tools.h"
#include "platform/media_engine.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"
#include "support/pixels.h"
#include "support/recording_desktop.h"
#include "videos/help_video_page.h"
#include "videos/stop_picture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <map>

using namespace forms;

using testing_support::RecordingDesktop;

namespace {

// What the player's engines were asked, over all the engines of one test.
struct EngineLog {
    std::vector<QString> played;                // local paths
    std::vector<Screen::Pointer> pointerAtPlay;
    int stops = 0;
    bool failsAtOnce = false;                   // whether play says at once that the file does not play
    platform::MediaEngine* current = nullptr;
};

class StandInEngine : public platform::MediaEngine {
public:
    explicit StandInEngine(EngineLog& log) : log_(log) { log_.current = this; }
    ~StandInEngine() override
    {
        if (log_.current == this)
            log_.current = nullptr;
    }
    void play(const QString& path) override
    {
        log_.played.push_back(path);
        log_.pointerAtPlay.push_back(Screen::mousePointer());
        if (log_.failsAtOnce)
            failed();
    }
    void stop() override { ++log_.stops; }

private:
    EngineLog& log_;
};

class VideoPage : public testing_support::PageTest {
protected:
    void SetUp() override
    {
        oldPath_ = qgetenv("PATH");
        oldDesktop_ = qgetenv("XDG_CURRENT_DESKTOP");
        QDir().mkpath(program());
        QDir::setCurrent(program());
        platform::setProgramFolderForTest(program());
        useDrives(4);
        platform::setMediaEngineFactoryForTest([this] { return std::make_unique<StandInEngine>(log_); });
        platform::setDesktopForTest(&desktop_);
        setMsgBoxForTest([this](const QString& text, const QString& title) {
            boxes_.push_back({text, title});
            startedWhenBoxShown_.push_back(desktop_.started.size());
        });
        // Tools "installed" for the desktop: empty programs on the search path.
        QDir().mkpath(folder_.file("bin"));
        qputenv("PATH", folder_.file("bin").toLocal8Bit());
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    }
    void TearDown() override
    {
        PageTest::TearDown();
        qputenv("PATH", oldPath_);
        qputenv("XDG_CURRENT_DESKTOP", oldDesktop_);
    }

    QString program() const { return folder_.file("program"); }
    QString volume(char letter) const { return folder_.file(QStringLiteral("volume-") + letter); }
    // Volumes for the letters D: onward, count of them, and the program folder after them.
    void useDrives(int count)
    {
        std::vector<platform::Volume> list;
        for (int i = 0; i < count; ++i) {
            const char letter = char('D' + i);
            QDir().mkpath(volume(letter));
            list.push_back({volume(letter), QStringLiteral("DISC") + letter});
        }
        list.push_back({program(), "program"});
        platform::setVolumesForTest(list);
    }
    QString putVideo(char letter, const QString& name) const
    {
        return folder_.write(QStringLiteral("volume-") + letter + "/VIDEOS/" + name, "MPEG");
    }
    void install(const QString& tool) const
    {
        QFile f(folder_.file("bin/" + tool));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void endOfVideo()
    {
        ASSERT_NE(log_.current, nullptr);
        log_.current->ended();
    }
    // The engine finds, after the hand-over, that the file does not play.
    void videoFails()
    {
        ASSERT_NE(log_.current, nullptr);
        log_.current->failed();
    }
    static HELPVIDEO& videos() { return page<HELPVIDEO>(); }
    static MediaPlayer& player() { return videos().MediaPlayer1(); }

    testing_support::ScratchFolder folder_;
    EngineLog log_;
    RecordingDesktop desktop_;
    std::vector<std::pair<QString, QString>> boxes_;
    std::vector<size_t> startedWhenBoxShown_;
    QByteArray oldPath_, oldDesktop_;
};

TEST_F(VideoPage, ControlsShowTheirTextsAndToolTipsAsDesigned)
{
    struct Row { const char* name; QString caption; QString tip; };
    const Row buttons[] = {
        {"Command4", "Change your Screen Saver",
         "Click here to set Your Screen Saver, then use drop down arrow, then click on OK"},
        {"Command3", "View Video Fullscreen", ""},
        {"Command2",
         " Click Here if Errors are Reported when you run   Defragmenter.   This Runs Scandisk  on all drives."
         "    Once ScanDisk Starts - CLICK ON 'START'",
         "Scandisk Will Fix Drive Problems (Dont Use if Running Windows XP)"},
        {"Command1", "GO", "DEFRAG SELECTED DRIVE"},
        {"DEFRAGWINDOWS", "DEFRAGMENT HARDDRIVES (Make Windows and Programs Run Much Smoother)",
         "VIEW 'DEFRAGMENT HARDDRIVES' VIDEO"},
        {"SCREENSAVER", "TURN OFF SYSTEM STANDBY and Turn Off Window's Montior Poweroff Feature",
         "VIEW 'TURN OFF STYSTEM STANDBY' VIDEO"},
        {"FINISH", "CONTENTS PAGE", "RETURN TO THE 'CONTENTS PAGE'"},
        {"SLIDESHOW", "SLIDE SHOW", "VIEW 'SLIDE SHOW' VIDEO"},
        {"SPECIALSEARCHES", "SPECIAL SEARCHES", "VIEW 'SPECIAL SEARCHES' VIDEO"},
        {"SCIENTIFICNAMES", "SCIENTIFIC NAMES", "VIEW 'SCIENTIFIC NAMES' VIDEO"},
        {"COMMONNAMES", "COMMON NAMES", "VIEW 'COMMON NAMES' VIDEO"},
        {"THUMBNAILS", "THUMBNAILS", "VIEW 'THUMBNAILS' VIDEO"},
    };
    for (const Row& r : buttons) {
        EXPECT_EQ(videos().ctl<CommandButton>(r.name).caption(), r.caption) << r.name;
        EXPECT_EQ(videos().ctl<CommandButton>(r.name).toolTipText(), r.tip) << r.name;
    }
    const Row labels[] = {
        {"Label9", "Videos have audio.", ""},
        {"Label6", "CHOOSE A DRIVE TO DEFRAGMENT", ""},
        {"Label7", "<<==", ""},
        {"TUTORIALVIDEOS", "TUTORIAL VIDEOS", ""},
        {"Label3",
         "Click on ANY BUTTON on the Left to Watch  a Short Video, Demonstrating Each Page and Features "
         "Available In This Program.", ""},
    };
    for (const Row& r : labels)
        EXPECT_EQ(videos().ctl<Label>(r.name).caption(), r.caption) << r.name;
    EXPECT_EQ(videos().Drive1().toolTipText(), "Pick a Drive to Defragment then CLick on 'GO' Button");
    EXPECT_EQ(videos().Image1().toolTipText(), "STOP THE VIDEO");
    EXPECT_EQ(videos().caption(), "KALVERA ZAROVI CD");
    EXPECT_EQ(videos().Image1().picture().pixelSize(), QSize(49, 49));
    EXPECT_FALSE(videos().Image2().visible());
}

// The keyboard goes down the video buttons first and ends at CONTENTS PAGE;
// the page opens with the focus on COMMON NAMES, never on a tool's button.
TEST_F(VideoPage, TheKeyboardGoesDownTheVideoButtonsFirst)
{
    const char* order[] = {"COMMONNAMES", "SCIENTIFICNAMES", "SPECIALSEARCHES", "THUMBNAILS", "SLIDESHOW",
                           "DEFRAGWINDOWS", "SCREENSAVER", "Command3", "Drive1", "Command1", "Command2",
                           "Command4", "FINISH"};
    std::map<QWidget*, QString> named;
    for (const char* name : order)
        named[videos().ctl<Control>(name).widget()] = name;
    QStringList visited;
    QWidget* const first = videos().COMMONNAMES().widget();
    QWidget* w = first;
    do {
        if (named.count(w) && (w->focusPolicy() & Qt::TabFocus))
            visited << named[w];
        w = w->nextInFocusChain();
    } while (w && w != first);
    QStringList expected;
    for (const char* name : order)
        expected << name;
    EXPECT_EQ(visited.join(", ").toStdString(), expected.join(", ").toStdString());

    videos().Show();
    EXPECT_EQ(videos().window()->focusWidget(), first);
}

TEST_F(VideoPage, LoadFitsTheScreenAndPlaysTheIntroductionFromTheFirstDriveThatHoldsIt)
{
    putVideo('E', "intro.mpg");
    const QString onF = putVideo('F', "intro.mpg");
    Screen::setMousePointer(Screen::Pointer::Hourglass);     // set by the opener
    videos().Show();
    EXPECT_EQ(player().FileName(), "E:\\VIDEOS\\intro.mpg");
    ASSERT_EQ(log_.played.size(), 1u);
    EXPECT_EQ(log_.played[0], QDir(volume('E')).filePath("VIDEOS/intro.mpg"));
    EXPECT_EQ(log_.pointerAtPlay[0], Screen::Pointer::Hourglass);
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    EXPECT_EQ(player().DisplaySize(), 4);
    EXPECT_EQ(videos().Label1().caption(), "800x600");
    EXPECT_FALSE(videos().Label1().visible());
    EXPECT_FLOAT_EQ(player().left(), 5060);

    // On a larger screen everything grows by 1.28 but the drive list's height.
    videos().Unload();
    Screen::setForTest(1024, 768);
    const float driveListHeight = videos().Drive1().height();
    EXPECT_FLOAT_EQ(player().width(), 6325 * 1.28f);
    EXPECT_FLOAT_EQ(videos().COMMONNAMES().top(), 960 * 1.28f);
    EXPECT_FLOAT_EQ(videos().COMMONNAMES().font().size, 14.25f * 1.28f);
    videos().Unload();
    Screen::setForTest(800, 600);
    EXPECT_FLOAT_EQ(videos().Drive1().height(), driveListHeight);
}

TEST_F(VideoPage, MissingArtworkLeavesItsControlsPlainAndTheIntroductionStillPlays)
{
    QImage stone(8, 4, QImage::Format_RGB32);
    stone.fill(Qt::gray);
    stone.save(QDir(program()).filePath("GRAYSTONE_2.GIF"), "PNG");    // read by its content
    putVideo('D', "intro.mpg");
    videos().Show();
    for (CommandButton* b : {&videos().COMMONNAMES(), &videos().SCIENTIFICNAMES(), &videos().SPECIALSEARCHES(),
                             &videos().THUMBNAILS(), &videos().SLIDESHOW(), &videos().FINISH()})
        EXPECT_FALSE(b->picture().isEmpty()) << b->name().toStdString();
    EXPECT_TRUE(videos().DEFRAGWINDOWS().picture().isEmpty());
    EXPECT_TRUE(videos().SCREENSAVER().picture().isEmpty());
    EXPECT_TRUE(videos().Command1().picture().isEmpty());
    EXPECT_TRUE(videos().Image3().picture().isEmpty());     // no VIDEO.bmp
    EXPECT_EQ(player().FileName(), "d:\\videos\\intro.mpg");
}

TEST_F(VideoPage, AFindOnDHandsOverTheStoredLowerCasePath)
{
    putVideo('D', "intro.mpg");
    putVideo('D', "common.mpg");
    putVideo('D', "SCIENTIFIC.mpg");
    putVideo('E', "common.mpg");
    videos().Show();
    EXPECT_EQ(player().FileName(), "d:\\videos\\intro.mpg");
    videos().COMMONNAMES().press();
    EXPECT_EQ(player().FileName(), "d:\\videos\\common.mpg");
    videos().SCIENTIFICNAMES().press();
    EXPECT_EQ(player().FileName(), "D:\\VIDEOS\\SCIENTIFIC.mpg");
    // The lower-case paths name the files of D:.
    EXPECT_EQ(log_.played[1], QDir(volume('D')).filePath("VIDEOS/common.mpg"));
}

TEST_F(VideoPage, EachButtonPlaysItsVideoFromTheFirstDriveThatHoldsIt)
{
    struct Row { CommandButton& (HELPVIDEO::*button)(); QString file; };
    const Row rows[] = {
        {&HELPVIDEO::COMMONNAMES, "common.mpg"}, {&HELPVIDEO::SCIENTIFICNAMES, "SCIENTIFIC.mpg"},
        {&HELPVIDEO::SPECIALSEARCHES, "special.mpg"}, {&HELPVIDEO::THUMBNAILS, "Thumbnails.mpg"},
        {&HELPVIDEO::SLIDESHOW, "slideshow.mpg"}, {&HELPVIDEO::DEFRAGWINDOWS, "DEFRAG.MPG"},
        {&HELPVIDEO::SCREENSAVER, "windows.mpg"},
    };
    // D: holds a folder of the video's name, E: nothing, F: and G: the videos.
    for (const Row& r : rows) {
        QDir().mkpath(volume('D') + "/VIDEOS/" + r.file);
        putVideo('F', r.file);
        putVideo('G', r.file);
    }
    videos().Show();
    ASSERT_TRUE(log_.played.empty());           // no introduction anywhere
    for (const Row& r : rows) {
        (videos().*r.button)().press();
        EXPECT_EQ(player().FileName(), "F:\\VIDEOS\\" + r.file);
        EXPECT_EQ(log_.played.back(), QDir(volume('F')).filePath("VIDEOS/" + r.file));
        EXPECT_EQ(log_.pointerAtPlay.back(), Screen::Pointer::Hourglass) << r.file.toStdString();
        EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    }
    EXPECT_EQ(log_.played.size(), 7u);
    EXPECT_EQ(log_.stops, 0);                   // each video replaces the last without a stop
    EXPECT_EQ(player().DisplaySize(), 4);
    EXPECT_TRUE(desktop_.started.empty());      // the two Windows videos only play
}

TEST_F(VideoPage, WithTheVideoOnNoDriveThePlayerKeepsWhatItHadAndThePageStaysUsable)
{
    folder_.write("program/VIDEOS/../C-only/VIDEOS/intro.mpg", "MPEG");
    putVideo('E', ".intro.mpg");
    videos().Show();
    EXPECT_TRUE(videos().visible());
    EXPECT_TRUE(player().FileName().isEmpty());
    EXPECT_TRUE(log_.played.empty());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    videos().THUMBNAILS().press();
    EXPECT_TRUE(log_.played.empty());
    EXPECT_EQ(Screen::mousePointer(), Screen::Pointer::Default);
    videos().Command3().press();
    EXPECT_EQ(player().DisplaySize(), 3);
}

// Right after a file is handed over, the player's state is what it was asked
// (playing), whenever the media framework gets round to playing: the
// COMMON NAMES step on Z: gives the same display size on any machine. Only a
// file that the engine refuses during the hand-over reads as stopped.
TEST_F(VideoPage, CommonNamesFoundOnZRestoresTheDisplaySizeOnlyWhenNothingPlays)
{
    useDrives(22);                              // D: to Y:, and the program folder on Z:
    for (const char* file : {"intro.mpg", "common.mpg", "Thumbnails.mpg"})
        folder_.write(QStringLiteral("program/VIDEOS/") + file, "MPEG");
    videos().Show();
    EXPECT_EQ(player().FileName(), "Z:\\VIDEOS\\intro.mpg");
    endOfVideo();
    EXPECT_EQ(player().DisplaySize(), 0);

    log_.failsAtOnce = true;
    videos().THUMBNAILS().press();
    EXPECT_EQ(player().DisplaySize(), 0);        // only COMMON NAMES has the step
    videos().COMMONNAMES().press();
    EXPECT_EQ(player().FileName(), "Z:\\VIDEOS\\common.mpg");
    EXPECT_EQ(player().DisplaySize(), 4);

    endOfVideo();
    log_.failsAtOnce = false;
    videos().COMMONNAMES().press();
    EXPECT_EQ(player().DisplaySize(), 0);
    videoFails();                               // a failure found later changes nothing now
    EXPECT_EQ(player().DisplaySize(), 0);
}

TEST_F(VideoPage, ThePlayStateIsWhatThePlayerWasLastAsked)
{
    putVideo('D', "intro.mpg");
    videos().Show();
    const QString video = QDir(volume('D')).filePath("VIDEOS/intro.mpg");
    struct Row { const char* what; std::function<void()> after; };
    const Row rows[] = {
        {"played to its end", [this] { endOfVideo(); }},
        {"stopped", [] { player().Stop(); }},
        {"found not to play", [this] { videoFails(); }},
    };
    for (const Row& r : rows) {
        player().setFileName(video);
        EXPECT_EQ(player().PlayState(), 2) << r.what;     // before the engine has said anything
        r.after();
        EXPECT_EQ(player().PlayState(), 0) << r.what;
    }
    // What is no regular file never plays: the engine is handed no file.
    player().setFileName(volume('D') + "/VIDEOS");
    EXPECT_EQ(player().PlayState(), 0);
    EXPECT_TRUE(log_.played.back().isEmpty());
    player().setFileName(video);
    log_.failsAtOnce = true;
    player().setFileName(video);
    EXPECT_EQ(player().PlayState(), 0);
}

TEST_F(VideoPage, FullScreenAndBack)
{
    putVideo('D', "intro.mpg");
    videos().Show();
    videos().Command3().press();
    EXPECT_EQ(player().DisplaySize(), 3);
    QWidget* window = player().fullScreenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The full screen follows the video: each new picture shows there.
    const auto showsColour = [window](QColor colour) {
        const QImage seen = testing_support::shot(window);
        return seen.pixelColor(seen.width() / 2, seen.height() / 2) == colour;
    };
    for (QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(colour);
        log_.current->picture(picture);
        EXPECT_TRUE(showsColour(colour)) << colour.name().toStdString();
    }
    videos().Command3().press();                // no toggle
    EXPECT_EQ(player().DisplaySize(), 3);
    EXPECT_EQ(player().fullScreenWindow(), window);

    QTest::keyClick(window, Qt::Key_Escape);    // back to the size it had
    EXPECT_EQ(player().DisplaySize(), 4);
    EXPECT_EQ(player().fullScreenWindow(), nullptr);

    // The end of the video also ends the full screen.
    videos().Command3().press();
    endOfVideo();
    EXPECT_EQ(player().DisplaySize(), 0);
    EXPECT_EQ(player().fullScreenWindow(), nullptr);
    videos().Command3().press();
    QTest::mouseClick(player().fullScreenWindow(), Qt::LeftButton);
    EXPECT_EQ(player().DisplaySize(), 0);
    // Closed by the window manager, it comes back at the next press.
    videos().Command3().press();
    player().fullScreenWindow()->close();
    EXPECT_EQ(player().fullScreenWindow(), nullptr);
    videos().Command3().press();
    ASSERT_NE(player().fullScreenWindow(), nullptr);
    EXPECT_TRUE(player().fullScreenWindow()->isVisible());
    EXPECT_EQ(log_.stops, 0);
}

TEST_F(VideoPage, AfterTheEndTheNextVideoPlaysAtDisplaySizeZero)
{
    putVideo('D', "intro.mpg");
    putVideo('D', "slideshow.mpg");
    videos().Show();
    endOfVideo();
    EXPECT_EQ(player().DisplaySize(), 0);
    videos().SLIDESHOW().press();
    EXPECT_EQ(player().FileName(), "D:\\VIDEOS\\slideshow.mpg");
    EXPECT_EQ(player().DisplaySize(), 0);
}

TEST_F(VideoPage, TheStopPictureStopsWhenPressedWithAnyButton)
{
    putVideo('D', "intro.mpg");
    videos().Show();
    QWidget* raised = videos().Image1().widget();
    // At 800 x 600 both pictures stand at the artwork's own size, so what
    // shows is the artwork pixel for pixel.
    const QImage artwork = StopPicture().image().convertToFormat(QImage::Format_RGB32);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        const int before = log_.stops;
        QTest::mousePress(raised, button);
        EXPECT_FALSE(videos().Image1().visible());
        EXPECT_TRUE(videos().Image2().visible());
        EXPECT_EQ(videos().Image2().widget()->geometry(), QRect(472, 456, 49, 49));
        EXPECT_TRUE(testing_support::shot(videos().Image2().widget()).convertToFormat(QImage::Format_RGB32)
                    == artwork) << "the pressed look is not the stop picture";
        EXPECT_EQ(log_.stops, before + 1) << button;
        QTest::mouseRelease(raised, button);
        EXPECT_TRUE(videos().Image1().visible());
        EXPECT_FALSE(videos().Image2().visible());
    }
    EXPECT_EQ(player().FileName(), "d:\\videos\\intro.mpg");
    EXPECT_EQ(player().DisplaySize(), 4);
}

// The last picture of a video stays in the player after its end, laid out at
// its own size; the stop picture leaves the player black whether the video
// still plays or has ended.
TEST_F(VideoPage, AStopLeavesThePlayerBlackAlsoAfterTheEnd)
{
    putVideo('D', "intro.mpg");
    videos().Show();
    QImage last(352, 240, QImage::Format_RGB32);
    last.fill(Qt::yellow);
    for (bool ended : {false, true}) {
        player().setFileName("D:\\VIDEOS\\intro.mpg");
        log_.current->picture(last);
        if (ended) {
            endOfVideo();
            EXPECT_EQ(player().DisplaySize(), 0);
            EXPECT_EQ(player().currentPicture(), last);
        }
        QTest::mousePress(videos().Image1().widget(), Qt::RightButton);
        EXPECT_TRUE(player().currentPicture().isNull()) << (ended ? "after the end" : "while it plays");
        QTest::mouseRelease(videos().Image1().widget(), Qt::RightButton);
    }
}

TEST_F(VideoPage, ContentsPageUnloadsThePageAndTheNextVisitStartsAfresh)
{
    putVideo('D', "intro.mpg");
    videos().Show();
    videos().Command3().press();
    videos().FINISH().press();
    EXPECT_FALSE(videos().isLoaded());
    EXPECT_GE(log_.stops, 1);                   // the video stopped with its page
    EXPECT_TRUE(page<Form11>().visible());

    videos().Show();
    EXPECT_EQ(player().DisplaySize(), 4);
    EXPECT_EQ(log_.played.size(), 2u);          // the introduction again
}

TEST_F(VideoPage, GoWarnsFirstThenOpensTheDiskUtility)
{
    install("gnome-disks");
    videos().Show();
    // The drives in order, starting at the one that holds the current folder.
    ASSERT_EQ(videos().Drive1().ListCount(), 5);
    EXPECT_EQ(videos().Drive1().List(0), "d: [DISCD]");
    EXPECT_EQ(videos().Drive1().drive(), "h: [program]");

    videos().Command1().press();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].first,
              "REMEMBER, THIS MAY TAKE A LONG TIME DEPENDING ON HOW\r"
              "LARGE THE HARD DRIVE IS YOU ARE TRYING TO DEFRAGMENT.\r"
              "\r"
              "       IF YOU ARE USING WINDOWS XP THE NEXT BOX THAT\r"
              "         APPEARS WILL DISAPPEAR WHEN IT IS FINISHED.");
    EXPECT_EQ(boxes_[0].second, "KALVERA ZAROVI");
    EXPECT_EQ(startedWhenBoxShown_[0], 0u);
    ASSERT_EQ(desktop_.started.size(), 1u);
    EXPECT_EQ(desktop_.started[0], (platform::ToolCommand{"gnome-disks", {}}));

    // A pick changes nothing by itself; GO warns every time.
    videos().Drive1().setDrive("e:");
    EXPECT_EQ(desktop_.started.size(), 1u);
    videos().Command1().press();
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(desktop_.started.size(), 2u);
    // Only a listed drive is taken.
    EXPECT_FALSE(platform::startDefragmenter("q:"));
    EXPECT_FALSE(platform::startDefragmenter("e; rm -rf /"));
    EXPECT_EQ(desktop_.started.size(), 2u);
}

TEST_F(VideoPage, ScanDiskAndScreenSaverStartTheirToolEachPressOrNothing)
{
    videos().Show();
    videos().Command2().press();
    videos().Command4().press();
    videos().Command1().press();
    EXPECT_TRUE(desktop_.started.empty());       // nothing installed: nothing happens
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(videos().visible());

    install("gnome-disks");
    install("gnome-control-center");
    videos().Command2().press();
    videos().Command2().press();
    videos().Command4().press();
    const std::vector<platform::ToolCommand> expected = {
        {"gnome-disks", {}}, {"gnome-disks", {}}, {"gnome-control-center", {"power"}}};
    EXPECT_EQ(desktop_.started, expected);
    EXPECT_EQ(boxes_.size(), 1u);
}

} // namespace

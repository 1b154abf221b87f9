#pragma once
// The media player control: a video shown in its place on the page, or over
// the whole screen. The page drives it through five members:
//  - FileName: writing a file name (named as the program names files) opens
//    it and starts playing at once, also while another video plays;
//  - DisplaySize: 4 fits the video into the control, 0 shows it at its own
//    size in the control's middle, 3 shows it over the whole screen (Escape
//    or a click there goes back to the size it had before); other values
//    show it like 0;
//  - Stop: the video stops and the player goes black;
//  - PlayState: what the player was last asked, not what the media framework
//    has got to so far: 2 (playing) from the moment a file is handed over
//    until it has played to its end, is stopped, or turns out not to play;
//    0 (stopped) otherwise. Nothing pauses, so it is never 1;
//  - EndOfStream: raised when the video has played to its end.
// A file that cannot be played leaves the control black and stopped; no call
// fails because of it. Without a sound output the video plays silently.
#include "platform/forms/control.h"

namespace platform { class MediaEngine; }

namespace forms {

class VideoView;

class MediaPlayer : public Control {
public:
    MediaPlayer(Page& page, const ControlDesign& d, QWidget* parent);
    ~MediaPlayer() override;
    bool hasFont() const override { return false; }

    QString FileName() const { return fileName_; }
    void setFileName(const QString& name);
    int DisplaySize() const { return displaySize_; }
    void setDisplaySize(int size);
    void Stop();
    int PlayState() const { return playing_ ? 2 : 0; }

    std::function<void(int result)> EndOfStream;

    // The window that shows the video over the whole screen, while it does.
    QWidget* fullScreenWindow() const;
    // The picture shown last (tests).
    QImage currentPicture() const;

    void kill() override;

private:
    void showPicture(const QImage& image);
    void leaveFullScreen();

    std::unique_ptr<platform::MediaEngine> engine_;
    QPointer<VideoView> view_;
    QPointer<VideoView> fullScreen_;
    QString fileName_;
    int displaySize_ = 0;
    bool playing_ = false;
    int sizeBeforeFullScreen_ = 4;
};

} // namespace forms

#pragma once
// The hand-over of a video sink's frames as pictures (video_frame_picture.h),
// for the media engine.
//
// Kept apart from the conversion: that file is compiled with floating-point
// options meant for its loops alone (platform/CMakeLists.txt), and what is
// compiled here, the toolkit's templates and inline functions among it, is
// shared with the rest of the program.
#include <QImage>
#include <QObject>
#include <QVideoFrame>
#include <functional>
#include <optional>

class QVideoSink;

namespace platform {

// The frames a video sink shows, handed over as pictures on the sink's
// thread. The media framework's sink hands each frame to that thread and
// waits for it at most 300 ms; a handler still busy then makes the pipeline
// fail with an internal data-stream error. Whoever takes the picture may be
// busy for longer (the page that shows it coming up), so a frame is only kept
// here and turned into a picture once the sink has let go of it, from the
// thread's event loop; frames that came while the thread was busy are passed
// over for the newest.
//
// A frame belongs to the playing during which it came: what came before a
// stop or a new start is never handed over, nor what comes between a stop
// and the next start (such as a first frame shown again on stopping).
class VideoFrameHandOver {
public:
    // show takes each picture, an empty one for a frame without a picture.
    // Nothing is handed over before the first start.
    VideoFrameHandOver(QVideoSink& sink, std::function<void(const QImage&)> show);
    ~VideoFrameHandOver();
    VideoFrameHandOver(const VideoFrameHandOver&) = delete;
    VideoFrameHandOver& operator=(const VideoFrameHandOver&) = delete;

    // A new playing: the frames that come from now on are handed over.
    void start();
    // The frames kept and those that come until the next start are dropped.
    void stop();

private:
    void take(const QVideoFrame& frame);
    void showNewest(int playing);

    std::function<void(const QImage&)> show_;
    int playing_ = 0;
    bool started_ = false;
    bool queued_ = false;                   // a hand-over of this playing waits in the event loop
    std::optional<QVideoFrame> newest_;
    QImage pictures_[2];                    // taken in turns, reused once the taker has let go
    int nextPicture_ = 0;
    QObject receiver_;                      // the sink's frames and the queued hand-overs end with it
};

} // namespace platform

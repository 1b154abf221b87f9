#pragma once
// Video frames as pictures in 32-bit RGB, converted on the processor. The
// framework's own conversion (QVideoFrame::toImage) renders each frame
// through a graphics pipeline; on a machine without a graphics card that
// pipeline is a software OpenGL with its shader compiler, over a hundred
// megabytes and a second of set-up for pictures a few hundred pixels across.
//
// The colours follow the frame's format: the luma and colour-difference
// planes of a YUV frame as the BT.601, BT.709 or BT.2020 matrix says (a frame
// that names none: BT.709 above 576 lines, BT.601 up to it), in full range
// when the format says so and in video range (16-235) otherwise. Colour
// samples shared by two or four pixels are taken as they are for each.
//
// Also here, as the media engine uses it: the hand-over of a video sink's
// frames as such pictures (VideoFrameHandOver).
#include <QImage>
#include <QObject>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <functional>
#include <optional>
#include <span>

class QVideoSink;

namespace platform {

// One plane of a frame as it lies in memory: its first byte, the bytes from
// one line to the next, and the bytes there are in all.
struct VideoPlane {
    const uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    qsizetype bytes = 0;
};

// The picture (QImage::Format_RGB32, the frame's size) of a frame of that
// format whose planes are these, in the order the pixel format has them. A
// null image for a pixel format not converted here (textures, JPEG, the
// 10-bit planar and IMC formats: none that the framework hands over for a
// file played here) or for planes too small for the frame.
//
// The picture is written into reuse where that is one of the same size and
// format that nothing else holds (no copy of it is left anywhere: hand it
// over with std::move); otherwise into a new one.
QImage videoFramePicture(const QVideoFrameFormat& format, std::span<const VideoPlane> planes, QImage reuse = {});

// The same for a frame, mapped for reading while it is converted.
QImage videoFramePicture(const QVideoFrame& frame, QImage reuse = {});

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

#include "platform/video_frame_hand_over.h"

#include "platform/video_frame_picture.h"

#include <QVideoSink>

namespace platform {

VideoFrameHandOver::VideoFrameHandOver(QVideoSink& sink, std::function<void(const QImage&)> show)
    : show_(std::move(show))
{
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &receiver_, [this](const QVideoFrame& frame) { take(frame); });
}

VideoFrameHandOver::~VideoFrameHandOver() = default;

void VideoFrameHandOver::start()
{
    stop();
    started_ = true;
}

void VideoFrameHandOver::stop()
{
    started_ = false;
    ++playing_;                 // a hand-over already queued finds itself of a playing gone
    queued_ = false;
    newest_.reset();
}

void VideoFrameHandOver::take(const QVideoFrame& frame)
{
    if (!started_)
        return;
    newest_ = frame;
    if (queued_)
        return;
    queued_ = true;
    QMetaObject::invokeMethod(&receiver_, [this, playing = playing_] { showNewest(playing); }, Qt::QueuedConnection);
}

void VideoFrameHandOver::showNewest(int playing)
{
    if (playing != playing_)
        return;
    queued_ = false;
    if (!newest_)
        return;
    const QVideoFrame frame = std::move(*newest_);
    newest_.reset();
    QImage picture;
    if (frame.isValid()) {
        // Converted here, on the processor. The framework's own conversion
        // would set up a graphics pipeline (a software OpenGL where there is
        // no graphics card); it is left for a pixel format that the
        // conversion here does not know, which the framework does not hand
        // over for a file.
        QImage& mine = pictures_[nextPicture_];
        nextPicture_ = 1 - nextPicture_;
        picture = videoFramePicture(frame, std::move(mine));
        if (picture.isNull())
            picture = frame.toImage();
        else
            mine = picture;
    }
    if (show_)
        show_(picture);
}

} // namespace platform

// The media engine on Qt Multimedia, a module of its own: the program loads
// it when it first plays a video, so that a start that plays none does not
// load the media framework and its many libraries (see makeMediaEngine).
#include "platform/media_engine.h"
#include "platform/video_frame_picture.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <optional>

namespace platform {
namespace {

// Qt Multimedia with the GStreamer plugins of the machine.
class QtMediaEngine : public MediaEngine {
public:
    QtMediaEngine()
    {
        player_.setVideoSink(&sink_);
        // Without a sound output the video plays silently; an audio branch
        // with nothing behind it would only make the framework complain.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            audio_ = std::make_unique<QAudioOutput>();
            player_.setAudioOutput(audio_.get());
        }
        // The framework's sink hands each frame to this thread and waits for
        // it at most 300 ms; a handler still busy then makes the pipeline
        // fail with an internal data-stream error. Whoever takes the picture
        // may be busy for longer (the page that shows it coming up), so the
        // frame is only kept here and turned into a picture once the sink
        // has let go of it.
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
            const bool queued = pendingFrame_.has_value();
            pendingFrame_ = frame;
            if (!queued)
                QMetaObject::invokeMethod(&sink_, [this] { showPendingFrame(); }, Qt::QueuedConnection);
        });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && ended)
                                 ended();
                         });
        // A file that cannot be played: the player stops and shows nothing.
        // Should the framework fail a playable file on its own (as it does
        // when this thread keeps a frame too long, see above), the file is
        // opened again, twice at most: a safety net, not the normal way.
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [this] {
            player_.stop();
            if (retries_ < 2) {
                ++retries_;
                ++reopenings_;
                const int attempt = attempt_;
                QTimer::singleShot(0, &player_, [this, attempt] {
                    if (attempt == attempt_)
                        open();
                });
                return;
            }
            if (picture)
                picture(QImage());
            if (failed)
                failed();
        });
    }

    ~QtMediaEngine() override
    {
        QObject::disconnect(&sink_, nullptr, nullptr, nullptr);
        QObject::disconnect(&player_, nullptr, nullptr, nullptr);
        player_.stop();
        player_.setVideoSink(nullptr);
        player_.setAudioOutput(nullptr);
    }

    void play(const QString& localPath) override
    {
        path_ = localPath;
        retries_ = 0;
        open();
    }

    void stop() override
    {
        ++attempt_;             // no retry after a stop
        player_.stop();
    }
    int reopenings() const override { return reopenings_; }

private:
    // The newest frame only: frames that came while the thread was busy
    // are passed over.
    void showPendingFrame()
    {
        if (!pendingFrame_)
            return;
        const QVideoFrame frame = *pendingFrame_;
        pendingFrame_.reset();
        if (picture)
            picture(frame.isValid() ? pictureOf(frame) : QImage());
    }

    // The frame converted here, on the processor. The framework's own
    // conversion would set up a graphics pipeline (a software OpenGL where
    // there is no graphics card); it is left for a pixel format that the
    // conversion here does not know, which the framework does not hand over
    // for a file.
    static QImage pictureOf(const QVideoFrame& frame)
    {
        QImage image = videoFramePicture(frame);
        return image.isNull() ? frame.toImage() : image;
    }

    // Opens the file afresh (also when it is the one open) and plays it.
    void open()
    {
        ++attempt_;
        player_.stop();
        player_.setSource(QUrl());
        if (path_.isEmpty()) {          // no file to play: as a file that cannot be played
            if (picture)
                picture(QImage());
            if (failed)
                failed();
            return;
        }
        player_.setSource(QUrl::fromLocalFile(path_));
        player_.play();
    }

    QString path_;
    int attempt_ = 0;
    int retries_ = 0;
    int reopenings_ = 0;
    std::optional<QVideoFrame> pendingFrame_;
    QMediaPlayer player_;
    QVideoSink sink_;
    std::unique_ptr<QAudioOutput> audio_;
};

} // namespace
} // namespace platform

// The module's one entry: a new engine, owned by the caller.
extern "C" Q_DECL_EXPORT platform::MediaEngine* kalvera_new_media_engine()
{
    return new platform::QtMediaEngine();
}

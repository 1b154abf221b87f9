#include "platform/media_engine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {
namespace {

std::function<std::unique_ptr<MediaEngine>()>& testFactory()
{
    static std::function<std::unique_ptr<MediaEngine>()> factory;
    return factory;
}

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
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
            if (picture)
                picture(frame.isValid() ? frame.toImage() : QImage());
        });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && ended)
                                 ended();
                         });
        // A file that cannot be played: the player stops and shows nothing.
        // On a busy machine GStreamer sometimes fails the first file a program
        // opens, half a second in, with an internal data-stream error (its
        // streams not yet connected when the first data arrive); opened again
        // it plays. So a failed file is opened again, twice at most.
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [this] {
            player_.stop();
            if (retries_ < 2) {
                ++retries_;
                const int attempt = attempt_;
                QTimer::singleShot(0, &player_, [this, attempt] {
                    if (attempt == attempt_)
                        open();
                });
                return;
            }
            if (picture)
                picture(QImage());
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
    bool playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    bool paused() const override { return player_.playbackState() == QMediaPlayer::PausedState; }

private:
    // Opens the file afresh (also when it is the one open) and plays it.
    void open()
    {
        ++attempt_;
        player_.stop();
        player_.setSource(QUrl());
        if (path_.isEmpty()) {          // no file to play: as a file that cannot be played
            if (picture)
                picture(QImage());
            return;
        }
        player_.setSource(QUrl::fromLocalFile(path_));
        player_.play();
    }

    QString path_;
    int attempt_ = 0;
    int retries_ = 0;
    QMediaPlayer player_;
    QVideoSink sink_;
    std::unique_ptr<QAudioOutput> audio_;
};

} // namespace

std::unique_ptr<MediaEngine> makeMediaEngine()
{
    if (testFactory())
        return testFactory()();
    return std::make_unique<QtMediaEngine>();
}

void setMediaEngineFactoryForTest(std::function<std::unique_ptr<MediaEngine>()> factory)
{
    testFactory() = std::move(factory);
}

} // namespace platform

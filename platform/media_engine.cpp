#include "platform/media_engine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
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

// The media framework's chatter (sound servers that do not answer, the
// picture conversion it chose) is not the program's to show: the program
// writes nothing on stderr. Every other message goes where it went before.
QtMessageHandler previousHandler = nullptr;

void quietMediaMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QLatin1String category(context.category ? context.category : "");
    if (category.startsWith(QLatin1String("qt.multimedia")) || text.startsWith(QLatin1String("PulseAudioService"))
        || text.startsWith(QLatin1String("QRhi")) || text.contains(QLatin1String("initializeRHI")))
        return;
    if (previousHandler)        // Qt's own handler when none was installed before
        previousHandler(type, context, text);
}

void installQuietMessages()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(quietMediaMessages);
}

// Qt Multimedia with the GStreamer plugins of the machine.
class QtMediaEngine : public MediaEngine {
public:
    QtMediaEngine()
    {
        installQuietMessages();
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
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [this] {
            player_.stop();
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
        player_.stop();
        player_.setSource(QUrl::fromLocalFile(localPath));
        player_.play();
    }

    void stop() override { player_.stop(); }
    bool playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    bool paused() const override { return player_.playbackState() == QMediaPlayer::PausedState; }

private:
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

// The media engine on Qt Multimedia, a module of its own: the program loads
// it when it first plays a video, so that a start that plays none does not
// load the media framework and its many libraries (see makeMediaEngine).
#include "platform/media_engine.h"
#include "platform/video_frame_hand_over.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <gst/gst.h>

namespace platform {
namespace {

// The discs' videos are MPEG-1 with MPEG audio (layer 2) in a program
// stream. The framework's own ranking plays MPEG video with its FFmpeg-based
// decoder, and MPEG audio with it too (of two decoders of one rank it takes
// the first by name): loading it maps FFmpeg's libraries and every codec
// library they link, some 35 MB for a 352 x 240 video. The decoders of
// libmpeg2 and libmpg123 play these formats as well and are small; where they
// are installed they are ranked here above the FFmpeg ones, before the first
// file is opened. A decoder that the user's GST_PLUGIN_FEATURE_RANK names keeps
// the rank given there; every other format keeps the framework's choice.
void preferSmallMpegDecoders()
{
    gst_init(nullptr, nullptr);     // as the media framework does when it starts; again is harmless
    const QList<QByteArray> userRanks = qgetenv("GST_PLUGIN_FEATURE_RANK").split(',');
    for (const char* name : {"mpeg2dec", "mpg123audiodec"}) {
        if (std::any_of(userRanks.begin(), userRanks.end(),
                        [&](const QByteArray& entry) { return entry.split(':').first().trimmed() == name; }))
            continue;
        if (GstPluginFeature* decoder = gst_registry_lookup_feature(gst_registry_get(), name)) {
            if (gst_plugin_feature_get_rank(decoder) <= GST_RANK_PRIMARY)
                gst_plugin_feature_set_rank(decoder, GST_RANK_PRIMARY + 1);
            gst_object_unref(decoder);
        }
    }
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
            frames_.stop();
            if (picture)
                picture(QImage());
            if (failed)
                failed();
        });
    }

    ~QtMediaEngine() override
    {
        frames_.stop();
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

    // Nothing of the video is shown after a stop: neither a frame that came
    // before it nor one that the framework shows on stopping.
    void stop() override
    {
        ++attempt_;             // no retry after a stop
        frames_.stop();
        player_.stop();
    }
    int reopenings() const override { return reopenings_; }

private:
    // Opens the file afresh (also when it is the one open) and plays it.
    // No frame of what played before is shown after it.
    void open()
    {
        ++attempt_;
        frames_.stop();
        player_.stop();
        player_.setSource(QUrl());
        if (path_.isEmpty()) {          // no file to play: as a file that cannot be played
            if (picture)
                picture(QImage());
            if (failed)
                failed();
            return;
        }
        frames_.start();
        player_.setSource(QUrl::fromLocalFile(path_));
        player_.play();
    }

    QString path_;
    int attempt_ = 0;
    int retries_ = 0;
    int reopenings_ = 0;
    QMediaPlayer player_;
    QVideoSink sink_;
    VideoFrameHandOver frames_{sink_, [this](const QImage& image) {
                                   if (picture)
                                       picture(image);
                               }};
    std::unique_ptr<QAudioOutput> audio_;
};

} // namespace
} // namespace platform

// The module's one entry: a new engine, owned by the caller.
extern "C" Q_DECL_EXPORT platform::MediaEngine* kalvera_new_media_engine()
{
    static const bool ranked = (platform::preferSmallMpegDecoders(), true);
    Q_UNUSED(ranked);
    return new platform::QtMediaEngine();
}

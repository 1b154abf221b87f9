#pragma once
// Playing a video file: pictures for a player control to show, sound on the
// machine's sound output where there is one, and word when the file has
// played to its end. The player control of the forms layer draws what this
// delivers; tests put a stand-in engine in place of the real one.
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class MediaEngine {
public:
    virtual ~MediaEngine() = default;
    // Opens the local file and starts playing it from its beginning, replacing
    // whatever played. A file that cannot be played shows nothing, leaves the
    // engine stopped and is reported through failed (during the call or
    // later); no call fails because of it.
    virtual void play(const QString& localPath) = 0;
    virtual void stop() = 0;
    // How often a file that the framework failed was opened again (a
    // safety net for failures of the framework itself).
    virtual int reopenings() const { return 0; }

    // Each new picture of the video (an empty image when there is none).
    std::function<void(const QImage&)> picture;
    // The file has played to its end.
    std::function<void()> ended;
    // The file handed to play cannot be played.
    std::function<void()> failed;
};

// A new engine: the machine's media framework unless a test set another.
std::unique_ptr<MediaEngine> makeMediaEngine();
void setMediaEngineFactoryForTest(std::function<std::unique_ptr<MediaEngine>()> factory);

} // namespace platform

#include "platform/media_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace platform {
namespace {

std::function<std::unique_ptr<MediaEngine>()>& testFactory()
{
    static std::function<std::unique_ptr<MediaEngine>()> factory;
    return factory;
}

// Without the media module nothing plays: as a file that cannot be played.
class SilentEngine : public MediaEngine {
public:
    void play(const QString&) override
    {
        if (picture)
            picture(QImage());
        if (failed)
            failed();
    }
    void stop() override {}
};

using NewEngine = MediaEngine* (*)();

// The engine's maker in the media module, loaded once and kept for the life
// of the program: beside the executable, else where the build made it.
NewEngine mediaModule()
{
    static const NewEngine maker = []() -> NewEngine {
        for (const QString& file : {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KALVERA_MEDIA_MODULE_NAME)),
                                    QStringLiteral(KALVERA_MEDIA_MODULE)}) {
            QLibrary module(file);
            if (auto make = reinterpret_cast<NewEngine>(module.resolve("kalvera_new_media_engine")))
                return make;
        }
        return nullptr;
    }();
    return maker;
}

} // namespace

std::unique_ptr<MediaEngine> makeMediaEngine()
{
    if (testFactory())
        return testFactory()();
    if (NewEngine newEngine = mediaModule())
        return std::unique_ptr<MediaEngine>(newEngine());
    return std::make_unique<SilentEngine>();
}

void setMediaEngineFactoryForTest(std::function<std::unique_ptr<MediaEngine>()> factory)
{
    testFactory() = std::move(factory);
}

} // namespace platform

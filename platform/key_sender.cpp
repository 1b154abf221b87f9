#include "platform/key_sender.h"

#include "platform/x11_key_sender.h"

#include <QGuiApplication>
#include <memory>

namespace platform {
namespace {

class NoKeySender : public KeySender {
public:
    bool available() const override { return false; }
    void sendKey(unsigned char, unsigned char, unsigned) override {}
    int keyState(int) override { return 0; }
};

KeySender* testSender = nullptr;

KeySender& systemSender()
{
    static const std::unique_ptr<KeySender> sender = []() -> std::unique_ptr<KeySender> {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            if (auto x11 = openX11KeySender())
                return x11;
        return std::make_unique<NoKeySender>();
    }();
    return *sender;
}

} // namespace

KeySender& keySender()
{
    return testSender ? *testSender : systemSender();
}

void setKeySenderForTest(KeySender* s) { testSender = s; }

} // namespace platform

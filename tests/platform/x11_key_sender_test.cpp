// Keystrokes through the X Test extension, on a display of the test's own.
#include "common/keyboard.h"
#include "platform/key_sender.h"
#include "platform/virtual_keys.h"
#include "platform/x11_key_sender.h"
#include "support/own_x_server.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A display of the test's own (see support/own_x_server.h).
class OwnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        const QString display = support::startOwnXServer(server, QStringLiteral("320x240x24"), 60000);
        ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display";
        sender = platform::openX11KeySender(display.toLocal8Bit());
        ASSERT_TRUE(sender);
        platform::setKeySenderForTest(sender.get());
    }
    void TearDown() override
    {
        platform::setKeySenderForTest(nullptr);
        sender.reset();
        server.terminate();
        server.waitForFinished(5000);
    }
    bool held(int vk) { return sender->keyState(vk) & 0x8000; }

    QProcess server;
    std::unique_ptr<platform::KeySender> sender;
    clsKeyboard kb;
};

TEST_F(OwnDisplay, HeldKeyAndItsShiftAreDownUntilReleased)
{
    EXPECT_TRUE(sender->available());
    kb.PressKey("A", true, false);
    EXPECT_TRUE(held(platform::VkShift));
    EXPECT_TRUE(held(platform::VkA));
    kb.PressKey("A", false, true);
    EXPECT_FALSE(held(platform::VkShift));
    EXPECT_FALSE(held(platform::VkA));
}

TEST_F(OwnDisplay, CapsLockReadsOnWhenNotHeld)
{
    bool caps = true, num = true, scroll = true;
    kb.GetLockStatus(caps, num, scroll);
    EXPECT_FALSE(caps || num || scroll);

    kb.PressKeyVK(platform::VkCapital, false, false, false);
    EXPECT_FALSE(held(platform::VkCapital));
    kb.GetLockStatus(caps, num, scroll);
    EXPECT_TRUE(caps);
    EXPECT_FALSE(num);

    kb.PressKeyVK(platform::VkCapital, false, false, true);
    kb.PressKeyVK(platform::VkNumLock, false, false, false);
    kb.GetLockStatus(caps, num, scroll);
    EXPECT_FALSE(caps);
    EXPECT_TRUE(num);
}

} // namespace

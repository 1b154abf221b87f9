// Keystrokes sent as if typed, against a recording key sender.
#include "common/keyboard.h"
#include "platform/forms/errors.h"
#include "platform/key_sender.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

namespace {

// virtual key, scan code, flags
using Event = std::tuple<int, int, unsigned>;
using Events = std::vector<Event>;

// Up marks a key release and Ext an extended key; a release is its press's virtual key and scan
// code with Up added, and an extended key's release carries Ext | Up.
constexpr unsigned Up = platform::KeyEventKeyUp;
constexpr unsigned Ext = platform::KeyEventExtendedKey;

// A key sender that records instead of typing: available() is always true, each sendKey appends
// the event with its time in milliseconds since construction, and keyState answers from the states
// map.
class RecordingKeys : public platform::KeySender {
public:
    RecordingKeys() { clock.start(); }
    bool available() const override { return true; }
    void sendKey(unsigned char vk, unsigned char scan, unsigned flags) override
    {
        events.emplace_back(vk, scan, flags);
        // Fractional milliseconds let the tests check the spacing between keystrokes, for example
        // that sentAtMs[2] - sentAtMs[1], B's press after A's release, is at least 19.5.
        sentAtMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // count is checked first because std::map's operator[] would insert a 0 entry for every key
    // asked about; any key not in states reads as 0.
    int keyState(int vk) override { return states.count(vk) ? states[vk] : 0; }

    Events events;
    std::vector<double> sentAtMs;
    std::map<int, int> states;
    QElapsedTimer clock;
};

class Keyboard : public ::testing::Test {
protected:
    // The recorder is installed before each test, so kb's keystrokes reach it, and removed in
    // TearDown, before keys is destroyed with the fixture.
    void SetUp() override { platform::setKeySenderForTest(&keys); }
    void TearDown() override { platform::setKeySenderForTest(nullptr); }
    RecordingKeys keys;
    clsKeyboard kb;
};

// "ab" gives A's press and release, then B's; the bounds sit half a millisecond under 20 and 40
// ms, one gap between the two characters and about 40 ms for the whole call.
TEST_F(Keyboard, StringPressesAndReleasesEachKeyTwentyMillisecondsApart)
{
    QElapsedTimer t;
    t.start();
    kb.PressString("ab", false);
    const double took = double(t.nsecsElapsed()) / 1e6;
    EXPECT_EQ(keys.events, (Events{{0x41, 0x1E, 0}, {0x41, 0x1E, Up}, {0x42, 0x30, 0}, {0x42, 0x30, Up}}));
    ASSERT_EQ(keys.sentAtMs.size(), 4u);
    EXPECT_GE(keys.sentAtMs[2] - keys.sentAtMs[1], 19.5);
    EXPECT_GE(took, 39.5);

    keys.events.clear();
    // The empty string is not an error for PressString; it simply sends nothing.
    kb.PressString("", false);
    EXPECT_TRUE(keys.events.empty());
}

// Each case is one PressKey with neither hold nor release; a character that needs Shift or Ctrl
// gets that modifier's press (vk 16 or 17, scan code 0) before its key and the modifier's release
// after it, so "\n" becomes Ctrl+Enter and character 3 becomes Ctrl+C.
TEST_F(Keyboard, KeyOfACharacterWithItsModifiersAroundIt)
{
    const struct {
        QString key;
        Events sent;
    } cases[] = {
        {"a", {{0x41, 0x1E, 0}, {0x41, 0x1E, Up}}},
        {"Zebra", {{16, 0, 0}, {0x5A, 0x2C, 0}, {0x5A, 0x2C, Up}, {16, 0, Up}}},
        {"!", {{16, 0, 0}, {0x31, 0x02, 0}, {0x31, 0x02, Up}, {16, 0, Up}}},
        {";", {{0xBA, 0x27, 0}, {0xBA, 0x27, Up}}},
        {"\n", {{17, 0, 0}, {0x0D, 0x1C, 0}, {0x0D, 0x1C, Up}, {17, 0, Up}}},
        {QString(QChar(3)), {{17, 0, 0}, {0x43, 0x2E, 0}, {0x43, 0x2E, Up}, {17, 0, Up}}},
        // In the code page but typed by no key: nothing at all.
        {QString::fromUtf8("é"), {}},
        {QString::fromUtf8("€"), {}},
        // Outside the code page: its "?".
        {QString::fromUtf8("中"), {{16, 0, 0}, {0xBF, 0x35, 0}, {0xBF, 0x35, Up}, {16, 0, Up}}},
    };
    // Events are cleared per case so each comparison sees only that case's keystrokes.
    for (const auto& c : cases) {
        keys.events.clear();
        kb.PressKey(c.key, false, false);
        EXPECT_EQ(keys.events, c.sent) << c.key.toStdString();
    }
}

// hold sends only the downs, Shift first; release sends only the ups, in the reverse order; both
// at once send nothing.
TEST_F(Keyboard, HeldKeyAndItsShiftStayDownUntilReleased)
{
    kb.PressKey("Q", true, false);
    EXPECT_EQ(keys.events, (Events{{16, 0, 0}, {0x51, 0x10, 0}}));
    keys.events.clear();
    kb.PressKey("Q", false, true);
    EXPECT_EQ(keys.events, (Events{{0x51, 0x10, Up}, {16, 0, Up}}));
    keys.events.clear();
    kb.PressKey("Q", true, true);
    EXPECT_TRUE(keys.events.empty());
}

// With compatible false, left arrow and Delete carry Ext on press and release; with compatible
// true the flag is dropped. VK A gets no Shift, and 0xFF is sent with scan code 0.
TEST_F(Keyboard, VirtualKeyIsExtendedWhenItTypesNothingUnlessCompatible)
{
    const struct {
        int vk;
        bool hold, release, compatible;
        Events sent;
    } cases[] = {
        {0x25, false, false, false, {{0x25, 0x4B, Ext}, {0x25, 0x4B, Ext | Up}}},   // left arrow
        {0x25, false, false, true, {{0x25, 0x4B, 0}, {0x25, 0x4B, Up}}},
        {0x2E, true, false, true, {{0x2E, 0x53, 0}}},                                // Delete, held
        {0x2E, false, true, false, {{0x2E, 0x53, Ext | Up}}},
        {0x41, false, false, false, {{0x41, 0x1E, 0}, {0x41, 0x1E, Up}}},            // no Shift for VK A
        {0x0D, false, false, false, {{0x0D, 0x1C, 0}, {0x0D, 0x1C, Up}}},
        {0xFF, false, false, true, {{0xFF, 0, 0}, {0xFF, 0, Up}}},
    };
    for (const auto& c : cases) {
        keys.events.clear();
        kb.PressKeyVK(c.vk, c.hold, c.release, c.compatible);
        EXPECT_EQ(keys.events, c.sent) << c.vk << " compatible " << c.compatible;
    }
}

// number returns the FormsError's number, or 0 when nothing is thrown: an empty key gives 5, a
// virtual key of 256 or -1 gives 6, and none of the failing calls sends a keystroke.
TEST_F(Keyboard, BadArgumentsFailAsRunTimeErrors)
{
    const auto number = [](auto call) {
        try {
            call();
        } catch (const forms::FormsError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { kb.PressKey("", false, false); }), 5);
    EXPECT_EQ(number([&] { kb.PressKeyVK(256, false, false, false); }), 6);
    EXPECT_EQ(number([&] { kb.PressKeyVK(-1, false, false, false); }), 6);
    EXPECT_TRUE(keys.events.empty());
}

TEST_F(Keyboard, LockStatusReadsEachLockKey)
{
    // In these cases a lock reads true whenever its key's state is 1, 0x8000 or 0x8001, and
    // Shift's state (key 16) turns on no lock.
    const struct {
        std::map<int, int> states;
        bool caps, num, scroll;
    } cases[] = {
        {{}, false, false, false},
        {{{20, 1}}, true, false, false},          // Caps Lock on, key not held
        {{{20, 0x8000}}, true, false, false},     // Caps Lock held, lock off
        {{{144, 0x8000}}, false, true, false},    // Num Lock held, lock off
        {{{145, 0x8001}, {16, 0x8000}}, false, false, true},
    };
    for (const auto& c : cases) {
        keys.states = c.states;
        // Each output starts at the opposite of the expected value, so a GetLockStatus that left
        // one unset would fail the check.
        bool caps = !c.caps, num = !c.num, scroll = !c.scroll;
        kb.GetLockStatus(caps, num, scroll);
        EXPECT_EQ(caps, c.caps);
        EXPECT_EQ(num, c.num);
        EXPECT_EQ(scroll, c.scroll);
    }
}

TEST_F(Keyboard, StringLetsPendingEventsRunBetweenCharactersOnlyWhenAsked)
{
    for (const bool doEvents : {true, false}) {
        keys.events.clear();
        long seenAt = -1;
        // A zero-delay timer fires only when events are processed: with doEvents it runs after A's
        // press and release (2 events), without it not at all during the call.
        QTimer::singleShot(0, [&] { seenAt = static_cast<long>(keys.events.size()); });
        kb.PressString("ab", doEvents);
        EXPECT_EQ(seenAt, doEvents ? 2 : -1);
        // Draining the queue here runs the timer of the pass without doEvents, so it cannot fire
        // inside the next pass.
        QCoreApplication::processEvents();
    }
}

// Runs only on the offscreen platform; clearing the test sender leaves the platform's own, which
// must report unavailable, PressKey must not throw, and every lock must read off.
TEST(KeyboardWithoutX11, SendsNothingAndReadsEveryLockOff)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "runs on the offscreen platform only";
    platform::setKeySenderForTest(nullptr);
    EXPECT_FALSE(platform::keySender().available());
    clsKeyboard kb;
    kb.PressKey("A", true, false);
    bool caps = true, num = true, scroll = true;
    kb.GetLockStatus(caps, num, scroll);
    EXPECT_FALSE(caps || num || scroll);
}

} // namespace

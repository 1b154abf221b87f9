// The media player control on the machine's media framework: a short MPEG-1
// video with a sound track plays to its end (silently where the machine has
// no sound output), stops on request, and a file that cannot be played leaves
// the control usable.
#include "platform/forms/media_player.h"
#include "platform/forms/page.h"
#include "platform/media_engine.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace forms;

namespace {

class PlayerPage : public Page {
public:
    PlayerPage() : Page(makeDesign()) {}
    MediaPlayer& MediaPlayer1() { return ctl<MediaPlayer>("MediaPlayer1"); }
    int ends = 0;

protected:
    void wire() override { MediaPlayer1().EndOfStream = [this](int) { ++ends; }; }

private:
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "PLAYERTEST";
        d.controls = {mediaPlayer("MediaPlayer1", 0, 0, 6000, 4500)};
        return d;
    }
};

class MediaPlayerControl : public testing_support::PageTest {
protected:
    static void SetUpTestSuite()
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        if (ffmpeg.isEmpty())
            return;
        folder_ = new testing_support::ScratchFolder;
        QProcess p;
        p.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                         "sine=frequency=300:sample_rate=44100:duration=1", "-c:v", "mpeg1video", "-c:a", "mp2",
                         "-f", "mpeg", folder_->file("clip.mpg")});
        p.waitForFinished(60000);
        folder_->write("broken.mpg", QByteArray(4096, 'x'));
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override
    {
        if (!folder_ || !QFile::exists(folder_->file("clip.mpg")))
            GTEST_SKIP() << "no ffmpeg to make a video";
    }
    static QString file(const char* name) { return folder_->file(name); }
    static PlayerPage& playerPage() { return page<PlayerPage>(); }
    static MediaPlayer& player() { return playerPage().MediaPlayer1(); }

    static inline testing_support::ScratchFolder* folder_ = nullptr;
};

TEST_F(MediaPlayerControl, AVideoWithSoundPlaysToItsEnd)
{
    playerPage().Show();
    player().setDisplaySize(4);
    player().setFileName(file("clip.mpg"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !player().currentPicture().isNull(); }, 10000));
    EXPECT_EQ(player().currentPicture().size(), QSize(160, 120));
    EXPECT_EQ(player().PlayState(), 2);
    EXPECT_TRUE(QTest::qWaitFor([] { return playerPage().ends == 1; }, 15000));
    EXPECT_EQ(player().DisplaySize(), 4);       // the page decides what the end does
    EXPECT_EQ(player().FileName(), file("clip.mpg"));

    // The same file again plays again from its beginning.
    player().setFileName(file("clip.mpg"));
    EXPECT_TRUE(QTest::qWaitFor([] { return playerPage().ends == 2; }, 15000));
}

// The thread that receives the pictures may be busy when the first one comes
// (the page that holds the player is still being built and shown): the video
// still plays at once, without the framework failing it and the engine
// opening it again.
TEST_F(MediaPlayerControl, ABusyThreadAtTheFirstPictureDoesNotFailTheVideo)
{
    auto engine = platform::makeMediaEngine();
    bool ended = false;
    int pictures = 0;
    engine->picture = [&](const QImage& image) {
        if (!image.isNull() && ++pictures == 1)
            QThread::msleep(1000);
    };
    engine->ended = [&] { ended = true; };
    engine->play(file("clip.mpg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended || engine->reopenings() > 0; }, 20000));
    EXPECT_EQ(engine->reopenings(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    EXPECT_GE(pictures, 1);
}

TEST_F(MediaPlayerControl, StopEndsTheVideoWithoutAnEndOfStream)
{
    playerPage().Show();
    player().setFileName(file("clip.mpg"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !player().currentPicture().isNull(); }, 10000));
    player().Stop();
    EXPECT_EQ(player().PlayState(), 0);
    QTest::qWait(1500);
    EXPECT_EQ(playerPage().ends, 0);
    player().Stop();                            // stopping what is stopped does nothing
    EXPECT_EQ(player().PlayState(), 0);
}

TEST_F(MediaPlayerControl, AFileThatCannotBePlayedLeavesThePlayerUsable)
{
    playerPage().Show();
    for (const char* name : {"broken.mpg", "missing.mpg"}) {
        player().setFileName(file(name));
        EXPECT_TRUE(QTest::qWaitFor([] { return player().PlayState() == 0; }, 10000)) << name;
        EXPECT_EQ(playerPage().ends, 0) << name;
        player().setDisplaySize(3);
        player().setDisplaySize(0);
        player().Stop();
    }
    player().setFileName(file("clip.mpg"));
    EXPECT_TRUE(QTest::qWaitFor([] { return playerPage().ends == 1; }, 15000));
}

TEST_F(MediaPlayerControl, UnloadingThePageEndsThePlaying)
{
    playerPage().Show();
    player().setFileName(file("clip.mpg"));
    player().setDisplaySize(3);
    ASSERT_TRUE(QTest::qWaitFor([] { return !player().currentPicture().isNull(); }, 10000));
    playerPage().Unload();
    QTest::qWait(1500);                          // nothing arrives for the page that is gone
    EXPECT_EQ(playerPage().ends, 0);
    EXPECT_FALSE(playerPage().isLoaded());
}

} // namespace

// How the media engine hands a video sink's frames over as pictures: later,
// from the event loop, the newest only, and never a frame of a playing that
// was stopped or replaced (the player is black after a stop and shows the new
// file after an open). Frames of one colour each go through a real sink.
#include "platform/video_frame_hand_over.h"

#include <QTest>
#include <QVideoSink>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::VideoFrameHandOver;

// A small frame of one colour.
QVideoFrame frameOf(QRgb colour)
{
    const QSize size(6, 4);
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRX8888));
    if (!frame.map(QVideoFrame::WriteOnly))
        return frame;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            uchar* p = frame.bits(0) + y * frame.bytesPerLine(0) + 4 * x;
            p[0] = uchar(qBlue(colour));
            p[1] = uchar(qGreen(colour));
            p[2] = uchar(qRed(colour));
            p[3] = 0xff;
        }
    frame.unmap();
    return frame;
}

// Which colour a picture shows, as a letter.
char letterOf(const QImage& picture)
{
    if (picture.isNull())
        return '-';
    switch (picture.pixel(0, 0) & 0xffffff) {
    case 0xff0000: return 'R';
    case 0x00ff00: return 'G';
    case 0x0000ff: return 'B';
    default: return '?';
    }
}

// Runs the event loop until what was queued for it before has run.
void runWhatWasQueued()
{
    QObject marker;
    bool ran = false;
    QMetaObject::invokeMethod(&marker, [&] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 10000));
}

// The steps of a case: R or G, a frame of that colour from the sink; s, a
// start (a file opened); x, a stop; e, the event loop run until what was
// queued for it has run, the moment the hand-over shows what it shows.
TEST(VideoFrameHandOver, ShowsTheNewestFrameAndNoneOfAPlayingStoppedOrReplaced)
{
    const struct {
        const char* name;
        const char* steps;
        const char* shown;
    } cases[] = {
        {"frames that came while the thread was busy: the newest", "sRGe", "G"},
        {"a frame before the first start", "Rse", ""},
        {"a frame, then a stop", "sRxe", ""},
        {"a frame, then another file", "sRse", ""},
        {"a frame shown, a frame, a stop, a frame on stopping", "sReGxRe", "R"},
        {"a frame, a stop, a frame of the next file", "sRxsGe", "G"},
    };
    for (const auto& c : cases) {
        QVideoSink sink;
        std::string shown;
        VideoFrameHandOver handOver(sink, [&](const QImage& picture) { shown += letterOf(picture); });
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 's': handOver.start(); break;
            case 'x': handOver.stop(); break;
            case 'e': runWhatWasQueued(); break;
            case 'R': sink.setVideoFrame(frameOf(qRgb(255, 0, 0))); break;
            case 'G': sink.setVideoFrame(frameOf(qRgb(0, 255, 0))); break;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A frame that the sink shows without a picture (the framework's way of
// clearing it) is handed over as an empty picture; the pictures come in the
// frame's size.
TEST(VideoFrameHandOver, AnEmptyFrameIsAnEmptyPicture)
{
    QVideoSink sink;
    std::vector<QImage> shown;
    VideoFrameHandOver handOver(sink, [&](const QImage& picture) { shown.push_back(picture); });
    handOver.start();
    sink.setVideoFrame(frameOf(qRgb(255, 0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, 10000));
    sink.setVideoFrame(QVideoFrame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 10000));
    EXPECT_EQ(shown[0].size(), QSize(6, 4));
    EXPECT_EQ(letterOf(shown[0]), 'R');
    EXPECT_TRUE(shown[1].isNull());
}

} // namespace

// The media engine turns a video's frames into pictures without the graphics
// stack. On an X display, where the window system offers OpenGL, the media
// framework's own conversion of a frame to an image sets up a software
// OpenGL and a shader compiler when there is no graphics card; the engine
// converts frames itself. Short videos made here play through the real engine
// on a display of the test's own: an MPEG-1 video as on the discs, red then
// blue, played without FFmpeg's libraries, and a picture of four colours in
// encodings that reach the engine in other layouts, colour spaces and ranges,
// and at odd sizes.
#include "platform/media_engine.h"
#include "support/fixtures.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <functional>
#include <span>
#include <gtest/gtest.h>

namespace {

// Files of an OpenGL implementation or of a shader compiler. The small
// dispatch libraries libGL, libEGL and libGLX that Qt and the media framework
// link (and the Vulkan loader that Qt's X platform opens) load an
// implementation only when a context is made.
const char* const graphicsStack[] = {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libglapi", "libgallium", "libLLVM"};

// FFmpeg's libraries, which the media framework's FFmpeg-based decoders load
// (with every codec library they link).
const char* const ffmpegLibraries[] = {"libavcodec", "libavformat", "libavutil"};

// The files of a process's memory map whose names hold one of these, one
// after the other.
std::string mapped(std::span<const char* const> names)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "/proc/self/maps unreadable";
    std::string found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        const std::string file = line.mid(slash + 1).toStdString();
        for (const char* name : names)
            if (slash >= 0 && file.find(name) != std::string::npos && found.find(file) == std::string::npos)
                found += file + " ";
    }
    return found;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

std::string text(QRgb colour) { return QColor(colour).name().toStdString(); }

// Plays a file once and returns the pictures the engine showed until they
// were enough (as the predicate says), the video ended or failed, or a
// minute went by; the playing stops there. The videos here hold each colour
// for seconds, so that a busy machine, where a player passes over frames
// that come too late for their time, still shows it on the first play; a
// quiet one ends as soon as it has shown what the test looks for.
std::vector<QImage> playUntil(const QString& file, const std::function<bool(const std::vector<QImage>&)>& enough)
{
    auto engine = platform::makeMediaEngine();
    std::vector<QImage> pictures;
    bool ended = false, failed = false;
    engine->picture = [&](const QImage& image) {
        if (!image.isNull())
            pictures.push_back(image);
    };
    engine->ended = [&] { ended = true; };
    engine->failed = [&] { failed = true; };
    engine->play(file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended || failed || enough(pictures); }, 60000))
        << file.toStdString() << " neither showed what it shows nor ended within a minute";
    EXPECT_FALSE(failed) << file.toStdString() << " did not play";
    engine->stop();
    EXPECT_EQ(engine->reopenings(), 0);
    return pictures;
}

class MediaEnginePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display of the test's own (Xvfb)";
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
            GTEST_SKIP() << "no ffmpeg to make the videos";
        EXPECT_EQ(mapped(graphicsStack), "") << "before any video";
    }
    void TearDown() override
    {
        EXPECT_EQ(mapped(graphicsStack), "") << "the graphics stack is loaded";
    }
    // Writes a video with ffmpeg from these arguments (its inputs, encoding
    // and format) and returns its path.
    QString makeVideo(const QString& name, const QStringList& arguments)
    {
        const QString path = folder_.file(name);
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        ffmpeg.start(QStandardPaths::findExecutable("ffmpeg"),
                     QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments + QStringList{path});
        EXPECT_TRUE(ffmpeg.waitForFinished(120000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAll().toStdString();
        return path;
    }

    testing_support::ScratchFolder folder_;
};

// How long the disc video is red, and how long the colours that end the
// test of a video are held (the test ends once they show): seconds that a
// busy machine shows some of.
constexpr int redSeconds = 3;
constexpr int heldSeconds = 10;

// A still picture of one colour, as an ffmpeg filter graph source: exact RGB.
QString colour(const char* rgb, int width, int height, int seconds, const char* label)
{
    return QStringLiteral("color=c=%1:s=%2x%3:r=25:d=%4,format=rgb24[%5]")
        .arg(rgb).arg(width).arg(height).arg(seconds).arg(label);
}

// What a picture of the disc video shows all over (its middle and corners):
// R for red, B for blue, ? for anything else.
char redOrBlue(const QImage& picture)
{
    const QPoint points[] = {{176, 120}, {0, 0}, {351, 0}, {0, 239}, {351, 239}};
    for (const auto& [letter, rgb] : {std::pair{'R', qRgb(255, 0, 0)}, std::pair{'B', qRgb(0, 0, 255)}})
        if (std::all_of(std::begin(points), std::end(points), [&](QPoint p) { return near(picture.pixel(p), rgb, 8); }))
            return letter;
    return '?';
}

// The colours one after the other, each once for a run of pictures.
std::string colourRuns(const std::vector<QImage>& pictures)
{
    std::string seen;
    for (const QImage& picture : pictures) {
        const char shows = picture.size() == QSize(352, 240) ? redOrBlue(picture) : '?';
        if (seen.empty() || seen.back() != shows)
            seen += shows;
    }
    return seen;
}

// The discs' MPEG-1 video and MPEG audio play with the small decoders of
// libmpeg2 and libmpg123, which the engine ranks first, not with the
// framework's FFmpeg-based ones.
TEST_F(MediaEnginePictures, AVideoAsOnTheDiscsShowsRedThenBlueWithoutFFmpeg)
{
    ASSERT_EQ(mapped(ffmpegLibraries), "") << "before the video (another video of this process loaded them)";
    // Red for a stretch that a busy machine shows some of, then blue held
    // for long: the test ends when blue shows.
    const QString clip = makeVideo("disc.mpg", {
        "-f", "lavfi", "-i", colour("0xFF0000", 352, 240, redSeconds, "a") + ";"
            + colour("0x0000FF", 352, 240, heldSeconds, "b") + ";[a][b]concat=n=2:v=1:a=0[out0]",
        "-f", "lavfi", "-i", QStringLiteral("sine=frequency=180:sample_rate=44100:duration=%1").arg(redSeconds + heldSeconds),
        "-vf", "format=yuv420p", "-c:v", "mpeg1video", "-b:v", "800k", "-c:a", "mp2", "-b:a", "64k", "-ac", "1",
        "-f", "mpeg"});
    const std::vector<QImage> pictures = playUntil(clip, [](const std::vector<QImage>& shown) {
        return colourRuns(shown).find('B') != std::string::npos;
    });
    // Each picture red or blue all over, the red ones first: red shown on
    // the first play, and blue.
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_EQ(pictures[i].size(), QSize(352, 240));
        EXPECT_NE(redOrBlue(pictures[i]), '?') << "picture " << i << " shows " << text(pictures[i].pixel(176, 120));
    }
    EXPECT_EQ(colourRuns(pictures), "RB") << "R: red, B: blue, one after the other, as shown on the first play";
    EXPECT_EQ(mapped(ffmpegLibraries), "")
        << "the video played with FFmpeg's libraries (are GStreamer's ugly plugins, libmpeg2, installed?)";
}

// Red, green and blue show whether the colour-difference planes are read
// and weighed as the frame's colour space says; the light grey whether its
// range is taken as the frame says (16-235 read as 0-255 is 12 levels off).
TEST_F(MediaEnginePictures, OtherEncodingsLayoutsColourSpacesRangesAndOddSizes)
{
    const struct {
        const char* name;
        QSize size;
        QStringList encoding;
        int tolerance;
    } encodings[] = {
        {"disc.mpg", {352, 240}, {"-vf", "format=yuv420p", "-c:v", "mpeg1video", "-q:v", "2", "-f", "mpeg"}, 8},
        {"bt709.mpg", {176, 120},
         {"-vf", "scale=out_color_matrix=bt709:out_range=tv,format=yuv420p", "-colorspace", "bt709",
          "-color_primaries", "bt709", "-color_trc", "bt709", "-c:v", "mpeg2video", "-q:v", "2", "-f", "mpeg"}, 8},
        {"full-range.avi", {176, 120},
         {"-vf", "scale=out_color_matrix=bt601:out_range=pc,format=yuvj420p", "-c:v", "mjpeg", "-q:v", "2"}, 8},
        // Lossless, at odd sizes: 4:2:0 and 4:2:2 planar, 4:4:4 (handed over
        // as packed AYUV), packed 4:2:2 both ways round, and RGB in the four
        // byte orders BGRX, XBGR, RGBA and ARGB.
        {"i420.mkv", {161, 121}, {"-vf", "format=yuv420p", "-c:v", "ffv1"}, 3},
        {"y42b.mkv", {161, 121}, {"-vf", "format=yuv422p", "-c:v", "ffv1"}, 3},
        {"y444.mkv", {161, 121}, {"-vf", "format=yuv444p", "-c:v", "ffv1"}, 3},
        {"yuy2.avi", {161, 121}, {"-vf", "format=yuyv422", "-c:v", "rawvideo"}, 3},
        {"uyvy.avi", {161, 121}, {"-vf", "format=uyvy422", "-c:v", "rawvideo"}, 3},
        {"bgrx.mkv", {161, 121}, {"-vf", "format=bgr0", "-c:v", "ffv1"}, 0},
        {"xbgr.mkv", {161, 121}, {"-vf", "format=rgb24", "-c:v", "png"}, 0},
        {"rgba.mkv", {161, 121}, {"-vf", "format=rgba", "-c:v", "png"}, 0},
        {"argb.mov", {161, 121}, {"-vf", "format=bgra", "-c:v", "qtrle"}, 0},
    };
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), grey = qRgb(200, 200, 200);
    for (const auto& e : encodings) {
        const int w = e.size.width(), h = e.size.height(), left = w / 2, top = h / 2;
        // Still, and for long: the test of a file ends at its first picture.
        const QString quadrants = colour("0xFF0000", left, top, heldSeconds, "a") + ";"
            + colour("0x00FF00", w - left, top, heldSeconds, "b") + ";"
            + colour("0x0000FF", left, h - top, heldSeconds, "c") + ";"
            + colour("0xC8C8C8", w - left, h - top, heldSeconds, "d")
            + ";[a][b]hstack[t];[c][d]hstack[u];[t][u]vstack[out0]";
        const std::vector<QImage> pictures =
            playUntil(makeVideo(e.name, QStringList{"-f", "lavfi", "-i", quadrants} + e.encoding),
                      [](const std::vector<QImage>& shown) { return !shown.empty(); });
        ASSERT_FALSE(pictures.empty()) << e.name << " showed no picture on its first play";
        // The middle of each quadrant and a point near each corner of the
        // picture (ffmpeg's own conversion from RGB gets the colour of an odd
        // last column wrong: the corner pixels are the unit test's).
        const std::pair<QPoint, QRgb> points[] = {
            {{left / 2, top / 2}, red},                      {{2, 2}, red},
            {{left + (w - left) / 2, top / 2}, green},       {{w - 3, 2}, green},
            {{left / 2, top + (h - top) / 2}, blue},         {{2, h - 3}, blue},
            {{left + (w - left) / 2, top + (h - top) / 2}, grey}, {{w - 3, h - 3}, grey},
        };
        for (const QImage& picture : pictures) {
            ASSERT_EQ(picture.size(), e.size) << e.name;
            for (const auto& [point, expected] : points)
                ASSERT_TRUE(near(picture.pixel(point), expected, e.tolerance))
                    << e.name << ": " << point.x() << "," << point.y() << " shows " << text(picture.pixel(point))
                    << ", not " << text(expected);
        }
    }
}

} // namespace

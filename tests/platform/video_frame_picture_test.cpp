// Video frames turned into 32-bit RGB pictures on the processor: each pixel
// format the media framework may hand over, at odd sizes, in video and full
// range and in the colour spaces a frame can name, against the YCbCr values
// the standards give for known colours. The frames are laid out here by hand,
// with padding at the end of each line, as the framework's buffers have it.
#include "platform/video_frame_picture.h"

#include <QVideoFrame>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Format = QVideoFrameFormat;
using platform::VideoPlane;
using platform::videoFramePicture;

struct Swatch {
    QRgb rgb;
    int y, cb, cr;
};

// Known colours and their 8-bit YCbCr values in one colour space and range:
// white, black, red, green, blue, and a brown that no channel clips.
struct ColourCase {
    const char* name;
    Format::ColorSpace space;
    Format::ColorRange range;
    std::vector<Swatch> swatches;
};

const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), green = qRgb(0, 255, 0),
           blue = qRgb(0, 0, 255), brown = qRgb(150, 90, 40);

const std::vector<ColourCase>& colourCases()
{
    static const std::vector<ColourCase> cases = {
        {"BT.601, video range", Format::ColorSpace_BT601, Format::ColorRange_Video,
         {{white, 235, 128, 128}, {black, 16, 128, 128}, {red, 81, 90, 240}, {green, 145, 54, 34},
          {blue, 41, 240, 110}, {brown, 104, 97, 158}}},
        {"BT.601, range not given (video)", Format::ColorSpace_BT601, Format::ColorRange_Unknown,
         {{white, 235, 128, 128}, {black, 16, 128, 128}, {red, 81, 90, 240}, {brown, 104, 97, 158}}},
        {"BT.601, full range", Format::ColorSpace_BT601, Format::ColorRange_Full,
         {{white, 255, 128, 128}, {black, 0, 128, 128}, {red, 76, 85, 255}, {green, 150, 44, 21},
          {blue, 29, 255, 107}, {brown, 102, 93, 162}}},
        {"BT.709, video range", Format::ColorSpace_BT709, Format::ColorRange_Video,
         {{white, 235, 128, 128}, {black, 16, 128, 128}, {red, 63, 102, 240}, {green, 173, 42, 26},
          {blue, 32, 240, 118}, {brown, 101, 100, 156}}},
        {"BT.709, full range", Format::ColorSpace_BT709, Format::ColorRange_Full,
         {{white, 255, 128, 128}, {black, 0, 128, 128}, {red, 54, 99, 255}, {green, 182, 30, 12},
          {blue, 18, 255, 116}, {brown, 99, 96, 160}}},
        {"BT.2020, video range", Format::ColorSpace_BT2020, Format::ColorRange_Video,
         {{white, 235, 128, 128}, {black, 16, 128, 128}, {red, 74, 97, 240}, {green, 164, 47, 25},
          {blue, 29, 240, 119}, {brown, 104, 99, 156}}},
    };
    return cases;
}

// The swatch of a pixel: one for each 2 x 2 block, so that pixels sharing a
// colour sample in any subsampling have the same colour.
const Swatch& swatchAt(const std::vector<Swatch>& swatches, int x, int y)
{
    return swatches[size_t((x / 2 + 3 * (y / 2)) % int(swatches.size()))];
}

// A frame's planes, laid out by hand: each line padded with bytes that no
// pixel uses.
struct HandFrame {
    std::vector<std::vector<uchar>> bytes;
    std::vector<int> bytesPerLine;

    uchar* line(int plane, int row) { return bytes[size_t(plane)].data() + row * bytesPerLine[size_t(plane)]; }
    void addPlane(int lineBytes, int lines)
    {
        bytesPerLine.push_back(lineBytes + 7);
        bytes.emplace_back(size_t(bytesPerLine.back() * lines), uchar(0xa5));
    }
    std::vector<VideoPlane> planes() const
    {
        std::vector<VideoPlane> result;
        for (size_t i = 0; i < bytes.size(); ++i)
            result.push_back({bytes[i].data(), bytesPerLine[i], qsizetype(bytes[i].size())});
        return result;
    }
};

// Writes each pixel's YCbCr values in the layout of the pixel format; where
// pixels share a colour sample, that of the first of them.
HandFrame yuvFrame(Format::PixelFormat format, QSize size, const std::function<Swatch(int x, int y)>& at)
{
    const int w = size.width(), h = size.height();
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;       // colour samples across and down in 4:2:0
    HandFrame f;
    switch (format) {
    case Format::Format_YUV420P:
    case Format::Format_YV12: {
        const bool vFirst = format == Format::Format_YV12;
        f.addPlane(w, h);
        f.addPlane(cw, ch);
        f.addPlane(cw, ch);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f.line(0, y)[x] = uchar(at(x, y).y);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                f.line(vFirst ? 2 : 1, y)[x] = uchar(at(2 * x, 2 * y).cb);
                f.line(vFirst ? 1 : 2, y)[x] = uchar(at(2 * x, 2 * y).cr);
            }
        break;
    }
    case Format::Format_YUV422P:
        f.addPlane(w, h);
        f.addPlane(cw, h);
        f.addPlane(cw, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                f.line(0, y)[x] = uchar(at(x, y).y);
            for (int x = 0; x < cw; ++x) {
                f.line(1, y)[x] = uchar(at(2 * x, y).cb);
                f.line(2, y)[x] = uchar(at(2 * x, y).cr);
            }
        }
        break;
    case Format::Format_NV12:
    case Format::Format_NV21: {
        const int cbAt = format == Format::Format_NV12 ? 0 : 1;
        f.addPlane(w, h);
        f.addPlane(2 * cw, ch);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f.line(0, y)[x] = uchar(at(x, y).y);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                f.line(1, y)[2 * x + cbAt] = uchar(at(2 * x, 2 * y).cb);
                f.line(1, y)[2 * x + 1 - cbAt] = uchar(at(2 * x, 2 * y).cr);
            }
        break;
    }
    case Format::Format_P010: {
        // 16-bit little-endian samples with the value in the high bits; the
        // low bits carry what an 8-bit picture leaves out.
        const auto put = [](uchar* p, int value) {
            p[0] = 0xc0;
            p[1] = uchar(value);
        };
        f.addPlane(2 * w, h);
        f.addPlane(4 * cw, ch);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(f.line(0, y) + 2 * x, at(x, y).y);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                put(f.line(1, y) + 4 * x, at(2 * x, 2 * y).cb);
                put(f.line(1, y) + 4 * x + 2, at(2 * x, 2 * y).cr);
            }
        break;
    }
    case Format::Format_YUYV:
    case Format::Format_UYVY: {
        // Two pixels in four bytes: Y0 U Y1 V, or U Y0 V Y1. At an odd width
        // the last pair has one pixel.
        const bool yFirst = format == Format::Format_YUYV;
        f.addPlane(4 * cw, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < cw; ++x) {
                uchar* p = f.line(0, y) + 4 * x;
                const Swatch& s = at(2 * x, y);
                p[yFirst ? 0 : 1] = uchar(s.y);
                p[yFirst ? 2 : 3] = uchar(2 * x + 1 < w ? at(2 * x + 1, y).y : 0);
                p[yFirst ? 1 : 0] = uchar(s.cb);
                p[yFirst ? 3 : 2] = uchar(s.cr);
            }
        break;
    }
    case Format::Format_AYUV:
        f.addPlane(4 * w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uchar* p = f.line(0, y) + 4 * x;
                p[0] = 0x80;        // alpha: a video shows opaque
                p[1] = uchar(at(x, y).y);
                p[2] = uchar(at(x, y).cb);
                p[3] = uchar(at(x, y).cr);
            }
        break;
    default:
        ADD_FAILURE() << "no hand layout for " << Format::pixelFormatToString(format).toStdString();
    }
    return f;
}

// Writes the swatches' YCbCr values in the layout of the pixel format.
HandFrame yuvFrame(Format::PixelFormat format, QSize size, const std::vector<Swatch>& swatches)
{
    return yuvFrame(format, size, [&](int x, int y) { return swatchAt(swatches, x, y); });
}

// The first pixel that is not the expected colour within a tolerance, as
// text; empty when all are.
template <typename Expected>
std::string firstWrongPixel(const QImage& picture, QSize size, Expected expected, int tolerance = 2)
{
    if (picture.isNull())
        return "no picture";
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        return "a picture of the wrong size or format";
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb got = picture.pixel(x, y), want = expected(x, y);
            if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance
                || std::abs(qBlue(got) - qBlue(want)) > tolerance || qAlpha(got) != 255)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is "
                    + QColor::fromRgba(got).name(QColor::HexArgb).toStdString() + ", not "
                    + QColor(want).name().toStdString();
        }
    return {};
}

const Format::PixelFormat yuvFormats[] = {
    Format::Format_YUV420P, Format::Format_YV12, Format::Format_YUV422P, Format::Format_NV12, Format::Format_NV21,
    Format::Format_P010,    Format::Format_YUYV, Format::Format_UYVY,    Format::Format_AYUV,
};

// 352 x 240 is the size of the tutorial videos.
const QSize sizes[] = {{1, 1}, {2, 2}, {7, 5}, {33, 18}, {352, 240}};

std::string describe(Format::PixelFormat format, QSize size, const char* colours)
{
    return Format::pixelFormatToString(format).toStdString() + " " + std::to_string(size.width()) + "x"
        + std::to_string(size.height()) + ", " + colours;
}

TEST(VideoFramePicture, YuvFramesInEveryLayoutSizeRangeAndColourSpace)
{
    for (Format::PixelFormat pixelFormat : yuvFormats)
        for (QSize size : sizes)
            for (const ColourCase& colours : colourCases()) {
                Format format(size, pixelFormat);
                format.setColorSpace(colours.space);
                format.setColorRange(colours.range);
                const HandFrame frame = yuvFrame(pixelFormat, size, colours.swatches);
                const std::string wrong = firstWrongPixel(videoFramePicture(format, frame.planes()), size,
                    [&](int x, int y) { return swatchAt(colours.swatches, x, y).rgb; });
                EXPECT_EQ(wrong, "") << describe(pixelFormat, size, colours.name);
            }
}

// The colour cases give each 2 x 2 block one luma. Here the luma changes
// from each pixel to the next, across and down, under neutral colour: each
// pixel shows the grey of its own luma sample, also the second of the two
// that share a colour sample and the last of an odd width.
TEST(VideoFramePicture, EachPixelShowsItsOwnLuma)
{
    const auto lumaAt = [](int x, int y) { return 16 + (37 * x + 11 * y) % 220; };     // 16-235
    for (Format::PixelFormat pixelFormat : yuvFormats)
        for (QSize size : sizes) {
            Format format(size, pixelFormat);
            format.setColorSpace(Format::ColorSpace_BT601);
            format.setColorRange(Format::ColorRange_Video);
            const HandFrame frame = yuvFrame(pixelFormat, size, [&](int x, int y) {
                return Swatch{0, lumaAt(x, y), 128, 128};
            });
            const std::string wrong = firstWrongPixel(videoFramePicture(format, frame.planes()), size, [&](int x, int y) {
                const int grey = int(std::lround((lumaAt(x, y) - 16) * 255.0 / 219));
                return qRgb(grey, grey, grey);
            });
            EXPECT_EQ(wrong, "") << describe(pixelFormat, size, "a luma of each pixel's own");
        }
}

// A frame that names no colour space is taken as the standards for its size
// have it: BT.601 up to 576 lines, BT.709 above.
TEST(VideoFramePicture, AFrameWithoutColourSpaceFollowsItsSize)
{
    for (const auto& [size, colours] : {std::pair{QSize(720, 576), colourCases()[0]},
                                        std::pair{QSize(720, 578), colourCases()[3]}}) {
        Format format(size, Format::Format_YUV420P);
        const HandFrame frame = yuvFrame(Format::Format_YUV420P, size, colours.swatches);
        const std::string wrong = firstWrongPixel(videoFramePicture(format, frame.planes()), size,
            [&](int x, int y) { return swatchAt(colours.swatches, x, y).rgb; });
        EXPECT_EQ(wrong, "") << describe(Format::Format_YUV420P, size, colours.name);
    }
}

// Four bytes a pixel, named in memory order; what alpha there is does not
// show.
TEST(VideoFramePicture, PackedRgbFramesByTheirByteOrder)
{
    const struct {
        Format::PixelFormat format;
        const char* bytes;
    } cases[] = {
        {Format::Format_ARGB8888, "ARGB"}, {Format::Format_ARGB8888_Premultiplied, "ARGB"},
        {Format::Format_XRGB8888, "XRGB"}, {Format::Format_BGRA8888, "BGRA"},
        {Format::Format_BGRA8888_Premultiplied, "BGRA"}, {Format::Format_BGRX8888, "BGRX"},
        {Format::Format_ABGR8888, "ABGR"}, {Format::Format_XBGR8888, "XBGR"},
        {Format::Format_RGBA8888, "RGBA"}, {Format::Format_RGBX8888, "RGBX"},
    };
    const auto colourAt = [](int x, int y) { return qRgb(3 * x + 7, 5 * y + 11, (x * y) % 251); };
    for (const auto& c : cases)
        for (QSize size : sizes) {
            HandFrame frame;
            frame.addPlane(4 * size.width(), size.height());
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb rgb = colourAt(x, y);
                    for (int i = 0; i < 4; ++i) {
                        const char b = c.bytes[i];
                        frame.line(0, y)[4 * x + i] = uchar(b == 'R' ? qRed(rgb) : b == 'G' ? qGreen(rgb)
                                                            : b == 'B' ? qBlue(rgb) : 0x40);
                    }
                }
            const std::string wrong = firstWrongPixel(
                videoFramePicture(Format(size, c.format), frame.planes()), size, colourAt, 0);
            EXPECT_EQ(wrong, "") << describe(c.format, size, c.bytes);
        }
}

// Grey frames: the luma as it is, stretched from 16-235 only where the
// format says video range; of 16-bit samples the high byte.
TEST(VideoFramePicture, GreyFrames)
{
    const struct {
        Format::PixelFormat format;
        Format::ColorRange range;
        int black, white;
    } cases[] = {
        {Format::Format_Y8, Format::ColorRange_Full, 0, 255},
        {Format::Format_Y8, Format::ColorRange_Unknown, 0, 255},
        {Format::Format_Y8, Format::ColorRange_Video, 16, 235},
        {Format::Format_Y16, Format::ColorRange_Full, 0, 255},
        {Format::Format_Y16, Format::ColorRange_Video, 16, 235},
    };
    for (const auto& c : cases) {
        const QSize size(7, 3);
        const int sampleBytes = c.format == Format::Format_Y16 ? 2 : 1;
        HandFrame frame;
        frame.addPlane(sampleBytes * size.width(), size.height());
        // Black, white and the middle between, column by column.
        const int levels[] = {c.black, c.white, (c.black + c.white) / 2};
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                uchar* p = frame.line(0, y) + sampleBytes * x;
                p[sampleBytes - 1] = uchar(levels[x % 3]);
                if (sampleBytes == 2)
                    p[0] = 0xff;
            }
        Format format(size, c.format);
        format.setColorRange(c.range);
        const std::string wrong = firstWrongPixel(videoFramePicture(format, frame.planes()), size, [](int x, int) {
            const int grey = x % 3 == 0 ? 0 : x % 3 == 1 ? 255 : 128;
            return qRgb(grey, grey, grey);
        });
        EXPECT_EQ(wrong, "") << describe(c.format, size, c.range == Format::ColorRange_Video ? "video range" : "");
    }
}

// Planes too small for the frame's size, and formats not converted here,
// give no picture (the engine then leaves the frame to the framework's own
// conversion); nothing is read beyond the planes.
TEST(VideoFramePicture, NoPictureFromPlanesTooSmallOrFormatsNotConvertedHere)
{
    const QSize size(8, 5);     // an even width: the last byte of each line is in use
    const std::vector<Swatch>& swatches = colourCases()[0].swatches;
    for (Format::PixelFormat pixelFormat : yuvFormats) {
        const HandFrame frame = yuvFrame(pixelFormat, size, swatches);
        const Format format(size, pixelFormat);
        ASSERT_FALSE(videoFramePicture(format, frame.planes()).isNull());
        for (size_t plane = 0; plane < frame.bytes.size(); ++plane) {
            std::vector<VideoPlane> shortOne = frame.planes();
            shortOne[plane].bytes -= 8;       // the last line's padding and its last byte in use
            EXPECT_TRUE(videoFramePicture(format, shortOne).isNull())
                << describe(pixelFormat, size, "a plane short of a byte") << " " << plane;
            std::vector<VideoPlane> narrow = frame.planes();
            narrow[plane].bytesPerLine = 1;
            EXPECT_TRUE(videoFramePicture(format, narrow).isNull())
                << describe(pixelFormat, size, "lines too narrow") << " " << plane;
        }
        std::vector<VideoPlane> missing = frame.planes();
        missing.pop_back();
        if (!missing.empty()) {
            EXPECT_TRUE(videoFramePicture(format, missing).isNull()) << describe(pixelFormat, size, "a plane missing");
        }
    }
    const HandFrame any = yuvFrame(Format::Format_AYUV, size, swatches);
    for (Format::PixelFormat other : {Format::Format_Jpeg, Format::Format_IMC1, Format::Format_YUV420P10,
                                      Format::Format_SamplerExternalOES, Format::Format_Invalid})
        EXPECT_TRUE(videoFramePicture(Format(size, other), any.planes()).isNull())
            << Format::pixelFormatToString(other).toStdString();
    EXPECT_TRUE(videoFramePicture(Format(QSize(0, 5), Format::Format_AYUV), any.planes()).isNull());
}

// A frame of the media framework: mapped for the conversion and let go after.
TEST(VideoFramePicture, AFrameIsMappedForTheConversion)
{
    const QSize size(352, 240);
    const ColourCase& colours = colourCases()[0];
    for (Format::PixelFormat pixelFormat : {Format::Format_YUV420P, Format::Format_NV12, Format::Format_YUYV}) {
        const HandFrame hand = yuvFrame(pixelFormat, size, colours.swatches);
        Format format(size, pixelFormat);
        format.setColorSpace(colours.space);
        format.setColorRange(colours.range);
        QVideoFrame frame(format);
        ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
        ASSERT_EQ(size_t(frame.planeCount()), hand.bytes.size());
        for (int plane = 0; plane < frame.planeCount(); ++plane) {
            const int lineBytes = std::min(frame.bytesPerLine(plane), hand.bytesPerLine[size_t(plane)]);
            const int lines = frame.mappedBytes(plane) / frame.bytesPerLine(plane);
            for (int row = 0; row < lines; ++row)
                std::memcpy(frame.bits(plane) + row * frame.bytesPerLine(plane),
                            hand.bytes[size_t(plane)].data() + row * hand.bytesPerLine[size_t(plane)], size_t(lineBytes));
        }
        frame.unmap();
        const std::string wrong = firstWrongPixel(videoFramePicture(frame), size,
            [&](int x, int y) { return swatchAt(colours.swatches, x, y).rgb; });
        EXPECT_EQ(wrong, "") << describe(pixelFormat, size, colours.name);
        EXPECT_FALSE(frame.isMapped());
    }
}

} // namespace

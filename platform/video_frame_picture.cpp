#include "platform/video_frame_picture.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using Format = QVideoFrameFormat;

// Fixed point with 16 bits of fraction.
constexpr int fractionBits = 16;
constexpr int one = 1 << fractionBits;

// YUV to RGB: with Y' = (Y - yOffset) * yScale and U, V taken from 128,
// R = Y' + rv V, G = Y' - gu U - gv V, B = Y' + bu U. In single precision:
// the compiler works on several pixels at a time with it.
struct YuvMatrix {
    float yOffset, yScale, rv, gu, gv, bu;
};

YuvMatrix yuvMatrix(const QVideoFrameFormat& format)
{
    double kr = 0.299, kb = 0.114;              // BT.601
    bool full = format.colorRange() == Format::ColorRange_Full;
    Format::ColorSpace space = format.colorSpace();
    if (space == Format::ColorSpace_Undefined)
        space = format.frameHeight() > 576 ? Format::ColorSpace_BT709 : Format::ColorSpace_BT601;
    switch (space) {
    case Format::ColorSpace_BT709:
        kr = 0.2126;
        kb = 0.0722;
        break;
    case Format::ColorSpace_BT2020:
        kr = 0.2627;
        kb = 0.0593;
        break;
    case Format::ColorSpace_AdobeRgb:           // as the framework takes it: BT.601 in full range
        full = true;
        break;
    default:
        break;
    }
    const double kg = 1 - kr - kb;
    const double y = full ? 1 : 255.0 / 219;
    const double c = full ? 1 : 255.0 / 224;
    return {full ? 0.f : 16.f, float(y), float(c * 2 * (1 - kr)), float(c * 2 * (1 - kb) * kb / kg),
            float(c * 2 * (1 - kr) * kr / kg), float(c * 2 * (1 - kb))};
}

inline quint32 channel(int fixedValue)
{
    return quint32(std::clamp(fixedValue >> fractionBits, 0, 255));
}

// A level of 0 to 255 from one rounded up by a half: the fraction dropped.
inline quint32 channel(float levelAndAHalf)
{
    return quint32(int(std::min(std::max(levelAndAHalf, 0.f), 255.f)));
}

// Where a YUV format keeps its samples: for each of Y, U and V the plane and
// the byte of the line's first sample; the bytes from one Y sample to the
// next and from one colour sample to the next; how many pixels across
// (1 << hShift) and lines down (1 << vShift) share a colour sample; whether
// samples are 16 bits, little-endian, of which the high byte is taken.
struct YuvLayout {
    int yPlane, uPlane, vPlane;
    int yByte, uByte, vByte;
    int yStep, cStep;
    int hShift, vShift;
    bool wide = false;
};

constexpr YuvLayout yuv420p{0, 1, 2, 0, 0, 0, 1, 1, 1, 1};
constexpr YuvLayout yv12{0, 2, 1, 0, 0, 0, 1, 1, 1, 1};
constexpr YuvLayout yuv422p{0, 1, 2, 0, 0, 0, 1, 1, 1, 0};
constexpr YuvLayout nv12{0, 1, 1, 0, 0, 1, 1, 2, 1, 1};
constexpr YuvLayout nv21{0, 1, 1, 0, 1, 0, 1, 2, 1, 1};
constexpr YuvLayout p010{0, 1, 1, 0, 0, 2, 2, 4, 1, 1, true};
constexpr YuvLayout yuyv{0, 0, 0, 0, 1, 3, 2, 4, 1, 0};
constexpr YuvLayout uyvy{0, 0, 0, 1, 0, 2, 2, 4, 1, 0};
constexpr YuvLayout ayuv{0, 0, 0, 1, 2, 3, 4, 4, 0, 0};

template <bool Wide>
inline int sample(const uchar* p)
{
    if constexpr (Wide)
        return p[1];
    else
        return p[0];
}

// Whether a plane holds the given lines of at least the given bytes.
bool holds(const VideoPlane& plane, int lines, qsizetype lineBytes)
{
    return plane.bits && plane.bytesPerLine >= lineBytes
        && (lines - 1) * plane.bytesPerLine + lineBytes <= plane.bytes;
}

// One line of a YUV frame: each pixel from its own luma sample and the
// colour sample it shares with its neighbour (4:2:x) or has to itself
// (4:4:4). The colour terms are worked out once for each pair of pixels that
// share them, with the offsets of Y, U and V and the half for rounding in
// them; a pair cut off by an odd width leaves one pixel at the end.
template <YuvLayout L>
void convertYuvLine(const uchar* __restrict y, const uchar* __restrict u, const uchar* __restrict v,
                    quint32* __restrict out, int width, const YuvMatrix& m)
{
    const float yScale = m.yScale, rv = m.rv, gu = m.gu, gv = m.gv, bu = m.bu;
    const float lumaBias = 0.5f - m.yOffset * yScale;
    const float rBias = lumaBias - 128 * rv, gBias = lumaBias + 128 * (gu + gv), bBias = lumaBias - 128 * bu;
    const auto pixel = [=](int luma, float r, float g, float b) {
        const float l = float(luma) * yScale;
        return 0xff000000u | channel(l + r) << 16 | channel(l + g) << 8 | channel(l + b);
    };
    const auto colour = [&](int c, float& r, float& g, float& b) {
        const float cb = float(sample<L.wide>(u + c * L.cStep)), cr = float(sample<L.wide>(v + c * L.cStep));
        r = rv * cr + rBias;
        g = gBias - gu * cb - gv * cr;
        b = bu * cb + bBias;
    };
    const int pixelsPerSample = 1 << L.hShift;
    const int samples = width >> L.hShift;      // colour samples whose pixels are all there
    for (int c = 0; c < samples; ++c) {
        float r, g, b;
        colour(c, r, g, b);
        const int x = c * pixelsPerSample;
        out[x] = pixel(sample<L.wide>(y + x * L.yStep), r, g, b);
        if constexpr (L.hShift == 1)
            out[x + 1] = pixel(sample<L.wide>(y + (x + 1) * L.yStep), r, g, b);
    }
    if (L.hShift == 1 && width % 2 == 1) {
        float r, g, b;
        colour(samples, r, g, b);
        out[width - 1] = pixel(sample<L.wide>(y + (width - 1) * L.yStep), r, g, b);
    }
}

template <YuvLayout L>
bool convertYuv(QImage& image, std::span<const VideoPlane> planes, const YuvMatrix& m)
{
    const int width = image.width();
    const int height = image.height();
    const int samplesAcross = (width + (1 << L.hShift) - 1) >> L.hShift;
    const int colourLines = (height + (1 << L.vShift) - 1) >> L.vShift;
    const int planeCount = std::max({L.yPlane, L.uPlane, L.vPlane}) + 1;
    if (int(planes.size()) < planeCount)
        return false;
    const int sampleBytes = L.wide ? 2 : 1;
    const int rows[3] = {height, colourLines, colourLines};
    const qsizetype lineBytes[3] = {qsizetype(L.yByte) + qsizetype(width - 1) * L.yStep + sampleBytes,
                                    qsizetype(L.uByte) + qsizetype(samplesAcross - 1) * L.cStep + sampleBytes,
                                    qsizetype(L.vByte) + qsizetype(samplesAcross - 1) * L.cStep + sampleBytes};
    const int planeOf[3] = {L.yPlane, L.uPlane, L.vPlane};
    for (int i = 0; i < 3; ++i)
        if (!holds(planes[size_t(planeOf[i])], rows[i], lineBytes[i]))
            return false;

    const VideoPlane& yp = planes[size_t(L.yPlane)];
    const VideoPlane& up = planes[size_t(L.uPlane)];
    const VideoPlane& vp = planes[size_t(L.vPlane)];
    uchar* const outBits = image.bits();
    const qsizetype outBytesPerLine = image.bytesPerLine();
    for (int row = 0; row < height; ++row) {
        const int colourRow = row >> L.vShift;
        convertYuvLine<L>(yp.bits + row * yp.bytesPerLine + L.yByte, up.bits + colourRow * up.bytesPerLine + L.uByte,
                          vp.bits + colourRow * vp.bytesPerLine + L.vByte,
                          reinterpret_cast<quint32*>(outBits + row * outBytesPerLine), width, m);
    }
    return true;
}

// Grey: the luma alone, as it is, or from video range where the format says so.
template <bool Wide>
bool convertGrey(QImage& image, const VideoPlane& plane, bool videoRange)
{
    const int width = image.width();
    const int step = Wide ? 2 : 1;
    if (!holds(plane, image.height(), qsizetype(width) * step))
        return false;
    const int offset = videoRange ? 16 : 0;
    const int scale = videoRange ? int(std::lround(255.0 / 219 * one)) : one;
    for (int row = 0; row < image.height(); ++row) {
        const uchar* y = plane.bits + row * plane.bytesPerLine;
        auto* out = reinterpret_cast<quint32*>(image.scanLine(row));
        for (int x = 0; x < width; ++x) {
            const quint32 g = channel((sample<Wide>(y + x * step) - offset) * scale + one / 2);
            out[x] = 0xff000000u | g << 16 | g << 8 | g;
        }
    }
    return true;
}

// Four bytes a pixel; the bytes of red, green and blue. Alpha, where there
// is one, is left out: a video shows opaque.
template <int R, int G, int B>
bool convertRgb(QImage& image, const VideoPlane& plane)
{
    const int width = image.width();
    if (!holds(plane, image.height(), qsizetype(width) * 4))
        return false;
    for (int row = 0; row < image.height(); ++row) {
        const uchar* p = plane.bits + row * plane.bytesPerLine;
        auto* out = reinterpret_cast<quint32*>(image.scanLine(row));
        for (int x = 0; x < width; ++x, p += 4)
            out[x] = 0xff000000u | quint32(p[R]) << 16 | quint32(p[G]) << 8 | p[B];
    }
    return true;
}

} // namespace

QImage videoFramePicture(const QVideoFrameFormat& format, std::span<const VideoPlane> planes, QImage reuse)
{
    const QSize size = format.frameSize();
    if (size.isEmpty() || planes.empty())
        return QImage();
    QImage image = std::move(reuse);
    if (image.size() != size || image.format() != QImage::Format_RGB32 || !image.isDetached())
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const YuvMatrix m = yuvMatrix(format);
    const VideoPlane& first = planes.front();
    bool done = false;
    // The names of the packed formats give their bytes in memory order.
    switch (format.pixelFormat()) {
    case Format::Format_YUV420P: done = convertYuv<yuv420p>(image, planes, m); break;
    case Format::Format_YV12: done = convertYuv<yv12>(image, planes, m); break;
    case Format::Format_YUV422P: done = convertYuv<yuv422p>(image, planes, m); break;
    case Format::Format_NV12: done = convertYuv<nv12>(image, planes, m); break;
    case Format::Format_NV21: done = convertYuv<nv21>(image, planes, m); break;
    case Format::Format_P010:
    case Format::Format_P016: done = convertYuv<p010>(image, planes, m); break;
    case Format::Format_YUYV: done = convertYuv<yuyv>(image, planes, m); break;
    case Format::Format_UYVY: done = convertYuv<uyvy>(image, planes, m); break;
    case Format::Format_AYUV:
    case Format::Format_AYUV_Premultiplied: done = convertYuv<ayuv>(image, planes, m); break;
    case Format::Format_Y8: done = convertGrey<false>(image, first, format.colorRange() == Format::ColorRange_Video); break;
    case Format::Format_Y16: done = convertGrey<true>(image, first, format.colorRange() == Format::ColorRange_Video); break;
    case Format::Format_ARGB8888:
    case Format::Format_ARGB8888_Premultiplied:
    case Format::Format_XRGB8888: done = convertRgb<1, 2, 3>(image, first); break;
    case Format::Format_BGRA8888:
    case Format::Format_BGRA8888_Premultiplied:
    case Format::Format_BGRX8888: done = convertRgb<2, 1, 0>(image, first); break;
    case Format::Format_ABGR8888:
    case Format::Format_XBGR8888: done = convertRgb<3, 2, 1>(image, first); break;
    case Format::Format_RGBA8888:
    case Format::Format_RGBX8888: done = convertRgb<0, 1, 2>(image, first); break;
    default: break;
    }
    return done ? image : QImage();
}

QImage videoFramePicture(const QVideoFrame& frame, QImage reuse)
{
    QVideoFrame mapped = frame;
    if (!mapped.isValid() || !mapped.map(QVideoFrame::ReadOnly))
        return QImage();
    VideoPlane planes[4];
    const int count = std::min(mapped.planeCount(), 4);
    for (int i = 0; i < count; ++i)
        planes[i] = {mapped.bits(i), mapped.bytesPerLine(i), mapped.mappedBytes(i)};
    QImage image = videoFramePicture(mapped.surfaceFormat(), std::span<const VideoPlane>(planes, size_t(count)),
                                     std::move(reuse));
    mapped.unmap();
    return image;
}

} // namespace platform

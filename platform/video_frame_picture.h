#pragma once
// Video frames as pictures in 32-bit RGB, converted on the processor. The
// framework's own conversion (QVideoFrame::toImage) renders each frame
// through a graphics pipeline; on a machine without a graphics card that
// pipeline is a software OpenGL with its shader compiler, over a hundred
// megabytes and a second of set-up for pictures a few hundred pixels across.
//
// The colours follow the frame's format: the luma and colour-difference
// planes of a YUV frame as the BT.601, BT.709 or BT.2020 matrix says (a frame
// that names none: BT.709 above 576 lines, BT.601 up to it), in full range
// when the format says so and in video range (16-235) otherwise. Colour
// samples shared by two or four pixels are taken as they are for each.
#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <span>

namespace platform {

// One plane of a frame as it lies in memory: its first byte, the bytes from
// one line to the next, and the bytes there are in all.
struct VideoPlane {
    const uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    qsizetype bytes = 0;
};

// The picture (QImage::Format_RGB32, the frame's size) of a frame of that
// format whose planes are these, in the order the pixel format has them. A
// null image for a pixel format not converted here (textures, JPEG, the
// 10-bit planar and IMC formats: none that the framework hands over for a
// file played here) or for planes too small for the frame.
//
// The picture is written into reuse where that is one of the same size and
// format that nothing else holds (no copy of it is left anywhere: hand it
// over with std::move); otherwise into a new one.
QImage videoFramePicture(const QVideoFrameFormat& format, std::span<const VideoPlane> planes, QImage reuse = {});

// The same for a frame, mapped for reading while it is converted.
QImage videoFramePicture(const QVideoFrame& frame, QImage reuse = {});

} // namespace platform

// A frame of the tutorial videos (MPEG-1, 352 x 240, YUV 4:2:0 planar in
// video range) turned into a 32-bit RGB picture as the media engine does it:
// the frame mapped, converted on the processor, let go. Against a floor
// measured in the same run: a plain copy of the frame's bytes.
//
// The ratio conversion / floor, each the best of its repetitions (which take
// turns) in processor time, is printed at the end with the cost per frame.
#include "best_times.h"
#include "platform/video_frame_picture.h"

#include <QGuiApplication>
#include <QVideoFrame>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const QSize frameSize(352, 240);

// A frame with something in it: luma and colour that change across and
// down, as in a picture, rather than one colour all over.
QVideoFrame discFrame()
{
    QVideoFrameFormat format(frameSize, QVideoFrameFormat::Format_YUV420P);
    format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    format.setColorRange(QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return QVideoFrame();
    for (int plane = 0; plane < frame.planeCount(); ++plane)
        for (int i = 0; i < frame.mappedBytes(plane); ++i)
            frame.bits(plane)[i] = uchar(plane == 0 ? 16 + (i * 7 + i / 352 * 3) % 220 : 64 + (i * 5 + plane * 31) % 128);
    frame.unmap();
    return frame;
}

// The frame converted again and again: into the picture of the frame before
// (reuse), which nothing else holds any more, as the media engine converts
// once the player has let go of it, or into a new picture each time, as when
// the player still holds every one.
void convertFrames(benchmark::State& state, bool reuse)
{
    const QVideoFrame frame = discFrame();
    QImage picture;
    for (auto _ : state) {
        if (!reuse)
            picture = QImage();         // let go before the next is made
        picture = platform::videoFramePicture(frame, std::move(picture));
        benchmark::DoNotOptimize(picture.constBits());
        if (picture.size() != frameSize) {
            state.SkipWithError("no picture of the frame's size");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void Conversion(benchmark::State& state) { convertFrames(state, true); }
BENCHMARK(Conversion)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

void ConversionToNewPicture(benchmark::State& state) { convertFrames(state, false); }
BENCHMARK(ConversionToNewPicture)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

// The floor: the frame's bytes, all its planes, copied once.
void CopyFloor(benchmark::State& state)
{
    QVideoFrame frame = discFrame();
    if (!frame.map(QVideoFrame::ReadOnly)) {
        state.SkipWithError("the frame cannot be mapped");
        return;
    }
    qsizetype bytes = 0;
    for (int plane = 0; plane < frame.planeCount(); ++plane)
        bytes += frame.mappedBytes(plane);
    std::vector<uchar> copy(size_t(bytes), 0);
    for (auto _ : state) {
        uchar* to = copy.data();
        for (int plane = 0; plane < frame.planeCount(); ++plane) {
            std::memcpy(to, frame.bits(plane), size_t(frame.mappedBytes(plane)));
            to += frame.mappedBytes(plane);
        }
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    frame.unmap();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(CopyFloor)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);


} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BestTimes reporter;
    reporter.runInTurns(argc, argv);
    const double conversion = reporter.bestCpu["Conversion"], floor = reporter.bestCpu["CopyFloor"];
    const double toNew = reporter.bestCpu["ConversionToNewPicture"];
    if (conversion > 0 && floor > 0)
        std::printf("a 352 x 240 frame: conversion %.1f us / copy floor %.1f us of processor time: %.1f"
                    " (into a new picture: %.1f us, %.1f)\n",
                    conversion, floor, conversion / floor, toNew, toNew / floor);
    return 0;
}

// SET AS WALLPAPER on the common names page's full-screen view of a
// 60-megapixel JPEG (9000 x 6700, made when the run starts, textured so that
// it decodes as slowly as a photograph), against a floor measured in the same
// run: libjpeg-turbo's decode of the same file at its own size written as a
// bitmap file, as `djpeg -bmp` writes it (the file read, decoded into 24-bit
// rows bottom-up, written). The wallpaper also makes sure of its file on disk
// before it replaces the old one; the floor does not.
//
// Printed at the end: the ratio wallpaper / floor, each the best of its
// repetitions (which take turns), in wall and in processor time; and the peak
// resident memory of one wallpaper and of one floor above what the process
// held before, against the picture's pixels decoded (32 bits each).
#include "best_times.h"
#include "catalogue/common_names_page.h"
#include "platform/desktop.h"
#include "platform/forms/screen.h"
#include "support/plant_fixture.h"
#include "support/recording_desktop.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <turbojpeg.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace forms;
using namespace testing_support;

namespace {

constexpr QSize own(9000, 6700);
const qint64 rowBytes = (qint64(own.width()) * 24 + 31) / 32 * 4;
const qint64 bitmapBytes = 54 + rowBytes * own.height();

std::unique_ptr<PlantFolder> folder;
QString jpegPath;
QString wallpaperPath;
QString floorPath;

// A picture with detail everywhere, made quickly: a smooth pattern with a
// grain on top, saved at the quality of a camera's ordinary setting.
QByteArray texturedJpeg()
{
    QImage image(own, QImage::Format_RGB32);
    quint32 grain = 12345;
    for (int y = 0; y < own.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < own.width(); ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int g = int(grain >> 27);         // 0..31
            row[x] = qRgb((x / 7 + g) & 255, (y / 5 + x / 13 + g) & 255, ((x + y) / 11 + g) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

void Wallpaper(benchmark::State& state)
{
    Form1& f = page<Form1>();
    for (auto _ : state) {
        f.setaswallpaper().press();
        state.PauseTiming();
        if (QFileInfo(wallpaperPath).size() != bitmapBytes) {
            state.SkipWithError("the wallpaper is not the picture at its own size");
            return;
        }
        QFile::remove(wallpaperPath);
        state.ResumeTiming();
    }
}
BENCHMARK(Wallpaper)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The floor: the file read whole, decoded at its own size straight into a
// bitmap's rows, and the bitmap written.
bool decodeToBitmap(const QByteArray& from, const QByteArray& to)
{
    std::FILE* in = std::fopen(from.constData(), "rb");
    if (!in)
        return false;
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    tjDecompressHeader3(tj, bytes.data(), got, &w, &h, &subsampling, &colourspace);
    const long pitch = (long(w) * 24 + 31) / 32 * 4;
    // (Left as the allocator gives it: the decoder fills every row.)
    const size_t length = static_cast<size_t>(54 + pitch * h);
    const std::unique_ptr<unsigned char[]> bitmap(new unsigned char[length]);
    const int failed =
        tjDecompress2(tj, bytes.data(), got, bitmap.get() + 54, w, int(pitch), h, TJPF_BGR, TJFLAG_BOTTOMUP);
    tjDestroy(tj);
    if (failed)
        return false;
    // The headers as the wallpaper's (their values do not matter to the time).
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    std::FILE* out = std::fopen(to.constData(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(bitmap.get(), 1, length, out) == length;
    return std::fclose(out) == 0 && written;
}

void DecodeToBitmapFloor(benchmark::State& state)
{
    const QByteArray from = QFile::encodeName(jpegPath), to = QFile::encodeName(floorPath);
    for (auto _ : state) {
        if (!decodeToBitmap(from, to)) {
            state.SkipWithError("the floor could not decode or write the picture");
            return;
        }
        state.PauseTiming();
        if (QFileInfo(floorPath).size() != bitmapBytes) {
            state.SkipWithError("the floor's bitmap is not the picture at its own size");
            return;
        }
        QFile::remove(floorPath);
        state.ResumeTiming();
    }
}
BENCHMARK(DecodeToBitmapFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The peak resident memory in MB that one run of step adds to what the
// process holds.
qint64 peakAbove(const std::function<void()>& step)
{
    resetPeakMemory();
    const qint64 before = peakMemoryMB();
    step();
    return peakMemoryMB() - before;
}


} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Screen::setForTest(800, 600);
    const std::vector<PlantRow> rows = {plantRow("AGAVE", "AGAVE PARRYI", "a")};
    folder = std::make_unique<PlantFolder>(rows);
    folder->writeFilesFor(rows);
    jpegPath = folder->folder().write("PICS/A_MAIN.JPG", texturedJpeg());
    wallpaperPath = folder->folder().file("wallpaper.bmp");
    floorPath = folder->folder().file("floor.bmp");
    RecordingDesktop desktop;
    platform::setDesktopForTest(&desktop);
    page<Form1>().Command2().press();       // the full-screen view, its picture decoded for the screen
    const QSize shown = page<Form1>().fullscreenpicture().picture().pixelSize();

    const qint64 decodedMB = qint64(own.width()) * own.height() * 4 / (1024 * 1024);
    const qint64 wallpaperPeak = peakAbove([] { page<Form1>().setaswallpaper().press(); });
    const qint64 floorPeak =
        peakAbove([] { decodeToBitmap(QFile::encodeName(jpegPath), QFile::encodeName(floorPath)); });

    BestTimes reporter;
    reporter.runInTurns(argc, argv);
    const double wall = reporter.bestWall["Wallpaper"], floorWall = reporter.bestWall["DecodeToBitmapFloor"];
    const double cpu = reporter.bestCpu["Wallpaper"], floorCpu = reporter.bestCpu["DecodeToBitmapFloor"];
    std::printf("picture %dx%d (%lld bytes of JPEG), shown on the full-screen view at %dx%d\n", own.width(),
                own.height(), static_cast<long long>(QFileInfo(jpegPath).size()), shown.width(), shown.height());
    if (wall > 0 && floorWall > 0)
        std::printf("wallpaper %.0f ms / decode-to-bitmap floor %.0f ms in wall time: %.2f (goal at most 2); "
                    "in processor time %.0f ms / %.0f ms: %.2f\n",
                    wall, floorWall, wall / floorWall, cpu, floorCpu, cpu / floorCpu);
    std::printf("peak memory above the page: wallpaper %lld MB, floor %lld MB; the picture decoded takes %lld MB: "
                "wallpaper %.2f times it (goal under 2)\n",
                static_cast<long long>(wallpaperPeak), static_cast<long long>(floorPeak),
                static_cast<long long>(decodedMB), double(wallpaperPeak) / double(decodedMB));
    Pages::releaseAll();
    folder.reset();
    return 0;
}

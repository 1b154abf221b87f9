// One page of the thumbnails page filled from the demo folder, against a
// floor measured in the same run: the same 49 files read and decoded with
// libjpeg-turbo at the scale that still covers a cell (the few that are not
// JPEG decoded by Qt, there being no faster decoder for them here, and scaled
// down to the cell where larger), both into
// 32-bit pixels; a fill that leaves a cell empty, or a floor picture not at the
// size the page shows it at, fails the benchmark. Also the
// time from a page button's click to the page repainted, last cell included.
//
// The ratio page fill / floor, each the best of its repetitions (which take
// turns) in processor time, is printed at the end; the page is 800 x 600.
#include "best_times.h"
#include "catalogue/common_names_page.h"
#include "catalogue/plant_database.h"
#include "demo_folder.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "thumbnails/thumbnails_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <turbojpeg.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace forms;

namespace {

struct Thumbnail {
    QByteArray path;    // the file on disk
    bool jpeg = false;
    QSize pixels;       // the size the page decodes it at
};

std::vector<Thumbnail> pageOne;
QSize cellPixels;

void findPageOne()
{
    FORM4& f4 = page<FORM4>();
    cellPixels = f4.Image(1).widget()->size();
    f4.FillThumbnailGrid(0);
    for (int row = 0; row < FORM4::cellCount; ++row) {
        const QString path = platform::resolvePath(page<Form1>().List2().List(row));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        pageOne.push_back({QFile::encodeName(path), f.read(2) == "\xFF\xD8", f4.Image(row + 1).picture().pixelSize()});
    }
}

void PageFill(benchmark::State& state)
{
    FORM4& f4 = page<FORM4>();
    // Every fill must decode all 49 pictures afresh: none may be left empty,
    // nor be the very picture the fill before left (a decode skipped).
    std::vector<qint64> before(FORM4::cellCount + 1);
    for (auto _ : state) {
        f4.FillThumbnailGrid(0);
        for (int k = 1; k <= FORM4::cellCount; ++k) {
            const QImage& shown = f4.Image(k).picture().image();
            if (shown.isNull() || shown.depth() != 32 || shown.cacheKey() == before[k]) {
                state.SkipWithError(("cell " + std::to_string(k) + " not decoded afresh into 32-bit pixels").c_str());
                return;
            }
            before[k] = shown.cacheKey();
        }
    }
    state.SetItemsProcessed(state.iterations() * FORM4::cellCount);
}
BENCHMARK(PageFill)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);

// The floor: each file read whole and decoded at libjpeg-turbo's smallest
// scale that still covers the cell, straight into 32-bit pixels as the page
// keeps them; like the page, it holds the 49 pictures until the next fill
// replaces them. Each must come out at the size the page shows it at.
void ScaledDecodeFloor(benchmark::State& state)
{
    tjhandle tj = tjInitDecompress();
    int factorCount = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&factorCount);
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    std::vector<QImage> pictures(pageOne.size());
    int jpegs = 0;
    for (auto _ : state) {
        jpegs = 0;
        for (size_t k = 0; k < pageOne.size(); ++k) {
            const Thumbnail& t = pageOne[k];
            std::FILE* f = std::fopen(t.path.constData(), "rb");
            std::fseek(f, 0, SEEK_END);
            const long size = std::ftell(f);
            std::fseek(f, 0, SEEK_SET);
            std::vector<unsigned char> bytes(static_cast<size_t>(size));
            const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            if (!t.jpeg) {
                // Decoded whole, then, larger than the cell, scaled down to it
                // as the page keeps it.
                QImage image = QImage::fromData(bytes.data(), int(got));
                const QSize kept = image.size().boundedTo(cellPixels);
                if (kept != image.size())
                    image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                pictures[k] = std::move(image);
                continue;
            }
            ++jpegs;
            int w = 0, h = 0, subsampling = 0, colourspace = 0;
            tjDecompressHeader3(tj, bytes.data(), got, &w, &h, &subsampling, &colourspace);
            // Of 1/1, 1/2, 1/4 and 1/8, the smallest that covers the cell.
            int sw = w, sh = h;
            for (int i = 0; i < factorCount; ++i) {
                const tjscalingfactor s = factors[i];
                if (s.num != 1 || (s.denom != 2 && s.denom != 4 && s.denom != 8))
                    continue;
                const int cw = TJSCALED(w, s), ch = TJSCALED(h, s);
                if (cw >= cellPixels.width() && ch >= cellPixels.height() && cw < sw) {
                    sw = cw;
                    sh = ch;
                }
            }
            QImage pixels(sw, sh, QImage::Format_RGB32);
            tjDecompress2(tj, bytes.data(), got, pixels.bits(), sw, int(pixels.bytesPerLine()), sh, format, 0);
            pictures[k] = std::move(pixels);       // the one before goes
        }
    }
    tjDestroy(tj);
    for (size_t k = 0; k < pageOne.size(); ++k)
        if (pictures[k].depth() != 32 || pictures[k].size() != pageOne[k].pixels) {
            state.SkipWithError(("file " + std::to_string(k + 1) + " not decoded at the page's size").c_str());
            return;
        }
    state.counters["jpeg_files"] = jpegs;
    state.SetItemsProcessed(state.iterations() * FORM4::cellCount);
}
BENCHMARK(ScaledDecodeFloor)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(9);

// Counts the paints of the 49 cells.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A real click on a page button, then the event loop until the page is
// repainted with every cell; pages 2 and 3 in turn.
void PageButtonToLastCellPainted(benchmark::State& state)
{
    FORM4& f4 = page<FORM4>();
    f4.Show();
    PaintCounter counter;
    for (int k = 1; k <= FORM4::cellCount; ++k)
        f4.Image(k).widget()->installEventFilter(&counter);
    QApplication::processEvents();
    int n = 2;
    for (auto _ : state) {
        counter.paints = 0;
        QWidget* button = f4.GREEN(n).widget();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        while (counter.paints < FORM4::cellCount) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        n = n == 2 ? 3 : 2;
    }
    f4.Hide();
}
BENCHMARK(PageButtonToLastCellPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);


} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Screen::setForTest(800, 600);
    QTemporaryDir folder;
    demo::FolderOptions options;
    options.videos = false;
    if (!demo::makeDemoFolder(folder.path(), options).ok) {
        std::fprintf(stderr, "the demo folder could not be made\n");
        return 1;
    }
    QDir::setCurrent(folder.path());
    platform::setProgramFolderForTest(folder.path());
    page<FORM4>().Load();
    findPageOne();

    BestTimes reporter;
    reporter.runInTurns(argc, argv);
    const double fill = reporter.bestCpu["PageFill"], floor = reporter.bestCpu["ScaledDecodeFloor"];
    const double fillWall = reporter.bestWall["PageFill"], floorWall = reporter.bestWall["ScaledDecodeFloor"];
    if (fill > 0 && floor > 0)
        std::printf("page fill %.2f ms / scaled decode floor %.2f ms of processor time: %.2f (goal at most 1.3); "
                    "in wall time %.2f ms / %.2f ms: %.2f\n",
                    fill, floor, fill / floor, fillWall, floorWall, fillWall / floorWall);
    Pages::releaseAll();
    return 0;
}

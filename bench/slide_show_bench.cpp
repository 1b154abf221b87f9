// A slide change of the slide show on a 1920 x 1080 screen: the slide tick
// and the repaint of the page, with the next slide read ahead as the show
// does it, against the same change reading the picture at the tick (the
// floor: what the change costs when the picture is decoded on the spot).
// Then the show run for three rounds of its 514 pictures on a shortened
// period, with the process's resident memory after each round.
#include "pictures/slide_show_list.h"
#include "pictures/slide_show_page.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#ifdef KALVERA_HAVE_DEMODATA
#include "demo_folder.h"
#endif

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace forms;

namespace {

std::unique_ptr<testing_support::ScratchFolder> folder;

// Resident memory of the process in MB.
double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

// The demo's slide pictures where the demo generator is built, else
// pictures of the same size and kind: 800 x 600 JPEG photographs.
void makeFolder()
{
    folder = std::make_unique<testing_support::ScratchFolder>();
#ifdef KALVERA_HAVE_DEMODATA
    demo::makeDemoFolder(folder->path(), {.videos = false});
#else
    for (int i = 0; i < pictures::slideShowPictureCount; ++i) {
        QImage slide(800, 600, QImage::Format_RGB32);
        QPainter p(&slide);
        QRandomGenerator rng(quint32(i));
        for (int k = 0; k < 400; ++k)
            p.fillRect(rng.bounded(800), rng.bounded(600), 40, 30, QColor::fromRgb(rng.generate()));
        p.end();
        const QString path = folder->file(QStringLiteral("PICS/")
                                          + QString::fromLatin1(pictures::slideShowFiles[size_t(i)]).replace('\\', '/'));
        QDir().mkpath(QFileInfo(path).absolutePath());
        slide.save(path, "JPG", 85);
    }
#endif
    platform::setProgramFolderForTest(folder->path());
    QDir::setCurrent(folder->path());
}

SLIDESHOW& show()
{
    SLIDESHOW& s = page<SLIDESHOW>();
    if (!s.visible()) {
        s.Show();
        s.Timer1().setEnabled(false);   // the benchmark ticks it
        s.hidetimer().setEnabled(false);
    }
    return s;
}

void SlideChangeReadAhead(benchmark::State& state)
{
    SLIDESHOW& s = show();
    QWidget* window = s.hWnd();
    for (auto _ : state) {
        state.PauseTiming();
        while (!s.nextSlide().ready())      // the period between two ticks
            QThread::msleep(1);
        state.ResumeTiming();
        s.Timer1().Tick();
        window->repaint();
    }
}
BENCHMARK(SlideChangeReadAhead)->Unit(benchmark::kMillisecond)->Iterations(200);

// The floor: the same change with the picture read at the tick.
void SlideChangeReadAtTheTick(benchmark::State& state)
{
    SLIDESHOW& s = show();
    QWidget* window = s.hWnd();
    int entry = 1;
    for (auto _ : state) {
        const QString path = platform::programFolder() + QStringLiteral("\\PICS\\") + s.files().List(entry);
        s.imgPictures().setVisible(false);
        s.imgPictures().setPicture(LoadPicture(path));
        s.imgPictures().setVisible(true);
        window->repaint();
        entry = entry % 513 + 1;
    }
}
BENCHMARK(SlideChangeReadAtTheTick)->Unit(benchmark::kMillisecond)->Iterations(200);

// Three rounds of the 514 pictures on the show's own timer at 20 ms a slide,
// with the event loop running as in the program.
void ShowRunningMemory(benchmark::State& state)
{
    for (auto _ : state) {
        SLIDESHOW& s = page<SLIDESHOW>();
        s.Unload();
        s.Show();
        QTest::qWait(100);
        const double start = residentMB();
        std::vector<double> rounds;
        s.Timer1().setInterval(20);
        for (int round = 0; round < 3; ++round) {
            const int until = s.tickCount + pictures::slideShowPictureCount;
            QElapsedTimer t;
            t.start();
            while (s.tickCount < until && t.elapsed() < 120000) {
                QTest::qWait(5);
                if (s.Timer1().interval() != 20)
                    s.Timer1().setInterval(20);     // the first tick sets 4000 ms
            }
            rounds.push_back(residentMB());
        }
        state.counters["rss_start_MB"] = start;
        state.counters["rss_round1_MB"] = rounds[0];
        state.counters["rss_round2_MB"] = rounds[1];
        state.counters["rss_round3_MB"] = rounds[2];
        state.counters["slides"] = double(s.tickCount);
    }
}
BENCHMARK(ShowRunningMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Screen::setForTest(1920, 1080);
    makeFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Pages::releaseAll();
    platform::setProgramFolderForTest(QString());
    folder.reset();
    return 0;
}

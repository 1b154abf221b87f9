// The special searches on the demo folder (514 plants): a search from the
// release of its picture button to row 0's plant shown (its own connection,
// the query, the sorted list filled, the plant bound, its picture decoded, the
// same name selected on the name page with its documents, the text panel
// formatted), against the floor of decoding that plant's picture alone, in
// the same run. Each search's time less the floor is what the search itself
// costs beyond the picture. Before each timed run the picture file gets a new
// modification time, so that every run decodes it afresh.
#include "app/backdrop_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "search/special_searches_page.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#ifdef KALVERA_HAVE_DEMODATA
#include "tools/demo/demo_folder.h"
#endif

using namespace forms;

namespace {

Form15& f15() { return page<Form15>(); }

void select(ComboBox& list, const QString& entry)
{
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == entry)
            list.setListIndex(i);
}

// Gives the picture file a new modification time, so that the next search
// decodes it again as it would a plant's picture it has not shown just before.
void touch(const QString& picture)
{
    static int turn = 0;
    QFile file(platform::resolvePath(picture));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(++turn), QFileDevice::FileModificationTime);
}

// One search per iteration, from the release of its button.
void runSearch(benchmark::State& state, Image& (Form15::*raised)(), ComboBox* dropDown, const QString& value,
               bool scientific)
{
    if (dropDown)
        select(*dropDown, value);
    else
        f15().ENTERIN().setText(value);
    Image& button = (f15().*raised)();
    button.fireMouse(button.MouseUp, MouseArgs{});
    const QString picture = f15().Text4().text();
    for (auto _ : state) {
        state.PauseTiming();
        touch(picture);
        state.ResumeTiming();
        button.fireMouse(button.MouseUp, MouseArgs{});
    }
    ListBox& list = scientific ? f15().List2() : f15().List1();
    state.counters["rows"] = list.ListCount();
    if (list.ListCount() == 0)
        state.SkipWithError("the search found no plant");
}

void FamilySearch(benchmark::State& s) { runSearch(s, &Form15::FAMILYSEARCHUP, &f15().Combo1(), "CACTACEAE", true); }
void ColourSearch(benchmark::State& s) { runSearch(s, &Form15::FLOWERCOLORUP, &f15().Combo2(), "RED", false); }
void TypeSearch(benchmark::State& s) { runSearch(s, &Form15::plantsearchup, &f15().Combo3(), "YUCCA", false); }
void PartialCommonSearch(benchmark::State& s) { runSearch(s, &Form15::PARTCOMMONUP, nullptr, "ROSE", false); }
void PartialScientificSearch(benchmark::State& s) { runSearch(s, &Form15::PARTSCIENTIFICUP, nullptr, "ia", true); }

// The floor: decoding the picture of the plant a search shows (row 0 of the
// colour search), as the selection step loads it.
void DecodeRowZeroPicture(benchmark::State& state)
{
    select(f15().Combo2(), "RED");
    f15().FLOWERCOLORUP().fireMouse(f15().FLOWERCOLORUP().MouseUp, MouseArgs{});
    const QString path = f15().Text4().text();
    for (auto _ : state) {
        state.PauseTiming();
        touch(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadPicture(path));
    }
    state.counters["pixels"] = double(LoadPicture(path).pixelSize().width() * LoadPicture(path).pixelSize().height());
}

// Pieces of a search, for the breakdown: the search's own connection, and the
// selection step of row 0 (bound record, picture, the name page's record with
// its own picture and documents, the text panel).
void OpenOwnConnection(benchmark::State& state)
{
    const QString path = SpecialSearchesDatabasePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::db::OpenDatabase(path));
}

void SelectionStepOfRowZero(benchmark::State& state)
{
    select(f15().Combo2(), "RED");
    f15().FLOWERCOLORUP().fireMouse(f15().FLOWERCOLORUP().MouseUp, MouseArgs{});
    const QString picture = f15().Text4().text();
    for (auto _ : state) {
        state.PauseTiming();
        touch(picture);
        state.ResumeTiming();
        f15().List1().setListIndex(0);
    }
}

BENCHMARK(DecodeRowZeroPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenOwnConnection)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectionStepOfRowZero)->Unit(benchmark::kMillisecond);
BENCHMARK(ColourSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(FamilySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(PartialCommonSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(PartialScientificSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifndef KALVERA_HAVE_DEMODATA
    std::fprintf(stderr, "special_searches_bench needs the demo-data generator\n");
    return 1;
#else
    QTemporaryDir dir;
    const demo::FolderResult made = demo::makeDemoFolder(dir.path(), {.videos = false, .threads = 2});
    if (!made.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(made.messages.join('\n')));
        return 1;
    }
    QDir::setCurrent(dir.path());
    platform::setProgramFolderForTest(dir.path());
    Screen::setForTest(1024, 768);
    setMsgBoxForTest([](const QString&, const QString&) {});
    page<SHADOW>().Show();
    f15().Show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Pages::releaseAll();
    platform::setProgramFolderForTest(QString());
    return 0;
#endif
}

// Selecting a name on the common-names page (record, picture, two documents
// sized to the screen) and a key typed into its search box, on a folder of
// 514 plants like the program's own.
#include "catalogue/common_names_page.h"
#include "catalogue/plant_database.h"
#include "catalogue/search.h"
#include "platform/forms/screen.h"
#include "support/plant_fixture.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

using namespace forms;
using namespace testing_support;

namespace {

std::unique_ptr<PlantFolder> folder;

QByteArray longDocument(const QString& name)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                     "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    for (int i = 0; i < 40; ++i)
        rtf += "\\b " + name.toLatin1() + "\\b0  grows on dry rocky slopes and in washes; "
               "\\i its flowers open in spring\\i0  after winter rain.\\par ";
    return rtf + "}";
}

void makeFolder()
{
    std::vector<PlantRow> rows;
    for (int i = 0; i < 514; ++i) {
        const QString key = QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.push_back(plantRow(QStringLiteral("PLANT %1 %2").arg(QChar('A' + i % 26)).arg(i),
                                QStringLiteral("GENUS SPECIES %1").arg(i), key));
    }
    folder = std::make_unique<PlantFolder>(rows);
    for (const PlantRow& r : rows) {
        folder->writePicture(*r["APICTURE"], QColor(120, 160, 90), 640, 480);
        for (const char* f : {"GENERAL_NOTES", "REFERENCES"})
            folder->folder().write(QString(*r[f]).replace('\\', '/'), longDocument(*r["COMMON_NAMES"]));
    }
}

void SelectName(benchmark::State& state)
{
    Form1& f = page<Form1>();
    int row = 0;
    for (auto _ : state) {
        f.List1().setListIndex(row);
        row = (row + 37) % f.List1().ListCount();
    }
}
BENCHMARK(SelectName)->Unit(benchmark::kMillisecond);

void TypeAKey(benchmark::State& state)
{
    Form1& f = page<Form1>();
    f.Show();
    QWidget* box = f.txtSearch().widget();
    // A key that matches no name, so the time is the search's own, not a plant's load.
    for (auto _ : state) {
        state.PauseTiming();
        Search::searchMode = 0;
        f.txtSearch().setText("PLANT Z");
        f.txtSearch().setSelStart(7);
        state.ResumeTiming();
        QTest::keyClick(box, Qt::Key_Q);
    }
}
BENCHMARK(TypeAKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Screen::setForTest(1024, 768);
    makeFolder();
    page<Form1>().Load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Pages::releaseAll();
    folder.reset();
    return 0;
}

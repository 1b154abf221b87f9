// The plant database on the demo KVDATA.mdb (514 plants): what Form1's load
// step costs (open the file, the ordered record set, MoveLast and the count)
// and what LoadPlantRecord's FindFirst costs, together and apart.
#include "platform/db/database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#ifdef KALVERA_HAVE_DEMODATA
#include "tools/demo/plant_database.h"
#else
#include "catalogue/plant_record.h"
#include "tools/jet/jet_writer.h"
#endif

using namespace platform::db;

namespace {

// The ordered query of Form1's load step, shared by every benchmark here but PartialNameSearch, so
// that their times add up and compare on the same record set.
const char* const kForm1Query = "SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES";

// The database file, written once per run.
const QString& databasePath()
{
    // Static, so the folder and its file last until the process exits and every benchmark reads
    // the same file; the lambda below runs once, at the first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("KVDATA.mdb");
#ifdef KALVERA_HAVE_DEMODATA
        QString error;
        if (!demo::writePlantDatabase(p, &error)) qFatal("%s", qPrintable(error));
#else
        // A table of the same shape as the demo's: ID, one text column per PlantRecord field, then
        // KIND.
        jet::Table t{"KALVERA_DATA", {}, {}};
        t.columns.push_back({"ID", jet::Column::Type::Text, 255});
        for (const PlantRecord::Field f : PlantRecord::AllFields)
            t.columns.push_back({PlantRecord::name(f), jet::Column::Type::Text, 255});
        t.columns.push_back({"KIND", jet::Column::Type::Text, 255});
        for (int i = 0; i < 514; ++i) {
            std::vector<std::optional<std::string>> row;
            for (std::size_t c = 0; c < t.columns.size(); ++c)
                row.push_back(t.columns[c].name + " of plant " + std::to_string((i * 7919) % 514));
            t.rows.push_back(row);
        }
        if (!jet::writeDatabase(p.toStdString(), {t})) qFatal("cannot write the database");
#endif
        return p;
    }();
    return path;
}

// A name from the middle of the list, as LoadPlantRecord searches it.
QString middleName()
{
    Recordset rs = OpenDatabase(databasePath()).OpenRecordset(kForm1Query);
    // The count is read after MoveLast, as the load step reads it.
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    // With 514 records this is 257 moves from the first, landing on the record at index 257 of the
    // sorted order.
    for (long i = 0; i < n / 2; ++i) rs.MoveNext();
    return rs.Fields("COMMON_NAMES").Value();
}

void OpenOrderedQueryAndFindFirst(benchmark::State& state)
{
    // Built before the loop, so neither the quoting nor middleName's walk through the records is
    // timed.
    const QString criterion = "COMMON_NAMES = " + QuoteText(middleName());
    for (auto _ : state) {
        Database db = OpenDatabase(databasePath());
        Recordset rs = db.OpenRecordset(kForm1Query, dbOpenDynaset);
        rs.MoveLast();
        benchmark::DoNotOptimize(rs.RecordCount());
        rs.FindFirst(criterion);
        // A failed search ends the benchmark with an error rather than timing a search that never
        // found its record.
        if (rs.NoMatch()) state.SkipWithError("no match");
    }
}
BENCHMARK(OpenOrderedQueryAndFindFirst)->Unit(benchmark::kMillisecond);

void OpenDatabaseOnly(benchmark::State& state)
{
    // The Database is a temporary destroyed within each iteration, so whatever closing it costs is
    // timed too.
    for (auto _ : state) benchmark::DoNotOptimize(OpenDatabase(databasePath()));
}
BENCHMARK(OpenDatabaseOnly)->Unit(benchmark::kMillisecond);

void OrderedQueryOnly(benchmark::State& state)
{
    // Opened once, outside the loop, so only the query, MoveLast and the count are timed.
    Database db = OpenDatabase(databasePath());
    for (auto _ : state) {
        Recordset rs = db.OpenRecordset(kForm1Query, dbOpenDynaset);
        rs.MoveLast();
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(OrderedQueryOnly)->Unit(benchmark::kMillisecond);

void FindFirstOnly(benchmark::State& state)
{
    // Held across iterations, so each FindFirst searches the same open record set and the timing
    // includes no opening.
    Recordset rs = OpenDatabase(databasePath()).OpenRecordset(kForm1Query);
    const QString criterion = "COMMON_NAMES = " + QuoteText(middleName());
    for (auto _ : state) {
        rs.FindFirst(criterion);
        benchmark::DoNotOptimize(rs.NoMatch());
    }
}
BENCHMARK(FindFirstOnly)->Unit(benchmark::kMicrosecond);

void PartialNameSearch(benchmark::State& state)
{
    Database db = OpenDatabase(databasePath());
    QueryDef q = db.CreateQueryDef("", "PARAMETERS pstrState Text; SELECT COMMON_NAMES FROM KALVERA_DATA "
                                       "WHERE COMMON_NAMES LIKE pstrState ORDER BY COMMON_NAMES");
    // Set once before the loop; each iteration then opens a fresh record set of the names matching
    // this pattern.
    q.Parameters("pstrState") = "*" + LikeLiteral("an") + "*";
    for (auto _ : state) benchmark::DoNotOptimize(q.OpenRecordset(dbOpenDynaset));
}
BENCHMARK(PartialNameSearch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Damaged database files: whatever is broken, opening and reading gives the
// layer's failure or readable rows, never a crash or a hang. libmdb's answers
// are held against the file check's plan, and any difference aborts here.
#include "db/plant_tables.h"
#include "platform/db/database.h"
#include "platform/db/mdb_loader.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <random>

using namespace platform::db;

namespace {

// Opens and reads everything the pages could read; returns the error number or 0.
int openAndRead(const QByteArray& bytes)
{
    try {
        Database db = OpenDatabaseImage(bytes, "damaged.mdb");
        for (const QString& table : db.TableNames()) {
            Recordset rs = db.OpenRecordset("SELECT * FROM [" + table + "]");
            const QStringList fields = rs.FieldNames();
            while (!rs.IsEOF()) {
                for (const QString& f : fields) rs.Fields(f).ValueOrNull();
                rs.MoveNext();
            }
            if (!fields.isEmpty()) {
                Recordset sorted = db.OpenRecordset("SELECT * FROM [" + table + "] ORDER BY [" + fields[0] + "]");
                sorted.FindFirst("[" + fields[0] + "] = 'Yucca'");
            }
        }
        return 0;
    } catch (const Error& e) {
        return e.number();
    }
}

QByteArray mutate(QByteArray b, std::mt19937& rng)
{
    const auto pick = [&](int n) { return int(rng() % unsigned(std::max(n, 1))); };
    const int pages = int(b.size() / 2048);
    const int count = 1 + pick(4);
    for (int m = 0; m < count; ++m) {
        // Mostly where the structures are: page heads, row offsets, row ends.
        const int page = pick(std::min(pages, 8) + (pick(4) == 0 ? pages : 0));
        const int within = pick(4) == 0 ? 2048 - 1 - pick(64) : pick(pick(2) ? 64 : 2048);
        const int at = std::min(int(b.size()) - 4, page * 2048 + within);
        if (at < 0) break;
        switch (pick(7)) {
        case 0: b[at] = char(rng()); break;
        case 1: b[at] = char(b[at] ^ (1 << pick(8))); break;
        case 2: {                                       // a small page-and-row pointer
            const unsigned v = (unsigned(pick(pages + 3)) << 8) | unsigned(pick(4));
            for (int k = 0; k < 4; ++k) b[at + k] = char(v >> (8 * k));
            break;
        }
        case 3: {                                       // a 16-bit offset or count
            const unsigned v = unsigned(pick(2200)) | (pick(6) == 0 ? 0x4000u << pick(2) : 0u);
            b[at] = char(v);
            b[at + 1] = char(v >> 8);
            break;
        }
        case 4: b.truncate(pick(int(b.size()) + 1)); return b;
        case 5: if (pages > 1) b.replace(pick(pages) * 2048, 2048, b.mid(pick(pages) * 2048, 2048)); break;
        case 6: b[at] = char(0xFF); b[at + 1] = char(0xFF); break;
        }
    }
    return b;
}

std::vector<QByteArray> bases()
{
    using plant_tables::Plant;
    std::vector<Plant> many = plant_tables::sampleFlora();
    for (int i = 0; i < 60; ++i)
        many.push_back({"Plant " + std::to_string(i) + std::string(i % 5 * 40, 'n'), "Planta " + std::to_string(i),
                        "RED", "ROSACEAE", "TREE",
                        i % 4 ? std::optional<std::string>(std::string(std::size_t(i) * 97, 'm')) : std::nullopt});
    jet::WriteOptions encrypted;
    encrypted.encryptionKey = 0xC0FFEE;
    jet::WriteOptions outOfRow;
    outOfRow.inlineMemoLimit = 0;
    // Columns of every type, OLE values inside rows, on one page and in chains.
    using T = jet::Column::Type;
    jet::Table typed{"TYPED",
                     {{"ID", T::Long}, {"Yes", T::Boolean}, {"B", T::Byte}, {"I", T::Integer},
                      {"Price", T::Currency}, {"S", T::Single}, {"D", T::Double}, {"When", T::DateTime},
                      {"Bin", T::Binary}, {"Ole", T::Ole}, {"Name", T::Text, 30}},
                     {}};
    for (int i = 0; i < 40; ++i)
        typed.rows.push_back({std::to_string(i * 37 - 500), i % 3 ? "true" : "false", std::to_string(i * 6),
                              std::to_string(i * 800 - 16000), std::to_string(i) + ".25", "1.5", "-2e" + std::to_string(i),
                              "19" + std::to_string(10 + i) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + " 12:34:56",
                              std::string(std::size_t(i * 3), char('a' + i % 26)),
                              i % 5 ? std::optional<std::string>(std::string(std::size_t(i * i * 5), char(i))) : std::nullopt,
                              "Yucca"});
    return {plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())}),
            plant_tables::image({plant_tables::kalveraData(many)}, outOfRow),
            plant_tables::image({plant_tables::kalveraData(many)}, encrypted),
            plant_tables::image({typed}, outOfRow)};
}

} // namespace

TEST(DamagedFiles, NeverCrashAndAlwaysEndInReadableRowsOrTheLayersFailure)
{
    detail::setAbortOnPlanMismatch(true);
    std::mt19937 rng(20261214);
    int opened = 0, failed = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray& base : bases()) {
        ASSERT_EQ(openAndRead(base), 0);
        for (int i = 0; i < 1500; ++i) {
            const int r = openAndRead(mutate(base, rng));
            if (r == 0) ++opened;
            else {
                ++failed;
                EXPECT_TRUE(r == DatabaseDamaged || r == UnrecognizedFormat) << r;
            }
        }
    }
    detail::setAbortOnPlanMismatch(false);
    EXPECT_GT(failed, 0);
    EXPECT_GT(opened, 0);
    RecordProperty("opened", opened);
    RecordProperty("failed", failed);
    std::printf("damaged files: %d read, %d refused, %lld ms\n", opened, failed, qint64(timer.elapsed()));
}

// Found by the fuzzer: a catalog entry that names the catalog's own definition
// as a user table, while another catalog row has properties (LvProp) that the
// checked copy drops. The table must be planned on the final copy.
TEST(DamagedFiles, ACatalogEntryNamingTheCatalogItselfAsAUserTable)
{
    jet::Table other{"OTHER", {{"NAME", jet::Column::Type::Text, 20}}, {{std::string("x")}}};
    QByteArray b = plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora()), other});
    const auto le16 = [&](int at) { return int(std::uint8_t(b[at])) | (int(std::uint8_t(b[at + 1])) << 8); };
    int catalogPage = -1;
    for (int pg = 3; pg < b.size() / 2048; ++pg)
        if (b[pg * 2048] == 1 && b[pg * 2048 + 4] == 2 && b[pg * 2048 + 5] == 0) catalogPage = pg;
    ASSERT_GT(catalogPage, 0);
    const int base = catalogPage * 2048;
    const int row1 = base + le16(base + 12);         // KALVERA_DATA's entry
    b[row1 + 1] = 2;                                  // its Id: the catalog's definition page
    b[row1 + 2] = b[row1 + 3] = b[row1 + 4] = 0;
    const int row2End = base + le16(base + 12);      // OTHER's entry ends where KALVERA_DATA's starts
    b[row2End - 1] = char(b[row2End - 1] | (1 << 4));   // OTHER's LvProp (column 12): a value
    detail::setAbortOnPlanMismatch(true);
    EXPECT_EQ(openAndRead(b), 0);
    detail::setAbortOnPlanMismatch(false);
    Database db = OpenDatabaseImage(b);
    Recordset rs = db.OpenRecordset("SELECT Name FROM KALVERA_DATA ORDER BY Name");
    EXPECT_EQ(rs.Fields("Name").Value(), "KALVERA_DATA");
}

// The demo KVDATA.mdb (tools/demo, 514 plants) read through the database layer
// as the pages read it.
#include "platform/collation.h"
#include "platform/db/database.h"
#include "support/fixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#ifdef KALVERA_HAVE_DEMODATA
#include "tools/demo/plant_database.h"
#include "tools/demo/plant_table.h"
#endif

using namespace platform::db;

TEST(DemoDatabase, TheNameListsAndEverySearchOfThePages)
{
#ifndef KALVERA_HAVE_DEMODATA
    GTEST_SKIP() << "no demo data generator";
#else
    testing_support::ScratchFolder scratch;
    const QString path = scratch.file("KVDATA.mdb");
    QString error;
    ASSERT_TRUE(demo::writePlantDatabase(path, &error)) << error.toStdString();
    Database db = OpenDatabase(path);

    // Both name orders go through the same checks: all 514 rows in order, the order agreeing with
    // the collation, and every name found again by FindFirst.
    for (const char* key : {"COMMON_NAMES", "SCIENTIFIC_NAMES"}) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY %1").arg(key));
        // The count is read only after MoveLast, the order the pages use before they trust
        // RecordCount.
        rs.MoveLast();
        const long n = rs.RecordCount();
        EXPECT_EQ(n, 514);
        rs.MoveFirst();
        QStringList names;
        for (long i = 0; i < n; ++i) {
            names << rs.Fields(key).Value();
            rs.MoveNext();
        }
        QStringList sorted = names;
        // The order read must equal itself re-sorted by platform::nameLess, so ORDER BY in the
        // layer and nameLess agree; a stable sort keeps names that compare equal in their read
        // order instead of failing on them.
        std::stable_sort(sorted.begin(), sorted.end(), platform::nameLess);
        EXPECT_EQ(names, sorted);
        for (const QString& name : names) {
            // QuoteText lets names holding apostrophes form a valid criterion, so each name must
            // be found exactly as stored.
            rs.FindFirst(QString::fromLatin1(key) + " = " + QuoteText(name));
            ASSERT_FALSE(rs.NoMatch()) << name.toStdString();
        }
    }

    // Counts rows whose field contains the value, using Jet's * wildcard on both sides; an empty
    // result returns 0 before any MoveLast.
    const auto count = [&](const QString& field, std::string_view value) {
        Recordset rs = db.OpenRecordset("SELECT COMMON_NAMES FROM KALVERA_DATA WHERE " + field + " LIKE '*" +
                                        QString::fromUtf8(value.data(), qsizetype(value.size())) + "*'");
        if (rs.IsEOF()) return 0L;
        rs.MoveLast();
        return rs.RecordCount();
    };
    for (std::string_view kind : demo::plantKinds()) EXPECT_GT(count("KIND", kind), 0) << kind;
    for (std::string_view colour : demo::flowerColors()) EXPECT_GT(count("FLOWER_COLOR", colour), 0) << colour;
    long families = 0;
    // Unlike kinds and colours, families only need at least one match between them, not one each.
    for (std::string_view family : demo::plantFamilies()) families += count("FAMILY", family) > 0;
    EXPECT_GT(families, 0);

    if (!QStandardPaths::findExecutable("mdb-export").isEmpty()) {
        QProcess p;
        p.start("mdb-export", {path, "KALVERA_DATA"});
        ASSERT_TRUE(p.waitForFinished(60000));
        // One header line from mdb-export plus one line for each of the 514 rows.
        EXPECT_EQ(p.readAllStandardOutput().count('\n'), 515);
    }
#endif
}

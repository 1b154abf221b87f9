// The database engine and the JPEG decoder are opened when first used, not
// with the program: neither is in the process before a database is opened or
// a JPEG decoded, and both do their work after.
#include "db/plant_tables.h"
#include "platform/db/database.h"
#include "platform/forms/picture.h"
#include "platform/library_on_demand.h"
#include "support/fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Whether a library of that file name is mapped into this process.
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(QByteArray("/") + library);
}

const char* const engines[] = {"libsqlite3.so", "libmdb.so", "libturbojpeg.so"};

} // namespace

TEST(LibrariesOnDemand, TheDatabaseEngineAndTheJpegDecoderComeWithTheirFirstUse)
{
    for (const char* library : engines)
        EXPECT_FALSE(mapped(library)) << library << " is loaded before any use";

    const testing_support::ScratchFolder scratch;
    const QString path =
        scratch.write("KVDATA.mdb", plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())}));
    platform::db::Database db = platform::db::OpenDatabase(path);
    platform::db::Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA", platform::db::dbOpenDynaset);
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), long(plant_tables::sampleFlora().size()));

    const QString jpeg = scratch.write("leaf.jpg", testing_support::pictureBytes(Qt::darkGreen, QSize(64, 48), "JPEG"));
    const forms::Picture picture = forms::DecodePictureFile(jpeg, QSize(16, 12), "leaf.jpg");
    EXPECT_EQ(picture.pixelSize(), QSize(16, 12));      // a quarter of its size covers 16 x 12

    for (const char* library : engines)
        EXPECT_TRUE(mapped(library)) << library << " is not the library in use";
}

TEST(LibrariesOnDemand, AMissingLibraryGivesNoFunction)
{
    platform::LibraryOnDemand missing("libkalvera-no-such-library.so.0");
    EXPECT_EQ(missing.symbol("sqlite3_open_v2"), nullptr);
    platform::LibraryOnDemand present("libc.so.6");
    EXPECT_NE(present.symbol("strlen"), nullptr);
    EXPECT_EQ(present.symbol("kalvera_no_such_function"), nullptr);
}

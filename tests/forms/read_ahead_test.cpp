// Reading ahead: what a reader has read is what the step would have read at
// its own moment; a file changed meanwhile is read again, and what no step
// took goes with the reader.
#include "platform/db/database.h"
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "platform/forms/read_ahead.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/plant_fixture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace forms;
namespace db = platform::db;

namespace {

using testing_support::setModified;

QRgb centre(const Picture& p) { return p.image().pixel(p.pixelSize().width() / 2, p.pixelSize().height() / 2); }

const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

// Puts blue bytes of the same count in place of the red picture at path and
// gives the file its old time back: only a picture read before the change
// can still be red.
void swapKeepingStamp(const testing_support::ScratchFolder& scratch, const QString& name)
{
    scratch.write(name, testing_support::pictureBytes(Qt::blue, QSize(40, 30), "BMP"));
    setModified(scratch.path() + "/" + name, noon);
}

} // namespace

TEST(ReadAhead, APictureReadAheadIsTheStepsWhileItsFileIsUnchanged)
{
    struct Case {
        const char* what;
        bool dropReaderFirst;   // the reader goes before the step
        bool touchFile;         // the file gets a new time before the step
        QRgb seen;
    };
    const Case cases[] = {
        {"unchanged: the picture read ahead", false, false, qRgb(255, 0, 0)},
        {"changed since: read again", false, true, qRgb(0, 0, 255)},
        {"reader gone: read again", true, false, qRgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScratchFolder scratch;
        const QString path = scratch.write("p.bmp", testing_support::pictureBytes(Qt::red, QSize(40, 30), "BMP"));
        setModified(path, noon);
        auto ahead = std::make_unique<ReadAhead>();
        ahead->picture(path);
        ahead->waitForDone();
        swapKeepingStamp(scratch, "p.bmp");
        if (c.touchFile)
            setModified(path, noon.addSecs(1));
        if (c.dropReaderFirst)
            ahead.reset();
        EXPECT_EQ(centre(LoadPicture(path)), c.seen);
    }
}

TEST(ReadAhead, AJpegShownSmallIsDecodedSmallAsWithoutReadingAhead)
{
    testing_support::ScratchFolder scratch;
    const QString path = scratch.write("big.jpg", testing_support::pictureBytes(Qt::white, QSize(640, 480), "JPEG"));
    ReadAhead ahead;
    ahead.picture(path);
    ahead.waitForDone();
    const Picture small = LoadPicture(path, QSize(160, 120));
    EXPECT_EQ(small.pixelSize(), QSize(160, 120));
    EXPECT_TRUE(small.reduced());
    // Shown larger than half its size: the picture read ahead, at its own size.
    const Picture large = LoadPicture(path, QSize(400, 300));
    EXPECT_EQ(large.pixelSize(), QSize(640, 480));
    EXPECT_FALSE(large.reduced());
    EXPECT_EQ(large.file(), path);
}

// Read ahead for a control's size, a JPEG decoded smaller is the step's for
// that size only: the file, spoilt since with its size and time kept, is what
// a step of another size reads.
TEST(ReadAhead, AJpegReadAheadForAControlIsTheStepsForThatSizeOnly)
{
    testing_support::ScratchFolder scratch;
    const QByteArray jpeg = testing_support::pictureBytes(Qt::red, QSize(640, 480), "JPEG");
    const QString path = scratch.write("big.jpg", jpeg);
    setModified(path, noon);
    ReadAhead ahead;
    ahead.picture(path, QSize(160, 120));
    ahead.waitForDone();
    scratch.write("big.jpg", QByteArray(jpeg.size(), '\0'));
    setModified(path, noon);
    EXPECT_THROW(LoadPicture(path, QSize(320, 240)), FormsError);
    EXPECT_THROW(LoadPicture(path), FormsError);
    const Picture small = LoadPicture(path, QSize(160, 120));
    EXPECT_EQ(small.pixelSize(), QSize(160, 120));
}

TEST(ReadAhead, ADatabaseReadAheadGivesTheStepItsRowsAndReadsThePicturesTheyName)
{
    using testing_support::plantRow;
    std::vector<testing_support::PlantRow> rows = {
        plantRow("Yarrow", "Achillea millefolium", "yar"),
        plantRow("Aster", "Aster alpinus", "ast"),
        plantRow("Mallow", "Malva sylvestris", "mal"),
    };
    for (auto& r : rows) {
        r["LEAF_VIEW"] = "PICS\\" + r["COMMON_NAMES"]->toLower() + ".bmp";
        r["APICTURE"] = "PICS\\" + r["COMMON_NAMES"]->toLower() + "_main.bmp";
    }
    testing_support::PlantFolder folder(rows);
    const QString name = folder.path() + "/KVDATA.mdb";
    const QString byName = QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    // In name order: the thumbnails of the first two rows, Aster and Mallow,
    // and the main picture of the first.
    const QStringList files = {"PICS/aster.bmp", "PICS/mallow.bmp", "PICS/aster_main.bmp",
                               "PICS/yarrow.bmp", "PICS/mallow_main.bmp"};
    const int readAhead = 3;
    for (const QString& t : files) {
        folder.folder().write(t, testing_support::pictureBytes(Qt::red, QSize(40, 30), "BMP"));
        setModified(folder.path() + "/" + t, noon);
    }

    ReadAhead ahead;
    ahead.database(name, byName, {{"LEAF_VIEW", 2}, {"APICTURE", 1}});
    ahead.waitForDone();
    for (const QString& t : files)
        swapKeepingStamp(folder.folder(), t);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(centre(LoadPicture(files[i])), i < readAhead ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << files[i].toStdString();

    // The rows read ahead are the query's own: another query runs as always.
    db::Recordset other = db::OpenDatabase(name).OpenRecordset(
        QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY SCIENTIFIC_NAMES"));
    EXPECT_EQ(other.Fields("COMMON_NAMES").Value(), "Yarrow");
    db::Recordset records = db::OpenDatabase(name).OpenRecordset(byName);
    QStringList order;
    for (; !records.IsEOF(); records.MoveNext())
        order << records.Fields("COMMON_NAMES").Value();
    EXPECT_EQ(order, QStringList({"Aster", "Mallow", "Yarrow"}));
}

TEST(ReadAhead, ADatabaseChangedAfterItWasReadAheadIsReadAgain)
{
    using testing_support::plantRow;
    testing_support::PlantFolder folder({plantRow("Yarrow", "Achillea millefolium", "yar")});
    const QString name = folder.path() + "/KVDATA.mdb";
    const QString query = QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    ReadAhead ahead;
    ahead.database(name, query, {});
    ahead.waitForDone();
    testing_support::writePlantDatabase(name, {plantRow("Bistort", "Bistorta officinalis", "bis"),
                                               plantRow("Yarrow", "Achillea millefolium", "yar")});
    setModified(name, QDateTime::currentDateTimeUtc().addSecs(5));
    db::Recordset records = db::OpenDatabase(name).OpenRecordset(query);
    EXPECT_EQ(records.Fields("COMMON_NAMES").Value(), "Bistort");
    records.MoveLast();
    EXPECT_EQ(records.RecordCount(), 2);
}

// Ending the read-ahead lets go of the pictures, the connection and the rows
// that no step took, and reads nothing more: the steps read for themselves.
TEST(ReadAhead, EndingLetsGoOfWhatNoStepTookAndReadsNothingMore)
{
    using testing_support::plantRow;
    testing_support::PlantFolder folder({plantRow("Yarrow", "Achillea millefolium", "yar")});
    const QString name = folder.path() + "/KVDATA.mdb";
    const QString query = QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    const QString picture = folder.folder().write("p.bmp", testing_support::pictureBytes(Qt::red, QSize(40, 30), "BMP"));
    setModified(picture, noon);
    ReadAhead ahead;
    ahead.picture(picture);
    ahead.database(name, query, {});
    ahead.waitForDone();
    EXPECT_EQ(ahead.unclaimed(), QStringList({"database " + name, "picture " + picture, "rows " + query}));

    ahead.end();
    EXPECT_EQ(ahead.unclaimed(), QStringList());
    ahead.picture(picture);
    ahead.waitForDone();
    EXPECT_EQ(ahead.unclaimed(), QStringList());
    swapKeepingStamp(folder.folder(), "p.bmp");
    EXPECT_EQ(centre(LoadPicture(picture)), qRgb(0, 0, 255));
    EXPECT_EQ(db::OpenDatabase(name).OpenRecordset(query).Fields("COMMON_NAMES").Value(), "Yarrow");
    EXPECT_EQ(ahead.missed(), QStringList()) << "an ended read-ahead keeps no account";
}

// A step takes the connection and the rows once; what it reads beyond them
// is told apart (tests of the start rely on it).
TEST(ReadAhead, TheStepsTakeTheConnectionAndTheRowsOnceAndWhatTheyReadBeyondIsNoted)
{
    using testing_support::plantRow;
    testing_support::PlantFolder folder({plantRow("Yarrow", "Achillea millefolium", "yar"),
                                         plantRow("Aster", "Aster alpinus", "ast")});
    const QString name = folder.path() + "/KVDATA.mdb";
    const QString byName = QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    const QString byScience = QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY SCIENTIFIC_NAMES");
    ReadAhead ahead;
    ahead.database(name, byName, {});
    ahead.waitForDone();
    const db::Database first = db::OpenDatabase(name);
    EXPECT_EQ(ahead.unclaimed(), QStringList({"rows " + byName}));
    EXPECT_EQ(first.OpenRecordset(byScience).Fields("COMMON_NAMES").Value(), "Yarrow");
    EXPECT_EQ(first.OpenRecordset(byName).Fields("COMMON_NAMES").Value(), "Aster");
    EXPECT_EQ(ahead.unclaimed(), QStringList());
    EXPECT_EQ(first.OpenRecordset(byName).Fields("COMMON_NAMES").Value(), "Aster");     // run again
    const db::Database second = db::OpenDatabase(name);
    EXPECT_EQ(ahead.missed(), QStringList({"database " + platform::resolvePath(name), "rows " + byName,
                                           "rows " + byScience}));
}

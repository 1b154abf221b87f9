// The database layer on files written by the Jet 3 writer: DAO's operations,
// the program's queries, and bad input.
#include "db/plant_tables.h"
#include "platform/collation.h"
#include "platform/db/database.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace platform::db;
using plant_tables::Plant;

namespace {

// Runs f and returns the Error's number, or 0 when f returns normally; exceptions of other types
// pass through.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// rs is a copy, but copies share the current record, so the caller's recordset is also left at EOF
// afterwards.
QStringList column(Recordset rs, const QString& field)
{
    QStringList out;
    // An empty recordset returns at once, because MoveFirst on it would fail with NoCurrentRecord.
    if (rs.IsEOF()) return out;
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        const std::optional<QString> v = rs.Fields(field).ValueOrNull();
        out << (v ? *v : QStringLiteral("<null>"));
        rs.MoveNext();
    }
    return out;
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh file in its own scratch folder, built from the sample flora, and
        // an open connection to it.
        path = scratch.write("KVDATA.mdb", plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())}));
        db = OpenDatabase(path);
    }
    testing_support::ScratchFolder scratch;
    QString path;
    Database db;
};

} // namespace

TEST_F(DatabaseTest, OpensTheTableAndListsIt)
{
    EXPECT_EQ(db.TableNames(), QStringList{"KALVERA_DATA"});
    EXPECT_EQ(db.Name(), path);
}

TEST_F(DatabaseTest, LoadStepOfForm1ReadsEveryRecordInNameOrder)
{
    // Right after opening, RecordCount counts only the records reached so far, here 1; after
    // MoveLast it is the full count, and n drives the read loop.
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES", dbOpenDynaset);
    EXPECT_EQ(rs.Type(), dbOpenDynaset);
    EXPECT_EQ(rs.RecordCount(), 1);                 // DAO: the records reached so far
    rs.MoveLast();
    const long n = rs.RecordCount();
    ASSERT_EQ(n, long(plant_tables::sampleFlora().size()));
    rs.MoveFirst();
    QStringList names, thumbs;
    for (long i = 0; i < n; ++i) {
        names << rs.Fields("COMMON_NAMES").Value();
        thumbs << rs.Fields("leaf_view").Value();   // names without regard to case
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
    // Past the last record both moving on and reading a field fail with NoCurrentRecord.
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.Fields("COMMON_NAMES"); }), NoCurrentRecord);

    // The list boxes' order: List1 sorted with compareNames keeps every row where it arrives.
    QStringList sorted = names;
    // stable_sort leaves the list unchanged only if the database already delivered the names in
    // compareNames order.
    std::stable_sort(sorted.begin(), sorted.end(), platform::nameLess);
    EXPECT_EQ(names, sorted);
    // A hyphen is passed over first, then decides the tie; a blank is a character.
    EXPECT_EQ(names.indexOf("Wild-oat") + 1, names.indexOf("Wildoat"));
    EXPECT_LT(names.indexOf("wild oat"), names.indexOf("Wild-oat"));
    // Row i of both lists is one plant.
    for (int i = 0; i < names.size(); ++i) {
        // Looking each name up again and comparing its thumbnail shows the two columns were read
        // from the same rows.
        rs.FindFirst("COMMON_NAMES = " + QuoteText(names[i]));
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.Fields("LEAF_VIEW").Value(), thumbs[i]);
    }
}

TEST_F(DatabaseTest, ScientificOrderAndSnapshots)
{
    Recordset rs = db.OpenRecordset("SELECT SCIENTIFIC_NAMES FROM KALVERA_DATA ORDER BY SCIENTIFIC_NAMES DESC",
                                    dbOpenSnapshot);
    EXPECT_EQ(rs.Type(), dbOpenSnapshot);
    const QStringList names = column(rs, "SCIENTIFIC_NAMES");
    QStringList sorted = names;
    // DESC must give the exact reverse of compareNames, so the names are re-sorted with
    // compareNames(a, b) > 0.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return platform::compareNames(a, b) > 0;
    });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(rs.FieldNames(), QStringList{"SCIENTIFIC_NAMES"});
}

TEST_F(DatabaseTest, FindFirstIsTheCriterionOfLoadPlantRecord)
{
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    // Moving to the last record first shows that FindFirst searches from the first record whatever
    // the position, and that RecordCount now reflects every record.
    rs.MoveLast();
    // An apostrophe inside single-quoted text is written doubled.
    rs.FindFirst("COMMON_NAMES = 'O''Brien''s rose'");
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields("SCIENTIFIC_NAMES").Value(), "Rosa obrieniana");
    EXPECT_EQ(rs.RecordCount(), long(plant_tables::sampleFlora().size()));

    rs.FindFirst("[COMMON_NAMES]=\"crème DE LA CRÈME\"");     // brackets, double quotes, any case
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields("COMMON_NAMES").Value(), QString::fromUtf8("Crème de la crème"));

    rs.FindFirst("COMMON_NAMES = 'No such plant'");
    EXPECT_TRUE(rs.NoMatch());
    // After a failed FindFirst the current record stays where the last match left it.
    EXPECT_EQ(rs.Fields("COMMON_NAMES").Value(), QString::fromUtf8("Crème de la crème"));

    // QuoteText makes brackets, *, % and _ plain characters for an = comparison.
    rs.FindFirst("COMMON_NAMES = " + QuoteText("Star [*] thistle 100% _x_"));
    EXPECT_FALSE(rs.NoMatch());

    // A LIKE, an unclosed quote and a trailing OR all fail with CriterionSyntaxError; an unknown
    // field fails with UnknownFieldInCriterion instead.
    EXPECT_EQ(errorNumber([&] { rs.FindFirst("COMMON_NAMES LIKE 'Y*'"); }), CriterionSyntaxError);
    EXPECT_EQ(errorNumber([&] { rs.FindFirst("COMMON_NAMES = 'open"); }), CriterionSyntaxError);
    EXPECT_EQ(errorNumber([&] { rs.FindFirst("COMMON_NAMES = 'a' OR 1=1"); }), CriterionSyntaxError);
    EXPECT_EQ(errorNumber([&] { rs.FindFirst("NICKNAME = 'a'"); }), UnknownFieldInCriterion);
}

TEST_F(DatabaseTest, FindFirstStartsFromTheFirstRecordAndSkipsNulls)
{
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    // The comparison ignores case, and from the last record it still finds the same first match.
    rs.FindFirst("FLOWER_COLOR = 'cream'");
    ASSERT_FALSE(rs.NoMatch());
    const QString first = rs.Fields("COMMON_NAMES").Value();
    rs.MoveLast();
    rs.FindFirst("FLOWER_COLOR = 'CREAM'");
    EXPECT_EQ(rs.Fields("COMMON_NAMES").Value(), first);
    EXPECT_EQ(first, "Banana yucca");
    rs.FindFirst("FLOWER_COLOR = ''");
    EXPECT_TRUE(rs.NoMatch());                       // a Null is not the empty text
}

TEST_F(DatabaseTest, AFieldWithoutValueFailsToConvert)
{
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    rs.FindFirst("COMMON_NAMES = 'Mystery plant'");
    ASSERT_FALSE(rs.NoMatch());
    // The Field is kept after the move; Value on a Null throws InvalidUseOfNull, while ValueOrNull
    // gives nullopt.
    const Field f = rs.Fields("FAMILY");
    EXPECT_TRUE(f.IsNull());
    EXPECT_EQ(errorNumber([&] { f.Value(); }), InvalidUseOfNull);
    EXPECT_EQ(rs.Fields("UNUSUAL_DETAILS").ValueOrNull(), std::nullopt);
    EXPECT_EQ(errorNumber([&] { rs.Fields("NO_SUCH_FIELD"); }), ItemNotFound);

    rs.FindFirst("COMMON_NAMES = 'Jumping cholla'");
    EXPECT_EQ(rs.Fields("UNUSUAL_DETAILS").Value(), QString(3000, u'x'));   // a memo longer than a page
    rs.FindFirst("COMMON_NAMES = 'Yucca'");
    EXPECT_EQ(rs.Fields("UNUSUAL_DETAILS").Value(), "Leaves end in a spine.");
    EXPECT_EQ(rs.Fields("GENERAL_NOTES").Value(), "DOCS\\p1.rtf");
}

TEST_F(DatabaseTest, TheDropDownSearchesMatchAPartOfTheFieldWithoutRegardToCase)
{
    // The value is wrapped in * wildcards on both sides; the result is sorted plainly because only
    // which plants match matters.
    const auto search = [&](const QString& field, const QString& value) {
        Recordset rs = db.OpenRecordset("SELECT COMMON_NAMES FROM KALVERA_DATA WHERE " + field + " LIKE '*" + value + "*'");
        QStringList names = column(rs, "COMMON_NAMES");
        names.sort();
        return names;
    };
    EXPECT_EQ(search("FLOWER_COLOR", "RED"),
              (QStringList{"Desert rose", "O'Brien's rose", "Red poppy", "Red-orange poppy"}));
    EXPECT_EQ(search("FLOWER_COLOR", "red"), search("FLOWER_COLOR", "RED"));
    EXPECT_EQ(search("KIND", "YUCCA"), (QStringList{"Banana yucca", "Yucca"}));
    EXPECT_EQ(search("FAMILY", "LAMIACEAE"), QStringList{});

    // The load's family query with an empty value: every plant that has a family.
    Recordset all = db.OpenRecordset("SELECT SCIENTIFIC_NAMES FROM KALVERA_DATA WHERE FAMILY LIKE '**'");
    all.MoveLast();
    EXPECT_EQ(all.RecordCount(), long(plant_tables::sampleFlora().size()) - 1);
}

TEST_F(DatabaseTest, TheDropDownSearchesInTheirSafeFormBindTheValue)
{
    // Until pValue is given a value, opening fails with TooFewParameters; parameter names ignore
    // case, and the bound value is only ever compared as text, so quotes in it find nothing.
    QueryDef q = db.CreateQueryDef("", "PARAMETERS pValue Text; SELECT COMMON_NAMES FROM KALVERA_DATA "
                                       "WHERE FLOWER_COLOR LIKE '*' & [pValue] & '*'");
    EXPECT_EQ(errorNumber([&] { q.OpenRecordset(); }), TooFewParameters);
    q.Parameters("PVALUE") = "RED";
    Recordset rs = q.OpenRecordset(dbOpenDynaset);
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 4);
    q.Parameters("pValue") = "' OR 1=1 OR '";
    EXPECT_TRUE(q.OpenRecordset().IsEOF());
    EXPECT_EQ(errorNumber([&] { q.Parameters("nothing"); }), ItemNotFound);
}

TEST_F(DatabaseTest, ThePartialNameSearchesTakeTypedTextAsAParameter)
{
    QueryDef q = db.CreateQueryDef("", "PARAMETERS pstrState Text; SELECT COMMON_NAMES FROM KALVERA_DATA "
                                       "WHERE COMMON_NAMES LIKE pstrState ORDER BY COMMON_NAMES");
    const auto search = [&](const QString& typed) {
        // LikeLiteral makes the typed text match literally, so *, %, _, [ and [*] each find only
        // the plant that contains them, ? and # find none, and an empty search finds every plant.
        q.Parameters("pstrState") = "*" + LikeLiteral(typed) + "*";
        return column(q.OpenRecordset(dbOpenDynaset), "COMMON_NAMES");
    };
    EXPECT_EQ(search("ROSE"), (QStringList{"Desert rose", "O'Brien's rose"}));
    EXPECT_EQ(search("'"), QStringList{"O'Brien's rose"});
    EXPECT_EQ(search("[*]"), QStringList{"Star [*] thistle 100% _x_"});
    EXPECT_EQ(search("%"), QStringList{"Star [*] thistle 100% _x_"});
    EXPECT_EQ(search("_x_"), QStringList{"Star [*] thistle 100% _x_"});
    EXPECT_EQ(search("*"), QStringList{"Star [*] thistle 100% _x_"});
    EXPECT_EQ(search("?"), QStringList{});
    EXPECT_EQ(search("#"), QStringList{});
    EXPECT_EQ(search("["), QStringList{"Star [*] thistle 100% _x_"});
    EXPECT_EQ(search("CRÈME"), QStringList{QString::fromUtf8("Crème de la crème")});
    EXPECT_EQ(search("").size(), int(plant_tables::sampleFlora().size()));
    EXPECT_EQ(search("no such text"), QStringList{});

    // LIKE also ignores case in the scientific names: '*BACC*' finds both baccata names.
    Recordset sci = db.OpenRecordset("SELECT SCIENTIFIC_NAMES FROM KALVERA_DATA WHERE SCIENTIFIC_NAMES LIKE '*BACC*' "
                                     "ORDER BY SCIENTIFIC_NAMES");
    EXPECT_EQ(column(sci, "SCIENTIFIC_NAMES"), (QStringList{"Yucca baccata", "Yucca baccata var. vespertina"}));
}

TEST_F(DatabaseTest, TheDataSourceGivesTheFirstRecordOfItsRecordSource)
{
    // Refresh opens DatabaseName, runs RecordSource and leaves the recordset at its first record;
    // no match leaves it at EOF, and a missing file throws CannotFindFile and leaves the recordset
    // nothing.
    DataSource data;
    data.DatabaseName = path;
    data.RecordSource = "SELECT * FROM KALVERA_DATA WHERE COMMON_NAMES = " + QuoteText("O'Brien's rose");
    data.Refresh();
    EXPECT_EQ(data.recordset().Fields("FAMILY").Value(), "ROSACEAE");
    EXPECT_EQ(data.recordset().Fields("APICTURE").Value(), "PICS\\p3.jpg");
    data.RecordSource = "SELECT * FROM KALVERA_DATA WHERE COMMON_NAMES = ''";
    data.Refresh();
    EXPECT_TRUE(data.recordset().IsEOF());
    EXPECT_EQ(errorNumber([&] { data.recordset().Fields("FAMILY"); }), NoCurrentRecord);
    data.DatabaseName = scratch.file("missing.mdb");
    EXPECT_EQ(errorNumber([&] { data.Refresh(); }), CannotFindFile);
    EXPECT_TRUE(data.recordset().IsNothing());
}

TEST_F(DatabaseTest, SqlFailuresAreTheEnginesErrors)
{
    // An unknown column name is taken as a parameter without a value, hence TooFewParameters; a
    // statement other than SELECT gives InvalidOperation, and a second statement gives
    // CharactersAfterEnd.
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT * FROM PLANTS"); }), TableNotFound);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT NICKNAME FROM KALVERA_DATA"); }), TooFewParameters);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELEKT * FROM KALVERA_DATA"); }), SyntaxError);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("DELETE FROM KALVERA_DATA"); }), InvalidOperation);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT 1; DELETE FROM KALVERA_DATA"); }), CharactersAfterEnd);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT * FROM KALVERA_DATA WHERE COMMON_NAMES = 'x"); }), SyntaxError);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("PARAMETERS p Text; SELECT * FROM KALVERA_DATA WHERE KIND = p"); }),
              TooFewParameters);
    // Still usable afterwards.
    Recordset rs = db.OpenRecordset("SELECT COUNT(*) AS N FROM KALVERA_DATA;");
    EXPECT_EQ(rs.Fields("N").Value(), QString::number(plant_tables::sampleFlora().size()));
}

TEST_F(DatabaseTest, HandlesThatAreNothingFailWithError91)
{
    // Default-constructed handles are nothing and each operation on them fails with ObjectNotSet;
    // closing db makes it nothing too, yet a recordset opened before still has its rows.
    Database none;
    Recordset rs;
    QueryDef q;
    EXPECT_EQ(errorNumber([&] { none.OpenRecordset("SELECT 1"); }), ObjectNotSet);
    EXPECT_EQ(errorNumber([&] { rs.MoveLast(); }), ObjectNotSet);
    EXPECT_EQ(errorNumber([&] { q.OpenRecordset(); }), ObjectNotSet);
    Recordset kept = db.OpenRecordset("SELECT * FROM KALVERA_DATA");
    db.Close();
    EXPECT_TRUE(db.IsNothing());
    EXPECT_FALSE(kept.IsEOF());
}

TEST_F(DatabaseTest, CopiesOfARecordsetShareTheCurrentRecord)
{
    Recordset a = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    // b is a copy of a, and moving either moves both: from the last record a steps back, goes to
    // the first, then before it, and b sees BOF.
    Recordset b = a;
    b.MoveLast();
    EXPECT_EQ(a.RecordCount(), b.RecordCount());
    EXPECT_EQ(a.Fields("COMMON_NAMES").Value(), b.Fields("COMMON_NAMES").Value());
    a.MovePrevious();
    a.MoveFirst();
    a.MovePrevious();
    EXPECT_TRUE(b.IsBOF());
    EXPECT_EQ(errorNumber([&] { b.MovePrevious(); }), NoCurrentRecord);
}

TEST(DatabaseEmpty, AnEmptyTableMeetsError3021)
{
    testing_support::ScratchFolder scratch;
    // An empty table is both BOF and EOF with a count of 0; moves throw NoCurrentRecord, while
    // FindFirst only sets NoMatch.
    const QString path = scratch.write("KVDATA.mdb", plant_tables::image({plant_tables::kalveraData({})}));
    Database db = OpenDatabase(path);
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES", dbOpenDynaset);
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(errorNumber([&] { rs.MoveLast(); }), NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.MoveFirst(); }), NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), NoCurrentRecord);
    rs.FindFirst("COMMON_NAMES = 'x'");
    EXPECT_TRUE(rs.NoMatch());
}

TEST(DatabaseOpen, AWindowsStylePathIsResolved)
{
    testing_support::ScratchFolder scratch;
    scratch.write("Program/KVDATA.mdb", plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())}));
    // The path uses backslashes and a different case from "Program/KVDATA.mdb"; the replace turns
    // any remaining forward slashes into backslashes as well.
    const QString windowsPath = QDir::toNativeSeparators(scratch.path()) + "\\program\\kvdata.MDB";
    Database db = OpenDatabase(QString(windowsPath).replace(u'/', u'\\'));
    EXPECT_EQ(db.TableNames(), QStringList{"KALVERA_DATA"});
}

TEST(DatabaseOpen, BadFilesGiveTheLayersFailures)
{
    testing_support::ScratchFolder scratch;
    const QByteArray good = plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())});
    ASSERT_FALSE(good.isEmpty());
    const auto open = [&](const QByteArray& bytes) {
        return errorNumber([&] { OpenDatabase(scratch.write("bad.mdb", bytes)); });
    };
    EXPECT_EQ(errorNumber([&] { OpenDatabase(scratch.file("missing.mdb")); }), CannotFindFile);
    // A folder exists but cannot be opened as a file: CannotOpenFile, not CannotFindFile.
    EXPECT_EQ(errorNumber([&] { OpenDatabase(scratch.path()); }), CannotOpenFile);
    EXPECT_EQ(open(QByteArray()), UnrecognizedFormat);
    EXPECT_EQ(open("COMMON_NAMES,FAMILY\nYucca,AGAVACEAE\n"), UnrecognizedFormat);
    QByteArray jet4 = good;
    // One changed header byte at 0x14 is enough for the file to be refused as unrecognized.
    jet4[0x14] = 1;
    EXPECT_EQ(open(jet4), UnrecognizedFormat);
    // A cut inside a page and a cut of whole pages are both damage, not an unknown format.
    EXPECT_EQ(open(good.left(3000)), DatabaseDamaged);
    EXPECT_EQ(open(good.left(good.size() - 2048)), DatabaseDamaged);   // whole pages, last one missing
    QByteArray noCatalog = good;
    // Changing the first byte of page 2, or zeroing every page after the first, also gives
    // DatabaseDamaged.
    noCatalog[2 * 2048] = 0x01;
    EXPECT_EQ(open(noCatalog), DatabaseDamaged);
    QByteArray zeros = good;
    std::fill(zeros.begin() + 2048, zeros.end(), '\0');
    EXPECT_EQ(open(zeros), DatabaseDamaged);
    // The untouched image opens, so each failure above comes from its edit.
    EXPECT_EQ(open(good), 0);
}

TEST(DatabaseOpen, ADatabaseWithoutTheTableOpensAndItsQueriesFail)
{
    jet::Table other;
    other.name = "OTHER";
    other.columns = {{"NAME", jet::Column::Type::Text, 50}};
    other.rows = {{std::string("x")}};
    // A file without KALVERA_DATA opens and lists its tables; only a query on the missing table
    // fails.
    Database db = OpenDatabaseImage(plant_tables::image({other}), "other.mdb");
    EXPECT_EQ(db.TableNames(), QStringList{"OTHER"});
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES"); }),
              TableNotFound);
}

TEST(DatabaseOpen, AnEncryptedDatabaseIsRead)
{
    jet::WriteOptions options;
    options.encryptionKey = 0x12345678;
    const QByteArray bytes = plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())}, options);
    // The reader is given no key: the encrypted image opens and reads all rows from its bytes
    // alone.
    Database db = OpenDatabaseImage(bytes, "encrypted.mdb");
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), long(plant_tables::sampleFlora().size()));
}

namespace {

// Gives a file a modification time of its own choosing.
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    // The file is opened because setFileTime needs an open file; ReadWrite leaves its contents as
    // they are.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QStringList commonNames(const Database& db)
{
    // Every common name in name order, read through the column helper.
    return column(db.OpenRecordset("SELECT COMMON_NAMES FROM KALVERA_DATA ORDER BY COMMON_NAMES"), "COMMON_NAMES");
}

// Two databases of the same size that differ in one plant's name.
struct TwoFloras {
    // Only the first plant's name changes, from Yucca to Yukka, of equal length, so both images
    // have the same size, which the reopen tests assert.
    QByteArray before = plant_tables::image({plant_tables::kalveraData(plant_tables::sampleFlora())});
    QByteArray after = [] {
        std::vector<Plant> flora = plant_tables::sampleFlora();
        flora[0].common = "Yukka";
        return plant_tables::image({plant_tables::kalveraData(flora)});
    }();
};

} // namespace

TEST(DatabaseReopen, AFileChangedOnDiskIsReadAgain)
{
    testing_support::ScratchFolder scratch;
    const TwoFloras floras;
    ASSERT_EQ(floras.before.size(), floras.after.size());
    // A fixed UTC time, so each modification time is set by the test and not by the clock.
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    const QString path = scratch.write("KVDATA.mdb", floras.before);
    setModified(path, noon);
    Database first = OpenDatabase(path);
    ASSERT_TRUE(commonNames(first).contains("Yucca"));

    // Same size, a later modification time: read again.
    scratch.write("KVDATA.mdb", floras.after);
    // Same size but a time one second later: the next opening reads the new bytes, and first still
    // shows the old name.
    setModified(path, noon.addSecs(1));
    EXPECT_TRUE(commonNames(OpenDatabase(path)).contains("Yukka"));
    // The connection opened before keeps what it read.
    EXPECT_TRUE(commonNames(first).contains("Yucca"));

    // Another size: read again; a damaged file fails as it would the first time.
    const QByteArray fewer = plant_tables::image({plant_tables::kalveraData({plant_tables::sampleFlora()[2]})});
    scratch.write("KVDATA.mdb", fewer);
    // The time is the same as before but the size differs, so the size change alone causes the new
    // read.
    setModified(path, noon.addSecs(1));
    EXPECT_EQ(commonNames(OpenDatabase(path)), QStringList{"O'Brien's rose"});
    // The damaged write keeps the size changing, and opening it fails as on a first read; a
    // removed file gives CannotFindFile.
    scratch.write("KVDATA.mdb", fewer.left(fewer.size() - 2048));
    EXPECT_EQ(errorNumber([&] { OpenDatabase(path); }), DatabaseDamaged);
    // And a file gone is not found, whatever was read from it before.
    QFile::remove(path);
    EXPECT_EQ(errorNumber([&] { OpenDatabase(path); }), CannotFindFile);
}

TEST(DatabaseReopen, AnUnchangedFileIsNotReadAgainAndEachOpeningIsAConnectionOfItsOwn)
{
    testing_support::ScratchFolder scratch;
    const TwoFloras floras;
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    const QString path = scratch.write("KVDATA.mdb", floras.before);
    setModified(path, noon);
    Database first = OpenDatabase(path);

    // Bytes changed behind the same size and modification time: what was read
    // is what the next opening gets.
    scratch.write("KVDATA.mdb", floras.after);
    // Size and time unchanged: the second opening gets what the first read, not the new bytes.
    setModified(path, noon);
    Database second = OpenDatabase(QString(path).replace(u'/', u'\\'));
    EXPECT_EQ(commonNames(second), commonNames(first));
    EXPECT_EQ(second.TableNames(), first.TableNames());
    // Name gives back the path as it was passed, backslashes included.
    EXPECT_EQ(second.Name(), QString(path).replace(u'/', u'\\'));

    // Each is a connection of its own: closing one leaves the other as it was.
    Recordset kept = first.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    // Closing first leaves second, the recordset opened from first and a new opening all with
    // every record.
    first.Close();
    EXPECT_EQ(commonNames(second).size(), long(plant_tables::sampleFlora().size()));
    kept.MoveLast();
    EXPECT_EQ(kept.RecordCount(), long(plant_tables::sampleFlora().size()));
    EXPECT_EQ(commonNames(OpenDatabase(path)).size(), long(plant_tables::sampleFlora().size()));
}

// Columns that are not text, as any Jet 3 file may have them: loaded with their
// types, so that SQL orders and compares them as Jet does, and read as DAO
// gives them (as text and with their type).
#include "platform/db/database.h"
#include "tools/jet/jet_writer.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace platform::db;

namespace {

using T = jet::Column::Type;
using Row = std::vector<std::optional<std::string>>;

// OLE values in the row, on a long-value page, and along a chain of them.
const std::string smallPicture = "BM\x01\x02";
// 1500 bytes of one value, large enough to leave the row, as the comment above says.
const std::string pagePicture(1500, '\xA5');
const std::string chainedPicture = [] {
    std::string s;
    // char(i * 7) wraps modulo 256, so the 7000 bytes vary along the chain and a misordered or
    // truncated chain would not compare equal.
    for (int i = 0; i < 7000; ++i) s += char(i * 7);
    return s;
}();

Database typedDatabase()
{
    jet::Table t;
    t.name = "Products";
    // Each entry is name, type and, for Name only, a size.
    t.columns = {{"ID", T::Long},        {"Name", T::Text, 50}, {"Discontinued", T::Boolean},
                 {"Shelf", T::Byte},     {"Stock", T::Integer}, {"UnitPrice", T::Currency},
                 {"Weight", T::Single},  {"Ratio", T::Double},  {"Added", T::DateTime},
                 {"Code", T::Binary},    {"Picture", T::Ole}};
    // The IDs are stored out of order (10, 2, 100, 11, 1), so sorting as text would give 1, 10,
    // 100, 11, 2, while numeric order gives 1, 2, 10, 11, 100. The "" values in the fourth row are
    // empty rather than Null. The last row has Null in every typed column.
    t.rows = {
        Row{"10", "ten", "true", "255", "-32768", "1234.5678", "0.1", "1e+20", "1955-03-04", "AB", smallPicture},
        Row{"2", "two", "false", "0", "32767", "-0.5", "-2.5", "0.000123", "1855-03-04 14:05:09", std::nullopt, pagePicture},
        Row{"100", "hundred", "1", "7", "11", "100", "3.25", "-7", "1899-12-30 06:30:00", "\x01\x02\x03", chainedPicture},
        Row{"11", "eleven", "0", "9", "5", "100.01", "1", "2", "1899-12-29 06:00:00", "", ""},
        Row{"1", "one", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    std::string error;
    const auto image = jet::databaseImage({t}, {}, &error);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(image) << error;
    return OpenDatabaseImage(QByteArray(reinterpret_cast<const char*>(image->data()), qsizetype(image->size())),
                             QStringLiteral("typed.mdb"));
}

QStringList column(Recordset rs, const QString& field)
{
    QStringList out;
    // Walks from the first record to EOF, showing Null as "<null>" so that Null and empty text
    // stay distinguishable.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        out << rs.Fields(field).ValueOrNull().value_or(QStringLiteral("<null>"));
    return out;
}

} // namespace

TEST(TypedColumns, ReadAsDaoGivesThem)
{
    const Database db = typedDatabase();
    const Recordset rs = db.OpenRecordset("SELECT * FROM Products ORDER BY ID", dbOpenSnapshot);
    EXPECT_EQ(column(rs, "ID"), QStringList({"1", "2", "10", "11", "100"}));
    // Both "true" and "1" read as True. The Null boolean of row ID 1 reads as False, as the check
    // further down confirms.
    EXPECT_EQ(column(rs, "Discontinued"), QStringList({"False", "False", "True", "False", "True"}));
    EXPECT_EQ(column(rs, "Shelf"), QStringList({"<null>", "0", "255", "9", "7"}));
    EXPECT_EQ(column(rs, "Stock"), QStringList({"<null>", "32767", "-32768", "5", "11"}));
    EXPECT_EQ(column(rs, "UnitPrice"), QStringList({"<null>", "-0.5", "1234.5678", "100.01", "100"}));
    EXPECT_EQ(column(rs, "Weight"), QStringList({"<null>", "-2.5", "0.1", "1", "3.25"}));
    // A Double of 1e+20 is shown as "1E+20".
    EXPECT_EQ(column(rs, "Ratio"), QStringList({"<null>", "0.000123", "1E+20", "2", "-7"}));
    // A date with no time part shows only the date. A value on 12/30/1899 shows only its time,
    // while 12/29/1899 keeps both date and time.
    EXPECT_EQ(column(rs, "Added"), QStringList({"<null>", "3/4/1855 2:05:09 PM", "3/4/1955",
                                                 "12/29/1899 6:00:00 AM", "6:30:00 AM"}));

    // A copy, because rs is const and moving the cursor needs a non-const Recordset.
    Recordset r = rs;
    r.MoveFirst();
    EXPECT_TRUE(r.Fields("Picture").IsNull());
    EXPECT_EQ(r.Fields("Discontinued").Variant(), QVariant(false));  // never Null
    // Rows now follow ID order: 2, then 10, 11 and 100.
    r.MoveNext();
    EXPECT_EQ(r.Fields("ID").Type(), dbLong);
    EXPECT_EQ(r.Fields("ID").Variant(), QVariant(qlonglong(2)));
    EXPECT_EQ(r.Fields("UnitPrice").Type(), dbCurrency);
    EXPECT_EQ(r.Fields("Added").Type(), dbDate);
    EXPECT_EQ(r.Fields("Added").Variant().toDateTime(),
              QDateTime(QDate(1855, 3, 4), QTime(14, 5, 9), Qt::UTC));
    EXPECT_EQ(r.Fields("Picture").Type(), dbLongBinary);
    EXPECT_EQ(r.Fields("Picture").Variant().toByteArray(), QByteArray::fromStdString(pagePicture));
    EXPECT_TRUE(r.Fields("Code").IsNull());
    r.MoveNext();
    EXPECT_EQ(r.Fields("Code").Variant().toByteArray(), QByteArray("AB"));
    // The two bytes 0x41 0x42 read as one little-endian UTF-16 unit, 0x4241.
    EXPECT_EQ(r.Fields("Code").Value(), QString(QChar(0x4241)));  // two bytes a character
    EXPECT_EQ(r.Fields("Picture").Variant().toByteArray(), QByteArray::fromStdString(smallPicture));
    r.MoveNext();
    EXPECT_EQ(r.Fields("Weight").Type(), dbSingle);
    // Row ID 11 stored "" as its Picture, which reads back as empty bytes, not Null.
    EXPECT_EQ(r.Fields("Picture").Variant().toByteArray(), QByteArray("", 0));  // empty, not Null
    EXPECT_FALSE(r.Fields("Picture").IsNull());
    r.MoveNext();
    // Row ID 100 carries the chained 7000-byte value.
    EXPECT_EQ(r.Fields("Picture").Variant().toByteArray(), QByteArray::fromStdString(chainedPicture));

    // FindFirst compares the value as text.
    r.FindFirst("Stock = '-32768'");
    ASSERT_FALSE(r.NoMatch());
    EXPECT_EQ(r.Fields("Name").Value(), "ten");
}

TEST(TypedColumns, SqlOrdersAndComparesByType)
{
    const Database db = typedDatabase();
    struct Case {
        const char* sql;
        QStringList names;
    };
    // Traces: UnitPrice > 100 keeps 1234.5678 and 100.01 but not 100 itself or Null. Stock < 10 in
    // order gives -32768 then 5. True is -1, so ORDER BY Discontinued puts True rows before False.
    // The Null boolean counts as False. Ratio DESC runs 1e20, 2, 0.000123, -7, with the Null row
    // last.
    const Case cases[] = {
        {"SELECT Name FROM Products ORDER BY ID DESC", {"hundred", "eleven", "ten", "two", "one"}},
        {"SELECT Name FROM Products WHERE UnitPrice > 100", {"ten", "eleven"}},
        {"SELECT Name FROM Products WHERE Stock < 10 ORDER BY Stock", {"ten", "eleven"}},
        {"SELECT Name FROM Products WHERE Discontinued ORDER BY Name", {"hundred", "ten"}},
        {"SELECT Name FROM Products WHERE Discontinued = -1 ORDER BY Name", {"hundred", "ten"}},
        {"SELECT Name FROM Products WHERE Discontinued = True ORDER BY Name", {"hundred", "ten"}},
        {"SELECT Name FROM Products WHERE Discontinued = False ORDER BY ID", {"one", "two", "eleven"}},
        {"SELECT Name FROM Products ORDER BY Discontinued, ID", {"ten", "hundred", "one", "two", "eleven"}},
        {"SELECT Name FROM Products WHERE Added IS NOT NULL ORDER BY Added", {"two", "eleven", "hundred", "ten"}},
        {"SELECT Name FROM Products WHERE Weight < 1 ORDER BY Weight", {"two", "ten"}},
        {"SELECT Name FROM Products ORDER BY Ratio DESC, ID", {"ten", "eleven", "two", "hundred", "one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(column(db.OpenRecordset(c.sql, dbOpenSnapshot), "Name"), c.names);
    }

    // A typed value as a parameter compares as a number, as Jet converts it.
    QueryDef q = db.CreateQueryDef("", "PARAMETERS p Text; SELECT Name FROM Products WHERE UnitPrice > p ORDER BY ID");
    // A Text parameter of "100" yields the same rows as the numeric comparison above.
    q.Parameters("p") = "100";
    EXPECT_EQ(column(q.OpenRecordset(), "Name"), QStringList({"ten", "eleven"}));

    // An expression takes the type of its values.
    Recordset count = db.OpenRecordset("SELECT Count(*) AS n, Max(Ratio) AS m FROM Products");
    // Count(*) includes the all-Null row, giving 5.
    EXPECT_EQ(count.Fields("n").Value(), "5");
    EXPECT_EQ(count.Fields("n").Type(), dbLong);
    // Max skips the Null and returns the Double 1E+20, shown as a Double is.
    EXPECT_EQ(count.Fields("m").Value(), "1E+20");
}

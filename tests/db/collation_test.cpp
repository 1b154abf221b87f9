// The one name order: platform::compareNames, which the sorted list boxes use
// and the database's ORDER BY uses (the collation KALVERA_NAMES).
#include "platform/collation.h"
#include "platform/db/database.h"
#include "db/plant_tables.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using platform::compareNames;

namespace {

const QStringList& names()
{
    // Variants that differ only in case, hyphen (ASCII, U+2011, soft hyphen U+00AD), apostrophe
    // (ASCII or U+2019), blanks (double, leading, trailing) or accents, plus the empty string and
    // lone marks: 40 names in all.
    static const QStringList n = {
        "yucca", "Yucca", "YUCCA", "Yucca-like", "Yuccalike", "Yucca like", "Yucca  like",
        "Wild-oat", "Wildoat", "Wild oat", "wild oat", "WILD-OAT", "Wild\u2011oat", "Wild\u00ADoat",
        "O'Brien", "OBrien", "O\u2019Brien", "O'brien", "o'brien", "O Brien", "O-Brien", "'Obrien",
        "Rose bush", "Rosebush", "Rose-bush", "Rose  bush", "Rose bush ", " Rose bush",
        "", "-", "'", "a", "A", "\u00e9", "E", "Crème", "Creme", "CRÈME", "Zinnia", "zinnia"};
    return n;
}

} // namespace

TEST(NameCollation, CaseIsIgnoredAndDecidesOnlyBetweenOtherwiseEqualNames)
{
    // Case is ignored at first, so "apple" comes before "Banana" and "APPLE" before "banana", yet
    // Yucca and yucca still differ; compareNamesIgnoringCase calls them equal.
    EXPECT_LT(compareNames("apple", "Banana"), 0);
    EXPECT_LT(compareNames("APPLE", "banana"), 0);
    EXPECT_NE(compareNames("Yucca", "yucca"), 0);
    EXPECT_EQ(platform::compareNamesIgnoringCase("Yucca", "YUCCA"), 0);
    // Case comes last: "yucca" and "YUCCA" stay together, before "Yucca like".
    EXPECT_LT(compareNames("yucca", "Yucca like"), 0);
    EXPECT_LT(compareNames("YUCCA", "Yucca like"), 0);
}

TEST(NameCollation, HyphensAndApostrophesArePassedOverFirst)
{
    // The mark is dropped at first, so "Wild-oat" compares as "wildoat" and comes before
    // "wildpea".
    EXPECT_LT(compareNames("Wild-oat", "Wildpea"), 0);      // "wildoat" < "wildpea"
    EXPECT_LT(compareNames("Wildoa", "Wild-oat"), 0);
    EXPECT_LT(compareNames("O'Brien", "Obrist"), 0);
    EXPECT_LT(compareNames("O\u2019Brien", "Obrist"), 0);   // the typographic apostrophe too
    EXPECT_LT(compareNames("Wild\u2011oat", "Wildpea"), 0);
    // Then they decide ties: the name with the mark first.
    EXPECT_LT(compareNames("Wild-oat", "Wildoat"), 0);
    EXPECT_LT(compareNames("O'Brien", "OBrien"), 0);
}

TEST(NameCollation, BlanksAreCharactersThatSortBeforeLetters)
{
    // A blank sorts before any letter: "Rose bush" precedes "Rosebay" because ' ' comes before
    // 'b', and two blanks precede one.
    EXPECT_LT(compareNames("Rose bush", "Rosebay"), 0);
    EXPECT_LT(compareNames("Rose  bush", "Rose bush"), 0);
    EXPECT_LT(compareNames("Rose bush", "Rose bush "), 0);
    EXPECT_LT(compareNames(" Rose", "Rose"), 0);
}

// Checks every pair and triple of the 40 names, 64000 triples: reflexive, zero only for identical
// strings, antisymmetric and transitive.
TEST(NameCollation, IsATotalOrder)
{
    const QStringList& n = names();
    for (const QString& a : n) {
        EXPECT_EQ(compareNames(a, a), 0);
        for (const QString& b : n) {
            const int ab = compareNames(a, b), ba = compareNames(b, a);
            // Zero only for identical strings means no two distinct names tie, so a sort by this
            // order has exactly one result.
            EXPECT_EQ(ab == 0, a == b) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(ab < 0, ba > 0);
            for (const QString& c : n) {
                if (ab < 0 && compareNames(b, c) < 0) {
                    EXPECT_LT(compareNames(a, c), 0);
                }
            }
        }
    }
}

TEST(NameCollation, TheDatabaseOrdersAsTheListBoxesSort)
{
    // The names a Jet 3 file can hold (U+2011 is not in Windows-1252).
    QStringList storable;
    std::vector<plant_tables::Plant> plants;
    for (const QString& name : names()) {
        // Names toWindows1252 cannot encode are left out; the assert below expects exactly one of
        // them.
        if (!jet::toWindows1252(name.toStdString())) continue;
        storable << name;
        plant_tables::Plant plant;
        plant.common = name.toStdString();
        plant.scientific = "Sci " + name.toStdString();
        plants.push_back(plant);
    }
    ASSERT_EQ(storable.size(), names().size() - 1);
    using namespace platform::db;
    // The database is built in memory; since the order has no ties, std::sort's result is unique
    // and the ORDER BY rows must equal it exactly.
    Database db = OpenDatabaseImage(plant_tables::image({plant_tables::kalveraData(plants)}));
    Recordset rs = db.OpenRecordset("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES");
    QStringList fromDb;
    while (!rs.IsEOF()) {
        // Null names show as "<null>" so they would appear in the comparison rather than being
        // skipped.
        fromDb << rs.Fields("COMMON_NAMES").ValueOrNull().value_or("<null>");
        rs.MoveNext();
    }
    QStringList sorted = storable;
    std::sort(sorted.begin(), sorted.end(), platform::nameLess);
    EXPECT_EQ(fromDb, sorted);
}

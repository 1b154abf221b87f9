#pragma once
// Jet's SQL dialect on SQLite (internal to the database layer; the tests use it).
//
// The program's queries are run by SQLite over the rows loaded from the file.
// Only what differs in Jet's dialect is translated:
//  - LIKE: Jet's patterns (* any text, ? any character, # any digit, [list],
//    [!list], [a-z]) compared without regard to case. SQLite's like() function
//    is replaced on the connection by jetLike(), so "X LIKE Y" keeps its words.
//  - text comparisons (=, <, GROUP BY) without regard to case: the loaded
//    columns have the collation JETTEXT;
//  - ORDER BY: each term sorts with the collation KALVERA_NAMES, which is
//    platform::compareNames, the order of the sorted list boxes;
//  - True and False become -1 and 0, Jet's yes/no values;
//  - & (text concatenation) becomes ||; "double-quoted" text literals become
//    'single-quoted' ones; [bracketed names] become "quoted" names;
//  - a PARAMETERS clause declares parameters; each use of a declared name (bare
//    or in brackets) becomes an SQLite parameter bound to its value. Typed text
//    therefore never becomes query text.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

struct sqlite3;

namespace platform::db::sql {

struct Translation {
    std::string text;              // SQLite's SQL, UTF-8
    QStringList parameters;        // declared parameters, in the order of declaration
    std::vector<int> bindings;     // for each SQLite parameter ?1, ?2, ...: index into parameters
};

// Translates one Jet SELECT statement. Throws platform::db::Error (3075 for a
// statement it cannot read, 3142 for text after the closing semicolon).
Translation translate(const QString& jetSql);

// Jet's LIKE: value matches pattern, without regard to case.
bool jetLike(QStringView value, QStringView pattern);

// The FindFirst criterion of the pages: a field equal to a text literal
// ("COMMON_NAMES = 'O''Brien'", also with [brackets] or "double quotes").
struct Criterion {
    QString field;
    QString value;
};
// Throws platform::db::Error 3077 when the text is not of that form.
Criterion parseCriterion(const QString& criterion);

// Registers JETTEXT, KALVERA_NAMES and like() on a connection.
bool registerDialect(sqlite3* db);

} // namespace platform::db::sql

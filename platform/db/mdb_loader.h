#pragma once
// Reading the checked copy with libmdb into SQLite (internal to the database layer).
#include "platform/db/jet3_image.h"

#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace platform::db::detail {

struct LoadedTable {
    QString name;
    QStringList columns;
};

// Reads every user table of the checked image with libmdb and stores its rows
// in a table of the same name in db, each value with its type: text and memo
// as text (collation JETTEXT); byte, integer and long as integers; single,
// double and currency as reals (currency in units, not ten-thousandths);
// yes/no as -1 or 0, as Jet counts them; a date as its Jet number (days since
// 30 December 1899, the time as the fraction); binary and OLE values as bytes;
// a replication ID as its text in braces. Each column is declared with the
// name declaredType() gives, which the reading side maps back.
// libmdb's answers (which rows, where each field lies, which are Null) are held
// against the check's plan; any difference fails with DatabaseDamaged (3049).
// Throws platform::db::Error.
std::vector<LoadedTable> loadTables(jet3::CheckedImage& image, sqlite3* db);

// The declared SQL type of a column of that Jet type, and back (nullptr and
// an unknown name: no Jet type).
const char* declaredType(int jetType);
int jetTypeOfDeclared(const char* declared);

// Fuzzing: abort at once where libmdb and the check's plan differ, so that the
// fuzzer reports it instead of the layer failing quietly.
void setAbortOnPlanMismatch(bool abort);

} // namespace platform::db::detail

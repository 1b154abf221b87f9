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
// in a table of the same name in db (text columns with collation JETTEXT).
// libmdb's answers (which rows, where each field lies, which are Null) are held
// against the check's plan; any difference fails with DatabaseDamaged (3049).
// Throws platform::db::Error.
std::vector<LoadedTable> loadTables(jet3::CheckedImage& image, sqlite3* db);

// Fuzzing: abort at once where libmdb and the check's plan differ, so that the
// fuzzer reports it instead of the layer failing quietly.
void setAbortOnPlanMismatch(bool abort);

} // namespace platform::db::detail

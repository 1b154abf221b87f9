#include "platform/db/mdb_loader.h"

#include "platform/db/database.h"

#include <glib.h>      // before mdbtools.h, which uses glib's types
#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <memory>

namespace platform::db::detail {
namespace {

bool abortOnMismatch = false;

[[noreturn]] void damaged(const QString& what)
{
    throw Error(DatabaseDamaged, QStringLiteral("The database cannot be read: %1.").arg(what));
}

// libmdb did not read what the check planned: the file is not read.
[[noreturn]] void mismatch(const char* what)
{
    if (abortOnMismatch) {
        std::fprintf(stderr, "platform::db: libmdb and the file check differ: %s\n", what);
        std::abort();
    }
    damaged(QString::fromUtf8(what));
}

struct MdbCloser {
    void operator()(MdbHandle* m) const { mdb_close(m); }
};
struct TableFreer {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString m = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        damaged(m);
    }
}

Statement prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK)
        damaged(QString::fromUtf8(sqlite3_errmsg(db)));
    return Statement(s);
}

QString quotedName(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Jet 3 text is Windows-1252 whatever the environment says (libmdb follows
// MDBICONV and MDB_JET3_CHARSET); the layer wants UTF-8.
void useWindows1252(MdbHandle* mdb)
{
    mdb_iconv_close(mdb);
    mdb->iconv_in = iconv_open("UTF-8", "CP1252");
    mdb->iconv_out = iconv_open("CP1252", "UTF-8");
    if (mdb->iconv_in == iconv_t(-1) || mdb->iconv_out == iconv_t(-1))
        throw Error(DatabaseDamaged, QStringLiteral("The text of the database cannot be converted (no CP1252 conversion)."));
}

bool convertible(int type)
{
    switch (type) {
    case MDB_TEXT: case MDB_MEMO: case MDB_BYTE: case MDB_INT: case MDB_LONGINT:
    case MDB_FLOAT: case MDB_DOUBLE: case MDB_DATETIME: case MDB_MONEY:
        return true;
    default:
        return false;
    }
}

LoadedTable loadTable(MdbHandle* mdb, MdbCatalogEntry* entry, const jet3::TablePlan& plan, sqlite3* db)
{
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        mismatch("a checked table definition was not read");
    if (int(table->num_cols) != plan.numCols)
        mismatch("a table's number of columns");

    LoadedTable loaded;
    loaded.name = QString::fromUtf8(entry->object_name);
    std::vector<int> types;
    QStringList definitions;
    for (unsigned c = 0; c < table->num_cols; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        loaded.columns << QString::fromUtf8(col->name);
        types.push_back(col->col_type);
        definitions << quotedName(loaded.columns.back()) + QStringLiteral(" TEXT COLLATE JETTEXT");
    }
    exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(loaded.name), definitions.join(u", ")));
    QStringList marks;
    for (unsigned c = 0; c < table->num_cols; ++c) marks << QStringLiteral("?");
    Statement insert = prepare(db, QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                       .arg(quotedName(loaded.name), marks.join(u',')));

    std::vector<MdbField> fields(table->num_cols);
    std::size_t bindSize = MDB_BIND_SIZE, k = 0;
    mdb_set_bind_size(mdb, bindSize);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        if (k >= plan.rows.size())
            mismatch("libmdb read more rows than the check found");
        const jet3::RowPlace& place = plan.rows[k++];
        if (table->cur_phys_pg != place.page || table->cur_row != unsigned(place.row) + 1)
            mismatch("libmdb read the rows in another order");
        int start = 0;
        std::size_t size = 0;
        mdb_find_row(mdb, place.row, &start, &size);
        if (mdb_crack_row(table.get(), start & 0x1FFF, size, fields.data()) < 0)
            mismatch("libmdb could not take apart a checked row");
        for (unsigned c = 0; c < table->num_cols; ++c) {
            const jet3::FieldPlace& f = place.fields[c];
            if (bool(fields[c].is_null) != f.null || fields[c].start != f.start || fields[c].siz != f.size)
                mismatch("libmdb found a field elsewhere than the check");
        }
        // Room for the longest memo of the row in UTF-8 (3 bytes per character at most).
        const std::size_t needed = std::max<std::size_t>(MDB_BIND_SIZE, 3 * std::size_t(place.longestMemo) + 64);
        if (needed != bindSize) {
            bindSize = needed;
            mdb_set_bind_size(mdb, bindSize);
        }
        for (unsigned c = 0; c < table->num_cols; ++c) {
            const int slot = int(c) + 1;
            if (types[c] == MDB_BOOL) {            // a yes/no value is its null bit
                sqlite3_bind_text(insert.get(), slot, fields[c].is_null ? "False" : "True", -1, SQLITE_STATIC);
                continue;
            }
            if (fields[c].is_null || !convertible(types[c])) {
                sqlite3_bind_null(insert.get(), slot);
                continue;
            }
            char* text = mdb_col_to_string(mdb, mdb->pg_buf, fields[c].start, types[c], fields[c].siz);
            if (text) sqlite3_bind_text(insert.get(), slot, text, -1, g_free);
            else sqlite3_bind_null(insert.get(), slot);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            damaged(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(insert.get());
    }
    if (k != plan.rows.size() && !(k == 0 && plan.declaresNoRows))
        mismatch("libmdb read fewer rows than the check found");
    return loaded;
}

} // namespace

void setAbortOnPlanMismatch(bool abort) { abortOnMismatch = abort; }

std::vector<LoadedTable> loadTables(jet3::CheckedImage& image, sqlite3* db)
{
    std::unique_ptr<MdbHandle, MdbCloser> mdb(
        mdb_open_buffer(image.bytes.data(), image.bytes.size(), MDB_NOFLAGS));
    if (!mdb)
        mismatch("libmdb did not open a checked file");
    useWindows1252(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        mismatch("libmdb did not read a checked catalog");

    std::vector<LoadedTable> tables;
    std::vector<bool> used(image.tables.size(), false);
    exec(db, QStringLiteral("BEGIN"));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(entry) || entry->object_name[0] == '\0')
            continue;
        const auto plan = std::find_if(image.tables.begin(), image.tables.end(), [&](const jet3::TablePlan& t) {
            return t.tdefPage == entry->table_pg;
        });
        if (plan == image.tables.end())
            mismatch("libmdb's catalog has a table that the check did not find");
        used[std::size_t(plan - image.tables.begin())] = true;
        tables.push_back(loadTable(mdb.get(), entry, *plan, db));
    }
    if (std::find(used.begin(), used.end(), false) != used.end())
        mismatch("the check found a table that libmdb's catalog lacks");
    exec(db, QStringLiteral("COMMIT"));
    return tables;
}

} // namespace platform::db::detail

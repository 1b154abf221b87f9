#include "platform/db/mdb_loader.h"

#include "platform/db/database.h"

#include <glib.h>      // before mdbtools.h, which uses glib's types
#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The declared types of the loaded columns. TEXT and LONGTEXT give SQLite's
// text affinity (a memo of digits stays text); the others its numeric or real
// affinity, under which a bound number stays a number and a blob stays bytes.
struct Declared {
    int jetType;
    const char* name;
};
constexpr Declared declaredTypes[] = {
    {MDB_BOOL, "BOOLEAN"}, {MDB_BYTE, "BYTE"}, {MDB_INT, "SHORT"}, {MDB_LONGINT, "LONG"},
    {MDB_MONEY, "CURRENCY"}, {MDB_FLOAT, "SINGLE"}, {MDB_DOUBLE, "DOUBLE"},
    {MDB_DATETIME, "DATETIME"}, {MDB_BINARY, "BINARY"}, {MDB_TEXT, "TEXT"},
    {MDB_OLE, "LONGBINARY"}, {MDB_MEMO, "LONGTEXT"}, {MDB_REPID, "GUID"},
    {MDB_NUMERIC, "DECIMAL"},
};

template <class T>
T little(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);   // the file is little-endian, as is every machine we build for
    return v;
}

QByteArray guidText(const unsigned char* p)
{
    // The first three groups are stored little-endian, the last two as they read.
    const auto hex = [](const unsigned char* b, int n, bool reversed) {
        QByteArray out;
        for (int i = 0; i < n; ++i)
            out += QByteArray::number(b[reversed ? n - 1 - i : i], 16).rightJustified(2, '0').toUpper();
        return out;
    };
    return '{' + hex(p, 4, true) + '-' + hex(p + 4, 2, true) + '-' + hex(p + 6, 2, true) + '-' +
           hex(p + 8, 2, false) + '-' + hex(p + 10, 6, false) + '}';
}

// A decimal (Access 2000's numeric type, which libmdb reads in any file): a
// sign byte, then a 128-bit whole number stored as four little-endian 32-bit
// words, the most significant first; the column's scale places the point.
QByteArray decimalText(const unsigned char* p, int scale)
{
    std::uint32_t words[4];
    for (int w = 0; w < 4; ++w)
        words[w] = little<std::uint32_t>(p + 1 + 4 * w);   // words[0] most significant
    QByteArray digits;
    bool zero = false;
    while (!zero) {
        std::uint64_t rest = 0;
        zero = true;
        for (std::uint32_t& w : words) {
            const std::uint64_t cur = (rest << 32) | w;
            w = std::uint32_t(cur / 10);
            rest = cur % 10;
            zero = zero && w == 0;
        }
        digits.prepend(char('0' + rest));
    }
    scale = std::clamp(scale, 0, 38);
    if (digits.size() <= scale)
        digits.prepend(QByteArray(scale - digits.size() + 1, '0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, '.');
    return (p[0] & 0x80) ? '-' + digits : digits;
}

using TableDef = std::unique_ptr<MdbTableDef, TableFreer>;

MdbColumn* column(MdbTableDef* table, unsigned c)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
}

// The table's definition and columns as libmdb reads them, held to the check's plan.
TableDef readDefinition(MdbCatalogEntry* entry, const jet3::TablePlan& plan)
{
    TableDef table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        mismatch("a checked table definition was not read");
    if (int(table->num_cols) != plan.numCols)
        mismatch("a table's number of columns");
    return table;
}

// Creates the SQLite table of the same name and columns, each with its declared type.
LoadedTable createTable(MdbCatalogEntry* entry, MdbTableDef* table, sqlite3* db)
{
    LoadedTable loaded;
    loaded.name = QString::fromUtf8(entry->object_name);
    QStringList definitions;
    for (unsigned c = 0; c < table->num_cols; ++c) {
        const MdbColumn* col = column(table, c);
        loaded.columns << QString::fromUtf8(col->name);
        const char* declared = declaredType(col->col_type);
        definitions << quotedName(loaded.columns.back()) + u' ' +
                           QString::fromLatin1(declared ? declared : "BLOB") +
                           QStringLiteral(" COLLATE JETTEXT");
    }
    exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(loaded.name), definitions.join(u", ")));
    return loaded;
}

Statement prepareInsert(sqlite3* db, const LoadedTable& loaded)
{
    QStringList marks;
    for (qsizetype c = 0; c < loaded.columns.size(); ++c) marks << QStringLiteral("?");
    return prepare(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quotedName(loaded.name), marks.join(u',')));
}

// The rows of one table as libmdb reads them, each held to the check's plan.
struct RowReader {
    MdbHandle* mdb;
    MdbTableDef* table;
    const jet3::TablePlan& plan;
    std::vector<MdbField> fields;  // the fields of the current row
    std::size_t count = 0;         // rows read so far
    std::size_t bindSize = MDB_BIND_SIZE;

    RowReader(MdbHandle* m, MdbTableDef* t, const jet3::TablePlan& p) : mdb(m), table(t), plan(p), fields(t->num_cols)
    {
        mdb_set_bind_size(mdb, bindSize);
        mdb_rewind_table(table);
    }

    // The plan of the next row, its fields taken apart; nullptr after the last.
    const jet3::RowPlace* next()
    {
        if (!mdb_fetch_row(table)) {
            if (count != plan.rows.size() && !(count == 0 && plan.declaresNoRows))
                mismatch("libmdb read fewer rows than the check found");
            return nullptr;
        }
        if (count >= plan.rows.size())
            mismatch("libmdb read more rows than the check found");
        const jet3::RowPlace& place = plan.rows[count++];
        if (table->cur_phys_pg != place.page || table->cur_row != unsigned(place.row) + 1)
            mismatch("libmdb read the rows in another order");
        crack(place);
        fitBindSize(place);
        return &place;
    }

    void crack(const jet3::RowPlace& place)
    {
        int start = 0;
        std::size_t size = 0;
        mdb_find_row(mdb, place.row, &start, &size);
        if (mdb_crack_row(table, start & 0x1FFF, size, fields.data()) < 0)
            mismatch("libmdb could not take apart a checked row");
        for (unsigned c = 0; c < table->num_cols; ++c) {
            const jet3::FieldPlace& f = place.fields[c];
            if (bool(fields[c].is_null) != f.null || fields[c].start != f.start || fields[c].siz != f.size)
                mismatch("libmdb found a field elsewhere than the check");
        }
    }

    // Room for the longest memo of the row in UTF-8 (3 bytes per character at most).
    void fitBindSize(const jet3::RowPlace& place)
    {
        const std::size_t needed = std::max<std::size_t>(MDB_BIND_SIZE, 3 * std::size_t(place.longestMemo) + 64);
        if (needed != bindSize) {
            bindSize = needed;
            mdb_set_bind_size(mdb, bindSize);
        }
    }
};

// Binds a value of a fixed-length type, which has the size of its type (the
// check holds it to it) and lies inside the row; false for another type.
bool bindFixed(sqlite3_stmt* s, int slot, int type, const unsigned char* v, int scale)
{
    switch (type) {
    case MDB_BYTE: sqlite3_bind_int(s, slot, v[0]); return true;
    case MDB_INT: sqlite3_bind_int(s, slot, little<std::int16_t>(v)); return true;
    case MDB_LONGINT: sqlite3_bind_int(s, slot, little<std::int32_t>(v)); return true;
    case MDB_FLOAT: sqlite3_bind_double(s, slot, double(little<float>(v))); return true;
    case MDB_DOUBLE:
    case MDB_DATETIME: sqlite3_bind_double(s, slot, little<double>(v)); return true;
    case MDB_MONEY: sqlite3_bind_double(s, slot, double(little<std::int64_t>(v)) / 10000.0); return true;
    case MDB_REPID: {
        const QByteArray guid = guidText(v);
        sqlite3_bind_text(s, slot, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        return true;
    }
    case MDB_NUMERIC: {
        const QByteArray number = decimalText(v, scale);
        sqlite3_bind_text(s, slot, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        return true;
    }
    default: return false;
    }
}

// Binds a value of a variable length: bytes in the row, an OLE value as the
// check gathered it, a text as libmdb converts it.
void bindVariable(sqlite3_stmt* s, int slot, MdbHandle* mdb, int type, const MdbField& field,
                  const jet3::FieldPlace& place)
{
    switch (type) {
    case MDB_BINARY:
        sqlite3_bind_blob(s, slot, static_cast<const unsigned char*>(mdb->pg_buf) + field.start, field.siz,
                          SQLITE_TRANSIENT);
        break;
    case MDB_OLE: {
        const std::vector<std::uint8_t>& bytes = place.longValue;
        sqlite3_bind_blob(s, slot, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                          int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case MDB_TEXT:
    case MDB_MEMO: {
        char* text = mdb_col_to_string(mdb, mdb->pg_buf, field.start, type, field.siz);
        if (text) sqlite3_bind_text(s, slot, text, -1, g_free);
        else sqlite3_bind_null(s, slot);
        break;
    }
    default: sqlite3_bind_null(s, slot); break;   // a type Jet 3 does not have
    }
}

// Binds each field of the row just read to the insert, by its column's type.
void bindRow(sqlite3_stmt* s, const RowReader& reader, const jet3::RowPlace& place)
{
    const auto* page = static_cast<const unsigned char*>(reader.mdb->pg_buf);
    for (unsigned c = 0; c < reader.table->num_cols; ++c) {
        const int slot = int(c) + 1;
        const MdbColumn* col = column(reader.table, c);
        const MdbField& field = reader.fields[c];
        if (col->col_type == MDB_BOOL)            // a yes/no value is its null bit
            sqlite3_bind_int(s, slot, field.is_null ? 0 : -1);
        else if (field.is_null)
            sqlite3_bind_null(s, slot);
        else if (!bindFixed(s, slot, col->col_type, page + field.start, col->col_scale))
            bindVariable(s, slot, reader.mdb, col->col_type, field, place.fields[c]);
    }
}

LoadedTable loadTable(MdbHandle* mdb, MdbCatalogEntry* entry, const jet3::TablePlan& plan, sqlite3* db)
{
    const TableDef table = readDefinition(entry, plan);
    LoadedTable loaded = createTable(entry, table.get(), db);
    const Statement insert = prepareInsert(db, loaded);
    RowReader reader(mdb, table.get(), plan);
    while (const jet3::RowPlace* place = reader.next()) {
        bindRow(insert.get(), reader, *place);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            damaged(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(insert.get());
    }
    return loaded;
}

} // namespace

void setAbortOnPlanMismatch(bool abort) { abortOnMismatch = abort; }

const char* declaredType(int jetType)
{
    for (const Declared& d : declaredTypes)
        if (d.jetType == jetType) return d.name;
    return nullptr;
}

int jetTypeOfDeclared(const char* declared)
{
    if (!declared) return 0;
    for (const Declared& d : declaredTypes)
        if (std::strcmp(d.name, declared) == 0) return d.jetType;
    return 0;
}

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

// Fuzzing the opening and reading of a database file: any bytes go through
// OpenDatabase's path (the file check, libmdb on the checked copy, SQLite) and
// everything the pages read is read: every table in key order, every field of
// every record, FindFirst and a LIKE search. The layer must end in rows or in
// its own Error; libmdb's answers are held against the file check's plan and a
// difference aborts (a finding).
//
// Seeds (fuzz/seeds/database/) are small files written by jet-write from CSV:
// KALVERA_DATA with memo values inside and outside the row (-m 0), a tiny table
// plain and encrypted (-k), rows over 256 bytes (jump tables), an empty table,
// a table with a column of every type (OLE values in rows and in chains).
#include "platform/db/database.h"
#include "platform/db/mdb_loader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace platform::db;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    detail::setAbortOnPlanMismatch(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        Database db = OpenDatabaseImage(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                        QStringLiteral("fuzz.mdb"));
        for (const QString& table : db.TableNames()) {
            Recordset all = db.OpenRecordset("SELECT * FROM [" + table + "]", dbOpenSnapshot);
            const QStringList fields = all.FieldNames();
            if (fields.isEmpty()) continue;
            const QString key = "[" + fields.front() + "]";
            Recordset rs = db.OpenRecordset("SELECT * FROM [" + table + "] ORDER BY " + key, dbOpenDynaset);
            if (!rs.IsEOF()) {
                rs.MoveLast();
                const long n = rs.RecordCount();
                rs.MoveFirst();
                for (long i = 0; i < n; ++i) {
                    for (const QString& f : fields) rs.Fields(f).ValueOrNull();
                    rs.MoveNext();
                }
                rs.MoveFirst();
                if (const auto v = rs.Fields(fields.front()).ValueOrNull()) {
                    rs.FindFirst(key + " = " + QuoteText(*v));
                    QueryDef q = db.CreateQueryDef("", "PARAMETERS p Text; SELECT " + key + " FROM [" + table +
                                                           "] WHERE " + key + " LIKE p ORDER BY " + key);
                    q.Parameters("p") = "*" + LikeLiteral(v->left(3)) + "*";
                    q.OpenRecordset();
                }
            }
        }
    } catch (const Error&) {
    }
    return 0;
}

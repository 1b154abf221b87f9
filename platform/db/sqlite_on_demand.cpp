// SQLite's functions as the database layer calls them, from the library
// opened at the first call (see library_on_demand.h). Without the library no
// database opens: sqlite3_open_v2 fails, and nothing else is reached.
#include "platform/library_on_demand.h"

#include <sqlite3.h>

namespace {
// One loader object for this file, shared by every wrapper below through its name, the first
// argument of each ON_DEMAND_FUNCTION; the library behind it is opened at the first call that
// needs it.
platform::LibraryOnDemand sqlite(KALVERA_SQLITE_LIBRARY);
} // namespace

// Each entry gives the loader, a value of the function's return type (empty for a void function),
// then the return type, the name, the parameter list and the argument list passed on. The value is
// a failing answer in SQLite's own terms, such as SQLITE_ERROR for binds, preparing and stepping,
// SQLITE_NULL for a column or value type, nullptr for text and blobs, and a readable text for
// sqlite3_errmsg, so callers' usual error checks also catch a missing library.
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_bind_blob,
                   (sqlite3_stmt * s, int i, const void* v, int n, void (*d)(void*)), (s, i, v, n, d))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_bind_double, (sqlite3_stmt * s, int i, double v), (s, i, v))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_bind_int, (sqlite3_stmt * s, int i, int v), (s, i, v))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_bind_null, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_bind_text,
                   (sqlite3_stmt * s, int i, const char* v, int n, void (*d)(void*)), (s, i, v, n, d))
ON_DEMAND_FUNCTION(sqlite, SQLITE_OK, int, sqlite3_close, (sqlite3 * db), (db))
ON_DEMAND_FUNCTION(sqlite, nullptr, const void*, sqlite3_column_blob, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, 0, int, sqlite3_column_bytes, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, 0, int, sqlite3_column_count, (sqlite3_stmt * s), (s))
ON_DEMAND_FUNCTION(sqlite, nullptr, const char*, sqlite3_column_decltype, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, 0.0, double, sqlite3_column_double, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, 0, sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, nullptr, const char*, sqlite3_column_name, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, nullptr, const unsigned char*, sqlite3_column_text, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, SQLITE_NULL, int, sqlite3_column_type, (sqlite3_stmt * s, int i), (s, i))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_create_collation_v2,
                   (sqlite3 * db, const char* name, int rep, void* arg,
                    int (*compare)(void*, int, const void*, int, const void*), void (*destroy)(void*)),
                   (db, name, rep, arg, compare, destroy))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_create_function_v2,
                   (sqlite3 * db, const char* name, int n, int rep, void* app,
                    void (*func)(sqlite3_context*, int, sqlite3_value**),
                    void (*step)(sqlite3_context*, int, sqlite3_value**), void (*final)(sqlite3_context*),
                    void (*destroy)(void*)),
                   (db, name, n, rep, app, func, step, final, destroy))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_deserialize,
                   (sqlite3 * db, const char* schema, unsigned char* data, sqlite3_int64 size,
                    sqlite3_int64 bufferSize, unsigned flags),
                   (db, schema, data, size, bufferSize, flags))
ON_DEMAND_FUNCTION(sqlite, "no SQL engine", const char*, sqlite3_errmsg, (sqlite3 * db), (db))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_exec,
                   (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg,
                    char** error),
                   (db, sql, callback, arg, error))
ON_DEMAND_FUNCTION(sqlite, SQLITE_OK, int, sqlite3_finalize, (sqlite3_stmt * s), (s))
ON_DEMAND_FUNCTION(sqlite, , void, sqlite3_free, (void* p), (p))
ON_DEMAND_FUNCTION(sqlite, nullptr, void*, sqlite3_malloc64, (sqlite3_uint64 n), (n))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_prepare_v2,
                   (sqlite3 * db, const char* sql, int n, sqlite3_stmt** s, const char** tail),
                   (db, sql, n, s, tail))
ON_DEMAND_FUNCTION(sqlite, SQLITE_OK, int, sqlite3_reset, (sqlite3_stmt * s), (s))
ON_DEMAND_FUNCTION(sqlite, , void, sqlite3_result_int, (sqlite3_context * c, int v), (c, v))
ON_DEMAND_FUNCTION(sqlite, , void, sqlite3_result_null, (sqlite3_context * c), (c))
ON_DEMAND_FUNCTION(sqlite, nullptr, unsigned char*, sqlite3_serialize,
                   (sqlite3 * db, const char* schema, sqlite3_int64* size, unsigned int flags),
                   (db, schema, size, flags))
ON_DEMAND_FUNCTION(sqlite, SQLITE_ERROR, int, sqlite3_step, (sqlite3_stmt * s), (s))
ON_DEMAND_FUNCTION(sqlite, 0, int, sqlite3_stmt_readonly, (sqlite3_stmt * s), (s))
ON_DEMAND_FUNCTION(sqlite, 0, int, sqlite3_value_bytes, (sqlite3_value * v), (v))
ON_DEMAND_FUNCTION(sqlite, nullptr, const unsigned char*, sqlite3_value_text, (sqlite3_value * v), (v))
ON_DEMAND_FUNCTION(sqlite, SQLITE_NULL, int, sqlite3_value_type, (sqlite3_value * v), (v))

// Opening is where a missing library shows: no handle, and the failure.
extern "C" int sqlite3_open_v2(const char* file, sqlite3** db, int flags, const char* vfs)
{
    // This definition has the library's own name with C linkage, so the program's calls to
    // sqlite3_open_v2 come here, and calling sqlite3_open_v2 by name inside it would call itself.
    // The real function is therefore looked up by name from the loaded library. decltype of the
    // declaration in sqlite3.h gives the cast the exact signature. The function-local static does
    // the lookup once, at the first call.
    static const auto real = reinterpret_cast<decltype(&sqlite3_open_v2)>(sqlite.symbol("sqlite3_open_v2"));
    // Written out by hand rather than as a macro entry because failure must also write through the
    // out-parameter, which a single fallback value cannot do.
    if (!real) {
        *db = nullptr;
        // SQLite's own open usually hands back a handle even on failure. Here *db is null, so a
        // caller that closes the handle after a failed open is given nullptr, and it must check
        // the result code rather than the handle.
        return SQLITE_CANTOPEN;
    }
    // With the library present, the result and *db are exactly what SQLite gives.
    return real(file, db, flags, vfs);
}

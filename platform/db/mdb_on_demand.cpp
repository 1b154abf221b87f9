// libmdb's functions as the database layer calls them, from the library
// opened at the first call (see library_on_demand.h). Without the library no
// file opens: mdb_open_buffer gives no handle, and nothing else is reached.
#include "platform/library_on_demand.h"

#include <glib.h>      // before mdbtools.h, which uses glib's types
#include <mdbtools.h>

namespace {
platform::LibraryOnDemand mdb(KALVERA_MDB_LIBRARY);
} // namespace

ON_DEMAND_FUNCTION(mdb, nullptr, MdbHandle*, mdb_open_buffer, (void* buffer, size_t size, MdbFileFlags flags),
                   (buffer, size, flags))
ON_DEMAND_FUNCTION(mdb, , void, mdb_close, (MdbHandle * h), (h))
ON_DEMAND_FUNCTION(mdb, , void, mdb_iconv_close, (MdbHandle * h), (h))
ON_DEMAND_FUNCTION(mdb, , void, mdb_set_bind_size, (MdbHandle * h, size_t size), (h, size))
ON_DEMAND_FUNCTION(mdb, nullptr, GPtrArray*, mdb_read_catalog, (MdbHandle * h, int type), (h, type))
ON_DEMAND_FUNCTION(mdb, 0, int, mdb_is_user_table, (MdbCatalogEntry * entry), (entry))
ON_DEMAND_FUNCTION(mdb, nullptr, MdbTableDef*, mdb_read_table, (MdbCatalogEntry * entry), (entry))
ON_DEMAND_FUNCTION(mdb, , void, mdb_free_tabledef, (MdbTableDef * table), (table))
ON_DEMAND_FUNCTION(mdb, nullptr, GPtrArray*, mdb_read_columns, (MdbTableDef * table), (table))
ON_DEMAND_FUNCTION(mdb, 0, int, mdb_rewind_table, (MdbTableDef * table), (table))
ON_DEMAND_FUNCTION(mdb, 0, int, mdb_fetch_row, (MdbTableDef * table), (table))
ON_DEMAND_FUNCTION(mdb, -1, int, mdb_find_row, (MdbHandle * h, int row, int* start, size_t* size),
                   (h, row, start, size))
ON_DEMAND_FUNCTION(mdb, 0, int, mdb_crack_row, (MdbTableDef * table, int start, size_t size, MdbField* fields),
                   (table, start, size, fields))
ON_DEMAND_FUNCTION(mdb, nullptr, char*, mdb_col_to_string,
                   (MdbHandle * h, void* buffer, int start, int type, int size), (h, buffer, start, type, size))

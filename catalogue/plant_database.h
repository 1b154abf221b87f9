#pragma once
// The program-wide handles of the plant database. Each name page's load step
// opens the database anew and overwrites all three; nothing closes them
// before the program ends. plantRecords therefore belongs to the name page
// loaded last, ordered by that page's key.
#include "platform/db/database.h"

#include <QString>

namespace Module2 {

// The plant database the name pages open: KVDATA.mdb of the program folder.
QString PlantDatabaseName();

extern QString plantDbPath;
extern platform::db::Database plantDb;
extern platform::db::Recordset plantRecords;

// Tests: the handles as at the program's start (unset).
void resetForTest();

} // namespace Module2

/*
 * Builds the plant database file's path under the program folder and holds the program-wide
 * database path, database and recordset handles, which resetForTest empties.
 */
#include "catalogue/plant_database.h"

#include "platform/paths.h"

namespace Module2 {

QString PlantDatabaseName() { return platform::programFolder() + QStringLiteral("\\KVDATA.mdb"); }

QString plantDbPath;
platform::db::Database plantDb;
platform::db::Recordset plantRecords;

void resetForTest()
{
    plantDbPath.clear();
    plantDb = {};
    plantRecords = {};
}

} // namespace Module2

#include "catalogue/plant_database.h"

namespace Module2 {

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

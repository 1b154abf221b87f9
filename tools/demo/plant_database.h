#pragma once
// The plant database of the program folder: KVDATA.mdb with the one table
// KALVERA_DATA, in the Jet 3 format the program reads.
#include <QString>

namespace demo {

inline constexpr char databaseFileName[] = "KVDATA.mdb";
inline constexpr char plantTableName[] = "KALVERA_DATA";

// Writes every demo plant into a new database at path.
bool writePlantDatabase(const QString& path, QString* error);

} // namespace demo

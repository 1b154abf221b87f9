#pragma once
// A writer of Jet 3 database files (the format of Access 95 and 97): one or more
// tables of text and memo columns with their rows. The demo data and the tests
// make their .mdb files with it.
#include <optional>
#include <string>
#include <vector>

namespace jet {

struct Column {
    enum class Type { Text, Memo };
    std::string name;
    Type type = Type::Text;
    int size = 255;              // characters, for Text columns (1..255)
};

struct Table {
    std::string name;
    std::vector<Column> columns;
    // One entry per row, one value per column, in UTF-8; no value: std::nullopt.
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// Writes a new database file with these tables, replacing any file at path.
// Returns false and, when error is given, says why.
bool writeDatabase(const std::string& path, const std::vector<Table>& tables,
                   std::string* error = nullptr);

} // namespace jet

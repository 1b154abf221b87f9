#pragma once
// A writer of Jet 3 database files (the format of Access 95 and 97): one or more
// tables with their rows, of text and memo columns (what the demo data needs)
// and, for tests of readers, of Jet's other column types. The demo data and the tests
// make their .mdb files with it.
//
// What it writes (see jet_writer.cpp for the layout): the database page, the
// catalog table MSysObjects with one entry per table, and for each table its
// definition page(s), its data pages and the long-value pages of its memo
// values. Text is stored in the Jet 3 way, as Windows-1252 bytes. No indexes,
// relationships, queries or properties are written: the files are meant for
// readers of the data (libmdb, mdb-export, the program), not for Access to
// go on editing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jet {

struct Column {
    enum class Type {
        Text, Memo, Boolean, Byte, Integer, Long, Currency, Single, Double, DateTime, Binary, Ole
    };
    std::string name;
    Type type = Type::Text;
    int size = 255;              // characters, for Text columns (1..255)
};

struct Table {
    std::string name;
    std::vector<Column> columns;
    // One entry per row, one value per column; no value: std::nullopt. Text and
    // memo values in UTF-8; numbers in decimal ("-12", "2.5", "1e-3"), currency
    // with up to four decimals; yes/no as "true"/"false" or "1"/"0" (no value is
    // "false": Jet keeps a yes/no value in the row's null mask); a date as
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; binary (up to 255) and OLE values
    // as their bytes.
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// Writes a new database file with these tables, replacing any file at path.
// Returns false and, when error is given, says why.
//
// It fails (and writes nothing) on: a table or column name that Jet does not
// allow (empty, longer than 64 characters, a leading blank, one of . ! ` [ ]
// or a control character, or the same name twice without regard to case);
// more than 255 columns; a Text size outside 1..255; a row with another number
// of values than the table has columns; a text value that is not valid UTF-8,
// holds a NUL character or a character that Windows-1252 cannot store; a Text
// value longer than its column's size; a value of another type that is not of
// the form above or out of its type's range; a row too large for one 2 KB page (memo values
// are stored out of the row, so only the Text values count).
bool writeDatabase(const std::string& path, const std::vector<Table>& tables,
                   std::string* error = nullptr);

// Less common choices, for tests of readers.
struct WriteOptions {
    // Write an "encrypted" database, as Access 97's Encrypt Database does:
    // every page after the first is RC4-scrambled with this key (0 = plain).
    std::uint32_t encryptionKey = 0;
    // Memo values up to this many bytes are stored inside their row, longer
    // ones on long-value pages (one page, or a chain of pages when longer than
    // a page holds).
    int inlineMemoLimit = 64;
};

bool writeDatabase(const std::string& path, const std::vector<Table>& tables,
                   const WriteOptions& options, std::string* error = nullptr);

// The same file as bytes, for callers that keep it in memory.
std::optional<std::vector<std::uint8_t>> databaseImage(const std::vector<Table>& tables,
                                                       const WriteOptions& options = {},
                                                       std::string* error = nullptr);

// UTF-8 to Windows-1252, as the writer stores text: nullopt when the text is not
// valid UTF-8 or has a character that Windows-1252 does not hold.
std::optional<std::string> toWindows1252(const std::string& utf8);

} // namespace jet

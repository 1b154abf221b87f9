#pragma once
// The checked copy of a Jet 3 file (internal to the database layer).
//
// libmdb trusts the file: a bad page number, row offset or memo pointer makes
// it read outside its buffers or loop for ever. So the layer never hands it the
// file itself. It reads the file once into memory, and check() walks every
// structure that libmdb will walk to read the catalog and the user tables (the
// database page, table definitions, usage maps, data pages, row layouts, memo
// pointers and chains), with libmdb's own arithmetic, and accepts the copy only
// when every read stays inside the structure it belongs to. On the way it
// makes the copy plain (an encrypted file is decrypted, its key cleared) and
// drops what the layer does not need and libmdb parses unsafely (the catalog's
// property blobs, LvProp, are marked Null). libmdb then reads that copy from
// memory (mdb_open_buffer).
//
// The result also says where libmdb must find each row and field; the loader
// compares libmdb's answers with it, so a difference between this model and
// libmdb is caught instead of trusted. OLE (long binary) values, which libmdb
// reads only through its bound-column interface, are gathered here.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::db::jet3 {

constexpr int kPageSize = 2048;

// A field of a row as libmdb's mdb_crack_row gives it: offset in the page and size.
struct FieldPlace {
    std::int32_t start = 0;
    std::int32_t size = 0;
    bool null = true;
    std::vector<std::uint8_t> longValue;  // an OLE field's bytes, gathered from its pages
};

struct RowPlace {
    std::uint32_t page = 0;
    std::uint16_t row = 0;
    std::vector<FieldPlace> fields;      // in libmdb's column order (by column number)
    std::uint32_t longestMemo = 0;       // stored bytes of the row's longest memo value
};

struct TablePlan {
    std::uint32_t tdefPage = 0;
    std::string name;                    // as stored (Windows-1252)
    int numCols = 0;
    bool declaresNoRows = false;         // the definition's row count is 0
    std::vector<RowPlace> rows;          // in the order libmdb reads them
};

struct CheckedImage {
    std::vector<std::uint8_t> bytes;     // the copy to hand to libmdb
    TablePlan catalog;                   // MSysObjects
    std::vector<TablePlan> tables;       // the user tables (type 1, not system)
};

struct CheckError {
    int number = 0;                      // the engine's error number (3343, 3049)
    std::string message;
};

// Checks a whole file given as bytes. A file that is not a Jet database, or a
// Jet 4 or later one (DAO 3.5 reads Jet 3 only), gives 3343; a truncated,
// corrupted or unsupported one gives 3049.
std::variant<CheckedImage, CheckError> check(std::vector<std::uint8_t> bytes);

} // namespace platform::db::jet3

/*
 * Validates an in-memory Jet 3 database image and records where each catalog and user-table row,
 * field and long value lies, reading every structure the way the comments here attribute to libmdb
 * so that damaged structures are rejected rather than misread. check tests the header, runs rc4
 * over the pages when the header holds a nonzero database key, and hands the bytes to Checker.
 * Checker::run reads the catalog definition on page 2, plans its rows, clears each LvProp value in
 * the copy, then plans each user table the catalog names. Planning goes from definition to usage
 * map, data pages, rows, fields and long values; any inconsistency throws Bad, which check returns
 * as a CheckError.
 */
#include "platform/db/jet3_image.h"
#include "platform/db/jet_rc4.h"
#include "platform/limits.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace platform::db::jet3 {
namespace {

// Page n starts at byte n * P throughout; check rejects files that are not a whole number of
// pages.
constexpr int P = kPageSize;
// check rejects any file with more pages than this.
constexpr std::size_t kMaxPages = std::size_t(platform::limits::largestDatabaseFile / P);
constexpr int kRowOffsets = 10;                      // data page: offsets of the rows start here
// The low 13 bits of a row-offset entry give the row's start in its page; the upper three bits are
// flags.
constexpr std::uint16_t kOffsetMask = 0x1FFF;
constexpr std::uint16_t kSkippedRow = 0x4000;        // rows libmdb passes over
// run skips any catalog row with either of these bits set in Flags, so such tables are never
// planned.
constexpr std::uint32_t kSystemFlags = 0x80000002;

// Column type codes as stored in byte 0 of each 18-byte column descriptor.
enum : std::uint8_t {
    kBool = 0x01, kByte = 0x02, kInt = 0x03, kLong = 0x04, kMoney = 0x05, kFloat = 0x06,
    kDouble = 0x07, kDateTime = 0x08, kBinary = 0x09, kText = 0x0A, kOle = 0x0B, kMemo = 0x0C,
    kRepId = 0x0F, kNumeric = 0x10
};

// Thrown anywhere inside Checker; check catches it and returns its number and message as a
// CheckError.
struct Bad {
    int number;
    std::string message;
};

[[noreturn]] void corrupt(const std::string& what)
{
    throw Bad{3049, "the database is damaged or not readable: " + what};
}

// Little-endian readers; callers must make sure the 2 or 4 bytes exist.
std::uint32_t le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

using jetformat::rc4;

// The natural size of the fixed-length types that libmdb converts.
int naturalSize(std::uint8_t type)
{
    // A nonzero result makes definition require a fixed column of exactly that size; 0 (Bool,
    // text, memo, binary, OLE) imposes no size.
    switch (type) {
    case kByte: return 1;
    case kInt: return 2;
    case kLong: case kFloat: return 4;
    case kMoney: case kDouble: case kDateTime: return 8;
    case kRepId: return 16;
    case kNumeric: return 17;
    default: return 0;
    }
}

// Case-insensitive only for ASCII letters; every other byte must match exactly, so "lvprop"
// matches "LvProp".
bool sameName(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A name as Jet allows it, in Windows-1252 (so that libmdb's conversion of it
// is the same name, never an empty one).
bool jetName(const std::string& name)
{
    // A name is 1 to 64 bytes long and does not begin with a space.
    if (name.empty() || name.size() > 64 || name[0] == ' ')
        return false;
    // Control bytes, DEL and the byte values that Windows-1252 leaves unassigned are refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return false;
    return true;
}

// num is the column's bit in the null mask, varNum its slot in the variable-offset table,
// fixedOffset its place in the fixed area after the column-count byte.
struct Col {
    std::uint8_t type = 0;
    std::uint8_t num = 0;
    std::uint16_t varNum = 0;
    bool fixed = false;
    std::uint16_t fixedOffset = 0;
    std::uint16_t size = 0;
    std::string name;
};

struct Definition {
    std::uint32_t tdef = 0;
    std::uint32_t numRows = 0;
    std::uint16_t numVarCols = 0;
    std::vector<Col> cols;                  // by column number, as libmdb orders them
    // The raw bytes of the usage-map row; byte 0 gives its kind, which definition checks.
    std::vector<std::uint8_t> usageMap;
};

// A row found through a "page and row" pointer, as libmdb's mdb_find_pg_row finds it.
struct RowRef {
    std::uint32_t page;
    // start is the row's offset in its page; size runs from there to the previous row's start, or
    // to the page end for row 0.
    int start;
    int size;
};

// Holds a reference to the caller's bytes; every page read goes through page() after a bound check
// against pages_.
class Checker {
public:
    // pages_ counts whole pages; check has already made the size a multiple of P.
    explicit Checker(std::vector<std::uint8_t>& bytes)
        : b_(bytes), pages_(std::uint32_t(bytes.size() / P)) {}

    CheckedImage run()
    {
        CheckedImage image;
        // The catalog's own definition is always read from page 2.
        const Definition catalog = definition(2);
        const int idCol = find(catalog, "Id"), nameCol = find(catalog, "Name");
        const int typeCol = find(catalog, "Type"), flagsCol = find(catalog, "Flags");
        const int propCol = find(catalog, "LvProp");
        if (idCol < 0 || nameCol < 0 || typeCol < 0 || flagsCol < 0 || propCol < 0)
            corrupt("the catalog lacks one of the columns Id, Name, Type, Flags, LvProp");
        // The exact types matter because fixedValue below reads Id, Type and Flags as fixed
        // integers and Name as raw variable bytes.
        const auto wants = [&](int c, std::uint8_t type, bool fixed) {
            return catalog.cols[c].type == type && catalog.cols[c].fixed == fixed;
        };
        // LvProp only has to be variable; its type is not checked.
        if (!wants(idCol, kLong, true) || !wants(nameCol, kText, false) ||
            !wants(typeCol, kInt, true) || !wants(flagsCol, kLong, true) || catalog.cols[propCol].fixed)
            corrupt("the catalog's columns have unexpected types");

        // The catalog is planned without following memo or OLE values.
        image.catalog = plan(catalog, false);
        // The copy is final before any table is planned (a table may be the catalog itself).
        for (RowPlace& row : image.catalog.rows)
            if (!row.fields[propCol].null)
                dropValue(row, catalog, propCol);
        // A definition page named by several catalog rows is planned once, under the first row's
        // name.
        std::set<std::uint32_t> seen;
        for (const RowPlace& row : image.catalog.rows) {
            // Reads a fixed field as 16 or 32 bits by its column size; a Null field reads as 0, so
            // a Null Type never equals 1 and its row is skipped.
            const auto fixedValue = [&](int c) -> std::uint32_t {
                const FieldPlace& f = row.fields[c];
                if (f.null) return 0;
                const std::uint8_t* p = page(row.page) + f.start;
                return catalog.cols[c].size == 2 ? le16(p) : le32(p);
            };
            const std::int16_t type = std::int16_t(fixedValue(typeCol));
            const std::uint32_t flags = fixedValue(flagsCol);
            if (type != 1 || (flags & kSystemFlags) || row.fields[nameCol].null)
                continue;
            // Only the low 24 bits of Id locate the definition: Id 0x12000007 gives page 7.
            const std::uint32_t tdef = fixedValue(idCol) & 0x00FFFFFF;
            if (!seen.insert(tdef).second)
                continue;
            const FieldPlace& n = row.fields[nameCol];
            // The name is taken as the field's raw bytes, with no conversion.
            const std::string name(reinterpret_cast<const char*>(page(row.page) + n.start), std::size_t(n.size));
            if (!jetName(name))
                corrupt("a table has no proper name");
            // User tables are planned with memo and OLE values followed and checked.
            TablePlan t = plan(definition(tdef), true);
            t.name = name;
            image.tables.push_back(std::move(t));
        }
        return image;
    }

private:
    // No bound check here; callers test n < pages_ first.
    const std::uint8_t* page(std::uint32_t n) const { return b_.data() + std::size_t(n) * P; }
    std::uint8_t* mutablePage(std::uint32_t n) { return b_.data() + std::size_t(n) * P; }

    // Returns an index into d.cols, which is sorted by column number, so it also indexes each
    // row's fields.
    static int find(const Definition& d, const char* name)
    {
        for (std::size_t i = 0; i < d.cols.size(); ++i)
            if (sameName(d.cols[i].name, name)) return int(i);
        return -1;
    }

    // A table definition and its continuation pages, read as libmdb reads them:
    // one stream made of the first page and each next page from byte 8.
    Definition definition(std::uint32_t tdef)
    {
        // Pages 0 and 1 never hold a definition, and a definition page has type byte 0x02.
        if (tdef < 2 || tdef >= pages_ || page(tdef)[0] != 0x02)
            corrupt("a table points to page " + std::to_string(tdef) + ", which is no table definition");
        // The first page is copied whole, so offsets in s before P equal offsets in that page.
        std::vector<std::uint8_t> s(page(tdef), page(tdef) + P);
        std::set<std::uint32_t> chain{tdef};
        // The next pointer sits at byte 4; the chain set and the page limit stop loops and endless
        // chains.
        for (std::uint32_t next = le32(page(tdef) + 4); next != 0; next = le32(page(next) + 4)) {
            if (next >= pages_ || page(next)[0] != 0x02 || !chain.insert(next).second ||
                chain.size() > platform::limits::largestDefinitionPages)
                corrupt("the definition on page " + std::to_string(tdef) + " continues on a bad page");
            s.insert(s.end(), page(next) + 8, page(next) + P);
        }
        // Guards each read from s beyond the fixed header.
        const auto need = [&](std::size_t at, std::size_t len) {
            if (at + len > s.size())
                corrupt("the definition on page " + std::to_string(tdef) + " is cut short");
        };

        Definition d;
        d.tdef = tdef;
        // Header fields: row count at 12, variable-column count at 23, column count at 25, index
        // counts at 27 and 31.
        d.numRows = le32(&s[12]);
        d.numVarCols = std::uint16_t(le16(&s[23]));
        const std::uint32_t numCols = le16(&s[25]);
        const std::uint32_t numIdx = le32(&s[27]);
        const std::uint32_t numRealIdx = le32(&s[31]);
        if (numCols == 0 || numCols > platform::limits::largestTableColumns)
            corrupt("a table has " + std::to_string(numCols) + " columns");
        if (numIdx > platform::limits::largestIndexCount || numRealIdx > platform::limits::largestIndexCount)
            corrupt("a table has too many indexes");
        // Descriptors follow the 43-byte header and 8 bytes per real index: with 2 real indexes
        // and 5 columns they fill bytes 59 to 148 and the names start at 149.
        std::size_t at = 43 + std::size_t(numRealIdx) * 8;
        need(at, 18 * std::size_t(numCols));
        bool hasVar = false;
        std::set<int> numbers;
        for (std::uint32_t i = 0; i < numCols; ++i, at += 18) {
            const std::uint8_t* c = &s[at];
            Col col;
            col.type = c[0];
            col.num = c[1];
            // varNum indexes the row's variable-offset table in crack.
            col.varNum = std::uint16_t(le16(c + 3));
            col.fixed = (c[13] & 0x01) != 0;
            col.fixedOffset = std::uint16_t(le16(c + 14));
            // A Bool column takes no bytes in the row; its stored size is ignored.
            col.size = col.type == kBool ? 0 : std::uint16_t(le16(c + 16));
            // Byte 2 must be zero and each number must occur once, so num fits one byte and no two
            // columns share a null-mask bit.
            if (c[2] != 0 || !numbers.insert(col.num).second)
                corrupt("a table has a bad column number");
            const int natural = naturalSize(col.type);
            // A Long column, for example, must be fixed and exactly 4 bytes long.
            if (natural && (!col.fixed || col.size != natural))
                corrupt("a table has a number column of a wrong size");
            if ((col.type == kText || col.type == kMemo || col.type == kBinary || col.type == kOle) &&
                col.fixed)
                corrupt("a table has a text column of fixed length");
            // crack checks the tighter bound against each actual row.
            if (col.fixed && col.fixedOffset + col.size > P)
                corrupt("a table has a column beyond any row");
            hasVar = hasVar || !col.fixed;
            d.cols.push_back(col);
        }
        // crack reads a variable-offset table only when numVarCols is nonzero, so this count must
        // agree with the columns.
        if (hasVar != (d.numVarCols > 0))
            corrupt("a table miscounts its columns of variable length");
        // Names follow the descriptors in descriptor order as a length byte and that many bytes;
        // they are attached before sorting so each stays with its descriptor.
        for (Col& col : d.cols) {
            need(at, 1);
            const std::size_t len = s[at++];
            if (len == 0 || len > 64)
                corrupt("a table has a column without a proper name");
            need(at, len);
            col.name.assign(reinterpret_cast<const char*>(&s[at]), len);
            if (!jetName(col.name))
                corrupt("a table has a column without a proper name");
            at += len;
        }
        // Row fields are built in this order; duplicate numbers were refused above.
        std::stable_sort(d.cols.begin(), d.cols.end(),
                         [](const Col& a, const Col& b) { return a.num < b.num; });

        // The usage-map pointer is at 35 and the free-space-map pointer at 39; the free-space map
        // is only checked to point at a valid row.
        const RowRef used = rowAt(le32(&s[35]), "usage map");
        rowAt(le32(&s[39]), "free-space map");
        d.usageMap.assign(page(used.page) + used.start, page(used.page) + used.start + used.size);
        // Kind 0 holds a 4-byte first page and then a bitmap, so it needs at least 5 bytes; kind 1
        // holds 4-byte map-page pointers.
        if (d.usageMap.empty() || d.usageMap[0] > 1 || (d.usageMap[0] == 0 && d.usageMap.size() < 5))
            corrupt("a table has a usage map of an unknown kind");
        return d;
    }

    // The row that a 4-byte page-and-row pointer names, held to the rules of a
    // data page: the page exists and is a data page, the row is one of its rows
    // (without flags) and lies between the offset table and the previous row.
    RowRef rowAt(std::uint32_t pgRow, const char* what)
    {
        // The low byte names the row, the upper 24 bits the page: 0x00000C03 is row 3 of page 12.
        const std::uint32_t pg = pgRow >> 8, row = pgRow & 0xFF;
        if (pg == 0 || pg >= pages_ || page(pg)[0] != 0x01)
            corrupt(std::string("a ") + what + " points to a page that is no data page");
        const std::uint8_t* p = page(pg);
        // The row count is at byte 8 and the 2-byte offset entries start at byte 10.
        const std::uint32_t rows = le16(p + 8);
        if (kRowOffsets + 2 * rows > std::uint32_t(P) || row >= rows)
            corrupt(std::string("a ") + what + " points to a missing row");
        const std::uint32_t raw = le16(p + kRowOffsets + 2 * row);
        // Rows are stored backwards from the page end: if row 0 starts at 1900 it runs to P, and a
        // row 1 at 1800 runs to 1900.
        const std::uint32_t end = row == 0 ? P : (le16(p + kRowOffsets + 2 * (row - 1)) & kOffsetMask);
        // Any flag bit is refused here; an empty row, where raw equals end, is accepted.
        if ((raw & ~std::uint32_t(kOffsetMask)) || raw < kRowOffsets + 2 * rows || raw > end || end > std::uint32_t(P))
            corrupt(std::string("a ") + what + " points to a damaged row");
        return RowRef{pg, int(raw), int(end - raw)};
    }

    // The page after startPg in a usage map, as libmdb's mdb_map_find_next
    // finds it (0: no more), with its arithmetic and its quirks.
    std::uint32_t nextMapped(const std::vector<std::uint8_t>& map, std::uint32_t startPg)
    {
        // Kind 0: bit i stands for page first + i; with first 10 and startPg 12 the search begins
        // at bit 3, page 13.
        if (map[0] == 0) {
            const std::uint32_t first = le32(&map[1]);
            const std::uint32_t bits = std::uint32_t(map.size() - 5) * 8;
            // When startPg lies before first, the search begins at bit 0.
            for (std::uint32_t i = startPg >= first ? startPg - first + 1 : 0; i < bits; ++i)
                if (map[5 + i / 8] & (1 << (i % 8))) return first + i;
            return 0;
        }
        // Kind 1: each map page holds (P - 4) * 8 bits after a 4-byte header, and pointer k covers
        // pages k * bits onwards.
        const std::uint32_t bits = (P - 4) * 8;
        const std::uint32_t mapPages = std::uint32_t(map.size() - 1) / 4;
        std::uint32_t offset = (startPg + 1) % bits;
        // With startPg = bits - 1 the search begins on map pointer 1 at offset 0; a zero pointer
        // is skipped without resetting offset.
        for (std::uint32_t k = (startPg + 1) / bits; k < mapPages; ++k) {
            const std::uint32_t mp = le32(&map[1 + 4 * k]);
            if (!mp) continue;              // (libmdb keeps offset here)
            // A map page has type byte 0x05.
            if (mp >= pages_ || page(mp)[0] != 0x05)
                corrupt("a usage map points to a page that is no map page");
            const std::uint8_t* bitmap = page(mp) + 4;
            for (std::uint32_t i = offset; i < bits; ++i)
                if (bitmap[i / 8] & (1 << (i % 8))) return k * bits + i;
            offset = 0;
        }
        return 0;
    }

    // The data pages of a table in the order libmdb's mdb_read_next_dpg visits
    // them: the pages of the usage map that are data pages of this table.
    std::vector<std::uint32_t> dataPages(const Definition& d)
    {
        std::vector<std::uint32_t> out;
        std::uint32_t current = 0;
        // The walk starts from 0, so the first mapped page after page 0 comes first.
        for (std::uint32_t pg; (pg = nextMapped(d.usageMap, current)) != 0; current = pg) {
            // Each page must come after the previous one, so the walk ends and no page is listed
            // twice.
            if (pg <= current || pg >= pages_)
                corrupt("a usage map names a page beyond the end of the file");
            // libmdb passes over (with a warning) a mapped page of another
            // kind or table; in a sound file there is none.
            if (page(pg)[0] != 0x01 || le32(page(pg) + 4) != d.tdef)
                corrupt("a usage map names page " + std::to_string(pg) + ", which is not the table's");
            // Kept only when its type byte is 0x01 and bytes 4 to 7 name this table's definition
            // page.
            out.push_back(pg);
        }
        return out;
    }

    TablePlan plan(const Definition& d, bool convertsMemos)
    {
        TablePlan t;
        t.tdefPage = d.tdef;
        t.numCols = int(d.cols.size());
        // Some versions of libmdb read no row of a table whose definition counts
        // none, others read its pages all the same: the rows are checked anyway.
        t.declaresNoRows = d.numRows == 0;
        for (std::uint32_t pg : dataPages(d)) {
            const std::uint8_t* p = page(pg);
            const std::uint32_t rows = le16(p + 8);
            if (kRowOffsets + 2 * rows > std::uint32_t(P))
                corrupt("data page " + std::to_string(pg) + " has too many rows");
            for (std::uint32_t r = 0; r < rows; ++r) {
                const std::uint32_t raw = le16(p + kRowOffsets + 2 * r);
                // Rows with the 0x4000 bit are passed over; the other flag bits are masked off
                // below and the row read anyway.
                if (raw & kSkippedRow)
                    continue;
                const std::uint32_t start = raw & kOffsetMask;
                const std::uint32_t end = r == 0 ? P : (le16(p + kRowOffsets + 2 * (r - 1)) & kOffsetMask);
                // Unlike rowAt, an empty row is refused here.
                if (start < kRowOffsets + 2 * rows || start >= end || end > std::uint32_t(P))
                    corrupt("data page " + std::to_string(pg) + " has a row out of place");
                RowPlace place;
                place.page = pg;
                place.row = std::uint16_t(r);
                place.fields = crack(d, pg, int(start), int(end - start));
                if (convertsMemos)
                    checkMemos(d, place);
                t.rows.push_back(std::move(place));
            }
        }
        return t;
    }

    // The fields of a Jet 3 row, computed as libmdb's mdb_crack_row computes
    // them, and held to stay inside the row.
    std::vector<FieldPlace> crack(const Definition& d, std::uint32_t pg, int rowStart, int size)
    {
        const std::uint8_t* p = page(pg);
        const auto bad = [&] { corrupt("row at " + std::to_string(rowStart) + " of page " + std::to_string(pg) + " is damaged"); };
        // rowEnd is the row's last byte, inclusive.
        const int rowEnd = rowStart + size - 1;
        // The row's first byte counts its columns; the null mask at its end has one bit per
        // column, so 10 columns need 2 bytes.
        const std::uint32_t rowCols = p[rowStart];
        const int mask = int((rowCols + 7) / 8);
        if (1 + mask > size) bad();
        int maxNum = 0;
        for (const Col& c : d.cols) maxNum = std::max(maxNum, int(c.num));
        // Every defined column's bit must lie inside the mask: a largest num of 9 needs a mask of
        // at least 2 bytes.
        if (maxNum / 8 >= mask) bad();
        const std::uint8_t* nullMask = p + rowEnd - mask + 1;

        std::uint32_t rowVarCols = 0;
        std::vector<int> off;
        int fixedLimit = size - mask;
        if (d.numVarCols > 0) {
            if (2 + mask > size) bad();
            // The variable-column count is the byte just before the null mask.
            rowVarCols = p[rowEnd - mask];
            // One jump byte per 256 bytes of row: a 600-byte row starts with 2.
            int jumps = (size - 1) / 256;
            // colPtr holds offset 0; further offsets are single bytes stored backwards from it.
            const int colPtr = rowEnd - mask - jumps - 1;
            // The offset table must not reach the column-count byte.
            if (colPtr - int(rowVarCols) < rowStart + 1) bad();
            // A 520-byte row starts with 2 jumps, but keeps 1 if fewer than 512 bytes precede the
            // offset table.
            if ((colPtr - rowStart - int(rowVarCols)) / 256 < jumps) --jumps;
            int used = 0;
            off.resize(rowVarCols + 1);
            // Each jump byte names the slot from which 256 more is added, so with one jump naming
            // 3, slots 3 onwards gain 256.
            for (std::uint32_t i = 0; i <= rowVarCols; ++i) {
                while (used < jumps && i == p[rowEnd - mask - used - 1]) ++used;
                off[i] = p[colPtr - int(i)] + used * 256;
            }
            // dataEnd is the row-relative offset where the offset table begins.
            const int dataEnd = colPtr - int(rowVarCols) - rowStart;
            // Offsets must lie after the column-count byte and before the offset table, and not
            // decrease, so no size is negative.
            if (off[0] < 1 || off[rowVarCols] > dataEnd) bad();
            for (std::uint32_t i = 0; i < rowVarCols; ++i)
                if (off[i] > off[i + 1]) bad();
            // Fixed fields must end before the first variable field.
            fixedLimit = off[0];
        }

        std::vector<FieldPlace> fields(d.cols.size());
        // If rowVarCols exceeded rowCols this would wrap to a huge value, leaving every fixed
        // column readable.
        const std::uint32_t rowFixedCols = rowCols - rowVarCols;   // unsigned, as libmdb has it
        std::uint32_t fixedFound = 0;
        for (std::size_t i = 0; i < d.cols.size(); ++i) {
            const Col& c = d.cols[i];
            FieldPlace& f = fields[i];
            // A set bit means the value is present; a clear bit means Null.
            f.null = !(nullMask[c.num / 8] & (1 << (c.num % 8)));
            // Columns beyond the counts this row stores get default places.
            if (c.fixed && fixedFound < rowFixedCols) {
                // The + 1 skips the column-count byte.
                const int colStart = c.fixedOffset + 1;
                if (colStart + c.size > fixedLimit) bad();
                f.start = rowStart + colStart;
                f.size = c.size;
                ++fixedFound;
            } else if (!c.fixed && c.varNum < rowVarCols) {
                f.start = rowStart + off[c.varNum];
                f.size = off[c.varNum + 1] - off[c.varNum];
            } else {
                // Replaces the whole place, including the null flag read above.
                f = FieldPlace{};
            }
        }
        return fields;
    }

    // Memo and OLE values as libmdb's mdb_memo_to_string follows them: inside
    // the row, on one long-value row, or along a chain of them. An OLE value's
    // bytes are kept.
    void checkMemos(const Definition& d, RowPlace& row)
    {
        for (std::size_t i = 0; i < d.cols.size(); ++i) {
            FieldPlace& f = row.fields[i];
            const bool ole = d.cols[i].type == kOle;
            // Values shorter than the 12-byte long-value header are left as they are.
            if ((d.cols[i].type != kMemo && !ole) || f.null || f.size < 12)
                continue;
            const std::uint8_t* h = page(row.page) + f.start;
            // Header: a length with flag bits at the top, then at byte 4 a page-and-row pointer.
            const std::uint32_t len = le32(h);
            std::uint32_t stored = 0;
            // Only OLE bytes are copied; oleBytes_ totals them over every table this Checker
            // plans.
            const auto keep = [&](const std::uint8_t* from, std::size_t n) {
                if (!ole) return;
                // In a sound file no two values share their bytes, so all of
                // them together are smaller than the file.
                oleBytes_ += n;
                if (oleBytes_ > b_.size())
                    corrupt("OLE values share their pages");
                f.longValue.insert(f.longValue.end(), from, from + n);
            };
            // Inline value: the bytes after the header.
            if (len & 0x80000000u) {
                stored = std::uint32_t(f.size - 12);
                keep(h + 12, stored);
            } else if (len & 0x40000000u) {
                const RowRef value = rowAt(le32(h + 4), "memo value");
                stored = std::uint32_t(value.size);
                keep(page(value.page) + value.start, stored);
            } else if ((len & 0xFF000000u) == 0 || (ole && (len & 0xC0000000u) == 0)) {
                // (an OLE value, which this check gathers, may pass 16 MB)
                if (len > b_.size())
                    corrupt("a memo value is longer than the file");
                // The first piece is read whatever its pointer (a do-while in libmdb).
                std::set<std::uint32_t> visited;
                // Chained value: a memo needs a zero top byte, an OLE value only two clear top
                // bits; each piece is a 4-byte next pointer and then data.
                std::uint32_t pgRow = le32(h + 4);
                do {
                    if (!visited.insert(pgRow).second)
                        corrupt("a memo value's pages form a loop");
                    const RowRef piece = rowAt(pgRow, "memo value");
                    if (piece.size < 4)
                        corrupt("a memo value has an empty piece");
                    // stored never exceeds len, and len is bounded by the file size, so the sum
                    // cannot overflow.
                    if (stored + std::uint32_t(piece.size - 4) > len)
                        corrupt("a memo value is longer than it says");
                    stored += std::uint32_t(piece.size - 4);
                    keep(page(piece.page) + piece.start + 4, std::size_t(piece.size - 4));
                    pgRow = le32(page(piece.page) + piece.start);
                } while (pgRow != 0);
                // The pieces together must match the declared length exactly.
                if (stored != len)
                    corrupt("a memo value is shorter than it says");
            } else {
                corrupt("a memo value of an unknown kind");
            }
            // For an inline memo of field size 40 this records 28.
            if (!ole)
                row.longestMemo = std::max(row.longestMemo, stored);
        }
    }

    // Marks a field Null in the copy (its bit in the row's null mask cleared).
    void dropValue(RowPlace& row, const Definition& d, int col)
    {
        // RowPlace keeps only page and row, so the row's bounds and mask size are read again from
        // the page.
        const std::uint8_t* p = page(row.page);
        const std::uint32_t start = le16(p + kRowOffsets + 2 * row.row) & kOffsetMask;
        const std::uint32_t end = row.row == 0 ? P : (le16(p + kRowOffsets + 2 * (row.row - 1)) & kOffsetMask);
        const int mask = int((p[start] + 7) / 8);
        const int num = d.cols[col].num;
        // The mask starts at end - mask: with end 2048, mask 2 and num 9 the byte is 2047 and the
        // bit is 1.
        mutablePage(row.page)[end - 1 - mask + 1 + num / 8] &= std::uint8_t(~(1 << (num % 8)));
        // The plan agrees with the altered bytes, so later steps see the field as Null.
        row.fields[col].null = true;
    }

    // Writes through this reference reach the caller's vector, which check then moves into the
    // image.
    std::vector<std::uint8_t>& b_;
    std::uint32_t pages_;
    std::size_t oleBytes_ = 0;
};

} // namespace

// bytes is taken by value; on success the returned image owns the altered copy.
std::variant<CheckedImage, CheckError> check(std::vector<std::uint8_t> bytes)
{
    // The array includes the terminating zero, so all 16 bytes are compared.
    static const char kSignature[16] = "Standard Jet DB";
    if (bytes.size() < 0x20 || bytes[0] != 0 || std::memcmp(&bytes[4], kSignature, 16) != 0)
        return CheckError{3343, "the file is not a Jet (Access) database"};
    if (le32(&bytes[0x14]) != 0)
        return CheckError{3343, "the database is of a later Jet version than Jet 3 (Access 95 and 97)"};
    // Three pages at least, because the catalog definition is read from page 2.
    if (bytes.size() < std::size_t(3) * P || bytes.size() % P != 0)
        return CheckError{3049, "the database file is cut short (" + std::to_string(bytes.size()) +
                                    " bytes, not a whole number of 2 KB pages)"};
    if (bytes.size() / P > kMaxPages)
        return CheckError{3049, "the database file is larger than a Jet 3 database can be"};

    // The database page's scrambled part, where the database key is.
    std::uint8_t head[126];
    // The 126 bytes from 0x18 are passed through rc4 with a fixed key; the database key lies at
    // 0x3E.
    std::memcpy(head, &bytes[0x18], sizeof head);
    rc4(0x6B39DAC7, head, sizeof head);
    const std::uint32_t key = le32(head + (0x3E - 0x18));
    if (key != 0) {
        // Each page from 1 on uses the key xor its page number (page 5 uses key ^ 5); page 0 is
        // left alone.
        for (std::size_t pg = 1; pg < bytes.size() / P; ++pg)
            rc4(key ^ std::uint32_t(pg), &bytes[pg * P], P);
        // The key is cleared and the header passed through rc4 again before writing it back, so
        // the image's header holds no key for its rewritten pages.
        std::memset(head + (0x3E - 0x18), 0, 4);
        rc4(0x6B39DAC7, head, sizeof head);
        std::memcpy(&bytes[0x18], head, sizeof head);
    }

    try {
        // Checker reads and writes bytes by reference, so bytes is moved into the image only after
        // run returns.
        Checker checker(bytes);
        CheckedImage image = checker.run();
        image.bytes = std::move(bytes);
        return image;
    } catch (const Bad& bad) {
        // Only Bad is turned into a CheckError; any other exception passes to the caller.
        return CheckError{bad.number, bad.message};
    }
}

} // namespace platform::db::jet3

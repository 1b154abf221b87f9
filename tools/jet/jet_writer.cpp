// The Jet 3 writer. Written from the public descriptions of the format (the
// mdbtools notes on the MDB file format); the layout it produces:
//
//   page 0     the database page: "Standard Jet DB", version 0 (Jet 3), code
//              page 1252 and the database key in its RC4-scrambled part
//   page 1     a data page that holds the usage maps of the tables as rows
//              (more such pages follow at the end when one is not enough)
//   page 2     the definition (TDEF) of the catalog table MSysObjects
//   then, per table: its TDEF page, its long-value (LVAL) pages and its data
//   pages, and TDEF continuation pages when a definition is longer than a page;
//   last the data pages of MSysObjects.
//
// All integers are little-endian. A data page: type 0x01, 0x01, free space (2),
// owner TDEF page (4; "LVAL" on long-value pages), row count (2), the row
// offsets (2 each), the rows packed from the end of the page towards its start.
// A Jet 3 row: column count (1), the fixed-length values, the variable-length
// values, then the offsets of the variable-length values (1 byte each, last
// first, preceded by the end-of-data offset), the jump table that gives the
// 256-byte multiples of those offsets, the number of variable-length values
// (1) and the null mask (1 bit per column, set = has a value).
#include "tools/jet/jet_writer.h"
#include "platform/db/jet_rc4.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

namespace jet {
namespace {

constexpr int kPageSize = 2048;
constexpr int kDataHeader = 10;                                  // up to the row offsets
constexpr int kMaxRowsPerPage = 255;                             // a row number is one byte
constexpr int kMaxRowBytes = kPageSize - kDataHeader - 2;        // one row alone on a page
constexpr int kMaxChunkBytes = kMaxRowBytes - 4;                 // memo chain piece
constexpr int kMapRowBytes = 128;                                // a usage map row
constexpr std::uint32_t kMaxMemoBytes = 0xFFFFFF;                // 24-bit memo length
constexpr std::uint32_t kSystemObjectFlags = 0x80000002;

enum ColType : std::uint8_t {
    kBool = 0x01, kByte = 0x02, kInt = 0x03, kLong = 0x04, kMoney = 0x05, kFloat = 0x06,
    kDouble = 0x07, kDateTime = 0x08, kBinary = 0x09, kText = 0x0A, kOle = 0x0B, kMemo = 0x0C
};

using Page = std::array<std::uint8_t, kPageSize>;

void put16(std::uint8_t* p, std::uint32_t v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; }
void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}
void append16(std::string& s, std::uint32_t v) { s.push_back(char(v & 0xFF)); s.push_back(char((v >> 8) & 0xFF)); }
void append32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

using jetformat::rc4;

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::optional<std::uint8_t> cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return std::uint8_t(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return std::uint8_t(0x80 + i);
    return std::nullopt;
}

// The next code point of UTF-8 text, or nullopt for an invalid sequence.
std::optional<char32_t> nextCodePoint(const std::string& s, std::size_t& i)
{
    const auto b = [&](std::size_t k) { return std::uint8_t(s[k]); };
    const std::uint8_t c = b(i);
    if (c < 0x80) { ++i; return c; }
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return std::nullopt;
    if (i + len > s.size()) return std::nullopt;
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += len;
    return cp;
}

bool validName(const std::string& name, std::string& encoded)
{
    const auto e = toWindows1252(name);
    if (!e || e->empty() || e->size() > 64 || (*e)[0] == ' ')
        return false;
    for (unsigned char c : *e)
        if (c < 0x20 || c == '.' || c == '!' || c == '`' || c == '[' || c == ']')
            return false;
    encoded = *e;
    return true;
}

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// --- the internal model --------------------------------------------------------

struct Col {
    std::string name;      // Windows-1252
    std::uint8_t type = kText;
    std::uint16_t length = 0;
    bool fixed = false;
    std::uint16_t fixedOffset = 0;
    std::uint16_t varIndex = 0;
};

struct Cell {
    bool null = true;
    std::string bytes;     // text as Windows-1252, fixed values as stored
};

struct TableLayout {
    std::string name;
    bool system = false;
    std::uint32_t flags = 0;
    std::vector<Col> cols;
    std::vector<std::vector<Cell>> rows;
};

void layoutColumns(std::vector<Col>& cols)
{
    std::uint16_t fixedOffset = 0, varIndex = 0;
    for (Col& c : cols) {
        if (c.fixed) {
            c.fixedOffset = fixedOffset;
            fixedOffset = std::uint16_t(fixedOffset + c.length);
        } else {
            c.varIndex = varIndex++;
        }
    }
}

int varCount(const std::vector<Col>& cols)
{
    return int(std::count_if(cols.begin(), cols.end(), [](const Col& c) { return !c.fixed; }));
}

// A Jet 3 row from the values as they go into the row (memo values already in
// their 12-byte in-row form). Returns the empty string when it cannot be laid out.
std::string packRow(const std::vector<Col>& cols, const std::vector<const Cell*>& cells)
{
    const int numCols = int(cols.size());
    const int nv = varCount(cols);
    const int maskBytes = (numCols + 7) / 8;
    std::string row;
    row.push_back(char(numCols));
    int fixedBytes = 0;
    for (const Col& c : cols)
        if (c.fixed) fixedBytes = std::max(fixedBytes, c.fixedOffset + c.length);
    row.append(std::size_t(fixedBytes), '\0');
    for (int i = 0; i < numCols; ++i)
        if (cols[i].fixed && !cells[i]->null)
            std::memcpy(&row[1 + cols[i].fixedOffset], cells[i]->bytes.data(), cols[i].length);
    std::string mask(std::size_t(maskBytes), '\0');
    for (int i = 0; i < numCols; ++i)
        if (!cells[i]->null) mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
    if (nv == 0)
        return row + mask;

    // Variable-length values in their order; offsets[v] for v < nv, offsets[nv] = end of data.
    std::vector<int> offsets(std::size_t(nv) + 1, 0);
    for (int i = 0; i < numCols; ++i) {
        if (cols[i].fixed) continue;
        offsets[cols[i].varIndex] = int(row.size());
        if (!cells[i]->null) row += cells[i]->bytes;
    }
    // Every variable-length column is placed by varIndex, in column order, so
    // the offsets rise with varIndex.
    const int eod = int(row.size());
    offsets[nv] = eod;

    // The number of jump entries follows from the row's length, which holds them.
    const int trailer = (nv + 1) + 1 + maskBytes;
    int jumps = 0;
    while ((eod + trailer + jumps - 1) / 256 != jumps) ++jumps;
    const int needed = eod / 256;   // 256-byte boundaries that the offsets cross
    if (jumps != needed && jumps != needed + 1)
        return {};
    // Offsets, last first, preceded by the end of data.
    for (int v = nv; v >= 0; --v) row.push_back(char(offsets[v] & 0xFF));
    // Jump table: entry k (nearest to var_len) names the first offset at or past
    // (k+1)*256; an entry that no offset needs is a dummy 0xFF, stored lowest.
    std::string jumpTable;
    if (jumps == needed + 1) jumpTable.push_back(char(0xFF));
    for (int k = needed - 1; k >= 0; --k) {
        int first = 0;
        while (offsets[first] < (k + 1) * 256) ++first;
        jumpTable.push_back(char(first));
    }
    row += jumpTable;
    row.push_back(char(nv));
    row += mask;
    if ((int(row.size()) - 1) / 256 != jumps)
        return {};
    return row;
}

// --- pages ---------------------------------------------------------------------

struct RowPage {
    std::uint32_t number = 0;
    std::uint32_t owner = 0;     // TDEF page of the rows' table
    bool longValues = false;     // an LVAL page
    std::vector<std::string> rows;
    int bytes = 0;

    bool fits(std::size_t len) const
    {
        return int(rows.size()) < kMaxRowsPerPage &&
               kDataHeader + 2 * int(rows.size() + 1) + bytes + int(len) <= kPageSize;
    }
    int add(std::string row)
    {
        bytes += int(row.size());
        rows.push_back(std::move(row));
        return int(rows.size()) - 1;
    }
};

class Image {
public:
    std::uint32_t addPage()
    {
        pages_.emplace_back();
        pages_.back().fill(0);
        return std::uint32_t(pages_.size() - 1);
    }
    std::uint8_t* page(std::uint32_t n) { return pages_[n].data(); }
    std::size_t count() const { return pages_.size(); }

    void writeRowPage(const RowPage& rp)
    {
        std::uint8_t* p = page(rp.number);
        p[0] = 0x01;
        p[1] = 0x01;
        const int n = int(rp.rows.size());
        put16(p + 2, std::uint32_t(kPageSize - kDataHeader - 2 * n - rp.bytes));
        if (rp.longValues) std::memcpy(p + 4, "LVAL", 4);
        else put32(p + 4, rp.owner);
        put16(p + 8, std::uint32_t(n));
        int end = kPageSize;
        for (int i = 0; i < n; ++i) {
            const std::string& r = rp.rows[std::size_t(i)];
            const int start = end - int(r.size());
            std::memcpy(p + start, r.data(), r.size());
            put16(p + kDataHeader + 2 * i, std::uint32_t(start));
            end = start;
        }
    }

    // A usage map row stored on a map page; returns its page and row.
    std::uint32_t storeMapRow(const std::string& row)
    {
        if (mapPages_.empty() || !mapPages_.back().fits(row.size())) {
            RowPage rp;
            rp.number = mapPages_.empty() ? 1 : addPage();
            mapPages_.push_back(rp);
        }
        RowPage& rp = mapPages_.back();
        const int r = rp.add(row);
        return (rp.number << 8) | std::uint32_t(r);
    }
    void flushMapPages()
    {
        for (const RowPage& rp : mapPages_) writeRowPage(rp);
    }

    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out;
        out.reserve(pages_.size() * kPageSize);
        for (const Page& p : pages_) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

private:
    std::vector<Page> pages_;
    std::vector<RowPage> mapPages_;
};

// The usage map of a set of pages: type 0 (a bitmap from a start page) when the
// pages lie within its reach, else type 1 (pointers to bitmap pages, type 0x05).
std::optional<std::string> usageMap(Image& image, const std::vector<std::uint32_t>& pages)
{
    std::string map(kMapRowBytes, '\0');
    constexpr std::uint32_t kReach = (kMapRowBytes - 5) * 8;
    if (pages.empty())
        return map;
    const std::uint32_t first = *std::min_element(pages.begin(), pages.end());
    const std::uint32_t last = *std::max_element(pages.begin(), pages.end());
    if (last - first < kReach) {
        map[0] = 0;
        put32(reinterpret_cast<std::uint8_t*>(&map[1]), first);
        for (std::uint32_t pg : pages) {
            const std::uint32_t bit = pg - first;
            map[5 + bit / 8] = char(map[5 + bit / 8] | (1 << (bit % 8)));
        }
        return map;
    }
    constexpr std::uint32_t kPerMapPage = (kPageSize - 4) * 8;
    constexpr std::uint32_t kMapPages = (kMapRowBytes - 1) / 4;
    if (last / kPerMapPage >= kMapPages)
        return std::nullopt;
    map[0] = 1;
    std::vector<std::uint32_t> mapPage(kMapPages, 0);
    for (std::uint32_t pg : pages) {
        const std::uint32_t k = pg / kPerMapPage, bit = pg % kPerMapPage;
        if (!mapPage[k]) {
            mapPage[k] = image.addPage();
            std::uint8_t* p = image.page(mapPage[k]);
            p[0] = 0x05;
            p[1] = 0x01;
            put32(reinterpret_cast<std::uint8_t*>(&map[1 + 4 * k]), mapPage[k]);
        }
        std::uint8_t* p = image.page(mapPage[k]);
        p[4 + bit / 8] = std::uint8_t(p[4 + bit / 8] | (1 << (bit % 8)));
    }
    return map;
}

struct Failure {
    std::string what;
};

class Builder {
public:
    explicit Builder(const WriteOptions& options) : options_(options) {}

    std::vector<std::uint8_t> build(std::vector<TableLayout>& tables)
    {
        image_.addPage();              // 0: the database page
        image_.addPage();              // 1: usage maps
        image_.addPage();              // 2: MSysObjects' definition
        std::vector<std::uint32_t> tdefPages;
        for (TableLayout& t : tables)
            tdefPages.push_back(writeTable(t, 0));

        TableLayout catalog = catalogLayout(tables, tdefPages);
        writeTable(catalog, 2);
        image_.flushMapPages();
        writeDatabasePage();
        if (options_.encryptionKey)
            for (std::uint32_t pg = 1; pg < image_.count(); ++pg)
                rc4(options_.encryptionKey ^ pg, image_.page(pg), kPageSize);
        return image_.bytes();
    }

private:
    // Writes a table's pages; its TDEF goes to tdefPage, or to a new page when 0.
    std::uint32_t writeTable(TableLayout& t, std::uint32_t tdefPage)
    {
        if (!tdefPage) tdefPage = image_.addPage();
        layoutColumns(t.cols);

        std::vector<std::uint32_t> dataPages;
        RowPage current;
        bool haveCurrent = false;
        std::size_t rowNumber = 0;
        for (const auto& cells : t.rows) {
            ++rowNumber;
            const std::string row = rowFor(t, cells, rowNumber);
            if (!haveCurrent || !current.fits(row.size())) {
                if (haveCurrent) image_.writeRowPage(current);
                current = RowPage{};
                current.number = image_.addPage();
                current.owner = tdefPage;
                dataPages.push_back(current.number);
                haveCurrent = true;
            }
            current.add(row);
        }
        if (haveCurrent) image_.writeRowPage(current);
        if (haveLval_) {
            image_.writeRowPage(lval_);
            haveLval_ = false;
        }

        const auto used = usageMap(image_, dataPages);
        if (!used)
            throw Failure{"table " + t.name + " needs more pages than a Jet 3 file holds"};
        std::string freeMap(kMapRowBytes, '\0');
        if (!dataPages.empty())
            put32(reinterpret_cast<std::uint8_t*>(&freeMap[1]), dataPages.front());
        const std::uint32_t usedRow = image_.storeMapRow(*used);
        const std::uint32_t freeRow = image_.storeMapRow(freeMap);
        writeDefinition(t, tdefPage, usedRow, freeRow);
        return tdefPage;
    }

    std::string rowFor(const TableLayout& t, const std::vector<Cell>& cells, std::size_t rowNumber)
    {
        // Memo values inside the row when short, unless the row then does not fit.
        std::vector<Cell> inRow(cells.size());
        std::vector<const Cell*> ptrs(cells.size());
        auto layOut = [&](bool allowInline, bool place) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Col& c = t.cols[i];
                if ((c.type != kMemo && c.type != kOle) || cells[i].null) {
                    ptrs[i] = &cells[i];
                    continue;
                }
                const std::string& v = cells[i].bytes;
                Cell& m = inRow[i];
                m.null = false;
                m.bytes.assign(12, '\0');
                auto* h = reinterpret_cast<std::uint8_t*>(&m.bytes[0]);
                if (allowInline && int(v.size()) <= options_.inlineMemoLimit) {
                    put32(h, std::uint32_t(v.size()) | 0x80000000u);
                    m.bytes += v;
                } else if (place) {
                    placeMemo(v, h);
                }
                ptrs[i] = &m;
            }
            return packRow(t.cols, ptrs);
        };
        std::string row = layOut(true, false);
        const bool inlineFits = !row.empty() && int(row.size()) <= kMaxRowBytes;
        row = layOut(inlineFits, true);
        if (row.empty() || int(row.size()) > kMaxRowBytes)
            throw Failure{"row " + std::to_string(rowNumber) + " of table " + t.name + " is " +
                          std::to_string(row.size()) + " bytes; a Jet 3 row holds at most " +
                          std::to_string(kMaxRowBytes)};
        return row;
    }

    // Stores a memo value on long-value pages and fills its 12-byte header.
    void placeMemo(const std::string& v, std::uint8_t* header)
    {
        if (int(v.size()) <= kMaxRowBytes) {
            put32(header, std::uint32_t(v.size()) | 0x40000000u);
            put32(header + 4, addLongValueRow(v));
            return;
        }
        // A chain: each piece starts with the page and row of the next (0 at the end).
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < v.size(); at += kMaxChunkBytes)
            pieces.push_back(v.substr(at, kMaxChunkBytes));
        std::uint32_t next = 0;
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            std::string row;
            append32(row, next);
            row += *it;
            next = addLongValueRow(row);
        }
        put32(header, std::uint32_t(v.size()));
        put32(header + 4, next);
    }

    std::uint32_t addLongValueRow(const std::string& row)
    {
        if (!haveLval_ || !lval_.fits(row.size())) {
            if (haveLval_) image_.writeRowPage(lval_);
            lval_ = RowPage{};
            lval_.number = image_.addPage();
            lval_.longValues = true;
            haveLval_ = true;
        }
        const int r = lval_.add(row);
        return (lval_.number << 8) | std::uint32_t(r);
    }

    void writeDefinition(const TableLayout& t, std::uint32_t tdefPage, std::uint32_t usedRow,
                         std::uint32_t freeRow)
    {
        std::string d;
        d += '\x02'; d += '\x01'; d += 'V'; d += 'C';
        append32(d, 0);                                 // next TDEF page, patched below
        append32(d, 0);                                 // length, patched below
        append32(d, std::uint32_t(t.rows.size()));
        append32(d, 0);                                 // next autonumber
        d += char(t.system ? 0x53 : 0x4E);
        append16(d, std::uint32_t(t.cols.size()));      // max columns
        append16(d, std::uint32_t(varCount(t.cols)));
        append16(d, std::uint32_t(t.cols.size()));
        append32(d, 0);                                 // logical indexes
        append32(d, 0);                                 // index entries
        append32(d, usedRow);
        append32(d, freeRow);
        for (std::size_t i = 0; i < t.cols.size(); ++i) {
            const Col& c = t.cols[i];
            const bool textual = c.type == kText || c.type == kMemo;
            d += char(c.type);
            append16(d, std::uint32_t(i));              // column number
            append16(d, c.fixed ? 0 : c.varIndex);
            append16(d, std::uint32_t(i));
            append16(d, textual ? 0x0409 : 0);          // sort order: General
            append16(d, textual ? 1252 : 0);            // code page
            append16(d, 0);
            d += char(c.fixed ? 0x03 : 0x02);           // flags: fixed length, updatable
            append16(d, c.fixed ? c.fixedOffset : 0);
            append16(d, c.length);
        }
        for (const Col& c : t.cols) {
            d += char(c.name.size());
            d += c.name;
        }
        append16(d, 0xFFFF);                            // no column usage maps
        put32(reinterpret_cast<std::uint8_t*>(&d[8]), std::uint32_t(d.size() - 8));

        // Split over pages: the first holds 2048 bytes of the stream, each
        // continuation page an 8-byte header and 2040 more.
        std::vector<std::uint32_t> pages{tdefPage};
        std::size_t rest = d.size() > kPageSize ? d.size() - kPageSize : 0;
        while (rest > 0) {
            pages.push_back(image_.addPage());
            rest = rest > kPageSize - 8 ? rest - (kPageSize - 8) : 0;
        }
        std::size_t at = 0;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            std::uint8_t* p = image_.page(pages[k]);
            std::size_t start = 0;
            if (k > 0) {
                p[0] = 0x02; p[1] = 0x01; p[2] = 'V'; p[3] = 'C';
                start = 8;
            }
            const std::size_t n = std::min<std::size_t>(kPageSize - start, d.size() - at);
            std::memcpy(p + start, d.data() + at, n);
            at += n;
            put32(p + 4, k + 1 < pages.size() ? pages[k + 1] : 0);
        }
    }

    static TableLayout catalogLayout(const std::vector<TableLayout>& tables, const std::vector<std::uint32_t>& tdefPages)
    {
        TableLayout s;
        s.name = "MSysObjects";
        s.system = true;
        auto col = [&](const char* name, std::uint8_t type, std::uint16_t length, bool fixed) {
            Col c;
            c.name = name;
            c.type = type;
            c.length = length;
            c.fixed = fixed;
            s.cols.push_back(c);
        };
        col("Id", kLong, 4, true);
        col("ParentId", kLong, 4, true);
        col("Name", kText, 255, false);
        col("Owner", kBinary, 255, false);
        col("DateCreate", kDateTime, 8, true);
        col("DateUpdate", kDateTime, 8, true);
        col("Type", kInt, 2, true);
        col("Flags", kLong, 4, true);
        col("ForeignName", kText, 255, false);
        col("Database", kMemo, 0, false);
        col("Connect", kMemo, 0, false);
        col("Lv", kOle, 0, false);
        col("LvProp", kOle, 0, false);
        col("LvModule", kOle, 0, false);
        col("LvExtra", kOle, 0, false);

        auto entry = [&](const std::string& name, std::uint32_t id, std::uint32_t flags) {
            std::vector<Cell> row(s.cols.size());
            auto fixed = [](std::uint32_t v, int len) {
                Cell c;
                c.null = false;
                for (int i = 0; i < len; ++i) c.bytes.push_back(char((v >> (8 * i)) & 0xFF));
                return c;
            };
            row[0] = fixed(id, 4);
            row[1] = fixed(0, 4);
            row[2].null = false;
            row[2].bytes = name;
            row[6] = fixed(1, 2);          // type 1: a table
            row[7] = fixed(flags, 4);
            s.rows.push_back(row);
        };
        entry("MSysObjects", 2, kSystemObjectFlags);
        for (std::size_t i = 0; i < tables.size(); ++i)
            entry(tables[i].name, tdefPages[i], tables[i].flags);
        return s;
    }

    void writeDatabasePage()
    {
        std::uint8_t* p = image_.page(0);
        p[0] = 0x00;
        p[1] = 0x01;
        std::memcpy(p + 4, "Standard Jet DB", 16);     // with its NUL
        put32(p + 0x14, 0);                             // version: Jet 3
        put16(p + 0x3A, 0x0409);                        // sort order: General
        put16(p + 0x3C, 1252);                          // code page
        put32(p + 0x3E, options_.encryptionKey);        // database key
        rc4(0x6B39DAC7, p + 0x18, 126);
    }

    WriteOptions options_;
    Image image_;
    RowPage lval_;
    bool haveLval_ = false;
};

struct ColumnKind {
    std::uint8_t type;
    std::uint16_t length;
    bool fixed;
};

ColumnKind kindOf(Column::Type type)
{
    switch (type) {
    case Column::Type::Boolean: return {kBool, 0, true};
    case Column::Type::Byte: return {kByte, 1, true};
    case Column::Type::Integer: return {kInt, 2, true};
    case Column::Type::Long: return {kLong, 4, true};
    case Column::Type::Currency: return {kMoney, 8, true};
    case Column::Type::Single: return {kFloat, 4, true};
    case Column::Type::Double: return {kDouble, 8, true};
    case Column::Type::DateTime: return {kDateTime, 8, true};
    case Column::Type::Binary: return {kBinary, 255, false};
    case Column::Type::Ole: return {kOle, 0, false};
    case Column::Type::Memo: return {kMemo, 0, false};
    case Column::Type::Text: break;
    }
    return {kText, 255, false};
}

template <class T>
std::string bytesOf(T v)
{
    std::string out(sizeof v, '\0');
    std::memcpy(&out[0], &v, sizeof v);   // little-endian, as the file wants
    return out;
}

std::optional<long long> wholeNumber(const std::string& text, long long min, long long max)
{
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<double> realNumber(const std::string& text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Currency: ten-thousandths in a 64-bit whole number, from exact decimal text.
std::optional<std::int64_t> currency(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (fraction.size() > 4 || fraction.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    fraction.resize(4, '0');
    const bool negative = !digits.empty() && digits[0] == '-';
    const auto whole = wholeNumber(digits + fraction, -922337203685477580LL * 10 - 8, 922337203685477580LL * 10 + 7);
    if (!whole || (negative && digits == "-")) return std::nullopt;
    return *whole;
}

// A date (and time) as Jet keeps it: days since 30 December 1899, the time of
// day as the fraction (after the point also for days before then).
std::optional<double> dateNumber(const std::string& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail);
    if (!(n == 3 || n == 6) || y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 ||
        mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0)
        return std::nullopt;
    // Days from the civil date (proleptic Gregorian), then from 1899-12-30.
    const auto daysFromCivil = [](int yy, int mm, int dd) {
        yy -= mm <= 2;
        const int era = (yy >= 0 ? yy : yy - 399) / 400;
        const int yoe = yy - era * 400;
        const int doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    const int days = daysFromCivil(y, mo, d) - daysFromCivil(1899, 12, 30);
    const double time = (h * 3600 + mi * 60 + sec) / 86400.0;
    return days >= 0 ? days + time : days - time;
}

// The stored bytes of a value of a column that is neither text nor memo; a
// yes/no value as one byte, 1 or 0 (it goes into the null mask).
std::optional<std::string> storedValue(std::uint8_t type, const std::string& text)
{
    switch (type) {
    case kBool:
        if (text == "true" || text == "1") return std::string(1, '\1');
        if (text == "false" || text == "0") return std::string(1, '\0');
        return std::nullopt;
    case kByte:
        if (const auto v = wholeNumber(text, 0, 255)) return bytesOf(std::uint8_t(*v));
        return std::nullopt;
    case kInt:
        if (const auto v = wholeNumber(text, -32768, 32767)) return bytesOf(std::int16_t(*v));
        return std::nullopt;
    case kLong:
        if (const auto v = wholeNumber(text, -2147483648LL, 2147483647LL)) return bytesOf(std::int32_t(*v));
        return std::nullopt;
    case kMoney:
        if (const auto v = currency(text)) return bytesOf(*v);
        return std::nullopt;
    case kFloat:
        if (const auto v = realNumber(text); v && std::abs(*v) <= 3.402823466e38)
            return bytesOf(float(*v));
        return std::nullopt;
    case kDouble:
        if (const auto v = realNumber(text)) return bytesOf(*v);
        return std::nullopt;
    case kDateTime:
        if (const auto v = dateNumber(text)) return bytesOf(*v);
        return std::nullopt;
    case kBinary:
        if (text.size() <= 255) return text;
        return std::nullopt;
    case kOle:
        if (text.size() <= kMaxMemoBytes) return text;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The caller's tables in the internal model, checked.
std::vector<TableLayout> layoutsFor(const std::vector<Table>& tables)
{
    std::vector<TableLayout> layouts;
    std::set<std::string> tableNames{"msysobjects"};
    for (const Table& t : tables) {
        TableLayout s;
        if (!validName(t.name, s.name))
            throw Failure{"table name \"" + t.name + "\" is not a Jet name"};
        if (!tableNames.insert(lower(s.name)).second)
            throw Failure{"table name \"" + t.name + "\" is used twice"};
        if (t.columns.empty() || t.columns.size() > 255)
            throw Failure{"table " + t.name + " must have 1 to 255 columns"};
        std::set<std::string> colNames;
        for (const Column& c : t.columns) {
            Col col;
            if (!validName(c.name, col.name))
                throw Failure{"column name \"" + c.name + "\" of table " + t.name + " is not a Jet name"};
            if (!colNames.insert(lower(col.name)).second)
                throw Failure{"column name \"" + c.name + "\" is used twice in table " + t.name};
            if (c.type == Column::Type::Text) {
                if (c.size < 1 || c.size > 255)
                    throw Failure{"text column " + c.name + " must hold 1 to 255 characters"};
                col.type = kText;
                col.length = std::uint16_t(c.size);
            } else {
                const ColumnKind kind = kindOf(c.type);
                col.type = kind.type;
                col.length = kind.length;
                col.fixed = kind.fixed;
            }
            s.cols.push_back(col);
        }
        std::size_t rowNumber = 0;
        for (const auto& row : t.rows) {
            ++rowNumber;
            if (row.size() != t.columns.size())
                throw Failure{"row " + std::to_string(rowNumber) + " of table " + t.name + " has " +
                              std::to_string(row.size()) + " values for " +
                              std::to_string(t.columns.size()) + " columns"};
            std::vector<Cell> cells(row.size());
            for (std::size_t i = 0; i < row.size(); ++i) {
                const auto where = [&] {
                    return "row " + std::to_string(rowNumber) + ", column " + t.columns[i].name +
                           " of table " + t.name;
                };
                const std::uint8_t type = s.cols[i].type;
                if (type != kText && type != kMemo) {
                    if (!row[i] && type != kBool) continue;
                    const auto stored = storedValue(type, row[i].value_or("false"));
                    if (!stored)
                        throw Failure{"the value in " + where() + " is not a value of its column's type"};
                    if (type == kBool) {
                        cells[i].null = (*stored)[0] == 0;
                    } else {
                        cells[i].null = false;
                        cells[i].bytes = *stored;
                    }
                    continue;
                }
                if (!row[i]) continue;
                if (row[i]->find('\0') != std::string::npos)
                    throw Failure{"the value in " + where() + " holds a NUL character"};
                auto bytes = toWindows1252(*row[i]);
                if (!bytes)
                    throw Failure{"the value in " + where() +
                                  " is not UTF-8 text that Windows-1252 can hold"};
                if (s.cols[i].type == kText && bytes->size() > s.cols[i].length)
                    throw Failure{"the value in " + where() + " is longer than the column's " +
                                  std::to_string(s.cols[i].length) + " characters"};
                if (s.cols[i].type == kMemo && bytes->size() > kMaxMemoBytes)
                    throw Failure{"the memo value in " + where() + " is too long"};
                cells[i].null = false;
                cells[i].bytes = std::move(*bytes);
            }
            s.rows.push_back(std::move(cells));
        }
        layouts.push_back(std::move(s));
    }
    return layouts;
}

} // namespace

std::optional<std::string> toWindows1252(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = nextCodePoint(utf8, i);
        if (!cp) return std::nullopt;
        const auto b = cp1252Byte(*cp);
        if (!b) return std::nullopt;
        out.push_back(char(*b));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> databaseImage(const std::vector<Table>& tables,
                                                       const WriteOptions& options,
                                                       std::string* error)
{
    try {
        std::vector<TableLayout> layouts = layoutsFor(tables);
        Builder builder(options);
        return builder.build(layouts);
    } catch (const Failure& f) {
        if (error) *error = f.what;
        return std::nullopt;
    }
}

bool writeDatabase(const std::string& path, const std::vector<Table>& tables,
                   const WriteOptions& options, std::string* error)
{
    const auto image = databaseImage(tables, options, error);
    if (!image)
        return false;
    const std::string temp = path + ".partial";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image->data()), std::streamsize(image->size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            if (error) *error = "cannot write " + path;
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        if (error) *error = "cannot replace " + path;
        return false;
    }
    return true;
}

bool writeDatabase(const std::string& path, const std::vector<Table>& tables, std::string* error)
{
    return writeDatabase(path, tables, WriteOptions{}, error);
}

} // namespace jet

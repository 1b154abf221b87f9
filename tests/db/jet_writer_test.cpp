// The Jet 3 writer: what it writes reads back identically through libmdb (the
// database layer) and through mdb-export; what it cannot write it refuses.
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "tools/jet/jet_writer.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <random>

using jet::Column;
using Row = std::vector<std::optional<std::string>>;

namespace {

// Text columns default to 255 characters; memo columns carry size 0.
Column text(const std::string& name, int size = 255) { return {name, Column::Type::Text, size}; }
Column memo(const std::string& name) { return {name, Column::Type::Memo, 0}; }

// The name of column i: "C0", "C1" and so on. Written as an append: GCC 12 at
// -O3 warns falsely (-Wrestrict) on "C" + std::to_string(i) inlined here.
std::string columnName(int i) { return std::string("C").append(std::to_string(i)); }

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// What mdb-export prints for a table: the names, then each row with text in
// double quotes (inner quotes doubled) and nothing for Null or empty text.
QByteArray exportedCsv(const jet::Table& t)
{
    // Column names are joined with commas and never quoted.
    std::string out;
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        out += (c ? "," : "") + t.columns[c].name;
    out += "\n";
    for (const Row& row : t.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) out += ",";
            // Null and empty text both print nothing, so this export cannot tell them apart;
            // readBack can.
            if (row[c] && !row[c]->empty()) {
                std::string v = *row[c];
                std::string q;
                // Each double quote inside a value is doubled.
                for (char ch : v) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                out += "\"" + q + "\"";
            }
        }
        out += "\n";
    }
    return QByteArray::fromStdString(out);
}

// Returns standard output. On a timeout after 60 seconds, a crash or a nonzero exit it returns a
// bracketed message with standard error, so the comparison fails showing why instead of comparing
// empty output.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "<" + program.toUtf8() + " failed: " + p.readAllStandardError() + ">";
    return p.readAllStandardOutput();
}

bool haveMdbTools() { return !QStandardPaths::findExecutable("mdb-export").isEmpty(); }

// Every row read back through the database layer, in the file's order.
std::vector<Row> readBack(const QString& path, const jet::Table& t)
{
    using namespace platform::db;
    // The name is bracketed so tables with spaces in their names can be read.
    Recordset rs = OpenDatabase(path).OpenRecordset(QString::fromStdString("SELECT * FROM [" + t.name + "]"));
    std::vector<Row> rows;
    while (!rs.IsEOF()) {
        Row row;
        for (const Column& c : t.columns) {
            // ValueOrNull keeps Null apart from empty text, so the rows can be compared with
            // optional values.
            const auto v = rs.Fields(QString::fromStdString(c.name)).ValueOrNull();
            row.push_back(v ? std::optional<std::string>(v->toStdString()) : std::nullopt);
        }
        rows.push_back(row);
        rs.MoveNext();
    }
    return rows;
}

jet::Table varietyTable()
{
    jet::Table t;
    t.name = "KALVERA_DATA";
    t.columns = {text("COMMON_NAMES"), text("FAMILY", 50), memo("NOTES"), text("A", 200), text("B", 200),
                 text("C", 200), text("D", 200), text("E", 200), text("F", 200), memo("MORE")};
    const std::vector<std::string> names = {
        "O'Brien's rose", "Crème brûlée", "Ærø heath", "Œillet d'été", "Šípek", "Ÿ-berry", "€uro weed",
        "“Quoted” thistle", "naïve façade", "Straße-grass", "Tab\there", "Quote \" inside", "", "'", "''"};
    const std::vector<std::size_t> memoSizes = {0, 5, 64, 65, 2036, 2037, 2048, 5000, 40000, 100};
    for (std::size_t i = 0; i < 700; ++i) {
        Row r;
        // The first 15 rows take the names as they are, including "", "'" and "''"; later rows
        // repeat them followed by the row number, e.g. row 20 gets "€uro weed 20".
        r.push_back(names[i % names.size()] + (i < names.size() ? "" : " " + std::to_string(i)));
        // FAMILY is Null whenever i % 7 == 3, e.g. rows 3, 10 and 17.
        r.push_back(i % 7 == 3 ? std::nullopt : std::optional<std::string>("FAM'ILY é " + std::to_string(i)));
        // The memo length is counted in UTF-8 bytes: the pattern is repeated m times, then cut to
        // its first m bytes.
        const std::size_t m = memoSizes[i % memoSizes.size()];
        // NOTES is Null whenever i % 11 == 5.
        r.push_back(i % 11 == 5 ? std::nullopt
                                : std::optional<std::string>(repeat("é’\r\nline, \"q\" ", m).substr(0, m)));
        for (int k = 0; k < 6; ++k) {
            // Each column gets a different length from 0 to 200; e.g. row 1, column 2 has (37 +
            // 106) % 201 = 143 characters.
            const std::size_t len = (i * 37 + std::size_t(k) * 53) % 201;   // rows up to about 1300 bytes
            r.push_back(std::string(len, char('a' + k)));
        }
        // MORE is Null on every third row (i % 3 == 0); otherwise it holds i % 300 copies of ü, so
        // row 1 has one.
        r.push_back(i % 3 ? std::optional<std::string>(repeat("ü", i % 300)) : std::nullopt);
        t.rows.push_back(r);
    }
    return t;
}

} // namespace

TEST(JetWriter, ReadsBackIdenticallyThroughLibmdb)
{
    testing_support::ScratchFolder scratch;
    const jet::Table t = varietyTable();
    const QString path = scratch.file("variety.mdb");
    std::string error;
    // The rows are compared one at a time, so a failure names the first row that differs.
    ASSERT_TRUE(jet::writeDatabase(path.toStdString(), {t}, &error)) << error;
    const std::vector<Row> back = readBack(path, t);
    ASSERT_EQ(back.size(), t.rows.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        ASSERT_EQ(back[i], t.rows[i]) << "row " << i;
}

TEST(JetWriter, ReadsBackIdenticallyThroughMdbExport)
{
    if (!haveMdbTools()) GTEST_SKIP() << "mdb-export is not installed";
    testing_support::ScratchFolder scratch;
    const jet::Table t = varietyTable();
    const QString path = scratch.file("variety.mdb");
    ASSERT_TRUE(jet::writeDatabase(path.toStdString(), {t}));
    // mdb-ver must report the file as JET3, and mdb-tables -1 must list the single table.
    EXPECT_EQ(run("mdb-ver", {path}).trimmed(), "JET3");
    EXPECT_EQ(run("mdb-tables", {"-1", path}).trimmed(), "KALVERA_DATA");
    const QByteArray exported = run("mdb-export", {path, "KALVERA_DATA"});
    const QByteArray expected = exportedCsv(t);
    // The sizes are compared first, and the contents only through ==, so a mismatch reports the
    // sizes without printing both exports.
    EXPECT_EQ(exported.size(), expected.size());
    EXPECT_TRUE(exported == expected);
}

TEST(JetWriter, SeveralTablesAndAnEmptyOne)
{
    testing_support::ScratchFolder scratch;
    // Each table is written as name, columns, then rows.
    jet::Table a{"PLANTS", {text("NAME", 40), memo("TEXT")}, {{std::string("Agave"), std::string("Spiny")}}};
    jet::Table b{"EMPTY", {text("X")}, {}};
    jet::Table c{"Families and kinds", {text("Family name"), text("KIND", 20)},
                 {{std::string("AGAVACEAE"), std::nullopt}, {std::nullopt, std::string("")}}};
    const QString path = scratch.file("three.mdb");
    ASSERT_TRUE(jet::writeDatabase(path.toStdString(), {a, b, c}));
    // Table names come back in the order the tables were written.
    EXPECT_EQ(platform::db::OpenDatabase(path).TableNames(), (QStringList{"PLANTS", "EMPTY", "Families and kinds"}));
    EXPECT_EQ(readBack(path, a), a.rows);
    EXPECT_EQ(readBack(path, b), b.rows);
    EXPECT_EQ(readBack(path, c), c.rows);
    if (haveMdbTools()) {
        EXPECT_EQ(run("mdb-export", {path, "Families and kinds"}), exportedCsv(c));
        // An empty table exports only its header line.
        EXPECT_EQ(run("mdb-export", {path, "EMPTY"}), "X\n");
    }
}

TEST(JetWriter, ALargeTableUsesTheSecondKindOfUsageMap)
{
    testing_support::ScratchFolder scratch;
    jet::Table t{"BIG", {text("NAME", 20), text("A"), text("B"), text("C"), text("D"), text("E"), text("F"),
                         text("G")}, {}};
    // 1300 rows, each 250 characters in each of seven columns.
    for (int i = 0; i < 1300; ++i) {               // a row of some 1800 bytes: a page each
        Row r{std::to_string(i)};
        for (int k = 0; k < 7; ++k) r.push_back(std::string(250, char('A' + k)));
        t.rows.push_back(r);
    }
    const QString path = scratch.file("big.mdb");
    ASSERT_TRUE(jet::writeDatabase(path.toStdString(), {t}));
    const std::vector<Row> back = readBack(path, t);
    ASSERT_EQ(back.size(), t.rows.size());
    EXPECT_EQ(back.front(), t.rows.front());
    EXPECT_EQ(back.back(), t.rows.back());
    if (haveMdbTools()) {
        // One header line plus 1300 rows.
        EXPECT_EQ(run("mdb-export", {path, "BIG"}).count('\n'), 1301);
    }
}

TEST(JetWriter, AnEncryptedFileReadsBack)
{
    testing_support::ScratchFolder scratch;
    const jet::Table t = varietyTable();
    jet::WriteOptions options;
    // The same rows must still read back with an encryption key set and inlineMemoLimit at zero.
    options.encryptionKey = 0x5EC12E7;
    options.inlineMemoLimit = 0;
    const QString path = scratch.file("secret.mdb");
    ASSERT_TRUE(jet::writeDatabase(path.toStdString(), {t}, options));
    EXPECT_EQ(readBack(path, t), t.rows);
    if (haveMdbTools()) {
        EXPECT_TRUE(run("mdb-export", {path, "KALVERA_DATA"}) == exportedCsv(t));
    }
}

TEST(JetWriter, RefusesWhatJetCannotHold)
{
    // A refusal counts only when databaseImage fails and also sets a non-empty error message.
    const auto fails = [](const std::vector<jet::Table>& tables) {
        std::string error;
        const bool failed = !jet::databaseImage(tables, {}, &error);
        return failed && !error.empty();
    };
    const jet::Table good{"T", {text("NAME", 10)}, {{std::string("ok")}}};
    EXPECT_FALSE(fails({good}));
    // Refused table names: empty, containing a dot, starting with a space, 65 characters long, a
    // second table whose name differs only in case, and MSysObjects.
    EXPECT_TRUE(fails({{"", {text("A")}, {}}}));
    EXPECT_TRUE(fails({{"A.B", {text("A")}, {}}}));
    EXPECT_TRUE(fails({{" lead", {text("A")}, {}}}));
    EXPECT_TRUE(fails({{std::string(65, 'x'), {text("A")}, {}}}));
    // Refused columns: brackets in the name, two names that differ only in case, no columns at
    // all, and sizes 0 or 256.
    EXPECT_TRUE(fails({{"T", {text("A[1]")}, {}}}));
    EXPECT_TRUE(fails({{"T", {text("A"), text("a")}, {}}}));
    EXPECT_TRUE(fails({good, {"t", {text("A")}, {}}}));
    EXPECT_TRUE(fails({{"MSysObjects", {text("A")}, {}}}));
    EXPECT_TRUE(fails({{"T", {}, {}}}));
    EXPECT_TRUE(fails({{"T", {text("A", 0)}, {}}}));
    EXPECT_TRUE(fails({{"T", {text("A", 256)}, {}}}));
    // Refused values: longer than the column size, more values than columns, characters outside
    // Windows-1252, truncated UTF-8 and an embedded NUL.
    EXPECT_TRUE(fails({{"T", {text("A", 3)}, {{std::string("four")}}}}));
    EXPECT_TRUE(fails({{"T", {text("A")}, {{std::string("a"), std::string("b")}}}}));
    EXPECT_TRUE(fails({{"T", {text("A")}, {{std::string("日本")}}}}));
    EXPECT_TRUE(fails({{"T", {text("A")}, {{std::string("\xC3")}}}}));
    EXPECT_TRUE(fails({{"T", {text("A")}, {{std::string("a\0b", 3)}}}}));
    // One row, filled below with ten values of 255 characters.
    jet::Table wide{"T", {}, {{}}};
    for (int i = 0; i < 10; ++i) {
        wide.columns.push_back(text(columnName(i)));
        wide.rows[0].push_back(std::string(255, 'w'));
    }
    EXPECT_TRUE(fails({wide}));                      // 2550 bytes: more than a page holds
    std::vector<Column> many;
    // 256 columns are refused even with no rows.
    for (int i = 0; i < 256; ++i) many.push_back(text(columnName(i)));
    EXPECT_TRUE(fails({{"T", many, {}}}));
}

TEST(JetWriter, Windows1252)
{
    // toWindows1252 turns UTF-8 into one byte per character; € becomes 0x80.
    EXPECT_EQ(jet::toWindows1252("Crème €"), std::string("Cr\xE8me \x80"));
    EXPECT_EQ(jet::toWindows1252("’Ÿ"), std::string("\x92\x9F"));
    // Invalid or unmappable UTF-8 yields nullopt rather than a substitute byte.
    EXPECT_EQ(jet::toWindows1252("\xC2\x81"), std::nullopt);     // U+0081: no character in 1252
    EXPECT_EQ(jet::toWindows1252("\xED\xA0\x80"), std::nullopt); // a surrogate
    EXPECT_EQ(jet::toWindows1252("\xC0\xAF"), std::nullopt);     // overlong
}

TEST(JetWriter, EveryWindows1252CharacterSurvivesLibmdbAndMdbExport)
{
    // All printable Windows-1252 characters: 95 from ASCII, the 27 defined in 0x80 to 0x9F, and
    // the 96 from 0xA0 to 0xFF.
    QString all;
    for (char16_t c = 0x20; c < 0x7F; ++c) all += QChar(c);
    all += QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    for (char16_t c = 0xA0; c <= 0xFF; ++c) all += QChar(c);
    ASSERT_EQ(all.size(), 95 + 27 + 96);
    const std::string v = all.toStdString();
    // The same 218 characters go into a memo and a text column; 218 is within the text column's
    // default size of 255.
    const jet::Table t{"T", {memo("V"), text("W")}, {{v, v}}};
    testing_support::ScratchFolder scratch;
    const QString path = scratch.file("cp.mdb");
    ASSERT_TRUE(jet::writeDatabase(path.toStdString(), {t}));
    EXPECT_EQ(readBack(path, t), t.rows);
    if (haveMdbTools()) {
        EXPECT_TRUE(run("mdb-export", {path, "T"}) == exportedCsv(t));
    }
}

// Fuzzing the Jet SQL side of the database layer: the input's lines are a LIKE
// value and pattern, Jet SQL to translate, a FindFirst criterion, and text typed
// into the special searches' box, which goes through the partial-name search
// as a parameter. Nothing may crash, hang or fail other than with the layer's
// Error; typed text may never make the search fail.
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "tools/jet/jet_writer.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

using namespace platform::db;

namespace {

QueryDef& partialSearch()
{
    static QueryDef q = [] {
        jet::Table t{"KALVERA_DATA", {{"COMMON_NAMES", jet::Column::Type::Text, 255}}, {}};
        for (const char* n : {"O'Brien's rose", "Star [*] thistle 100% _x_", "Crème", "Yucca", "#1 agave?"})
            t.rows.push_back({std::string(n)});
        const auto image = jet::databaseImage({t});
        const QByteArray bytes(reinterpret_cast<const char*>(image->data()), qsizetype(image->size()));
        static Database db = OpenDatabaseImage(bytes, "jet_sql_fuzz.mdb");
        return db.CreateQueryDef("", "PARAMETERS pstrState Text; SELECT COMMON_NAMES FROM KALVERA_DATA "
                                     "WHERE COMMON_NAMES LIKE pstrState ORDER BY COMMON_NAMES");
    }();
    return q;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) return 0;
    const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = all.split(u'\n');
    sql::jetLike(lines.value(0), lines.value(1));
    try {
        sql::translate(lines.value(2));
    } catch (const Error&) {
    }
    try {
        sql::parseCriterion(lines.value(3));
    } catch (const Error&) {
    }
    const QString typed = lines.value(4);
    QueryDef& q = partialSearch();
    q.Parameters("pstrState") = "*" + LikeLiteral(typed) + "*";
    Recordset rs = q.OpenRecordset(dbOpenDynaset);      // must not throw
    while (!rs.IsEOF()) {
        if (!rs.Fields("COMMON_NAMES").Value().contains(typed, Qt::CaseInsensitive) && !typed.isEmpty())
            std::abort();                                 // typed text is matched as itself
        rs.MoveNext();
    }
    return 0;
}

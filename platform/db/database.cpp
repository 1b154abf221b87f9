#include "platform/db/database.h"

#include "platform/db/jet3_image.h"
#include "platform/db/jet_sql.h"
#include "platform/db/mdb_loader.h"
#include "platform/limits.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace platform::db {

// --- errors and fields -------------------------------------------------------------

Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number) {}

namespace {

[[noreturn]] void nothing()
{
    throw Error(ObjectNotSet, QStringLiteral("Object variable or With block variable not set."));
}

[[noreturn]] void noCurrentRecord()
{
    throw Error(NoCurrentRecord, QStringLiteral("No current record."));
}

int indexOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

} // namespace

Field::Field(QString name, DataType type, QVariant value)
    : name_(std::move(name)), type_(type), value_(std::move(value)) {}

namespace {

// A number as the language's Str$ and CStr write it: the shortest form with up
// to the type's significant digits, an exponent as "E+20" or "E-07".
QString numberText(double v, int digits)
{
    QString t = QString::number(v, 'g', digits);
    t.replace(u'e', u'E');
    return t;
}

// A date as DAO's value converts to text with the US English settings.
QString dateText(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const QString timeText = QStringLiteral("%1:%2:%3 %4")
                                 .arg(time.hour() % 12 == 0 ? 12 : time.hour() % 12)
                                 .arg(time.minute(), 2, 10, QChar(u'0'))
                                 .arg(time.second(), 2, 10, QChar(u'0'))
                                 .arg(time.hour() < 12 ? u"AM" : u"PM");
    const QString dateText = QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
    if (time == QTime(0, 0))
        return dateText;
    if (date == QDate(1899, 12, 30))
        return timeText;
    return dateText + u' ' + timeText;
}

QString text(DataType type, const QVariant& v)
{
    switch (type) {
    case dbBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case dbSingle: return numberText(v.toDouble(), 7);
    case dbDouble:
    case dbDecimal: return numberText(v.toDouble(), 15);
    case dbCurrency: {
        QString t = QString::number(v.toDouble(), 'f', 4);
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
        return t == u"-0" ? QStringLiteral("0") : t;
    }
    case dbDate:
        return v.userType() == QMetaType::QDateTime ? dateText(v.toDateTime()) : numberText(v.toDouble(), 15);
    case dbBinary:
    case dbLongBinary: {
        // A byte array assigned to a string: two bytes a character, low byte first.
        const QByteArray b = v.toByteArray();
        QString t;
        t.reserve((b.size() + 1) / 2);
        for (qsizetype i = 0; i < b.size(); i += 2)
            t += QChar(char16_t(std::uint8_t(b[i]) | (i + 1 < b.size() ? std::uint8_t(b[i + 1]) << 8 : 0)));
        return t;
    }
    default:
        return v.userType() == QMetaType::Double ? numberText(v.toDouble(), 15) : v.toString();
    }
}

} // namespace

QString Field::Value() const
{
    if (IsNull())
        throw Error(InvalidUseOfNull, QStringLiteral("Invalid use of Null (field %1).").arg(name_));
    return text(type_, value_);
}

std::optional<QString> Field::ValueOrNull() const
{
    if (IsNull())
        return std::nullopt;
    return text(type_, value_);
}

// --- record sets -------------------------------------------------------------------

struct Recordset::Data {
    RecordsetType type = dbOpenDynaset;
    QStringList names;
    std::vector<DataType> types;                  // per column
    std::vector<QVariant> values;                 // row after row; invalid: Null
    long rows = 0;
    long position = 0;                            // -1: BOF, rows: EOF
    long reached = 0;                             // DAO's RecordCount
    bool noMatch = false;

    const QVariant& value(long row, int col) const
    {
        return values[std::size_t(row) * std::size_t(names.size()) + std::size_t(col)];
    }
    void reach(long row) { reached = std::max(reached, row + 1); }
};

Recordset::Data& Recordset::data() const
{
    if (!d_) nothing();
    return *d_;
}

RecordsetType Recordset::Type() const { return data().type; }

void Recordset::MoveFirst()
{
    Data& d = data();
    if (d.rows == 0) noCurrentRecord();
    d.position = 0;
    d.reach(0);
}

void Recordset::MoveLast()
{
    Data& d = data();
    if (d.rows == 0) noCurrentRecord();
    d.position = d.rows - 1;
    d.reach(d.position);
}

void Recordset::MoveNext()
{
    Data& d = data();
    if (d.rows == 0 || d.position >= d.rows) noCurrentRecord();
    ++d.position;
    if (d.position < d.rows) d.reach(d.position);
}

void Recordset::MovePrevious()
{
    Data& d = data();
    if (d.rows == 0 || d.position < 0) noCurrentRecord();
    --d.position;
}

bool Recordset::IsBOF() const
{
    const Data& d = data();
    return d.rows == 0 || d.position < 0;
}

bool Recordset::IsEOF() const
{
    const Data& d = data();
    return d.rows == 0 || d.position >= d.rows;
}

long Recordset::RecordCount() const { return data().reached; }

void Recordset::FindFirst(const QString& criterion)
{
    Data& d = data();
    const sql::Criterion c = sql::parseCriterion(criterion);
    const int col = indexOf(d.names, c.field);
    if (col < 0)
        throw Error(UnknownFieldInCriterion,
                    QStringLiteral("The engine does not recognize '%1' as a valid field name or expression.")
                        .arg(c.field));
    for (long r = 0; r < d.rows; ++r) {
        const QVariant& v = d.value(r, col);
        if (v.isValid() && text(d.types[std::size_t(col)], v).compare(c.value, Qt::CaseInsensitive) == 0) {
            d.position = r;
            d.reach(r);
            d.noMatch = false;
            return;
        }
    }
    d.noMatch = true;
}

bool Recordset::NoMatch() const { return data().noMatch; }

Field Recordset::Fields(const QString& name) const
{
    const Data& d = data();
    const int col = indexOf(d.names, name);
    if (col < 0)
        throw Error(ItemNotFound, QStringLiteral("Item not found in this collection (%1).").arg(name));
    if (d.position < 0 || d.position >= d.rows) noCurrentRecord();
    return Field(d.names[col], d.types[std::size_t(col)], d.value(d.position, col));
}

QStringList Recordset::FieldNames() const { return data().names; }

// --- parameters and queries ----------------------------------------------------------

Parameter& Parameter::operator=(const QString& value)
{
    value_ = value;
    set_ = true;
    return *this;
}

Parameter& Parameter::operator=(std::nullopt_t)
{
    value_.reset();
    set_ = true;
    return *this;
}

struct QueryDef::Data {
    Database database;
    QString name;
    QString sql;
    std::vector<Parameter> parameters;
};

QString QueryDef::Name() const
{
    if (!d_) nothing();
    return d_->name;
}

QString QueryDef::SQL() const
{
    if (!d_) nothing();
    return d_->sql;
}

Parameter& QueryDef::Parameters(const QString& name)
{
    if (!d_) nothing();
    for (Parameter& p : d_->parameters)
        if (p.name_.compare(name, Qt::CaseInsensitive) == 0) return p;
    throw Error(ItemNotFound, QStringLiteral("Item not found in this collection (%1).").arg(name));
}

Recordset QueryDef::OpenRecordset(RecordsetType type) const
{
    if (!d_) nothing();
    if (d_->database.IsNothing()) nothing();
    return d_->database.run(d_->sql, type, &d_->parameters);
}

// --- databases -------------------------------------------------------------------------

// A connection opened ahead, with the query it ran and that query's rows:
// the connection until a step takes it, the rows until the first
// OpenRecordset of that SQL on it takes them. Guarded by its ledger's lock.
struct ConnectionsAhead::Kept {
    QString path;
    qint64 size = -1;
    std::filesystem::file_time_type modified;
    std::shared_ptr<Database::Data> connection;
    QString sql;
    std::shared_ptr<Recordset::Data> rows;
};

// What one ConnectionsAhead holds, and what the steps read themselves while it
// lasted. Its lock guards all of it, and the connections' rows kept.
struct ConnectionsAhead::Ledger {
    std::mutex lock;
    bool cleared = false;
    std::vector<std::shared_ptr<Kept>> kept;
    QStringList missed;
};

struct Database::Data {
    QString name;
    sqlite3* db = nullptr;
    QStringList tables;
    // On a connection opened ahead: where its rows kept are, and whose.
    std::shared_ptr<ConnectionsAhead::Kept> ahead;
    std::shared_ptr<ConnectionsAhead::Ledger> aheadLedger;
    ~Data() { sqlite3_close(db); }
};

Database::Data& Database::data() const
{
    if (!d_) nothing();
    return *d_;
}

QString Database::Name() const { return data().name; }
QStringList Database::TableNames() const { return data().tables; }

namespace {

// Prepares translated SQL; SQLite's complaints in the engine's words.
Statement prepareQuery(sqlite3* db, const sql::Translation& tr)
{
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, tr.text.c_str(), int(tr.text.size()), &s, &tail) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        if (message.startsWith(u"no such table: "))
            throw Error(TableNotFound,
                        QStringLiteral("The engine cannot find the input table or query '%1'.")
                            .arg(message.mid(15)));
        if (message.startsWith(u"no such column: "))
            throw Error(TooFewParameters,
                        QStringLiteral("Too few parameters. Expected 1 (%1).").arg(message.mid(16)));
        throw Error(SyntaxError, QStringLiteral("Syntax error in query: %1.").arg(message));
    }
    Statement statement(s);
    if (!s)
        throw Error(SyntaxError, QStringLiteral("Syntax error in query: no statement."));
    if (!sqlite3_stmt_readonly(s) || sqlite3_column_count(s) == 0)
        throw Error(InvalidOperation, QStringLiteral("Invalid operation: only a query opens a record set."));
    return statement;
}

// The value of a result column as a field of that type holds it.
QVariant value(sqlite3_stmt* s, int c, DataType type)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL: return {};
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
        const QByteArray b(bytes, sqlite3_column_bytes(s, c));
        if (type == dbBinary || type == dbLongBinary) return b;
        return QString::fromUtf8(b);
    }
    default: break;
    }
    switch (type) {
    case dbBoolean: return sqlite3_column_int64(s, c) != 0;
    case dbByte: case dbInteger: case dbLong:
        if (sqlite3_column_type(s, c) == SQLITE_INTEGER) return qlonglong(sqlite3_column_int64(s, c));
        return sqlite3_column_double(s, c);
    case dbCurrency: case dbSingle: case dbDouble: case dbDecimal:
        return sqlite3_column_double(s, c);
    case dbDate: {
        // Days since 30 December 1899; the fraction is the time of day, also
        // for days before it (-1.25 is 29 December 1899, 6 AM).
        const double days = sqlite3_column_double(s, c);
        if (!(days > -657435.0 && days < 2958466.0)) return days;   // outside years 100 to 9999
        const double whole = std::trunc(days);
        const qint64 seconds = std::llround(std::abs(days - whole) * 86'400.0);   // as Jet keeps time
        const QDateTime base(QDate(1899, 12, 30).addDays(qint64(whole)), QTime(0, 0), Qt::UTC);
        return base.addSecs(seconds);
    }
    case dbBinary: case dbLongBinary: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
        return QByteArray(bytes, sqlite3_column_bytes(s, c));
    }
    default: {
        if (sqlite3_column_type(s, c) == SQLITE_INTEGER) return qlonglong(sqlite3_column_int64(s, c));
        if (sqlite3_column_type(s, c) == SQLITE_FLOAT) return sqlite3_column_double(s, c);
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        return QString::fromUtf8(t, sqlite3_column_bytes(s, c));
    }
    }
}

} // namespace

namespace {

// On a connection opened ahead: the rows of the query read ahead, the first
// time that query runs on it; a miss noted otherwise.
std::shared_ptr<Recordset::Data> takeRowsAhead(Database::Data& d, const QString& sql, bool parameters)
{
    if (!d.ahead)
        return nullptr;
    ConnectionsAhead::Ledger& ledger = *d.aheadLedger;
    const std::lock_guard<std::mutex> locker(ledger.lock);
    if (!parameters && d.ahead->rows && d.ahead->sql == sql)
        return std::exchange(d.ahead->rows, nullptr);
    if (!ledger.cleared)
        ledger.missed << QStringLiteral("rows ") + sql;
    return nullptr;
}

} // namespace

Recordset Database::run(const QString& sqlText, RecordsetType type,
                        const std::vector<Parameter>* parameters) const
{
    Data& d = data();
    if (std::shared_ptr<Recordset::Data> ahead = takeRowsAhead(d, sqlText, parameters != nullptr)) {
        ahead->type = type;
        return Recordset(std::move(ahead));
    }
    const sql::Translation tr = sql::translate(sqlText);
    int missing = 0;
    for (const QString& name : tr.parameters) {
        bool set = false;
        if (parameters)
            for (const Parameter& p : *parameters)
                if (p.name_.compare(name, Qt::CaseInsensitive) == 0) set = p.set_;
        if (!set) ++missing;
    }
    if (missing)
        throw Error(TooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(missing));

    Statement statement = prepareQuery(d.db, tr);
    sqlite3_stmt* s = statement.get();
    for (std::size_t k = 0; k < tr.bindings.size(); ++k) {
        const QString& name = tr.parameters[tr.bindings[k]];
        for (const Parameter& p : *parameters) {
            if (p.name_.compare(name, Qt::CaseInsensitive) != 0) continue;
            if (p.value_) {
                const QByteArray utf8 = p.value_->toUtf8();
                sqlite3_bind_text(s, int(k) + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(s, int(k) + 1);
            }
        }
    }

    auto rs = std::make_shared<Recordset::Data>();
    rs->type = type;
    const int cols = sqlite3_column_count(s);
    // A column of a table has the type it was loaded with; an expression the
    // type of its first value that has one.
    std::vector<bool> typeKnown;
    for (int c = 0; c < cols; ++c) {
        rs->names << QString::fromUtf8(sqlite3_column_name(s, c));
        const int jetType = detail::jetTypeOfDeclared(sqlite3_column_decltype(s, c));
        rs->types.push_back(jetType == 0x10 ? dbDecimal : jetType ? DataType(jetType) : dbText);
        typeKnown.push_back(jetType != 0);
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            const int storage = sqlite3_column_type(s, c);
            DataType& columnType = rs->types[std::size_t(c)];
            if (!typeKnown[std::size_t(c)] && storage != SQLITE_NULL) {
                columnType = storage == SQLITE_INTEGER ? dbLong : storage == SQLITE_FLOAT ? dbDouble
                           : storage == SQLITE_BLOB    ? dbLongBinary : dbText;
                typeKnown[std::size_t(c)] = true;
            }
            rs->values.push_back(value(s, c, columnType));
        }
        ++rs->rows;
    }
    if (rc != SQLITE_DONE)
        throw Error(SyntaxError, QStringLiteral("The query failed: %1.").arg(QString::fromUtf8(sqlite3_errmsg(d.db))));
    rs->position = 0;
    rs->reached = rs->rows > 0 ? 1 : 0;
    return Recordset(rs);
}

Recordset Database::OpenRecordset(const QString& sql, RecordsetType type) const
{
    return run(sql, type, nullptr);
}

QueryDef Database::CreateQueryDef(const QString& name, const QString& sqlText) const
{
    Data& d = data();
    const sql::Translation tr = sql::translate(sqlText);
    prepareQuery(d.db, tr);                       // fails now for SQL that cannot run
    QueryDef q;
    q.d_ = std::make_shared<QueryDef::Data>();
    q.d_->database = *this;
    q.d_->name = name;
    q.d_->sql = sqlText;
    for (const QString& p : tr.parameters) {
        Parameter parameter;
        parameter.name_ = p;
        q.d_->parameters.push_back(parameter);
    }
    return q;
}

namespace {

// A new connection of its own, with the dialect, for the rows of one file.
std::unique_ptr<Database::Data> newConnection(const QString& name)
{
    auto d = std::make_unique<Database::Data>();
    d->name = name;
    if (sqlite3_open_v2(":memory:", &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        !sql::registerDialect(d->db))
        throw Error(DatabaseDamaged, QStringLiteral("Cannot open database '%1': no SQL engine.").arg(name));
    return d;
}

std::unique_ptr<Database::Data> openImage(std::vector<std::uint8_t> bytes, const QString& name)
{
    auto checked = jet3::check(std::move(bytes));
    if (const auto* e = std::get_if<jet3::CheckError>(&checked)) {
        const QString detail = QString::fromStdString(e->message);
        if (e->number == UnrecognizedFormat)
            throw Error(e->number, QStringLiteral("Unrecognized database format '%1': %2.").arg(name, detail));
        throw Error(e->number, QStringLiteral("Cannot open database '%1': %2.").arg(name, detail));
    }
    jet3::CheckedImage& image = std::get<jet3::CheckedImage>(checked);
    auto d = newConnection(name);
    for (const detail::LoadedTable& t : detail::loadTables(image, d->db))
        d->tables << t.name;
    sqlite3_exec(d->db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    return d;
}

// A file's version: its size and its modification time to the file system's
// own precision.
struct FileVersion {
    qint64 size = -1;
    std::filesystem::file_time_type modified;
    bool operator==(const FileVersion&) const = default;
};

FileVersion versionOf(const QString& path)
{
    std::error_code failed;
    const std::string file = QFile::encodeName(path).toStdString();
    const auto size = std::filesystem::file_size(file, failed);
    if (failed)
        return {};
    return {qint64(size), std::filesystem::last_write_time(file, failed)};
}

// The rows of the last file read at each path, as SQLite's own pages, kept
// while the file stays the same version: opening it again copies them into a
// new connection instead of reading the file through libmdb once more (the
// name pages and the special searches each open the plant database). Only what
// the check and the reading accepted is kept, and each connection gets a copy
// of its own, so nothing done on one reaches another. The database's own, for
// the life of the program; guarded by loadedFilesLock.
struct LoadedFile {
    FileVersion version;
    std::shared_ptr<const QByteArray> pages;
    QStringList tables;
};

std::mutex& loadedFilesLock()
{
    static std::mutex lock;
    return lock;
}

QHash<QString, LoadedFile>& loadedFiles()
{
    static QHash<QString, LoadedFile> files;
    return files;
}

void keepLoaded(const QString& path, const FileVersion& version, const Database::Data& d)
{
    sqlite3_int64 bytes = 0;
    unsigned char* pages = sqlite3_serialize(d.db, "main", &bytes, 0);
    if (!pages)
        return;
    auto kept = std::make_shared<QByteArray>(reinterpret_cast<const char*>(pages), qsizetype(bytes));
    sqlite3_free(pages);
    const std::lock_guard<std::mutex> locker(loadedFilesLock());
    loadedFiles().insert(path, LoadedFile{version, std::move(kept), d.tables});
}

std::unique_ptr<Database::Data> openLoaded(const LoadedFile& file, const QString& name)
{
    auto d = newConnection(name);
    const auto size = sqlite3_int64(file.pages->size());
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size)));
    if (!copy)
        return nullptr;
    std::memcpy(copy, file.pages->constData(), std::size_t(size));
    if (sqlite3_deserialize(d->db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        return nullptr;                           // (the copy is freed by SQLite)
    d->tables = file.tables;
    sqlite3_exec(d->db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    return d;
}

// The holders of connections opened ahead, for the steps to look in. Never
// destroyed: a step may open a database while the program ends. Its lock is
// taken before a holder's.
struct AheadHolders {
    std::mutex lock;
    std::vector<std::shared_ptr<ConnectionsAhead::Ledger>> ledgers;
};

AheadHolders& aheadHolders()
{
    static auto* holders = new AheadHolders;
    return *holders;
}

// The connection a reader opened ahead on this version of the file, handed
// over once; a miss noted with every holder otherwise.
std::shared_ptr<Database::Data> takeConnectionAhead(const QString& path, const FileVersion& version)
{
    AheadHolders& holders = aheadHolders();
    const std::lock_guard<std::mutex> locker(holders.lock);
    for (const auto& ledger : holders.ledgers) {
        const std::lock_guard<std::mutex> ledgerLocker(ledger->lock);
        for (const auto& k : ledger->kept)
            if (k->connection && k->path == path && k->size == version.size && k->modified == version.modified)
                return std::exchange(k->connection, nullptr);
    }
    for (const auto& ledger : holders.ledgers) {
        const std::lock_guard<std::mutex> ledgerLocker(ledger->lock);
        if (!ledger->cleared)
            ledger->missed << QStringLiteral("database ") + path;
    }
    return nullptr;
}

// A step's OpenDatabase (forStep), or a reader's reading ahead.
std::shared_ptr<Database::Data> openDatabase(const QString& name, bool forStep)
{
    const QString path = platform::resolvePath(name);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw Error(CannotFindFile, QStringLiteral("Could not find file '%1'.").arg(name));
    if (!info.isFile())
        throw Error(CannotOpenFile, QStringLiteral("Cannot open the file '%1'.").arg(name));
    if (info.size() > platform::limits::largestDatabaseFile + jet3::kPageSize)
        throw Error(DatabaseDamaged, QStringLiteral("Cannot open database '%1': larger than a Jet 3 database can be.").arg(name));
    const std::unique_ptr<QFile> file = platform::openRegularFile(path);
    if (!file)
        throw Error(CannotOpenFile, QStringLiteral("Cannot open the file '%1'.").arg(name));
    const FileVersion version = versionOf(path);
    if (forStep)
        if (std::shared_ptr<Database::Data> ahead = takeConnectionAhead(path, version)) {
            ahead->name = name;
            return ahead;
        }
    // One file at a time is read through libmdb. A reader working ahead and a
    // step that asks for the same file meanwhile share one reading: the step
    // waits for it and opens what it kept.
    static std::mutex reading;
    const std::lock_guard<std::mutex> readingLocker(reading);
    {
        std::unique_lock<std::mutex> locker(loadedFilesLock());
        const LoadedFile kept = loadedFiles().value(path);
        locker.unlock();
        if (kept.pages && kept.version == version)
            if (auto d = openLoaded(kept, name))
                return d;
    }
    std::vector<std::uint8_t> bytes(std::size_t(info.size()));
    const qint64 got = file->read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size()));
    if (got < 0)
        throw Error(CannotOpenFile, QStringLiteral("Cannot read the file '%1'.").arg(name));
    bytes.resize(std::size_t(got));
    std::shared_ptr<Database::Data> d = openImage(std::move(bytes), name);
    // Kept only when the file did not change while it was read.
    if (qint64(got) == version.size && versionOf(path) == version)
        keepLoaded(path, version, *d);
    return d;
}

} // namespace

Database OpenDatabase(const QString& name) { return Database(openDatabase(name, true)); }

ConnectionsAhead::ConnectionsAhead() : ledger_(std::make_shared<Ledger>())
{
    AheadHolders& holders = aheadHolders();
    const std::lock_guard<std::mutex> locker(holders.lock);
    holders.ledgers.push_back(ledger_);
}

ConnectionsAhead::~ConnectionsAhead()
{
    clear();
    AheadHolders& holders = aheadHolders();
    const std::lock_guard<std::mutex> locker(holders.lock);
    std::erase(holders.ledgers, ledger_);
}

Recordset ConnectionsAhead::open(const QString& name, const QString& query)
{
    const QString path = platform::resolvePath(name);
    const FileVersion version = versionOf(path);
    const Database database(openDatabase(name, false));
    Recordset records = database.run(query, dbOpenSnapshot, nullptr);
    // Kept for a step only when the file is still the version it was read from.
    if (version.size < 0 || !(versionOf(path) == version))
        return records;
    auto kept = std::make_shared<Kept>();
    kept->path = path;
    kept->size = version.size;
    kept->modified = version.modified;
    kept->connection = database.d_;
    kept->sql = query;
    kept->rows = std::make_shared<Recordset::Data>(*records.d_);
    kept->connection->ahead = kept;
    kept->connection->aheadLedger = ledger_;
    const std::lock_guard<std::mutex> locker(ledger_->lock);
    if (!ledger_->cleared)
        ledger_->kept.push_back(std::move(kept));
    return records;
}

void ConnectionsAhead::clear()
{
    std::vector<std::shared_ptr<Kept>> kept;
    {
        const std::lock_guard<std::mutex> locker(ledger_->lock);
        ledger_->cleared = true;
        kept.swap(ledger_->kept);
        for (const auto& k : kept)
            k->rows.reset();            // also on a connection a step took
    }
    // The connections no step took close here, outside the lock (each also
    // points back at its Kept).
    for (const auto& k : kept)
        k->connection.reset();
}

QStringList ConnectionsAhead::unclaimed() const
{
    QStringList left;
    const std::lock_guard<std::mutex> locker(ledger_->lock);
    for (const auto& k : ledger_->kept) {
        if (k->connection)
            left << QStringLiteral("database ") + k->path;
        if (k->rows)
            left << QStringLiteral("rows ") + k->sql;
    }
    return left;
}

QStringList ConnectionsAhead::missed() const
{
    const std::lock_guard<std::mutex> locker(ledger_->lock);
    return ledger_->missed;
}

Database OpenDatabaseImage(const QByteArray& bytes, const QString& name)
{
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    return Database(std::shared_ptr<Database::Data>(openImage(std::move(copy), name)));
}

QString QuoteText(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString LikeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

// --- the data control's part ------------------------------------------------------------

void DataSource::Refresh()
{
    recordset_ = Recordset();
    if (database_.IsNothing() || openName_ != DatabaseName) {
        database_ = Database();
        database_ = OpenDatabase(DatabaseName);
        openName_ = DatabaseName;
    }
    recordset_ = database_.OpenRecordset(RecordSource, dbOpenDynaset);
}

} // namespace platform::db

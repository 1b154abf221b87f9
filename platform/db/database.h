#pragma once
// The plant database as the pages use it: the operations of DAO 3.5 on a Jet 3
// file (KVDATA.mdb), with DAO's names and meanings, on real engines:
//  - the file is read with libmdb (mdbtools), from a checked copy in memory
//    (see jet3_image.h), every user table whole; opening the same file again
//    while it is unchanged copies the rows already read instead;
//  - the rows go into an in-memory SQLite database, and the program's SQL runs
//    there, in Jet's own words (see jet_sql.h for what is translated).
//
// Typical use, the load step of Form1:
//
//     using namespace platform::db;
//     plantDb = OpenDatabase(plantDbPath);
//     plantRecords = plantDb.OpenRecordset(
//         "SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES", dbOpenDynaset);
//     plantRecords.MoveLast();                        // Error 3021 on an empty table
//     const long n = plantRecords.RecordCount();
//     plantRecords.MoveFirst();
//     for (long i = 0; i < n; ++i) {
//         list1.addItem(plantRecords.Fields("COMMON_NAMES").Value());  // Error 94 on Null
//         list2.addItem(plantRecords.Fields("LEAF_VIEW").Value());
//         plantRecords.MoveNext();
//     }
//
// and LoadPlantRecord:
//
//     plantRecords.FindFirst("COMMON_NAMES = " + QuoteText(name));
//     if (!plantRecords.NoMatch()) ... plantRecords.Fields("APICTURE").Value() ...
//
// and a partial-name search of Form15, typed text as a parameter:
//
//     Database db = OpenDatabase(path);
//     QueryDef q = db.CreateQueryDef("",
//         "PARAMETERS pstrState Text; SELECT COMMON_NAMES FROM KALVERA_DATA "
//         "WHERE COMMON_NAMES LIKE pstrState ORDER BY COMMON_NAMES");
//     q.Parameters("pstrState") = "*" + LikeLiteral(typed) + "*";
//     Recordset rs = q.OpenRecordset(dbOpenDynaset);
//     while (!rs.IsEOF()) { list.addItem(rs.Fields("COMMON_NAMES").Value()); rs.MoveNext(); }
//
// and a drop-down search in its safe form, the chosen value bound as well:
//
//     QueryDef q = db.CreateQueryDef("", "PARAMETERS pValue Text; SELECT COMMON_NAMES "
//         "FROM KALVERA_DATA WHERE FLOWER_COLOR LIKE '*' & pValue & '*'");
//     q.Parameters("pValue") = combo2.text();          // or "*" + LikeLiteral(v) + "*" with LIKE pValue
//
// DAO's EOF and BOF are IsEOF() and IsBOF() here (EOF is a C macro).
//
// Database, Recordset and QueryDef are handles, like DAO's object variables:
// copies share one object (and one current record); a default-made handle is
// Nothing, and using it fails with error 91. Nothing is ever written to a file.
// A handle is used on the thread that made it, but for a connection that a
// reader opened ahead and a step took over (see ConnectionsAhead).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform::db {

// The error numbers of the engine (and of the language runtime, below 1000)
// that this layer raises. The pages test 3021; the others name the failure.
enum ErrorNumber {
    ObjectNotSet = 91,            // a handle that is Nothing
    InvalidUseOfNull = 94,        // a field without a value read as text
    NoCurrentRecord = 3021,       // a move on an empty set or past its end; a field read there
    CannotFindFile = 3024,        // no file at the path
    DatabaseDamaged = 3049,       // a truncated, corrupted or unreadable database file
    CannotOpenFile = 3051,        // a file that cannot be read
    TooFewParameters = 3061,      // a name that is neither a field nor a set parameter
    UnknownFieldInCriterion = 3070,
    SyntaxError = 3075,           // SQL the engine cannot read
    CriterionSyntaxError = 3077,  // a FindFirst criterion the engine cannot read
    TableNotFound = 3078,         // no table of that name (e.g. no KALVERA_DATA)
    CharactersAfterEnd = 3142,    // text after the statement's closing semicolon
    InvalidOperation = 3219,      // SQL that is not a query
    ItemNotFound = 3265,          // no field or parameter of that name
    UnrecognizedFormat = 3343,    // not a Jet database, or not Jet 3 (Access 95/97)
};

// A failure of this layer: the engine's error number and its description.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return QString::fromStdString(what()); }

private:
    int number_;
};

// DAO's record set types (the engine's type codes).
enum RecordsetType { dbOpenDynaset = 2, dbOpenSnapshot = 4 };

// DAO's field types (Field.Type); Jet stores its column types by the same
// numbers (a decimal, Access 2000's, is Jet's type 16).
enum DataType {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6,
    dbDouble = 7, dbDate = 8, dbBinary = 9, dbText = 10, dbLongBinary = 11, dbMemo = 12,
    dbGUID = 15, dbDecimal = 20,
};

// The value of a field of the current record.
class Field {
public:
    // value: QString for text, memo and GUID; qlonglong for byte, integer and
    // long; double for single, double, currency and decimal; bool; QDateTime
    // (UTC, meaning the time as stored) for a date; QByteArray for binary and
    // OLE. An invalid QVariant is Null.
    Field(QString name, DataType type, QVariant value);
    QString Name() const { return name_; }
    DataType Type() const { return type_; }
    bool IsNull() const { return !value_.isValid(); }
    // The value as text, as DAO's value converts to a string on a US English
    // system: numbers in the shortest form ("42", "0.1", "1E+20"), currency with
    // up to four decimals ("19.5"), "True" or "False", a date as "3/4/1955" or
    // "3/4/1955 2:05:09 PM" (a time alone, on day 0, as "2:05:09 PM"), bytes
    // taken two to a character. A field without a value fails with
    // InvalidUseOfNull (94), as assigning it to a text box does.
    QString Value() const;
    // The value as text, or nothing for a field without one.
    std::optional<QString> ValueOrNull() const;
    // The value with its type (see the constructor).
    const QVariant& Variant() const { return value_; }

private:
    QString name_;
    DataType type_ = dbText;
    QVariant value_;
};

class Recordset {
public:
    Recordset() = default;                 // Nothing
    bool IsNothing() const { return !d_; }

    RecordsetType Type() const;

    // Moves. On an empty set MoveFirst, MoveLast and MoveNext fail with
    // NoCurrentRecord (3021); MoveNext from the last record goes past the end
    // (IsEOF), and MoveNext there fails with 3021. MovePrevious is the mirror.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool IsBOF() const;                    // DAO's BOF: before the first record
    bool IsEOF() const;                    // DAO's EOF: past the last record

    // DAO's count: the records reached so far (1 after opening a non-empty set,
    // the whole set after MoveLast), 0 for an empty set.
    long RecordCount() const;

    // Makes the first record, from the start of the set, that meets the
    // criterion current. The criterion is the one LoadPlantRecord builds: a
    // field equal to a text literal in single quotes, inner quotes doubled
    // ("COMMON_NAMES = 'O''Brien''s rose'"); [FIELD] and "double-quoted" text
    // are read too. Text is compared as Jet compares it, without regard to case;
    // a field without a value matches nothing. The criterion is parsed, never
    // run as SQL. No match: NoMatch() is true and the current record stays as it
    // was. Fails with 3077 for another form of criterion, 3070 for an unknown field.
    void FindFirst(const QString& criterion);
    bool NoMatch() const;

    // A field of the current record by name (without regard to case). Fails with
    // NoCurrentRecord (3021) at BOF/EOF, ItemNotFound (3265) for an unknown name.
    Field Fields(const QString& name) const;
    QStringList FieldNames() const;

    struct Data;                           // (the layer's own)

private:
    friend class Database;
    friend class QueryDef;
    friend class ConnectionsAhead;
    explicit Recordset(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    Data& data() const;
    std::shared_ptr<Data> d_;
};

// A parameter of a QueryDef: set it with =, like DAO's qd.Parameters("x") = v.
class Parameter {
public:
    QString Name() const { return name_; }
    const std::optional<QString>& Value() const { return value_; }
    Parameter& operator=(const QString& value);
    Parameter& operator=(const char* value) { return *this = QString::fromUtf8(value); }
    Parameter& operator=(std::nullopt_t);  // Null

private:
    friend class QueryDef;
    friend class Database;
    QString name_;
    std::optional<QString> value_;
    bool set_ = false;
};

class Database;

// A prepared (temporary) query: SQL with a PARAMETERS clause, run with the
// values given to its parameters. Only the values are bound; they never become
// query text.
class QueryDef {
public:
    QueryDef() = default;                  // Nothing
    bool IsNothing() const { return !d_; }
    QString Name() const;
    QString SQL() const;
    // The declared parameter of that name (without regard to case); fails with
    // ItemNotFound (3265) for a name the PARAMETERS clause does not declare.
    Parameter& Parameters(const QString& name);
    // Runs the query. Fails with TooFewParameters (3061) while a declared
    // parameter has not been set.
    Recordset OpenRecordset(RecordsetType type = dbOpenDynaset) const;

private:
    friend class Database;
    struct Data;
    std::shared_ptr<Data> d_;
};

class Database {
public:
    Database() = default;                  // Nothing
    bool IsNothing() const { return !d_; }

    // The name the database was opened with.
    QString Name() const;
    // The user tables of the file, in the catalog's order.
    QStringList TableNames() const;

    // Runs a SELECT statement in Jet's SQL. Fails with TableNotFound (3078) for
    // a missing table, TooFewParameters (3061) for an unknown name (Jet takes it
    // for a parameter), SyntaxError (3075) for SQL it cannot read,
    // InvalidOperation (3219) for a statement that is not a query.
    Recordset OpenRecordset(const QString& sql, RecordsetType type = dbOpenDynaset) const;

    // A temporary query (a name is kept but nothing is stored in the file).
    // Fails as OpenRecordset does for SQL that cannot be prepared.
    QueryDef CreateQueryDef(const QString& name, const QString& sql) const;

    // DAO's Close: this handle becomes Nothing (record sets already open stay usable).
    void Close() { d_.reset(); }

    struct Data;                           // (the layer's own)

private:
    friend Database OpenDatabase(const QString&);
    friend Database OpenDatabaseImage(const QByteArray&, const QString&);
    friend class QueryDef;
    friend class ConnectionsAhead;
    explicit Database(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    Data& data() const;
    Recordset run(const QString& sql, RecordsetType type,
                  const std::vector<Parameter>* parameters) const;
    std::shared_ptr<Data> d_;
};

// DBEngine.Workspaces(0).OpenDatabase(name): opens the Jet 3 database file
// (name as the program stores paths: it goes through platform::resolvePath, so
// a Windows-style path with backslashes works). Reads the file once, whole;
// while the file keeps its size and modification time, a later opening of it
// starts from a copy of the rows read then (a new connection all the same: it
// shares nothing with the others), or takes the connection that a reader
// opened on it ahead (see ConnectionsAhead).
// Fails with CannotFindFile (3024), CannotOpenFile (3051), UnrecognizedFormat
// (3343: not a Jet database, or Jet 4 and later, which DAO 3.5 does not open)
// or DatabaseDamaged (3049: truncated, corrupted, unsupported structure).
Database OpenDatabase(const QString& name);

// Connections opened on a reader ahead of the step that opens the same file.
// While its holder keeps them, the first OpenDatabase of the same version of
// the file (its size and modification time) takes the connection instead of
// opening one, and the first OpenRecordset of the query read ahead on it takes
// that query's rows instead of running it; each is handed over once. Whatever
// no step took is let go with clear() or the holder, on the holder's thread.
// A connection is used by one thread at a time: by the reader that opens and
// queries it, then, handed over under this object's lock, by the step.
class ConnectionsAhead {
public:
    ConnectionsAhead();
    ~ConnectionsAhead();
    ConnectionsAhead(const ConnectionsAhead&) = delete;
    ConnectionsAhead& operator=(const ConnectionsAhead&) = delete;

    // On a reader: opens the database (named as OpenDatabase takes names) on a
    // connection of its own, runs the query on it and keeps both for the step;
    // the query's rows. Fails as OpenDatabase and OpenRecordset do.
    Recordset open(const QString& name, const QString& query);
    // Lets go of what no step took, and keeps nothing any more.
    void clear();

    // For tests: what is kept and not yet taken ("database PATH", "rows SQL"),
    // and what the steps read themselves while this object lasted ("database
    // PATH" opened without a connection ahead, "rows SQL" run on a connection
    // ahead that kept other rows).
    QStringList unclaimed() const;
    QStringList missed() const;

    struct Kept;
    struct Ledger;

private:
    std::shared_ptr<Ledger> ledger_;
};

// The same from the bytes of a file (tests, fuzzing); name is only kept.
Database OpenDatabaseImage(const QByteArray& bytes, const QString& name = QString());

// Text written as a Jet text literal: in single quotes, inner quotes doubled
// ("O'Brien" -> "'O''Brien'"), as LoadPlantRecord and Form15's selection step
// write names into criteria.
QString QuoteText(const QString& text);

// Text written as a Jet LIKE pattern that matches exactly that text: the
// pattern characters * ? # [ are put in brackets. "*" + LikeLiteral(t) + "*"
// matches every value that contains t, whatever characters t holds.
QString LikeLiteral(const QString& text);

// The data source of a data control (the special-searches page's Form15.Data1),
// what the control needs of the engine: a database name and an SQL record source,
// refreshed on demand, and the current record of the result. Refresh reopens
// the database when its name changed since the last Refresh and reruns the
// record source (a dynaset); the bound controls read recordset().Fields(name).
class DataSource {
public:
    QString DatabaseName;
    QString RecordSource;
    // Fails as OpenDatabase and Database::OpenRecordset do; the previous
    // record set is then dropped (recordset() is Nothing).
    void Refresh();
    Recordset recordset() const { return recordset_; }

private:
    QString openName_;
    Database database_;
    Recordset recordset_;
};

} // namespace platform::db

#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/deleted_flag.h"

struct sqlite3;
struct sqlite3_stmt;

// The first 16 bytes of every SQLite file, its closing zero included.
inline constexpr char kSqliteHeader[] = "SQLite format 3";

class Database;

// A prepared statement borrowed from the connection's cache for one use: bind, walk, read.
// Values are read by column name, with the catalogue's rules: a null reads as "" or 0, a
// CHAR(n) column reads back padded with blanks to n characters, and an INTEGER column gives
// whole numbers only.
class Query {
  public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;
    ~Query();

    // 1-based, as the '?' of the statement; QDateTime is stored as "yyyy-MM-dd HH:mm:ss",
    // QByteArray as bytes.
    // Binding after the statement ran starts it again, so one statement serves a whole loop.
    Query& Bind(int index, const QVariant& value);
    Query& Bind(int index, DeletedFlag flag) { return Bind(index, StoredFlag(flag)); }
    Query& BindAll(const QVariantList& values);

    // Steps to the next row; false at the end of the result.
    bool Next();
    // Runs a statement that returns no rows.
    void Run();
    // The exact number of rows of the whole result, known before walking it. It runs the whole
    // statement once more: a convenience for small results, never for a walk of the catalogue.
    qint64 RowCount();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(QLatin1StringView name) const;
    QString Text(QLatin1StringView name) const;
    qint64 Int(QLatin1StringView name) const;
    double Double(QLatin1StringView name) const;
    QDateTime DateTime(QLatin1StringView name) const;

    QString TextAt(int column) const;
    qint64 IntAt(int column) const;
    double DoubleAt(int column) const;
    // The value as stored, none of the rules above applied: binding it back compares equal to it.
    QVariant ValueAt(int column) const;

  private:
    friend class Database;
    struct Prepared;
    Query(Database& db, Prepared* prepared, bool owned);
    int Column(QLatin1StringView name) const;

    Database* FDb;
    Prepared* FPrepared;
    bool FOwned;
    QVariantList FBindings;
};

// The connection to one catalogue file, with its cache of prepared statements.
class Database {
  public:
    // Opens an existing catalogue for reading and writing. A file that is not an SQLite
    // database, or that cannot be read and written, is refused with a clear message and left
    // untouched. Throws AppError.
    static std::unique_ptr<Database> Open(const QString& path);
    // Creates a new, empty database file (the build tool and tests only).
    static std::unique_ptr<Database> Create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Path() const { return FPath; }

    // Prepared once per connection and reused.
    Query Prepare(const QString& sql);
    // Fixed SQL without results, one or more statements.
    void Exec(const QString& sql);
    // Called before every statement that may write (to refuse or hold writes to a damaged
    // catalogue); it throws AppError to refuse.
    void GuardWrites(std::function<void()> beforeWrite);

    qint64 LastInsertId() const;
    // Changes whenever the catalogue changed, through this connection or another one.
    struct ChangeStamp {
        qint64 own = 0;
        qint64 others = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    ChangeStamp Changes();

    // Column names of a table in table order; throws when the table does not exist.
    QStringList ColumnNames(const QString& table);

    using Values = std::vector<std::pair<QString, QVariant>>;
    // Appends a row and returns its new identity; numbers for INTEGER columns are rounded to
    // whole numbers, halves to even.
    qint64 Append(const QString& table, const Values& values);
    // Sets columns of the row whose keyColumn equals key; returns the number of rows changed.
    int Update(const QString& table, const QString& keyColumn, const QVariant& key, const Values& values);

    // Drops every cached statement (before the schema changes under them).
    void ClearStatementCache();

    // A connection of its own to the same file, its writes guarded as this one's: for work on
    // another thread. Throws AppError.
    std::unique_ptr<Database> OpenAnother() const;
    // Whether a transaction is open or a statement is part-way through its rows: another
    // connection could not write to the file meanwhile.
    bool Busy() const;

    sqlite3* Handle() const { return FDb; }
    [[noreturn]] void Fail() const;

  private:
    friend class Query;
    friend class EngineTicks;
    Database(sqlite3* db, const QString& path);
    // Refuses a statement from inside another one's EngineTicks call (a timer firing while the
    // window repaints): the engine forbids using the connection there.
    void RefuseWhileTicking() const;
    // Open, the header already known to be a catalogue's.
    static std::unique_ptr<Database> OpenLookedAt(const QString& path);
    // Takes an open handle and gives it the catalogue's text rules; closes it on failure.
    static std::unique_ptr<Database> Adopt(sqlite3* db, const QString& path);
    // Connects the virtual tables (the search index) while the file is surely readable: one first
    // used while another program holds the file would report its own failure, not the lock.
    void ConnectVirtualTables();
    Query::Prepared* NewPrepared(const QString& sql);
    void BeforeWrite();
    QVariant CoerceFor(const QString& table, const QString& column, const QVariant& value);

    sqlite3* FDb;
    QString FPath;
    std::unordered_map<QString, std::unique_ptr<Query::Prepared>> FCache;
    std::unordered_map<QString, QHash<QString, QString>> FColumnTypes;
    std::function<void()> FBeforeWrite;
    bool FTicking = false;  // inside EngineTicks' call, from inside a running statement
};

// The start-up's refusal of a file that is not a catalogue, and the look at its header alone
// that decides it (throws AppError; reads 16 bytes, writes nothing).
QString NotCatalogueText(const QString& path);
void RequireCatalogueHeader(const QString& path);

// A table or column name as an SQL identifier.
QString QuoteName(const QString& name);

// The text a moment is stored as: "yyyy-MM-dd HH:mm:ss".
QString StoredMoment(const QDate& date, const QTime& time);

// While it lives, tick runs every few tens of milliseconds from inside the connection's long
// statements, so that a window showing progress can handle its events. tick must not use the
// connection, not even to read.
class EngineTicks {
  public:
    EngineTicks(Database& db, std::function<void()> tick);
    ~EngineTicks();
    EngineTicks(const EngineTicks&) = delete;
    EngineTicks& operator=(const EngineTicks&) = delete;

  private:
    static int Handler(void* self);
    Database& FDb;
    std::function<void()> FTick;
    qint64 FLastTick;
};

// All or nothing: rolled back unless Commit() was called. May be nested.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

  private:
    Database& FDb;
    bool FDone = false;
};

/*
 * Opens or creates an SQLite file and runs prepared statements, scripts and row writes on its
 * connection. Opening keeps a fixed order: header bytes, write permission, engine handle,
 * registrations in Adopt, a first schema read, then the virtual tables; an exception after Adopt
 * has the handle closes it through the destructor. Append, Update and the schema queries go
 * through Prepare, which finds statements in FCache by their exact text, while Exec compiles its
 * own and calls the write guard itself. FColumnTypes keeps declared column types for rounding
 * until ClearStatementCache drops it with the idle statements.
 */
#include "data/database.h"

#include <sqlite3.h>

#include <cerrno>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "common/app_error.h"
#include "data/engine_errors.h"
#include "data/file_errors.h"
#include "data/id_set.h"
#include "data/jet.h"
#include "data/prepared_statement.h"
#include "data/raw_handle.h"

// ---- Database ----

Database::Database(sqlite3* db, const QString& path) : FDb(db), FPath(path) {
    // A lock held elsewhere is waited for up to two seconds before a call fails with SQLITE_BUSY.
    sqlite3_busy_timeout(FDb, 2000);
    // Result codes now carry detail above the low byte, so comparing one with a primary code needs
    // & 0xff first.
    sqlite3_extended_result_codes(FDb, 1);
}

Database::~Database() {
    // The cached statements must go first: sqlite3_close refuses with SQLITE_BUSY while a
    // statement remains.
    FCache.clear();
    // Every statement is finalized by now; should one be left, the connection closes after it.
    if (sqlite3_close(FDb) != SQLITE_OK) sqlite3_close_v2(FDb);
}

QString NotCatalogueText(const QString& path) {
    return QCoreApplication::translate("Database", "Il file \"%1\" non è un database di Discarium").arg(path);
}

void RequireCatalogueHeader(const QString& path) {
    // Only look at the header: a file that is not ours must not be touched at all.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Taken at once, since the calls that build the message may overwrite errno.
        const int why = errno;
        throw AppError(QCoreApplication::translate("Database", "Impossibile aprire il file \"%1\": %2")
                           .arg(path, FileCauseText(file, why)));
    }
    const QByteArray header = file.read(16);
    // The array's size is 16 with its closing zero. An empty or shorter file yields fewer bytes,
    // compares unequal and is refused too.
    if (header != QByteArray(kSqliteHeader, sizeof kSqliteHeader)) throw AppError(NotCatalogueText(path));
}

std::unique_ptr<Database> Database::Open(const QString& path) {
    RequireCatalogueHeader(path);
    return OpenLookedAt(path);
}

// Expects that the header was already checked, by Open now or when the calling connection was
// opened.
std::unique_ptr<Database> Database::OpenLookedAt(const QString& path) {
    const QString notCatalogue = NotCatalogueText(path);
    if (!QFileInfo(path).isWritable())
        throw AppError(
            QCoreApplication::translate("Database", "Il database \"%1\" è di sola lettura").arg(path));
    // With NOMUTEX the engine does no locking of its own for this connection, so two threads must
    // not use it at the same time.
    sqlite3* db = OpenRawHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX).release();
    std::unique_ptr<Database> opened = Database::Adopt(db, path);
    // SQLite may fall back to a read-only handle when it cannot open the file for writing, so the
    // handle itself is asked as well.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw AppError(
            QCoreApplication::translate("Database", "Il database \"%1\" è di sola lettura").arg(path));
    // Reads the schema: a damaged file fails here, before anything is written.
    const int checked = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (checked == SQLITE_OK) {
        opened->ConnectVirtualTables();
        return opened;
    }
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db));
    const QString because = QStringLiteral(" (") + engine + u')';
    switch (EngineError(checked, engine).Why()) {
        case AppError::Cause::InUse:
            // Never "not a catalogue": a user told so may restore an old backup over good data.
            throw AppError(QCoreApplication::translate(
                               "Database",
                               "Il database \"%1\" è in uso da un altro programma: chiudi l'altro "
                               "programma e avvia di nuovo Discarium")
                                   .arg(path) +
                               because,
                           AppError::Cause::InUse);
        case AppError::Cause::Damaged:
            // NOTADB also counts as Damaged in EngineError, but here it means a foreign file, so
            // it leaves the switch for the "not a catalogue" text. An extended code such as 267
            // (11 + 256) reduces to 11, SQLITE_CORRUPT, and stays damaged.
            if ((checked & 0xff) == SQLITE_NOTADB) break;
            throw AppError(
                QCoreApplication::translate(
                    "Database", "Il database \"%1\" è danneggiato: sostituiscilo con una copia di sicurezza")
                        .arg(path) +
                    because,
                AppError::Cause::Damaged);
        default:
            break;
    }
    throw AppError(notCatalogue + because);
}

void Database::ConnectVirtualTables() {
    QStringList names;
    {
        // The names are collected in a scope of their own, so this query has ended before the
        // tables are touched.
        Query tables = Prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
        while (tables.Next()) names.append(tables.TextAt(0));
    }
    // Preparing a statement on a virtual table connects it for the connection's lifetime.
    for (const QString& name : names) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql =
            (QStringLiteral("SELECT 1 FROM ") + QuoteName(name) + QStringLiteral(" LIMIT 0")).toUtf8();
        // The result is not checked: a table that fails to connect does not stop the opening. The
        // statement is then null, which sqlite3_finalize accepts.
        sqlite3_prepare_v2(FDb, sql.constData(), -1, &statement, nullptr);
        sqlite3_finalize(statement);
    }
}

std::unique_ptr<Database> Database::Create(const QString& path) {
    return Database::Adopt(OpenRawHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).release(), path);
}

// The handle gets its owner before the registrations, so Fail can still read the error from an
// open connection, and unwinding then closes it.
std::unique_ptr<Database> Database::Adopt(sqlite3* db, const QString& path) {
    std::unique_ptr<Database> adopted(new Database(db, path));
    if (!jet::Register(db) || !RegisterIdSets(db)) adopted->Fail();
    return adopted;
}

void Database::Fail() const {
    throw EngineError(FDb);
}

// The caller takes ownership of the result. Until release() the unique_ptr holds it, so a failed
// compilation leaks nothing.
Query::Prepared* Database::NewPrepared(const QString& sql) {
    auto prepared = std::make_unique<Query::Prepared>();
    prepared->sql = sql;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(FDb, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &prepared->statement, nullptr) != SQLITE_OK)
        Fail();
    const int columns = sqlite3_column_count(prepared->statement);
    for (int i = 0; i < columns; ++i) {
        prepared->names.append(QString::fromUtf8(sqlite3_column_name(prepared->statement, i)));
        // names and rules share the column index. A computed column has no declared type, and
        // RuleFor receives null for it.
        prepared->rules.push_back(RuleFor(sqlite3_column_decltype(prepared->statement, i)));
    }
    return prepared.release();
}

void Database::RefuseWhileTicking() const {
    if (FTicking)
        throw AppError(QCoreApplication::translate(
            "Database", "Il database è occupato da un'altra operazione: riprova quando è finita."));
}

Query Database::Prepare(const QString& sql) {
    RefuseWhileTicking();
    auto found = FCache.find(sql);
    if (found == FCache.end()) {
        // NewPrepared runs before the insertion, so SQL that fails to compile leaves no entry
        // behind.
        found = FCache.emplace(sql, std::unique_ptr<Query::Prepared>(NewPrepared(sql))).first;
    }
    // A statement still being walked (a nested use of the same text) gets a private copy.
    if (found->second->inUse) return Query(*this, NewPrepared(sql), true);
    // The Query borrows the pointer; it stays valid when the map grows, because the entries own
    // their statements through unique_ptr.
    return Query(*this, found->second.get(), false);
}

void Database::Exec(const QString& sql) {
    RefuseWhileTicking();
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    const char* const end = next + text.size();
    while (next < end) {
        sqlite3_stmt* statement = nullptr;
        // Each call moves next past one statement: "ROLLBACK TO discarium; RELEASE discarium"
        // takes two rounds. A statement is compiled only after the previous one ran, so it can use
        // a table just created; a failure does not undo the earlier ones.
        if (sqlite3_prepare_v2(FDb, next, static_cast<int>(end - next), &statement, &next) != SQLITE_OK)
            Fail();
        if (!statement) continue;  // blanks or a comment
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
        // SQLite reports SAVEPOINT and RELEASE as read-only, so Transaction does not trigger the
        // guard by itself. If the guard throws, the statement has not run and owned finalizes it.
        if (!sqlite3_stmt_readonly(statement)) BeforeWrite();
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) Fail();
    }
}

// Replaces the previous guard; an empty function removes it. Connections already made by
// OpenAnother keep the copy they received.
void Database::GuardWrites(std::function<void()> beforeWrite) {
    FBeforeWrite = std::move(beforeWrite);
}

void Database::BeforeWrite() {
    if (FBeforeWrite) FBeforeWrite();
}

void Database::ClearStatementCache() {
    for (auto it = FCache.begin(); it != FCache.end();) {
        // An entry in use is kept, because a live Query still points to it.
        if (it->second->inUse)
            ++it;
        else
            it = FCache.erase(it);
    }
    FColumnTypes.clear();
}

std::unique_ptr<Database> Database::OpenAnother() const {
    // The header was looked at when this connection opened; looking again would open and close
    // the file outside the engine, which drops every lock this process holds on it (the damage
    // check's among them).
    std::unique_ptr<Database> other = OpenLookedAt(FPath);
    // The copied guard runs on whichever thread writes through the other connection, so it must
    // tolerate being called there.
    other->FBeforeWrite = FBeforeWrite;
    return other;
}

bool Database::Busy() const {
    // Autocommit is off from the outermost SAVEPOINT on, so an open Transaction counts as busy
    // even before its first write.
    if (sqlite3_get_autocommit(FDb) == 0) return true;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(FDb, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(FDb, statement))
        if (sqlite3_stmt_busy(statement) != 0) return true;
    return false;
}

qint64 Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(FDb);
}
// Both halves are needed: total_changes counts only this connection's rows, while data_version
// moves only when another connection commits. Stamps are comparable only within one connection.
Database::ChangeStamp Database::Changes() {
    Query version = Prepare(QStringLiteral("PRAGMA data_version"));
    return {sqlite3_total_changes64(FDb), version.Next() ? version.IntAt(0) : 0};
}

QStringList Database::ColumnNames(const QString& table) {
    Query info = Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    info.Bind(1, table);
    QStringList names;
    while (info.Next()) names.append(info.TextAt(0));
    if (names.isEmpty()) throw AppError(QStringLiteral("no such table: ") + table);
    return names;
}

QVariant Database::CoerceFor(const QString& table, const QString& column, const QVariant& value) {
    auto found = FColumnTypes.find(table);
    if (found == FColumnTypes.end()) {
        QHash<QString, QString> types;
        Query info = Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        info.Bind(1, table);
        while (info.Next()) types.insert(info.TextAt(0).toLower(), info.TextAt(1).toUpper());
        found = FColumnTypes.emplace(table, types).first;
    }
    // Names are looked up in lower case, as SQLite ignores case in them. An unknown column yields
    // an empty type, and its value passes unchanged.
    const QString type = found->second.value(column.toLower());
    const bool numeric = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    // Only floating-point values are rounded: 2.5 becomes 2 and 3.5 becomes 4.
    if (numeric && type.startsWith(QStringLiteral("INT"))) return jet::RoundHalfEven(value.toDouble());
    return value;
}

// Needs at least one value, since an empty column list is not valid SQL. Two columns give INSERT
// INTO "t" ("a","b") VALUES (?,?); the same columns in the same order reuse the cached statement.
qint64 Database::Append(const QString& table, const Values& values) {
    QStringList names, marks;
    for (const auto& [name, value] : values) {
        names.append(QuoteName(name));
        marks.append(QStringLiteral("?"));
    }
    Query insert = Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QuoteName(table), names.join(u','), marks.join(u',')));
    for (size_t i = 0; i < values.size(); ++i)
        insert.Bind(static_cast<int>(i + 1), CoerceFor(table, values[i].first, values[i].second));
    insert.Run();
    return LastInsertId();
}

int Database::Update(const QString& table, const QString& keyColumn, const QVariant& key,
                     const Values& values) {
    QStringList sets;
    for (const auto& [name, value] : values) sets.append(QuoteName(name) + QStringLiteral("=?"));
    Query update = Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                               .arg(QuoteName(table), sets.join(u','), QuoteName(keyColumn)));
    int index = 1;
    for (const auto& [name, value] : values) update.Bind(index++, CoerceFor(table, name, value));
    // The key follows the new values: with two columns set, they take places 1 and 2 and the key
    // takes 3. It is bound as given, without rounding.
    update.Bind(index, key);
    update.Run();
    // Counts the rows matched, even where the new values equal the old ones.
    return sqlite3_changes(FDb);
}

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// An invalid date gives a null string. The zero-padded parts run from year to second, so comparing
// stored texts orders them by time.
QString StoredMoment(const QDate& date, const QTime& time) {
    if (!date.isValid()) return QString();
    return date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

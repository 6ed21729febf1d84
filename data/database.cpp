#include "data/database.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <cerrno>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/app_error.h"
#include "data/engine_errors.h"
#include "data/file_errors.h"
#include "data/id_set.h"
#include "data/jet.h"

namespace {
constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

// How a declared column type changes what is read back.
struct ColumnRule {
    int padTo = 0;       // CHAR(n)
    bool whole = false;  // INTEGER
};

ColumnRule RuleFor(const char* declared) {
    ColumnRule rule;
    if (!declared) return rule;
    const QString type = QString::fromUtf8(declared).trimmed().toUpper();
    static const QRegularExpression charType(QStringLiteral("^CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto match = charType.match(type);
    if (match.hasMatch()) rule.padTo = match.captured(1).toInt();
    rule.whole = type.startsWith(QStringLiteral("INT"));
    return rule;
}

QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

[[noreturn]] void FailOn(sqlite3* db) {
    throw EngineError(db);
}
}  // namespace

struct Query::Prepared {
    sqlite3_stmt* statement = nullptr;
    QString sql;
    bool inUse = false;
    bool stepped = false;
    QStringList names;
    std::vector<ColumnRule> rules;
    ~Prepared() { sqlite3_finalize(statement); }
};

// ---- Query ----

Query::Query(Database& db, Prepared* prepared, bool owned) : FDb(&db), FPrepared(prepared), FOwned(owned) {
    FPrepared->inUse = true;
}

Query::Query(Query&& other) noexcept
    : FDb(other.FDb),
      FPrepared(other.FPrepared),
      FOwned(other.FOwned),
      FBindings(std::move(other.FBindings)) {
    other.FPrepared = nullptr;
    other.FOwned = false;
}

Query::~Query() {
    if (!FPrepared) return;
    sqlite3_reset(FPrepared->statement);
    sqlite3_clear_bindings(FPrepared->statement);
    FPrepared->inUse = false;
    FPrepared->stepped = false;
    if (FOwned) delete FPrepared;
}

Query& Query::Bind(int index, const QVariant& value) {
    sqlite3_stmt* s = FPrepared->statement;
    // New values after a run: start the statement again, so it can be reused in a loop.
    if (FPrepared->stepped) {
        sqlite3_reset(s);
        FPrepared->stepped = false;
    }
    if (index > FBindings.size()) FBindings.resize(index);
    FBindings[index - 1] = value;
    int rc = SQLITE_OK;
    if (value.metaType() == QMetaType::fromType<IdSetRef>()) {
        rc = BindIdSet(s, index, value.value<IdSetRef>());
        if (rc != SQLITE_OK) FDb->Fail();
        return *this;
    }
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(s, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(s, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(s, index, bytes.constData(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            const QByteArray text = StoredMoment(moment.date(), moment.time()).toUtf8();
            rc = sqlite3_bind_text(s, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (value.isNull()) {
                rc = sqlite3_bind_null(s, index);
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(s, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK) FDb->Fail();
    return *this;
}

Query& Query::BindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) Bind(i + 1, values[i]);
    return *this;
}

bool Query::Next() {
    FDb->RefuseWhileTicking();
    if (!FPrepared->stepped && !sqlite3_stmt_readonly(FPrepared->statement)) FDb->BeforeWrite();
    const int rc = sqlite3_step(FPrepared->statement);
    FPrepared->stepped = true;
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const AppError error = EngineError(FDb->Handle());
    sqlite3_reset(FPrepared->statement);
    throw error;
}

void Query::Run() {
    while (Next()) {
    }
}

qint64 Query::RowCount() {
    Query count = FDb->Prepare(QStringLiteral("SELECT COUNT(*) FROM (") + FPrepared->sql + u')');
    count.BindAll(FBindings);
    return count.Next() ? count.IntAt(0) : 0;
}

int Query::ColumnCount() const {
    return static_cast<int>(FPrepared->names.size());
}
QString Query::ColumnName(int column) const {
    return FPrepared->names.at(column);
}

int Query::Column(QLatin1StringView name) const {
    for (int i = 0; i < FPrepared->names.size(); ++i)
        if (FPrepared->names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    throw AppError(QStringLiteral("Colonna non trovata: ") + name);
}

bool Query::IsNull(QLatin1StringView name) const {
    return sqlite3_column_type(FPrepared->statement, Column(name)) == SQLITE_NULL;
}

QString Query::TextAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    const ColumnRule& rule = FPrepared->rules[column];
    QString text;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return text;
        case SQLITE_INTEGER:
            text = QString::number(sqlite3_column_int64(s, column));
            break;
        case SQLITE_FLOAT:
            text = rule.whole ? QString::number(IntAt(column))
                              : QString::number(sqlite3_column_double(s, column), 'g', 15);
            break;
        default: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            text = QString::fromUtf8(bytes, sqlite3_column_bytes(s, column));
        }
    }
    if (rule.padTo > text.size()) text = text.leftJustified(rule.padTo, u' ');
    return text;
}

qint64 Query::IntAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(s, column);
        case SQLITE_FLOAT:
            return jet::RoundHalfEven(sqlite3_column_double(s, column));
        default: {
            bool ok = false;
            const double value = TextAt(column).trimmed().toDouble(&ok);
            return ok ? jet::RoundHalfEven(value) : 0;
        }
    }
}

double Query::DoubleAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(s, column));
        case SQLITE_FLOAT:
            if (FPrepared->rules[column].whole) return static_cast<double>(IntAt(column));
            return sqlite3_column_double(s, column);
        default: {
            bool ok = false;
            const double value = TextAt(column).trimmed().toDouble(&ok);
            return ok ? value : 0;
        }
    }
}

QVariant Query::ValueAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(s, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, column));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
            return QVariant(QByteArray(bytes, sqlite3_column_bytes(s, column)));
        }
        default: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return QVariant(QString::fromUtf8(bytes, sqlite3_column_bytes(s, column)));
        }
    }
}

QString Query::Text(QLatin1StringView name) const {
    return TextAt(Column(name));
}
qint64 Query::Int(QLatin1StringView name) const {
    return IntAt(Column(name));
}
double Query::Double(QLatin1StringView name) const {
    return DoubleAt(Column(name));
}

namespace {
// The stored form "yyyy-MM-dd HH:mm:ss" read digit by digit: a list of tens of thousands of rows
// spends most of its time in the general parser otherwise.
std::optional<QDateTime> StoredDateTime(QStringView text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}
}  // namespace

QDateTime Query::DateTime(QLatin1StringView name) const {
    const QString text = Text(name).trimmed();
    if (text.isEmpty()) return {};
    if (const std::optional<QDateTime> stored = StoredDateTime(text)) return *stored;
    QDateTime value = QDateTime::fromString(text, QLatin1StringView(kDateFormat));
    if (!value.isValid()) value = QDateTime::fromString(text, Qt::ISODate);
    if (!value.isValid()) value = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    return value;
}

// ---- Database ----

Database::Database(sqlite3* db, const QString& path) : FDb(db), FPath(path) {
    sqlite3_busy_timeout(FDb, 2000);
    sqlite3_extended_result_codes(FDb, 1);
}

Database::~Database() {
    FCache.clear();
    // Every statement is finalized by now; should one be left, the connection closes after it.
    if (sqlite3_close(FDb) != SQLITE_OK) sqlite3_close_v2(FDb);
}

QString NotCatalogueText(const QString& path) {
    return QStringLiteral("Il file \"%1\" non è un database di Discarium").arg(path);
}

void RequireCatalogueHeader(const QString& path) {
    // Only look at the header: a file that is not ours must not be touched at all.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int why = errno;
        throw AppError(
            QStringLiteral("Impossibile aprire il file \"%1\": %2").arg(path, FileCauseText(file, why)));
    }
    const QByteArray header = file.read(16);
    if (header != QByteArray("SQLite format 3\0", 16)) throw AppError(NotCatalogueText(path));
}

std::unique_ptr<Database> Database::Open(const QString& path) {
    const QString notCatalogue = NotCatalogueText(path);
    RequireCatalogueHeader(path);
    if (!QFileInfo(path).isWritable())
        throw AppError(QStringLiteral("Il database \"%1\" è di sola lettura").arg(path));
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc =
        sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw AppError(message);
    }
    std::unique_ptr<Database> opened = Database::Adopt(db, path);
    if (sqlite3_db_readonly(db, "main") == 1)
        throw AppError(QStringLiteral("Il database \"%1\" è di sola lettura").arg(path));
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
            throw AppError(QStringLiteral("Il database \"%1\" è in uso da un altro programma: chiudi l'altro "
                                          "programma e avvia di nuovo Discarium")
                                   .arg(path) +
                               because,
                           AppError::Cause::InUse);
        case AppError::Cause::Damaged:
            if ((checked & 0xff) == SQLITE_NOTADB) break;
            throw AppError(
                QStringLiteral("Il database \"%1\" è danneggiato: sostituiscilo con una copia di sicurezza")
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
        Query tables = Prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
        while (tables.Next()) names.append(tables.TextAt(0));
    }
    // Preparing a statement on a virtual table connects it for the connection's lifetime.
    for (const QString& name : names) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql =
            (QStringLiteral("SELECT 1 FROM ") + QuoteName(name) + QStringLiteral(" LIMIT 0")).toUtf8();
        sqlite3_prepare_v2(FDb, sql.constData(), -1, &statement, nullptr);
        sqlite3_finalize(statement);
    }
}

std::unique_ptr<Database> Database::Create(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc =
        sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw AppError(message);
    }
    return Database::Adopt(db, path);
}

std::unique_ptr<Database> Database::Adopt(sqlite3* db, const QString& path) {
    std::unique_ptr<Database> adopted(new Database(db, path));
    if (!jet::Register(db) || !RegisterIdSets(db)) adopted->Fail();
    return adopted;
}

void Database::Fail() const {
    FailOn(FDb);
}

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
        prepared->rules.push_back(RuleFor(sqlite3_column_decltype(prepared->statement, i)));
    }
    return prepared.release();
}

void Database::RefuseWhileTicking() const {
    if (FTicking)
        throw AppError(
            QStringLiteral("Il database è occupato da un'altra operazione: riprova quando è finita."));
}

Query Database::Prepare(const QString& sql) {
    RefuseWhileTicking();
    auto found = FCache.find(sql);
    if (found == FCache.end()) {
        found = FCache.emplace(sql, std::unique_ptr<Query::Prepared>(NewPrepared(sql))).first;
    }
    // A statement still being walked (a nested use of the same text) gets a private copy.
    if (found->second->inUse) return Query(*this, NewPrepared(sql), true);
    return Query(*this, found->second.get(), false);
}

void Database::Exec(const QString& sql) {
    RefuseWhileTicking();
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    const char* const end = next + text.size();
    while (next < end) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(FDb, next, static_cast<int>(end - next), &statement, &next) != SQLITE_OK)
            Fail();
        if (!statement) continue;  // blanks or a comment
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
        if (!sqlite3_stmt_readonly(statement)) BeforeWrite();
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) Fail();
    }
}

void Database::GuardWrites(std::function<void()> beforeWrite) {
    FBeforeWrite = std::move(beforeWrite);
}

void Database::BeforeWrite() {
    if (FBeforeWrite) FBeforeWrite();
}

void Database::ClearStatementCache() {
    for (auto it = FCache.begin(); it != FCache.end();) {
        if (it->second->inUse)
            ++it;
        else
            it = FCache.erase(it);
    }
    FColumnTypes.clear();
}

qint64 Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(FDb);
}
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
    const QString type = found->second.value(column.toLower());
    const bool numeric = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    if (numeric && type.startsWith(QStringLiteral("INT"))) return jet::RoundHalfEven(value.toDouble());
    return value;
}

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
    update.Bind(index, key);
    update.Run();
    return sqlite3_changes(FDb);
}

QString StoredMoment(const QDate& date, const QTime& time) {
    if (!date.isValid()) return QString();
    return date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

// ---- EngineTicks ----

namespace {
// Engine instructions between two looks at the clock: well under a millisecond of work.
constexpr int kInstructionsPerLook = 10000;
constexpr qint64 kTickIntervalMs = 25;

qint64 NowMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
}  // namespace

EngineTicks::EngineTicks(Database& db, std::function<void()> tick)
    : FDb(db), FTick(std::move(tick)), FLastTick(NowMs()) {
    sqlite3_progress_handler(FDb.Handle(), kInstructionsPerLook, &EngineTicks::Handler, this);
}

EngineTicks::~EngineTicks() {
    sqlite3_progress_handler(FDb.Handle(), 0, nullptr, nullptr);
}

int EngineTicks::Handler(void* self) {
    auto* ticks = static_cast<EngineTicks*>(self);
    if (NowMs() - ticks->FLastTick >= kTickIntervalMs) {
        ticks->FDb.FTicking = true;
        const auto ticked = qScopeGuard([ticks] { ticks->FDb.FTicking = false; });
        ticks->FTick();
        ticks->FLastTick = NowMs();
    }
    return 0;  // never interrupts the statement
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : FDb(db) {
    FDb.Exec(QStringLiteral("SAVEPOINT discarium"));
}

Transaction::~Transaction() {
    if (FDone) return;
    try {
        FDb.Exec(QStringLiteral("ROLLBACK TO discarium; RELEASE discarium"));
    } catch (const AppError&) {
        // Nothing more can be done here; SQLite has already undone what it could.
    }
}

void Transaction::Commit() {
    FDb.Exec(QStringLiteral("RELEASE discarium"));
    FDone = true;
}

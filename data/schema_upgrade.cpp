#include "data/schema_upgrade.h"

#include <sqlite3.h>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <map>

#include "common/app_error.h"
#include "data/database.h"

namespace {
struct Step {
    const char* table;
    const char* column;
    const char* statement;
};

// Jet's MEMO is also called LONGTEXT, a name the engine reads as text. MEMO gives a column
// numeric affinity: a note "007" typed as text would be stored as the number 7.
constexpr const char* kLongText = "LONGTEXT";

// SQLite cannot add a NOT NULL column without a default; a default of 1 gives every existing
// row Quantita 1, which is what the upgrade is meant to leave.
constexpr Step kSteps[] = {
    {"Materiali", "Marcatore", "ALTER TABLE Materiali ADD Marcatore CHAR(100)"},
    {"Materiali", "Copertina", "ALTER TABLE Materiali ADD Copertina CHAR(5)"},
    {"Materiali", "Numerazione", "ALTER TABLE Materiali ADD Numerazione CHAR(100)"},
    {"Materiali", "Nota", "ALTER TABLE Materiali ADD Nota LONGTEXT"},
    {"Materiali", "Voto", "ALTER TABLE Materiali ADD Voto INTEGER"},
    {"Materiali", "Quantita", "ALTER TABLE Materiali ADD Quantita INTEGER NOT NULL DEFAULT 1"},
    {"Promemoria", "Quantita", "ALTER TABLE Promemoria ADD Quantita INTEGER NOT NULL DEFAULT 1"},
    {"Destinatari", "Contatto", "ALTER TABLE Destinatari ADD Contatto CHAR(50)"},
    {"Destinatari", "TipoContatto", "ALTER TABLE Destinatari ADD TipoContatto CHAR(50)"},
};

const QStringList& FieldsOf(const SchemaFields& fields, const QString& table) {
    if (table == QStringLiteral("Materiali")) return fields.itemFields;
    if (table == QStringLiteral("Promemoria")) return fields.loanFields;
    return fields.recipientFields;
}
}  // namespace

SchemaFields ReadSchemaFields(Database& db) {
    return {db.ColumnNames(QStringLiteral("Materiali")), db.ColumnNames(QStringLiteral("Promemoria")),
            db.ColumnNames(QStringLiteral("Destinatari"))};
}

bool IsCurrentLayout(const SchemaFields& fields) {
    return fields.itemFields.size() == 11 && fields.loanFields.size() == 6 &&
           fields.recipientFields.size() == 8;
}

void UpgradeSchema(Database& db, const SchemaFields& fields) {
    try {
        for (const Step& step : kSteps) {
            if (FieldsOf(fields, QLatin1StringView(step.table)).contains(QLatin1StringView(step.column)))
                continue;
            db.Exec(QLatin1StringView(step.statement));
        }
    } catch (const AppError&) {
        db.ClearStatementCache();
        throw;
    }
    db.ClearStatementCache();
}

QString IndexScript() {
    QFile file(QStringLiteral(":/data/indexes.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw AppError(QStringLiteral("indexes.sql: ") + file.errorString());
    return QString::fromUtf8(file.readAll());
}

void EnsureIndexes(Database& db, const std::function<void(int done, int total)>& progress) {
    const QString sql = IndexScript();
    // Even a CREATE that is skipped takes a write lock, and writes wait for the damage check.
    QStringList present;
    Query indexes = db.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'"));
    while (indexes.Next()) present.append(indexes.TextAt(0));
    static const QRegularExpression created(QStringLiteral("CREATE INDEX IF NOT EXISTS (\\w+)[^;]*;"));
    QStringList missing;
    for (auto it = created.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        if (!present.contains(match.captured(1))) missing.append(match.captured(0));
    }
    // One by one, so that a catalogue missing many (they take seconds each on a large one) shows its
    // progress.
    for (int i = 0; i < missing.size(); ++i) {
        if (progress) progress(i, static_cast<int>(missing.size()));
        db.Exec(missing[i]);
    }
}

namespace {
// The columns that hold text, by table.
const std::map<QString, QStringList>& TextColumns() {
    static const std::map<QString, QStringList> columns = {
        {QStringLiteral("Tipi"), {QStringLiteral("Descrizione"), QStringLiteral("Eliminato")}},
        {QStringLiteral("Materiali"),
         {QStringLiteral("Titolo"), QStringLiteral("Marcatore"), QStringLiteral("Numerazione"),
          QStringLiteral("Nota"), QStringLiteral("Copertina"), QStringLiteral("Eliminato")}},
        {QStringLiteral("Promemoria"), {QStringLiteral("Eliminato")}},
        {QStringLiteral("Destinatari"),
         {QStringLiteral("Nome"), QStringLiteral("Email"), QStringLiteral("Indirizzo"),
          QStringLiteral("Telefono"), QStringLiteral("TipoContatto"), QStringLiteral("Contatto"),
          QStringLiteral("Eliminato")}},
    };
    return columns;
}

qint64 SchemaVersion(Database& db) {
    Query version = db.Prepare(QStringLiteral("PRAGMA schema_version"));
    return version.Next() ? version.IntAt(0) : 0;
}

QString TableStatement(Database& db, const QString& table) {
    Query read = db.Prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    read.Bind(1, table);
    return read.Next() ? read.TextAt(0) : QString();
}

// The table's statement with each named column declared LONGTEXT instead of MEMO.
QString Retyped(QString sql, const QStringList& columns) {
    for (const QString& column : columns) {
        const QString name = QRegularExpression::escape(column);
        const QRegularExpression definition(
            QStringLiteral("([(,]\\s*(?:%1|\"%1\"|\\[%1\\]|`%1`)\\s+)MEMO\\b").arg(name),
            QRegularExpression::CaseInsensitiveOption);
        sql.replace(definition, QStringLiteral("\\1") + QLatin1StringView(kLongText));
    }
    return sql;
}

// The text columns of the four tables declared MEMO, by table.
std::map<QString, QStringList> ColumnsToRetype(Database& db) {
    std::map<QString, QStringList> retype;
    Query info = db.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    for (const auto& [table, columns] : TextColumns()) {
        info.Bind(1, table);
        while (info.Next())
            if (columns.contains(info.TextAt(0), Qt::CaseInsensitive) &&
                info.TextAt(1).trimmed().compare(QStringLiteral("MEMO"), Qt::CaseInsensitive) == 0)
                retype[table].append(info.TextAt(0));
    }
    return retype;
}
}  // namespace

int KeepTextAsTyped(Database& db) {
    const std::map<QString, QStringList> retype = ColumnsToRetype(db);
    if (retype.empty()) return 0;

    int converted = 0;
    db.ClearStatementCache();
    int defensive = 0;
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    const auto restore = qScopeGuard([&] {
        sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
        db.ClearStatementCache();
    });
    try {
        Transaction transaction(db);
        const qint64 schemaVersion = SchemaVersion(db);
        // Only the declared type changes, which the engine documents as safe to edit in place:
        // rows and index entries keep their values, and the update below rewrites both for the
        // values it turns to text.
        sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        db.Exec(QStringLiteral("PRAGMA writable_schema=ON"));
        for (const auto& [table, columns] : retype)
            db.Prepare(QStringLiteral(
                           "UPDATE sqlite_master SET sql=? WHERE type='table' AND name=? COLLATE NOCASE"))
                .Bind(1, Retyped(TableStatement(db, table), columns))
                .Bind(2, table)
                .Run();
        db.Exec(QStringLiteral("PRAGMA schema_version=%1").arg(schemaVersion + 1));
        db.Exec(QStringLiteral("PRAGMA writable_schema=OFF"));
        db.ClearStatementCache();
        // A statement the edit could not read is left as it was: nothing is written then.
        const std::map<QString, QStringList> left = ColumnsToRetype(db);
        if (left == retype) return 0;
        // Numbers that were stored from typed text read as that text would now: kept as text.
        for (const auto& [table, columns] : retype)
            for (const QString& column : columns) {
                if (left.count(table) && left.at(table).contains(column)) continue;
                db.Exec(
                    QStringLiteral("UPDATE %1 SET %2=CAST(%2 AS TEXT) WHERE typeof(%2) IN ('integer','real')")
                        .arg(QuoteName(table), QuoteName(column)));
                converted += sqlite3_changes(db.Handle());
            }
        transaction.Commit();
    } catch (const AppError&) {
        db.Exec(QStringLiteral("PRAGMA writable_schema=RESET"));
        throw;
    }
    return converted;
}

#include "data/schema_upgrade.h"

#include <QFile>
#include <QRegularExpression>

#include "common/app_error.h"
#include "data/database.h"

namespace {
struct Step {
    const char* table;
    const char* column;
    const char* statement;
};

// SQLite cannot add a NOT NULL column without a default; a default of 1 gives every existing
// row Quantita 1, which is what the upgrade is meant to leave.
constexpr Step kSteps[] = {
    {"Materiali", "Marcatore", "ALTER TABLE Materiali ADD Marcatore CHAR(100)"},
    {"Materiali", "Copertina", "ALTER TABLE Materiali ADD Copertina CHAR(5)"},
    {"Materiali", "Numerazione", "ALTER TABLE Materiali ADD Numerazione CHAR(100)"},
    {"Materiali", "Nota", "ALTER TABLE Materiali ADD Nota MEMO"},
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

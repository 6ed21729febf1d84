#include "data/title_totals.h"

#include "data/database.h"

namespace {
// Same column types as in Materiali, so that "Tipo = ?" compares here as it does there. Rows are
// found with IS: a title may have no type or no flag.
const QString kCreate = QStringLiteral(R"(
CREATE TABLE MaterialiTotali (Eliminato VARCHAR(1), Tipo INTEGER, Titoli INTEGER NOT NULL, Supporti NOT NULL);
INSERT INTO MaterialiTotali (Eliminato, Tipo, Titoli, Supporti)
    SELECT Eliminato, Tipo, COUNT(*), COALESCE(SUM(Quantita), 0) FROM Materiali GROUP BY Eliminato, Tipo;
CREATE TRIGGER MaterialiTotaliAggiunto AFTER INSERT ON Materiali BEGIN
    INSERT INTO MaterialiTotali (Eliminato, Tipo, Titoli, Supporti) SELECT new.Eliminato, new.Tipo, 0, 0
        WHERE NOT EXISTS (SELECT 1 FROM MaterialiTotali WHERE Eliminato IS new.Eliminato AND Tipo IS new.Tipo);
    UPDATE MaterialiTotali SET Titoli = Titoli + 1, Supporti = Supporti + COALESCE(new.Quantita, 0)
        WHERE Eliminato IS new.Eliminato AND Tipo IS new.Tipo;
END;
CREATE TRIGGER MaterialiTotaliTolto AFTER DELETE ON Materiali BEGIN
    UPDATE MaterialiTotali SET Titoli = Titoli - 1, Supporti = Supporti - COALESCE(old.Quantita, 0)
        WHERE Eliminato IS old.Eliminato AND Tipo IS old.Tipo;
END;
CREATE TRIGGER MaterialiTotaliCambiato AFTER UPDATE OF Eliminato, Tipo, Quantita ON Materiali BEGIN
    UPDATE MaterialiTotali SET Titoli = Titoli - 1, Supporti = Supporti - COALESCE(old.Quantita, 0)
        WHERE Eliminato IS old.Eliminato AND Tipo IS old.Tipo;
    INSERT INTO MaterialiTotali (Eliminato, Tipo, Titoli, Supporti) SELECT new.Eliminato, new.Tipo, 0, 0
        WHERE NOT EXISTS (SELECT 1 FROM MaterialiTotali WHERE Eliminato IS new.Eliminato AND Tipo IS new.Tipo);
    UPDATE MaterialiTotali SET Titoli = Titoli + 1, Supporti = Supporti + COALESCE(new.Quantita, 0)
        WHERE Eliminato IS new.Eliminato AND Tipo IS new.Tipo;
END;
)");
}  // namespace

bool HasTitleTotals(Database& db) {
    Query q = db.Prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='MaterialiTotali'"));
    return q.Next();
}

void EnsureTitleTotals(Database& db) {
    if (HasTitleTotals(db)) return;
    Transaction transaction(db);
    db.Exec(kCreate);
    transaction.Commit();
    db.ClearStatementCache();
}

void DropTitleTotals(Database& db) {
    db.Exec(QStringLiteral(
        "DROP TRIGGER IF EXISTS MaterialiTotaliAggiunto; DROP TRIGGER IF EXISTS MaterialiTotaliTolto; "
        "DROP TRIGGER IF EXISTS MaterialiTotaliCambiato; DROP TABLE IF EXISTS MaterialiTotali;"));
    db.ClearStatementCache();
}

std::optional<TitleTotals> KeptTitleTotals(Database& db, const QString& deletedFlag,
                                           std::optional<qint64> typeId) {
    if (!HasTitleTotals(db)) return std::nullopt;
    Query q = db.Prepare(
        typeId ? QStringLiteral(
                     "SELECT COALESCE(SUM(Titoli), 0), COALESCE(SUM(Supporti), 0) FROM MaterialiTotali "
                     "WHERE Eliminato = ? AND Tipo = ?")
               : QStringLiteral(
                     "SELECT COALESCE(SUM(Titoli), 0), COALESCE(SUM(Supporti), 0) FROM MaterialiTotali "
                     "WHERE Eliminato = ?"));
    q.Bind(1, deletedFlag);
    if (typeId) q.Bind(2, *typeId);
    TitleTotals totals;
    if (q.Next()) {
        totals.titles = q.IntAt(0);
        totals.media = q.IntAt(1);
    }
    return totals;
}

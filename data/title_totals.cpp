#include "data/title_totals.h"

#include <cmath>

#include "common/app_error.h"
#include "data/database.h"

namespace {
// Same column types as in Materiali, so that "Tipo = ?" compares here as it does there. Rows are
// found with IS: a title may have no type or no flag.
// Quantities are summed as the triggers add them ("+ 0"): a text written by another program counts
// as the number it starts with, and leaves the total whole.
const QString kCreate = QStringLiteral(R"(
CREATE TABLE MaterialiTotali (Eliminato VARCHAR(1), Tipo INTEGER, Titoli INTEGER NOT NULL, Supporti NOT NULL);
INSERT INTO MaterialiTotali (Eliminato, Tipo, Titoli, Supporti)
    SELECT Eliminato, Tipo, COUNT(*), COALESCE(%1(Quantita + 0), 0) FROM Materiali GROUP BY Eliminato, Tipo;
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

namespace {
// A floating total is no longer exact: one kept after the whole numbers overflowed, or after a
// trigger's sum went past them. Counted afresh, it is whole again once the value is mended.
bool HasFloatingTotals(Database& db) {
    Query q =
        db.Prepare(QStringLiteral("SELECT 1 FROM MaterialiTotali WHERE typeof(Supporti)='real' LIMIT 1"));
    return q.Next();
}
}  // namespace

bool TitleTotalsDue(Database& db) {
    return !HasTitleTotals(db) || HasFloatingTotals(db);
}

void EnsureTitleTotals(Database& db) {
    if (!TitleTotalsDue(db)) return;
    if (HasTitleTotals(db)) DropTitleTotals(db);
    try {
        Transaction transaction(db);
        db.Exec(kCreate.arg(QStringLiteral("SUM")));
        transaction.Commit();
    } catch (const AppError& error) {
        // Quantities written by another program may add up past the whole numbers the engine
        // sums: kept as a floating total then, which the readers below show as out of range.
        if (error.Why() != AppError::Cause::Other) throw;
        Transaction transaction(db);
        db.Exec(kCreate.arg(QStringLiteral("TOTAL")));
        transaction.Commit();
    }
    db.ClearStatementCache();
}

void DropTitleTotals(Database& db) {
    db.Exec(QStringLiteral(
        "DROP TRIGGER IF EXISTS MaterialiTotaliAggiunto; DROP TRIGGER IF EXISTS MaterialiTotaliTolto; "
        "DROP TRIGGER IF EXISTS MaterialiTotaliCambiato; DROP TABLE IF EXISTS MaterialiTotali;"));
    db.ClearStatementCache();
}

std::optional<TitleTotals> KeptTitleTotals(Database& db, DeletedFlag deleted, std::optional<qint64> typeId) {
    if (!HasTitleTotals(db)) return std::nullopt;
    Query q = db.Prepare(
        typeId
            ? QStringLiteral("SELECT COALESCE(SUM(Titoli), 0), TOTAL(Supporti), MAX(typeof(Supporti)='real') "
                             "FROM MaterialiTotali WHERE Eliminato = ? AND Tipo = ?")
            : QStringLiteral("SELECT COALESCE(SUM(Titoli), 0), TOTAL(Supporti), MAX(typeof(Supporti)='real') "
                             "FROM MaterialiTotali WHERE Eliminato = ?"));
    q.Bind(1, deleted);
    if (typeId) q.Bind(2, *typeId);
    TitleTotals totals;
    if (q.Next()) {
        // A floating total may have lost a mended value: the catalogue itself is counted instead.
        if (q.IntAt(2) == 1) return std::nullopt;
        totals.titles = q.IntAt(0);
        SetMedia(totals, q.DoubleAt(1));
    }
    return totals;
}

void SetMedia(TitleTotals& totals, double sum) {
    // Below 2^53 a floating sum of whole numbers is exact.
    constexpr double kExact = 9007199254740992.0;
    totals.mediaInRange = std::isfinite(sum) && std::fabs(sum) <= kExact;
    totals.media = totals.mediaInRange ? static_cast<qint64>(sum) : 0;
}

std::optional<LargestQuantity> LargestQuantityOf(Database& db, DeletedFlag deleted) {
    // Both ends of the view's index on Quantita.
    std::optional<LargestQuantity> largest;
    for (const QString& order : {QStringLiteral("DESC"), QStringLiteral("ASC")}) {
        // Texts sort past every number, yet never spoil a total.
        Query q = db.Prepare(QStringLiteral("SELECT Titolo, Quantita FROM Materiali WHERE Eliminato=? AND "
                                            "typeof(Quantita) IN ('integer', 'real') ORDER BY Quantita %1 "
                                            "LIMIT 1")
                                 .arg(order));
        q.Bind(1, deleted);
        if (!q.Next()) continue;
        const LargestQuantity found{q.TextAt(0), q.ValueAt(1).toString()};
        if (!largest || std::fabs(q.DoubleAt(1)) > std::fabs(largest->quantita.toDouble())) largest = found;
    }
    return largest;
}

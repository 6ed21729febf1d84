#include "data/title_search.h"

bool SearchCriteria::HasKey() const {
    return !title.isEmpty() || !marker.isEmpty() || !numbering.isEmpty() || !notes.isEmpty();
}

Query SearchTitles(Database& db, const SearchCriteria& c) {
    QStringList conditions;
    QVariantList params;
    const auto contains = [&](const QString& column, const QString& key) {
        if (key.isEmpty()) return;
        conditions.append(QStringLiteral("InStr(%1, ?) > 0").arg(column));
        params.append(key);
    };
    contains(QStringLiteral("Titolo"), c.title);
    contains(QStringLiteral("Marcatore"), c.marker);
    contains(QStringLiteral("Numerazione"), c.numbering);
    contains(QStringLiteral("Nota"), c.notes);
    if (c.typeId) {
        conditions.append(QStringLiteral("Tipo = ?"));
        params.append(*c.typeId);
    }
    // When every row must match a key column, walking that column's index tests the key on the
    // index alone, and reads the table only for the other conditions of the rows that match.
    QString indexedBy;
    if (!c.useOr || conditions.size() == 1) {
        if (!c.title.isEmpty())
            indexedBy = QStringLiteral(" INDEXED BY MaterialiTitolo");
        else if (!c.marker.isEmpty())
            indexedBy = QStringLiteral(" INDEXED BY MaterialiMarcatore");
        else if (!c.numbering.isEmpty())
            indexedBy = QStringLiteral(" INDEXED BY MaterialiNumerazione");
    }
    const QString connective = c.useOr ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    const QString sql =
        QStringLiteral(
            "SELECT IDMateriale, Titolo, Tipo, Quantita, Marcatore, Numerazione, DataInserimento, "
            "Voto, Eliminato FROM Materiali%1 WHERE (%2) AND Eliminato = ?")
            .arg(indexedBy, conditions.join(connective));
    params.append(c.deleted ? QStringLiteral("Y") : QStringLiteral("N"));
    Query q = db.Prepare(sql);
    q.BindAll(params);
    return q;
}

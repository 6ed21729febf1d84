// The pages of the main list, and the anchors that let any page start near a known row.
#include <QElapsedTimer>

#include "data/titles.h"

namespace {
// The order of the list: its sort column, ties broken by IDMateriale the same way.
struct Order {
    QString column;
    bool descending = true;
    bool keyFixed = false;  // the filter leaves one key: only IDMateriale orders the rows

    bool ById() const { return column == QLatin1StringView("IDMateriale"); }
    QString Key() const { return IsKeyColumn(column) ? column + QStringLiteral(" COLLATE JET") : column; }
    QString Direction(bool reversed) const {
        return descending != reversed ? QStringLiteral("DESC") : QStringLiteral("ASC");
    }
    QString By(bool reversed) const {
        return QStringLiteral("%1 %2, IDMateriale %2").arg(Key(), Direction(reversed));
    }
};

// Newest first unless a sort column is given.
Order OrderOf(const QString& orderField, bool descending, const TitleFilter& filter) {
    if (!IsOrderColumn(orderField)) return {QStringLiteral("DataInserimento"), true};
    return {orderField, descending, orderField == QLatin1StringView("Tipo") && filter.typeId != -1};
}

// The key and IDMateriale (as PageId) of the rows of the order, from its start, or from its end
// when reversed, or past an anchor. Past an anchor the index is entered twice, at the rows sharing
// the anchor's key and at the keys past it: a row-value comparison would be sought on the key
// alone and walk every row that shares it. Descending, the rows with a null key come last.
QString RowsSql(const Order& order, bool reversed, const QString& from, const QString& where,
                const QVariantList& whereParams, const QVariant& anchorKey,
                const std::optional<qint64>& anchorId, QVariantList& params) {
    const QString select =
        QStringLiteral("SELECT %1, IDMateriale AS PageId FROM %2 WHERE %3").arg(order.Key(), from, where);
    if (!anchorId) {
        params += whereParams;
        return select + QStringLiteral(" ORDER BY ") + order.By(reversed);
    }
    const QString past = order.descending ? QStringLiteral("<") : QStringLiteral(">");
    if (order.ById()) {
        params += whereParams;
        params.append(*anchorId);
        return select + QStringLiteral(" AND IDMateriale %1 ? ORDER BY %2").arg(past, order.By(false));
    }
    // The rows past the anchor's key are looked for even when the page needs none of them: with
    // a single key left by the filter, that would walk the rest of the index.
    QStringList parts = {select + QStringLiteral(" AND %1 = ? AND IDMateriale %2 ?").arg(order.Key(), past)};
    params += whereParams + QVariantList{anchorKey, *anchorId};
    if (order.keyFixed) return parts.first() + QStringLiteral(" ORDER BY ") + order.By(false);
    parts.append(select + QStringLiteral(" AND %1 %2 ?").arg(order.Key(), past));
    params += whereParams + QVariantList{anchorKey};
    if (order.descending) {
        parts.append(select + QStringLiteral(" AND %1 IS NULL").arg(order.column));
        params += whereParams;
    }
    const QString collation = IsKeyColumn(order.column) ? QStringLiteral(" COLLATE JET") : QString();
    return parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(" ORDER BY 1%1 %2, 2 %2").arg(collation, order.Direction(false));
}
}  // namespace

void TitleQueries::Follow(const TitleFilter& filter, const QString& orderColumn, bool descending,
                          int perPage) {
    const Database::ChangeStamp stamp = FDb.Changes();
    if (FListing && FListing->filter == filter && FListing->orderColumn == orderColumn &&
        FListing->descending == descending && FListing->stamp == stamp) {
        FListing->perPage = perPage;
        return;
    }
    FListing = Listing{filter, orderColumn, descending, perPage, stamp, {}, std::nullopt, false};
}

bool TitleQueries::WalkOrderIndex(const TitleFilter& filter, qint64 rowsWanted, qint64 matched) {
    if (FilterIndex(filter).isEmpty()) return true;
    const double total = double(ViewTotals(filter.deleted).titles);
    const double matches = double(std::max<qint64>(matched, 1));
    return double(rowsWanted) * total / matches <= 4.0 * matches;
}

Query TitleQueries::Page(const TitleFilter& filter, const QString& orderField, bool descending, int perPage,
                         int page) {
    perPage = std::max(perPage, 1);
    const qint64 offset = qint64(perPage) * std::max(page - 1, 0);
    const Order order = OrderOf(orderField, descending, filter);
    Follow(filter, order.column, order.descending, perPage);
    const qint64 matched = Count(filter);
    // The page is reached from the start, from the far end walking the order backwards, or from
    // the last anchor before it: whichever skips fewest rows.
    struct Way {
        bool backwards = false;
        const Anchor* anchor = nullptr;
        qint64 skipped = 0;
        qint64 limit = 0;
    };
    const qint64 after = matched - offset - perPage;  // rows past the page
    Way way{false, nullptr, offset, perPage};
    if (offset > 0 && offset < matched && after < offset)
        way = {true, nullptr, std::max<qint64>(after, 0), perPage + std::min<qint64>(after, 0)};
    const Way plain = way;
    const std::vector<Anchor>& anchors = FListing->anchors;
    const auto next = std::upper_bound(anchors.begin(), anchors.end(), offset,
                                       [](qint64 at, const Anchor& a) { return at < a.position; });
    if (next != anchors.begin() && offset - std::prev(next)->position < way.skipped)
        way = {false, &*std::prev(next), offset - std::prev(next)->position, perPage};
    // A narrow filter is better read whole through its own index and sorted.
    const bool filtersUseIndex = !WalkOrderIndex(filter, way.skipped + way.limit, matched);
    if (filtersUseIndex) way = plain;
    QVariantList whereParams;
    const QString where = Where(filter, whereParams, filtersUseIndex);
    const QString from = QStringLiteral("Materiali") + (filtersUseIndex ? FilterIndex(filter) : QString());
    QVariantList params;
    const QString rows =
        RowsSql(order, way.backwards, from, where, whereParams, way.anchor ? way.anchor->key : QVariant(),
                way.anchor ? std::optional<qint64>(way.anchor->id) : std::nullopt, params);
    // The page is chosen on the index alone; only its rows are then read whole.
    const QString sql =
        QStringLiteral(
            "SELECT * FROM Materiali WHERE IDMateriale IN (SELECT PageId FROM (%1 LIMIT ? OFFSET ?)) "
            "ORDER BY %2")
            .arg(rows, order.By(false));
    params.append(way.limit);
    params.append(way.skipped);
    Query q = FDb.Prepare(sql);
    q.BindAll(params);
    return q;
}

bool TitleQueries::LearnPages(int budgetMs) {
    QElapsedTimer timer;
    timer.start();
    if (!FListing) return false;
    Follow(FListing->filter, FListing->orderColumn, FListing->descending, FListing->perPage);
    Listing& listing = *FListing;
    if (listing.complete) return false;
    const Order order = OrderOf(listing.orderColumn, listing.descending, listing.filter);
    const qint64 matched = Count(listing.filter);
    const qint64 total = std::max<qint64>(ViewTotals(listing.filter.deleted).titles, 1);
    // Where even the first page is read through the filter's index, no anchor would be used.
    if (!WalkOrderIndex(listing.filter, listing.perPage, matched)) {
        listing.complete = true;
        return false;
    }
    // Anchors about the same number of index entries apart, whatever share of them matches.
    const qint64 step = std::max<qint64>(1, qint64(double(FAnchorSpacing) * double(matched) / double(total)));
    QVariantList whereParams;
    const QString where = Where(listing.filter, whereParams, false);
    if (!listing.nullsFirst) {
        // Ascending, the rows with a null key come first; no anchor is taken among them.
        listing.nullsFirst = 0;
        if (!order.descending && !order.ById()) {
            Query nulls = FDb.Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali WHERE %1 AND %2 IS NULL")
                                          .arg(where, order.column));
            nulls.BindAll(whereParams);
            listing.nullsFirst = nulls.Next() ? nulls.IntAt(0) : 0;
        }
    }
    // At least one anchor a call, however short the budget.
    do {
        const Anchor* last = listing.anchors.empty() ? nullptr : &listing.anchors.back();
        QVariantList params;
        const QString rows = RowsSql(
            order, false, QStringLiteral("Materiali"),
            last ? where : where + QStringLiteral(" AND %1 IS NOT NULL").arg(order.column), whereParams,
            last ? last->key : QVariant(), last ? std::optional<qint64>(last->id) : std::nullopt, params);
        Query q = FDb.Prepare(rows + QStringLiteral(" LIMIT 1 OFFSET ?"));
        params.append(step - 1);
        q.BindAll(params);
        // Descending, the rows with a null key end the order: no anchor stands among them.
        if (!q.Next() || q.ValueAt(0).isNull()) {
            listing.complete = true;
            return false;
        }
        const qint64 position = (last ? last->position : *listing.nullsFirst) + step;
        listing.anchors.push_back({position, q.ValueAt(0), q.IntAt(1)});
    } while (timer.elapsed() < budgetMs);
    return true;
}

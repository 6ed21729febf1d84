// Every page of the list, in every order and filter, holds the rows a plain LIMIT and OFFSET gives,
// whichever end of the order the page is reached from and whichever anchors are known: none, some,
// all, or all of them learnt before the catalogue changed.
#include <QtTest>
#include <functional>

#include "data/titles.h"
#include "tests/support/fixture.h"

namespace {
constexpr int kPerPage = 4;

QList<qint64> PageIds(TitleQueries& titles, const TitleFilter& filter, const QString& order, bool descending,
                      int page) {
    QList<qint64> ids;
    Query q = titles.Page(filter, order, descending, kPerPage, page);
    while (q.Next()) ids.append(q.Int(QLatin1StringView("IDMateriale")));
    return ids;
}

QList<qint64> Expected(Database& db, const QString& where, const QVariantList& params, const QString& order,
                       int page) {
    Query q = db.Prepare(u"SELECT IDMateriale FROM Materiali WHERE Eliminato = 'N' "_qs + where +
                         u" ORDER BY "_qs + order + u" LIMIT ? OFFSET ?"_qs);
    q.BindAll(params + QVariantList{kPerPage, (page - 1) * kPerPage});
    QList<qint64> ids;
    while (q.Next()) ids.append(q.IntAt(0));
    return ids;
}

// Equal keys and moments, so that ties are broken by IDMateriale both ways, and null keys in
// every sort column that may hold them, as other programs leave them.
void FillCatalogue(Database& db) {
    for (int i = 0; i < 41; ++i)
        AddTitle(db, {.titolo = (i % 3 ? u"Titolo %1"_qs : u"Altro %1"_qs).arg(i % 7),
                      .tipo = 1 + i % 2,
                      .data = QDateTime(QDate(2024, 1, 1 + i % 5), QTime(12, 0)),
                      .voto = double(i % 4),
                      .eliminato = i % 6 == 5 ? u"Y"_qs : u"N"_qs});
    db.Exec(
        u"UPDATE Materiali SET Voto = NULL WHERE IDMateriale % 5 = 0; "
        "UPDATE Materiali SET Titolo = NULL WHERE IDMateriale % 7 = 3; "
        "UPDATE Materiali SET DataInserimento = NULL WHERE IDMateriale % 6 = 1; "
        "UPDATE Materiali SET Tipo = NULL WHERE IDMateriale % 8 = 2"_qs);
}

// Changes that move rows to other pages of every order; each list of the test meets one more.
void AddTitles(TestWorld& world) {
    for (int i = 0; i < 3; ++i)
        AddTitle(world.Db(), {.titolo = u"Altro %1"_qs.arg(i),
                              .tipo = 2,
                              .data = QDateTime(QDate(2024, 1, 3), QTime(12, 0)),
                              .voto = 2});
}
void ToggleFromOtherConnection(TestWorld& world) {
    auto other = Database::Open(world.CatalogueFile());
    other->Exec(
        u"UPDATE Materiali SET Eliminato = CASE Eliminato WHEN 'N' THEN 'Y' ELSE 'N' END "
        "WHERE IDMateriale IN (4, 9, 20, 31)"_qs);
}
}  // namespace

class TitlePagesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyPageAsOffsetGivesIt();
};

void TitlePagesTest::everyPageAsOffsetGivesIt() {
    struct Filter {
        TitleFilter filter;
        QString where;
        QVariantList params;
    };
    const QList<Filter> filters = {
        {{}, QString(), {}},
        {{.typeId = 2}, u"AND Tipo = ?"_qs, {2}},
        {{.initial = u"t"_qs}, u"AND InStr(Titolo, ?) = 1"_qs, {u"t"_qs}},
        {{.initial = u"Ti"_qs}, u"AND InStr(Titolo, ?) = 1"_qs, {u"Ti"_qs}},
    };
    struct Order {
        QString field;
        bool descending;
        QString sql;
    };
    const QList<Order> orders = {
        {QString(), false, u"DataInserimento DESC, IDMateriale DESC"_qs},
        {u"Titolo"_qs, false, u"Titolo COLLATE JET ASC, IDMateriale ASC"_qs},
        {u"Titolo"_qs, true, u"Titolo COLLATE JET DESC, IDMateriale DESC"_qs},
        {u"Voto"_qs, true, u"Voto DESC, IDMateriale DESC"_qs},
        {u"Voto"_qs, false, u"Voto ASC, IDMateriale ASC"_qs},
        {u"DataInserimento"_qs, false, u"DataInserimento ASC, IDMateriale ASC"_qs},
        {u"Tipo"_qs, false, u"Tipo ASC, IDMateriale ASC"_qs},
        {u"IDMateriale"_qs, true, u"IDMateriale DESC, IDMateriale DESC"_qs},
    };
    struct Learning {
        const char* name;
        int slices;  // calls of LearnPages, each learning at least one anchor; -1 until done
        std::function<void(TestWorld&)> changeAfter;
    };
    const QList<Learning> learnings = {
        {"no anchors", 0, nullptr},
        {"one anchor", 1, nullptr},
        {"some anchors", 3, nullptr},
        {"every anchor", -1, nullptr},
        {"every anchor, then titles added", -1, AddTitles},
        {"every anchor, then titles deleted or restored by another program", -1, ToggleFromOtherConnection},
    };
    for (const Learning& learning : learnings) {
        TestWorld world;
        Database& db = world.Db();
        FillCatalogue(db);
        // Anchors a few rows apart, so that a small catalogue has many.
        TitleQueries titles(db, 3);
        for (const Filter& f : filters) {
            for (const Order& o : orders) {
                titles.Page(f.filter, o.field, o.descending, kPerPage, 1);
                for (int slice = 0; slice != learning.slices && titles.LearnPages(0); ++slice) {
                }
                if (learning.changeAfter) learning.changeAfter(world);
                const int pages = int(titles.Count(f.filter)) / kPerPage + 2;
                for (int page = pages; page >= 1; --page) {
                    const QString where = QStringLiteral("%1: %2 / %3 %4 / page %5")
                                              .arg(QLatin1StringView(learning.name), f.where, o.field,
                                                   o.descending ? u"desc"_qs : u"asc"_qs)
                                              .arg(page);
                    QVERIFY2(PageIds(titles, f.filter, o.field, o.descending, page) ==
                                 Expected(db, f.where, f.params, o.sql, page),
                             qPrintable(where));
                }
            }
        }
    }
}

QTEST_GUILESS_MAIN(TitlePagesTest)
#include "title_pages_test.moc"

// Every page of the list, in every order and filter, holds the rows a plain LIMIT and OFFSET gives,
// whichever end of the order the page is reached from.
#include <QtTest>

#include "data/titles.h"
#include "tests/support/fixture.h"

namespace {
QList<qint64> PageIds(TitleQueries& titles, const TitleFilter& filter, const QString& order, bool descending,
                      int page) {
    QList<qint64> ids;
    Query q = titles.Page(filter, order, descending, 4, page);
    while (q.Next()) ids.append(q.Int(QLatin1StringView("IDMateriale")));
    return ids;
}

QList<qint64> Expected(Database& db, const QString& where, const QVariantList& params, const QString& order,
                       int page) {
    Query q = db.Prepare(u"SELECT IDMateriale FROM Materiali WHERE Eliminato = 'N' "_qs + where +
                         u" ORDER BY "_qs + order + u" LIMIT 4 OFFSET ?"_qs);
    q.BindAll(params + QVariantList{(page - 1) * 4});
    QList<qint64> ids;
    while (q.Next()) ids.append(q.IntAt(0));
    return ids;
}
}  // namespace

class TitlePagesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyPageAsOffsetGivesIt();
};

void TitlePagesTest::everyPageAsOffsetGivesIt() {
    TestWorld world;
    Database& db = world.Db();
    // Equal keys and moments, so that ties are broken by IDMateriale both ways.
    for (int i = 0; i < 23; ++i)
        AddTitle(db, {.titolo = (i % 3 ? u"Titolo %1"_qs : u"Altro %1"_qs).arg(i % 7),
                      .tipo = 1 + i % 2,
                      .data = QDateTime(QDate(2024, 1, 1 + i % 5), QTime(12, 0)),
                      .voto = double(i % 4),
                      .eliminato = i % 6 == 5 ? u"Y"_qs : u"N"_qs});
    TitleQueries titles(db);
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
        {u"DataInserimento"_qs, false, u"DataInserimento ASC, IDMateriale ASC"_qs},
    };
    for (const Filter& f : filters) {
        for (const Order& o : orders) {
            for (int page = 1; page <= 7; ++page) {
                const QString where = QStringLiteral("%1 / %2 %3 / page %4")
                                          .arg(f.where, o.field, o.descending ? u"desc"_qs : u"asc"_qs)
                                          .arg(page);
                QVERIFY2(PageIds(titles, f.filter, o.field, o.descending, page) ==
                             Expected(db, f.where, f.params, o.sql, page),
                         qPrintable(where));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TitlePagesTest)
#include "title_pages_test.moc"

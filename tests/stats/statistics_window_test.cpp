// The statistics window: the figures each page shows for small catalogues, read afresh after a
// change, and the chart and table saved as files.
#include <QAbstractBarSeries>
#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>

#include "data/csv_reader.h"
#include "data/loans.h"
#include "data/titles.h"
#include "stats/figures_chart.h"
#include "stats/statistics_window.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "ui/language.h"

namespace {
using Page = TfrmStatistics::Page;

// Titles as "Tipo;Quantita;DataInserimento;Voto;Eliminato", an empty field stored as null.
void AddTitles(Database& db, const QStringList& rows) {
    // A plain INSERT can store what the tests need and a window might not accept: nulls, a date
    // that reads "x", a rating of 11.
    Query insert = db.Prepare(
        u"INSERT INTO Materiali (Titolo, Tipo, Quantita, DataInserimento, Voto, Eliminato) VALUES (?,?,?,?,?,?)"_qs);
    // Titles are named T1, T2 and so on in the order of the rows. AddLoans uses the same numbers
    // as title ids, which holds while these are the first titles in the table.
    int n = 0;
    for (const QString& row : rows) {
        const QStringList f = row.split(u';');
        // An empty text becomes a null. A number is stored as a double, so a rating of 7.5 keeps
        // its fraction; any other text goes in unchanged, readable as a date or not.
        const auto orNull = [](const QString& text, bool number) {
            return text.isEmpty() ? QVariant() : number ? QVariant(text.toDouble()) : QVariant(text);
        };
        insert
            .BindAll({u"T%1"_qs.arg(++n), orNull(f[0], true), f[1].toLongLong(), orNull(f[2], false),
                      orNull(f[3], true), f[4]})
            .Run();
    }
}

// Loans as "title number;recipient;Quantita;Eliminato", the recipients made on first use.
void AddLoans(Database& db, const QStringList& rows) {
    // Maps each name to its id, so that two loans to Anna belong to one recipient and are added up
    // in the ranking.
    QHash<QString, qint64> recipients;
    for (const QString& row : rows) {
        const QStringList f = row.split(u';');
        if (!recipients.contains(f[1])) recipients.insert(f[1], AddRecipient(db, f[1]));
        AddLoan(db, f[0].toLongLong(), recipients.value(f[1]), f[2].toLongLong(), f[3]);
    }
}

// The rows of a page's table, cells joined by ':'.
QStringList Rows(const TfrmStatistics& w, Page page) {
    // Reads the text the table displays, not the numbers behind it, so a row compares as "CD
    // Audio:3:6" with the grouping and decimals a user sees.
    const QAbstractItemModel* model = w.Table(page)->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells.append(model->index(r, c).data().toString());
        rows.append(cells.join(u':'));
    }
    return rows;
}

// Those rows with a figure other than zero.
QStringList Counted(const TfrmStatistics& w, Page page) {
    QStringList counted;
    for (const QString& row : Rows(w, page)) {
        const QStringList cells = row.split(u':');
        // The first cell is the name and is skipped. "CD Dati:0:0" is dropped, while a row with
        // one figure other than zero is kept whole.
        if (std::any_of(cells.begin() + 1, cells.end(), [](const QString& c) { return c.toDouble() != 0; }))
            counted.append(row);
    }
    return counted;
}

// The values of Page double as tab positions, so they must stay in the order of the tabs.
void Show(TfrmStatistics& w, Page page) {
    w.pcStats->setCurrentIndex(page);
}

void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
}

// A catalogue of many titles over 25 years (2000-2024), boxes of many discs so that the figures
// run to five digits, some deleted, a deleted type in use, long titles lent to long names.
void AddManyTitles(Database& db, int count) {
    // A deleted type that still has titles: it gets a row of its own, with a longer name, once
    // deleted titles are counted.
    const qint64 tape = AddType(db, u"Musicassetta stereo"_qs, 9, u"Y"_qs);
    // The remainders of i spread the titles evenly. With 2500 of them each year gets 100, every
    // 50th has the deleted type, every 20th is deleted, and ratings run from 0 to 10. Boxes hold
    // 8, 16 or 24 discs, about 40000 in all, which gives the five digits.
    db.Prepare(
          u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
          "INSERT INTO Materiali (Titolo, Tipo, Quantita, DataInserimento, Voto, Eliminato) "
          "SELECT 'Le quattro stagioni, concerti per violino ' || i, CASE WHEN i % 50 = 0 THEN ? ELSE 1 + i "
          "% 5 END, "
          "8 * (1 + i % 3), printf('%04d-%02d-15 10:00:00', 2000 + i % 25, 1 + i % 12), i % 11, "
          "CASE WHEN i % 20 = 0 THEN 'Y' ELSE 'N' END FROM n"_qs)
        .Bind(1, count)
        .Bind(2, tape)
        .Run();
    // The loans below reach the recipients as the first id plus 0 to 3, so the four must be added
    // one after another and get consecutive ids.
    QList<qint64> recipients;
    for (int i = 1; i <= 4; ++i)
        recipients.append(AddRecipient(db, u"Giovanni Battista Pergolesi %1"_qs.arg(i)));
    // Half the discs of the first types out on loan.
    db.Prepare(
          u"INSERT INTO Promemoria (Materiale, Destinatario, Quantita, DataInserimento, Eliminato) "
          "SELECT IDMateriale, ? + IDMateriale % 4, Quantita, '2024-01-01 10:00:00', 'N' FROM Materiali "
          "WHERE Tipo <= 3"_qs)
        .Bind(1, recipients.first())
        .Run();
}

// What a chart shows cut short: texts ending in an ellipsis, reaching past the chart or running
// into each other, and axes that shortened a name.
QStringList CutTexts(const QChartView* view) {
    QStringList cut;
    // The bounds of the whole chart; each text's rectangle is taken in scene coordinates too, so
    // the two can be compared directly.
    const QRectF whole = view->chart()->geometry();
    QList<std::pair<QString, QRectF>> drawn;
    for (QGraphicsItem* item : view->scene()->items()) {
        QString text;
        if (const auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (const auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = plain->text();
        // Hidden items are passed over: a chart may keep a label without drawing it, and that cuts
        // nothing short.
        if (text.isEmpty() || !item->isVisible()) continue;
        const QRectF where = item->sceneBoundingRect();
        if (text.contains(u"..."_qs) || text.contains(QChar(0x2026)) || !whole.contains(where))
            cut.append(text);
        // On one line, two texts need a blank between them to be read apart; a corner may touch.
        const auto apart = [](const QRectF& r) { return r.adjusted(-2, r.height() / 4, 2, -r.height() / 4); };
        // Both rectangles are widened by 2 on each side, so texts on one line less than 4 apart
        // count as running together. A quarter is trimmed above and below: of a text 16 high, the
        // middle 8 is compared.
        for (const auto& [other, there] : drawn)
            if (apart(where).intersects(apart(there))) cut.append(text + u" against "_qs + other);
        // Added after the comparison, so a text is never held against itself and each pair is
        // looked at once.
        drawn.append({text, where});
    }
    for (const QAbstractAxis* axis : view->chart()->axes())
        if (axis->labelsTruncated()) cut.append(u"names of an axis"_qs);
    return cut;
}

// The texts a chart shows whole.
QStringList ChartTexts(const QChartView* view) {
    // Tests look for exact entries in this list, so a year or a count that the chart shortened
    // does not pass for the whole one.
    QStringList texts;
    for (QGraphicsItem* item : view->scene()->items())
        if (const auto* rich = dynamic_cast<QGraphicsTextItem*>(item); rich && item->isVisible())
            texts.append(rich->toPlainText());
    return texts;
}

// Lets a chart lay itself out, and fit its names to the room it got.
void Settle() {
    // Several passes, because handling one layout event can post another that is left for the next
    // pass.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}
}  // namespace

// Most tests write a small catalogue, open the window on it and compare the table rows as text, so
// the expected figures can be worked out by hand from the titles and loans in the same test.
class StatisticsWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void figures_data();
    void figures();
    void typesInTheirOrderWithDeleted();
    void ratingZeroSaysWhy();
    void monthsOfChosenYear();
    void freshWhenShownAgain();
    void savedChartAndTable();
    void openedFromMainWindow();
    void figuresBesideBars_data();
    void figuresBesideBars();
    void wholeAtDefaultSize_data();
    void wholeAtDefaultSize();
    void totalsReadWithTheirFigures();
    void emptyCatalogueSentence_data();
    void emptyCatalogueSentence();
    void countsGrouped_data();
    void countsGrouped();

    // Qt Test calls this after every test function and data row, failed ones included. Language
    // and default locale belong to the whole process, so an English row would otherwise change the
    // texts the next tests expect.
    void cleanup() {
        UseLanguage(UiLanguage::Italian);
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
};

void StatisticsWindowTest::figures_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("loans");
    QTest::addColumn<QStringList>("types");  // counted rows only
    QTest::addColumn<QStringList>("years");  // every row
    QTest::addColumn<QString>("yearNote");
    QTest::addColumn<QStringList>("ratings");  // counted rows only
    QTest::addColumn<QStringList>("lending");  // at home and lent, then the two lists, "|" between
    QTest::addColumn<QStringList>("totals");   // the three figures of the main window

    // Without titles the averages must come out as zero, not as the result of a division by
    // nothing, and the two ends of the loans page are still listed.
    QTest::newRow("empty") << QStringList() << QStringList() << QStringList() << QStringList() << QString()
                           << QStringList()
                           << QStringList{u"A casa:0"_qs, u"In prestito:0"_qs, u"|"_qs, u"|"_qs}
                           << QStringList{u"0"_qs, u"0"_qs, u"0.0000"_qs};
    // Ratings of 7 and 7.5 share the row for 7, so fractions are dropped and not rounded. The
    // average is per type, not per title: 6 discs over the 5 types of a new catalogue is 1.2000.
    QTest::newRow("one type") << QStringList{u"1;1;2023-05-01 10:00:00;7;N"_qs,
                                             u"1;2;2024-01-10 10:00:00;7.5;N"_qs,
                                             u"1;3;2024-12-31 23:59:59;10;N"_qs}
                              << QStringList() << QStringList{u"CD Audio:3:6"_qs}
                              << QStringList{u"2023:1"_qs, u"2024:2"_qs} << QString()
                              << QStringList{u"7:2"_qs, u"10:1"_qs}
                              << QStringList{u"A casa:6"_qs, u"In prestito:0"_qs, u"|"_qs, u"|"_qs}
                              << QStringList{u"6"_qs, u"3"_qs, u"1.2000"_qs};
    // A missing type and the number 99, which no type has, share one row: 2 titles with 1 + 2
    // discs. The date "x" counts as no date, making three with the two empty ones. The rating
    // -0.01 goes with the missing one, while 11 falls under other values.
    QTest::newRow("no date, rating or type")
        << QStringList{u";1;;;N"_qs, u"99;2;;-0.01;N"_qs, u"4;1;2022-03-03 08:00:00;3;N"_qs, u"4;1;x;11;N"_qs}
        << QStringList() << QStringList{u"DVD Video:2:2"_qs, u"(sconosciuto):2:3"_qs}
        << QStringList{u"2022:1"_qs} << u"3 titoli senza data non sono contati."_qs
        << QStringList{u"3:1"_qs, u"Senza voto:2"_qs, u"Altri valori:1"_qs}
        << QStringList{u"A casa:5"_qs, u"In prestito:0"_qs, u"|"_qs, u"|"_qs}
        << QStringList{u"5"_qs, u"4"_qs, u"1.0000"_qs};
    // Only the middle title is present. The deleted ones count nowhere, not in the years or
    // ratings either: 1 disc over 5 types is 0.2000.
    QTest::newRow("deleted titles") << QStringList{u"2;4;2020-01-01 00:00:00;5;Y"_qs,
                                                   u"2;1;2021-01-01 00:00:00;5;N"_qs,
                                                   u"3;9;2021-06-01 00:00:00;0;Y"_qs}
                                    << QStringList() << QStringList{u"CD Dati:1:1"_qs}
                                    << QStringList{u"2021:1"_qs} << QString() << QStringList{u"5:1"_qs}
                                    << QStringList{u"A casa:1"_qs, u"In prestito:0"_qs, u"|"_qs, u"|"_qs}
                                    << QStringList{u"1"_qs, u"1"_qs, u"0.2000"_qs};
    // Present titles have 3 + 1 discs; Anna holds 2 and Bruno 1, so 3 are lent and 1 is at home.
    // Recipients are ranked by discs still out, but titles by number of loans, returned ones and
    // those of deleted titles included: T1 has three, though they cover 4 discs.
    QTest::newRow("loans returned and active")
        << QStringList{u"1;3;2024-01-01 00:00:00;8;N"_qs, u"1;1;2024-01-01 00:00:00;8;N"_qs,
                       u"2;2;2024-01-01 00:00:00;8;Y"_qs}
        << QStringList{u"1;Anna;2;N"_qs, u"2;Bruno;1;N"_qs, u"1;Bruno;1;Y"_qs, u"1;Anna;1;Y"_qs,
                       u"3;Carla;2;N"_qs}
        << QStringList{u"CD Audio:2:4"_qs} << QStringList{u"2024:2"_qs} << QString()
        << QStringList{u"8:2"_qs}
        // Carla holds discs of a deleted title only: not in the ranking, as not in "In prestito".
        << QStringList{u"A casa:1"_qs, u"In prestito:3"_qs, u"|"_qs,    u"Anna:2"_qs, u"Bruno:1"_qs,
                       u"|"_qs,        u"T1:3"_qs,          u"T2:1"_qs, u"T3:1"_qs}
        << QStringList{u"4"_qs, u"2"_qs, u"0.8000"_qs};
}

void StatisticsWindowTest::figures() {
    QFETCH(QStringList, titles);
    QFETCH(QStringList, loans);
    QFETCH(QStringList, types);
    QFETCH(QStringList, years);
    QFETCH(QString, yearNote);
    QFETCH(QStringList, ratings);
    QFETCH(QStringList, lending);
    QFETCH(QStringList, totals);
    TestWorld world;
    AddTitles(world.Db(), titles);
    AddLoans(world.Db(), loans);
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();

    QCOMPARE(Counted(w, Page::TypesPage), types);
    // Every present type has its row, counted or not.
    QCOMPARE(Rows(w, Page::TypesPage).size(),
             types.isEmpty() ? 5 : qsizetype(5) + types.filter(u"sconosciuto"_qs).size());
    Show(w, Page::EntriesPage);
    QCOMPARE(Rows(w, Page::EntriesPage), years);
    QCOMPARE(w.Note(Page::EntriesPage), yearNote);
    Show(w, Page::RatingsPage);
    QCOMPARE(Counted(w, Page::RatingsPage), ratings);
    // Four titles occur only in the row with missing and odd values, so the size is enough to pick
    // out the case where this note is expected.
    if (titles.size() == 4)
        QCOMPARE(
            w.Note(Page::RatingsPage),
            u"2 titoli senza voto e 1 titolo con un voto fuori da 0-10: nella tabella, non nel grafico."_qs);
    Show(w, Page::LoansPage);
    // Gathered view by view into one list, in the order of the lending column: first the view the
    // page opens with, then choices 1 and 2, each after a bar.
    QStringList lent = Rows(w, Page::LoansPage);
    for (int view : {1, 2}) {
        Choose(w.cboPrestiti, view);
        lent << u"|"_qs << Rows(w, Page::LoansPage);
    }
    QCOMPARE(lent, lending);
    Show(w, Page::TotalsPage);
    QCOMPARE((QStringList{w.lblTotalCount->text(), w.lbltotaltitle->text(), w.lblmedia->text()}), totals);

    // An empty catalogue says so in a sentence on every page; otherwise the charts are drawn.
    for (int page = 0; page < Page::PageCount; ++page) {
        Show(w, Page(page));
        // A catalogue with titles but no loans is left unchecked on the loans page, since the view
        // chosen last, the titles lent, has nothing to draw there.
        if (titles.isEmpty())
            QVERIFY2(!w.Sentence(Page(page)).isEmpty(), qPrintable(QString::number(page)));
        else if (page != Page::LoansPage || !loans.isEmpty())
            QVERIFY2(w.Sentence(Page(page)).isEmpty(), qPrintable(w.Sentence(Page(page))));
    }
    // Reading and showing the figures must not have raised any dialog, even with the odd values
    // above.
    QVERIFY(world.Dialogs().shown.isEmpty());
}

void StatisticsWindowTest::typesInTheirOrderWithDeleted() {
    TestWorld world;
    // The types a new catalogue comes with are removed, so the rows below are exactly the three
    // added here.
    world.Db().Exec(u"DELETE FROM Tipi"_qs);
    // The last number is the place in the list: this type is added first but must be shown second,
    // after the one with place 1.
    const qint64 vinyl = AddType(world.Db(), u"Vinile"_qs, 2);
    const qint64 cd = AddType(world.Db(), u"CD"_qs, 1);
    const qint64 tape = AddType(world.Db(), u"Cassetta"_qs, 3, u"Y"_qs);
    AddTitle(world.Db(), {.tipo = vinyl, .quantita = 2});
    AddTitle(world.Db(), {.tipo = cd, .quantita = 1, .eliminato = u"Y"_qs});
    AddTitle(world.Db(), {.tipo = tape, .quantita = 4, .eliminato = u"Y"_qs});
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    // The deleted type has no row yet, and the deleted CD is not counted, but CD keeps its row
    // with zeros because the type itself is present.
    QCOMPARE(Rows(w, Page::TypesPage), (QStringList{u"CD:0:0"_qs, u"Vinile:1:2"_qs}));
    w.cbEliminati->click();
    // Ticking the box appends columns after name, titles and discs, so the first new one has index
    // 3.
    QCOMPARE(w.Table(Page::TypesPage)->model()->headerData(3, Qt::Horizontal).toString(),
             u"Titoli eliminati"_qs);
    // Each row now reads name, present titles and discs, then deleted titles and discs. The
    // deleted type appears because it has one deleted title of 4 discs.
    QCOMPARE(Rows(w, Page::TypesPage),
             (QStringList{u"CD:0:0:1:1"_qs, u"Vinile:1:2:0:0"_qs, u"Cassetta (tipo eliminato):0:0:1:4"_qs}));
}

// A title added without a rating is kept as 0: the page says so where 0 is counted.
void StatisticsWindowTest::ratingZeroSaysWhy() {
    TestWorld world;
    AddTitles(world.Db(), {u"1;1;2024-02-01 00:00:00;5;N"_qs});
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    Show(w, Page::RatingsPage);
    // No title has the rating 0 yet, so there is nothing to explain.
    QCOMPARE(w.Note(Page::RatingsPage), QString());
    AddTitle(world.Db(), {.titolo = u"Senza voto"_qs});  // as the entry windows add one
    // A second window, so that the added title is read on opening and the result does not depend
    // on how the first one refreshes.
    TfrmStatistics again(state, nullptr);
    again.show();
    Show(again, Page::RatingsPage);
    QCOMPARE(Counted(again, Page::RatingsPage), (QStringList{u"0:1"_qs, u"5:1"_qs}));
    QCOMPARE(again.Note(Page::RatingsPage), u"I titoli aggiunti senza voto sono contati con voto 0."_qs);
}

void StatisticsWindowTest::monthsOfChosenYear() {
    TestWorld world;
    // In 2024 there are two readable titles in February and one in November. "2024-1-5" gives the
    // year but no readable month, the title of May is deleted, and the last has no date, so it
    // belongs to no year.
    AddTitles(world.Db(),
              {u"1;1;2023-02-01 00:00:00;1;N"_qs, u"1;1;2024-02-28 00:00:00;1;N"_qs,
               u"1;1;2024-02-01 00:00:00;1;N"_qs, u"1;1;2024-11-30 00:00:00;1;N"_qs,
               u"1;1;2024-1-5 00:00:00;1;N"_qs, u"1;1;2024-05-01 00:00:00;1;Y"_qs, u"1;1;;1;N"_qs});
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    Show(w, Page::EntriesPage);
    // A year can be chosen only while the page shows months.
    QVERIFY(!w.cboAnno->isEnabled());
    Choose(w.cboPeriodo, 1);
    QVERIFY(w.cboAnno->isEnabled());
    QCOMPARE(w.cboAnno->currentText(), u"2024"_qs);  // the latest year first
    QCOMPARE(Counted(w, Page::EntriesPage), (QStringList{u"Febbraio:2"_qs, u"Novembre:1"_qs}));
    // Months without titles keep their rows, so the table always has all twelve.
    QCOMPARE(Rows(w, Page::EntriesPage).size(), 12);
    // The unreadable month is reported, not silently lost: this note accounts for the title
    // missing from the three counted above.
    QCOMPARE(w.Note(Page::EntriesPage), u"Un titolo del 2024 senza un mese leggibile: non è contato."_qs);
    w.cboAnno->setCurrentText(u"2023"_qs);
    QCOMPARE(Counted(w, Page::EntriesPage), QStringList{u"Febbraio:1"_qs});
    QCOMPARE(w.Chart(Page::EntriesPage)->chart()->title(), u"Titoli inseriti nel 2023"_qs);
}

void StatisticsWindowTest::freshWhenShownAgain() {
    TestWorld world;
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    QCOMPARE(Counted(w, Page::TypesPage), QStringList());
    QVERIFY(!w.Sentence(Page::TypesPage).isEmpty());
    // Hidden and not destroyed: the same window must read the catalogue again when it is next
    // shown.
    w.hide();
    // An add, a loan, a deletion and a restore, each through the main window's connection.
    Database& db = state.cntData();
    const qint64 first = AddTitle(db, {.titolo = u"Uno"_qs, .quantita = 2});
    const qint64 second = AddTitle(db, {.titolo = u"Due"_qs});
    LendTitle(db, first, AddRecipient(db, u"Anna"_qs), 1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    SetTitleFlag(db, second, DeletedFlag::Yes);
    w.show();
    // Uno alone counts, with its 2 discs, because Due was deleted in the meantime.
    QCOMPARE(Counted(w, Page::TypesPage), QStringList{u"CD Audio:1:2"_qs});
    QVERIFY(w.Sentence(Page::TypesPage).isEmpty());
    Show(w, Page::LoansPage);
    // One of the 2 discs of Uno is lent, which leaves one at home.
    QCOMPARE(Rows(w, Page::LoansPage), (QStringList{u"A casa:1"_qs, u"In prestito:1"_qs}));
    w.hide();
    SetTitleFlag(db, second, DeletedFlag::No);
    w.show();
    // Due is back with its single disc, which adds one at home and leaves the loan as it was. This
    // time the window was reopened on the loans page.
    QCOMPARE(Rows(w, Page::LoansPage), (QStringList{u"A casa:2"_qs, u"In prestito:1"_qs}));
    Show(w, Page::TypesPage);
    // The page that was not in front when the window came back must be up to date as well.
    QCOMPARE(Counted(w, Page::TypesPage), QStringList{u"CD Audio:2:3"_qs});
}

void StatisticsWindowTest::savedChartAndTable() {
    TestWorld world;
    AddTitles(world.Db(), {u"1;2;2023-05-01 10:00:00;7;N"_qs, u"2;1;2024-01-10 10:00:00;9;N"_qs,
                           u"2;5;2024-01-10 10:00:00;9;N"_qs});
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Show(w, Page::TotalsPage);
    const QString folder = world.Folder();
    // The answers are used up in order, one for each save: twice the chart, then the table. They
    // must match the clicks below in number and sequence.
    for (const QString& name : {u"medie"_qs, u"medie.svg"_qs, u"medie.csv"_qs})
        world.Dialogs().answers.enqueue(folder + name);
    w.btnGrafico->click();
    w.btnGrafico->click();
    w.btnTabella->click();
    QVERIFY(world.Dialogs().Errors().isEmpty());

    // The first answer had no extension, and the picture must have been saved with .png added.
    const QImage picture(folder + u"medie.png"_qs);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), w.Chart(Page::TotalsPage)->size());
    QFile svg(folder + u"medie.svg"_qs);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    QVERIFY(drawing.contains("<svg"));
    // The caption can be found as text in the drawing, so it was not turned into outlines.
    QVERIFY(drawing.contains("Supporti per titolo"));

    CsvReader csv(folder + u"medie.csv"_qs);
    CsvRecord record;
    QVERIFY(csv.Next(record));
    QCOMPARE(record.fields,
             (QStringList{u"Tipo"_qs, u"Titoli"_qs, u"Supporti"_qs, u"Supporti per titolo"_qs}));
    // The header has been taken by the check above, so the rest of the file are the table's rows,
    // joined as Rows joins them.
    QStringList read;
    while (csv.Next(record)) read.append(record.fields.join(u':'));
    QCOMPARE(read, Rows(w, Page::TotalsPage));
    // Two titles of 1 and 5 discs make 6, or 3 for each title.
    QVERIFY(read.contains(u"CD Dati:2:6:3.0000"_qs));
    // The last figure is 8 discs over 3 titles, taken from the totals.
    QVERIFY(read.contains(u"Tutti i tipi:3:8:2.6667"_qs));
}

void StatisticsWindowTest::openedFromMainWindow() {
    TestWorld world;
    world.CloseDb();
    auto main = StartMain();
    auto* command = main->findChild<QPushButton*>(u"Button9"_qs);
    QVERIFY(command);
    QCOMPARE(command->text(), u"Statistiche ..."_qs);
    QString title;
    QStringList unnamed;
    // Prepared before the click on the command, which does not come back while the statistics
    // window is open.
    WhenModal([&](QWidget* window) {
        title = window->windowTitle();
        // Every control is named for a screen reader, by its own text, a label or its name.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Only combo boxes, tables and charts are held to this: they have no caption of their
            // own to be read out.
            if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QTableView*>(control) &&
                !qobject_cast<QChartView*>(control))
                continue;
            bool labelled = !control->accessibleName().isEmpty();
            for (QLabel* label : window->findChildren<QLabel*>())
                labelled = labelled || label->buddy() == control;
            // Collected by object name, so a failure lists all the controls without a name at
            // once.
            if (!labelled) unnamed.append(control->objectName());
        }
        // Closing the window is what lets the click on the command return.
        window->findChild<QPushButton*>(u"btnChiudi"_qs)->click();
    });
    command->click();
    // Nothing is pending any more, so the window did open and the checks in the handler were made.
    QVERIFY(!ModalWaitPending());
    QCOMPARE(title, u"Statistiche"_qs);
    QCOMPARE(unnamed, QStringList());
}

// A figure is written beside its bar only while the bars leave it room: upright ones share the
// chart's width, so fewer of them carry their figures.
void StatisticsWindowTest::figuresBesideBars_data() {
    // Lying bars keep their figures up to 11 and lose them at 12. For upright ones the rows only
    // say that 8 still have them and 12 do not.
    QTest::addColumn<int>("bars");
    QTest::addColumn<bool>("lying");
    QTest::addColumn<bool>("figures");
    QTest::newRow("8 upright") << 8 << false << true;
    QTest::newRow("12 upright, the ratings") << 12 << false << false;
    QTest::newRow("11 lying") << 11 << true << true;
    QTest::newRow("12 lying") << 12 << true << false;
}

void StatisticsWindowTest::figuresBesideBars() {
    QFETCH(int, bars);
    QFETCH(bool, lying);
    QFETCH(bool, figures);
    StatFigures shown;
    StatSeries series{u"Titoli"_qs, {}};
    for (int i = 0; i < bars; ++i) {
        shown.categories.append(QString::number(i));
        // Figures of four digits, all of the same width, so that the number and direction of the
        // bars are what differs between the rows.
        series.values.push_back(6800 + i);
    }
    shown.series.push_back(series);
    // The chart is never put in a view that would own it, so the pointer here deletes it.
    const std::unique_ptr<QChart> chart(
        NewFiguresChart(shown, lying ? ChartShape::Bars : ChartShape::Columns));
    const auto* drawn = qobject_cast<const QAbstractBarSeries*>(chart->series().first());
    QVERIFY(drawn);
    QCOMPARE(drawn->isLabelsVisible(), figures);
}

// Every name, figure, slice and legend entry of a chart is whole at the window's size, in either
// language; the years of a long catalogue stay readable under their bars.
void StatisticsWindowTest::wholeAtDefaultSize_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("choice");  // deleted titles counted, per month, or the loans' view
    // Eight charts in each of the two languages, sixteen rows in all; names differ in length, so a
    // chart that fits in one language may not in the other.
    for (const bool english : {false, true}) {
        const char* language = english ? "English" : "Italian";
        QTest::addRow("%s, types with deleted titles", language) << english << int(Page::TypesPage) << 1;
        QTest::addRow("%s, years", language) << english << int(Page::EntriesPage) << 0;
        QTest::addRow("%s, months", language) << english << int(Page::EntriesPage) << 1;
        QTest::addRow("%s, ratings", language) << english << int(Page::RatingsPage) << 0;
        QTest::addRow("%s, at home and lent", language) << english << int(Page::LoansPage) << 0;
        QTest::addRow("%s, recipients", language) << english << int(Page::LoansPage) << 1;
        QTest::addRow("%s, titles lent", language) << english << int(Page::LoansPage) << 2;
        QTest::addRow("%s, totals", language) << english << int(Page::TotalsPage) << 0;
    }
}

void StatisticsWindowTest::wholeAtDefaultSize() {
    QFETCH(bool, english);
    QFETCH(int, page);
    QFETCH(int, choice);
    if (english) UseLanguage(UiLanguage::English);
    TestWorld world;
    // Must come before the window is built, so that its figures are grouped the English way along
    // with the English texts.
    if (english) QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AddManyTitles(world.Db(), 2500);
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    // The chart gets its real size only once the window is on screen, and the measurements below
    // depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Show(w, Page(page));
    // The same number means something else on each page: here it stands for a tick, on the two
    // pages below for an entry of a combo box.
    if (page == Page::TypesPage && choice) w.cbEliminati->click();
    if (page == Page::EntriesPage) Choose(w.cboPeriodo, choice);
    if (page == Page::LoansPage) Choose(w.cboPrestiti, choice);
    Settle();
    const QChartView* chart = w.Chart(Page(page));
    // The chart has to be there at all: hidden behind a sentence, it would have no texts to find
    // fault with.
    QVERIFY(chart->isVisible());
    const QStringList cut = CutTexts(chart);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_qs)));
    // Marks of counts step by whole numbers, so that no two read alike.
    for (const QAbstractAxis* axis : chart->chart()->axes()) {
        const auto* values = qobject_cast<const QValueAxis*>(axis);
        // QCategoryAxis derives from QValueAxis and would pass the first cast, but its marks are
        // names. The totals page is left out because averages may well step by fractions.
        if (!values || qobject_cast<const QCategoryAxis*>(axis) || page == Page::TotalsPage) continue;
        // Ticks include both ends, so there is one interval fewer than ticks: from 0 to 100 with 5
        // ticks the step is 25.
        const double step = (values->max() - values->min()) / (values->tickCount() - 1);
        QCOMPARE(step, std::round(step));
    }
    if (page == Page::EntriesPage && choice == 0) {
        QStringList years;
        for (const QString& row : Rows(w, Page::EntriesPage)) years.append(row.section(u':', 0, 0));
        QCOMPARE(years.size(), 25);
        const QStringList texts = ChartTexts(chart);
        const auto shown = std::count_if(years.begin(), years.end(),
                                         [&](const QString& year) { return texts.contains(year); });
        // The chart may leave out some of the 25 names to keep the rest readable, but at least six
        // must remain.
        QVERIFY2(shown >= 6, qPrintable(texts.join(u' ')));
    }
}

// Each total reads to a screen reader as its caption and its figure, and stands in the table too.
void StatisticsWindowTest::totalsReadWithTheirFigures() {
    TestWorld world;
    AddTitles(world.Db(), {u"1;2;2023-05-01 10:00:00;7;N"_qs, u"2;1;2024-01-10 10:00:00;9;N"_qs,
                           u"2;5;2024-01-10 10:00:00;9;N"_qs});
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    Show(w, Page::TotalsPage);
    const QStringList rows = Rows(w, Page::TotalsPage);
    // Each entry has the label, what a screen reader must say, and the start of the table row with
    // the same figure. The colon that ends a start closes the cell, so 8 cannot pass for 80.
    const std::tuple<QLabel*, QString, QString> totals[] = {
        {w.lblTotalCount, u"N. cd/dvd totale: 8"_qs, u"Tutti i tipi:3:8:"_qs},
        {w.lbltotaltitle, u"N. titoli totale: 3"_qs, u"Tutti i tipi:3:"_qs},
        {w.lblmedia, u"Media supporti/tipo: 1.6000"_qs, u"Media per tipo:0.6000:1.6000:"_qs},
    };
    for (const auto& [label, read, row] : totals) {
        // Asked through the accessibility interface, because the label's own text is the bare
        // figure without its caption.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), read);
        QVERIFY2(std::any_of(rows.begin(), rows.end(), [&](const QString& r) { return r.startsWith(row); }),
                 qPrintable(rows.join(u'\n')));
    }
    // Per type there are 3/5 titles and 8/5 discs. The last figure is 8/3, the overall discs per
    // title, not the mean of the averages of the types in use, which would be 2.5.
    QVERIFY(rows.contains(u"Media per tipo:0.6000:1.6000:2.6667"_qs));
}

// A catalogue without titles says so on the entries' page as on the others; titles without a
// date are told apart.
void StatisticsWindowTest::emptyCatalogueSentence_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("no titles")
        << QStringList()
        << u"Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai quanti ne hai inseriti ogni anno."_qs;
    // Deleted titles do not make a catalogue: the sentence is the same as with none at all.
    QTest::newRow("deleted titles only")
        << QStringList{u"1;1;2023-05-01 10:00:00;7;Y"_qs}
        << u"Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai quanti ne hai inseriti ogni anno."_qs;
    QTest::newRow("titles without a date")
        << QStringList{u"1;1;;7;N"_qs}
        << u"Nessun titolo ha una data di inserimento: non c'è nulla da contare per anno."_qs;
}

void StatisticsWindowTest::emptyCatalogueSentence() {
    QFETCH(QStringList, titles);
    QFETCH(QString, sentence);
    TestWorld world;
    AddTitles(world.Db(), titles);
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    Show(w, Page::EntriesPage);
    QCOMPARE(w.Sentence(Page::EntriesPage), sentence);
    // Switching to months must not change the sentence, although there is no year to choose from.
    Choose(w.cboPeriodo, 1);
    QCOMPARE(w.Sentence(Page::EntriesPage), sentence);
    // A title without a date still counts on the other pages, so only the empty catalogue goes on
    // to the checks below.
    if (!sentence.startsWith(u"Il catalogo"_qs)) return;
    // The same opening as every page that counts titles.
    const QString opening = sentence.section(u':', 0, 0) + u':';
    for (Page page : {Page::TypesPage, Page::RatingsPage, Page::TotalsPage}) {
        Show(w, page);
        QVERIFY2(w.Sentence(page).startsWith(opening), qPrintable(w.Sentence(page)));
    }
}

// Counts are grouped as the locale groups digits, in the tables, the totals, the notes and the
// charts; the CSV file keeps plain numbers.
void StatisticsWindowTest::countsGrouped_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("count");
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << u"1.234"_qs;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << u"1,234"_qs;
}

void StatisticsWindowTest::countsGrouped() {
    QFETCH(QLocale, locale);
    QFETCH(QString, count);
    TestWorld world;
    QLocale::setDefault(locale);
    // Each title has one disc, one type, one year and no rating, so the same count, 1234, is
    // expected on every page.
    world.Db()
        .Prepare(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
            "INSERT INTO Materiali (Titolo, Tipo, Quantita, DataInserimento, Voto, Eliminato) "
            "SELECT 'T' || i, 1, 1, '2024-03-01 10:00:00', NULL, 'N' FROM n"_qs)
        .Run();
    world.CloseDb();
    FakeState state(world);
    TfrmStatistics w(state, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Titles and discs are both grouped: in Italian the row reads "CD Audio:1.234:1.234".
    QCOMPARE(Rows(w, Page::TypesPage).first(), u"CD Audio:"_qs + count + u':' + count);
    Show(w, Page::EntriesPage);
    Settle();
    QCOMPARE(Rows(w, Page::EntriesPage), QStringList{u"2024:"_qs + count});
    QVERIFY2(ChartTexts(w.Chart(Page::EntriesPage)).contains(count),
             qPrintable(ChartTexts(w.Chart(Page::EntriesPage)).join(u' ')));
    Show(w, Page::RatingsPage);
    // None of the titles has a rating, so the note on the missing ones opens with the full count.
    QVERIFY2(w.Note(Page::RatingsPage).startsWith(count + u' '), qPrintable(w.Note(Page::RatingsPage)));
    Show(w, Page::LoansPage);
    Settle();
    // Joined before the search, so the count is also found inside a longer text, such as one with
    // a name beside it.
    QVERIFY2(ChartTexts(w.Chart(Page::LoansPage)).join(u' ').contains(count),
             qPrintable(ChartTexts(w.Chart(Page::LoansPage)).join(u' ')));
    Show(w, Page::TotalsPage);
    QCOMPARE(w.lblTotalCount->text(), count);
    QCOMPARE(w.lbltotaltitle->text(), count);

    world.Dialogs().answers.enqueue(world.Folder() + u"totali.csv"_qs);
    w.btnTabella->click();
    CsvReader csv(world.Folder() + u"totali.csv"_qs);
    CsvRecord record;
    QStringList read;
    while (csv.Next(record)) read.append(record.fields.join(u':'));
    // Under either locale the file has 1234 without a separator and a point before the decimals,
    // so other programs can read it the same way.
    QVERIFY2(read.contains(u"Tutti i tipi:1234:1234:1.0000"_qs), qPrintable(read.join(u'\n')));
}

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"

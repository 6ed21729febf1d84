/*
 * Computes the tables of the statistics window from the catalogue's database, each call reading
 * afresh and returning a self-contained StatFigures. Figures per type and the overall totals start
 * from KeptRows, which takes the kept totals or counts the titles itself; dates, ratings and loans
 * have queries of their own. A sum of discs too large to show becomes NaN in MediaFigure and stays
 * NaN through later arithmetic until the text methods print a dash for it. PresentTotals is the
 * common reference from which the undated titles, the discs at home and the averages are derived.
 */
#include "data/statistics.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <limits>

#include "common/formats.h"
#include "data/csv_reader.h"
#include "data/database.h"
#include "data/title_totals.h"
#include "data/type_list.h"
#include "data/types.h"

namespace {
// The figures are read on a worker thread: translate() may be called from any thread.
QString TitlesText() {
    return QCoreApplication::translate("Statistics", "Titoli");
}
QString MediaText() {
    return QCoreApplication::translate("Statistics", "Supporti");
}
const QString kNotShown = QStringLiteral("—");

// ---- Per type, from the kept totals ----

struct KeptRow {
    QString flag;  // as stored: a row neither present nor deleted is counted in neither
    qint64 type = 0;
    qint64 titles = 0;
    double media = 0;
};

// The kept totals, or the catalogue counted when it keeps none or keeps them inexact.
std::vector<KeptRow> KeptRows(Database& db) {
    // Both statements must give flag, type, titles and discs in this order, since the loop below
    // reads them by position. TOTAL gives 0.0 for a group whose quantities are all NULL, where SUM
    // would give NULL.
    Query q = db.Prepare(
        TitleTotalsDue(db)
            ? QStringLiteral(
                  "SELECT Eliminato, Tipo, COUNT(*), TOTAL(Quantita) FROM Materiali GROUP BY Eliminato, Tipo")
            : QStringLiteral("SELECT Eliminato, Tipo, Titoli, Supporti FROM MaterialiTotali"));
    std::vector<KeptRow> rows;
    while (q.Next()) rows.push_back({q.TextAt(0), q.IntAt(1), q.IntAt(2), q.DoubleAt(3)});
    return rows;
}

// A sum of discs as a figure: NaN past what can be shown exactly.
double MediaFigure(double sum) {
    // SetMedia decides what is in range here as it does in PresentTotals, so a row and the overall
    // total go blank at the same limit.
    TitleTotals totals;
    SetMedia(totals, sum);
    return totals.mediaInRange ? double(totals.media) : std::numeric_limits<double>::quiet_NaN();
}

// The categories of the per-type figures and the row each title's type falls in.
struct TypeRows {
    QStringList names;
    // Index into names for each type that has a row of its own. Ids found in neither type list
    // share unknownRow, which stays -1 while no such row is needed.
    QHash<qint64, int> rowOf;
    int unknownRow = -1;
};

// Present types get a row even without titles; deleted types only when a shown title uses them.
// With types 1 and 2 present, 5 deleted, and titles of types 1, 5 and 9, the rows are 1, 2, 5 and
// then the unknown one, at indexes 0 to 3.
TypeRows TypeCategories(Database& db, const std::vector<KeptRow>& kept, bool deleted) {
    TypeRows rows;
    for (const TypeEntry& type : TypesInView(db, DeletedFlag::No)) {
        rows.rowOf.insert(type.id, int(rows.names.size()));
        rows.names.append(type.descrizione);
    }
    // Deleted titles count here only when they were asked for; otherwise a type used by deleted
    // titles alone would get a row of zeros.
    const auto shown = [&](const KeptRow& row) {
        return row.titles != 0 && (row.flag == StoredFlag(DeletedFlag::No) ||
                                   (deleted && row.flag == StoredFlag(DeletedFlag::Yes)));
    };
    QHash<qint64, bool> used;
    for (const KeptRow& row : kept)
        if (shown(row)) used.insert(row.type, true);
    for (const TypeEntry& type : TypesInView(db, DeletedFlag::Yes)) {
        if (!used.contains(type.id)) continue;
        rows.rowOf.insert(type.id, int(rows.names.size()));
        rows.names.append(
            QCoreApplication::translate("Statistics", "%1 (tipo eliminato)").arg(type.descrizione));
    }
    // Runs after both loops over the types, because an id counts as unknown only once rowOf is
    // complete. The first such id adds the row and ends the loop, as the others share it.
    for (const KeptRow& row : kept) {
        if (!shown(row) || rows.rowOf.contains(row.type)) continue;
        rows.unknownRow = int(rows.names.size());
        rows.names.append(ShownUnknownType());
        break;
    }
    return rows;
}

StatSeries Zeros(const QString& name, qsizetype count) {
    return {name, std::vector<double>(size_t(count), 0.0)};
}

// ---- Dates ----

// Texts from this one up to the next year's begin with the year: "2024-" holds no number the
// engine would read it as, unlike "2024" or "2024.".
QString YearKey(int year) {
    // Padding to four digits keeps the order of the texts the same as the order of the years:
    // "0999-" sorts before "1000-".
    return QStringLiteral("%1-").arg(year, 4, 10, QLatin1Char('0'));
}
// Past every stored text that begins with a digit.
const QString kPastDigits = QStringLiteral(":");

QString YearEnd(int year) {
    // Year 9999 can't use the next key: "10000-" would sort before "9999-" and leave an empty
    // stretch. The colon follows '9' in the character order.
    return year < 9999 ? YearKey(year + 1) : kPastDigits;
}

// The lower bound is included and the upper one is not, so stretches that touch never count a
// title twice. Rows with a NULL date match neither bound.
qint64 EnteredBetween(Database& db, const QString& from, const QString& to) {
    Query q =
        db.Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali WHERE Eliminato='N' AND DataInserimento >= "
                                  "? AND DataInserimento < ?"));
    q.Bind(1, from).Bind(2, to);
    return q.Next() ? q.IntAt(0) : 0;
}

// Counts the digits 0-9 at the start, four at most: "12/03/2001" gives 2, "2024-03-15" gives 4.
int LeadingDigits(const QString& text) {
    int n = 0;
    while (n < 4 && n < text.size() && text[n] >= u'0' && text[n] <= u'9') ++n;
    return n;
}

QStringList MonthNames() {
    return {QCoreApplication::translate("Statistics", "Gennaio"),
            QCoreApplication::translate("Statistics", "Febbraio"),
            QCoreApplication::translate("Statistics", "Marzo"),
            QCoreApplication::translate("Statistics", "Aprile"),
            QCoreApplication::translate("Statistics", "Maggio"),
            QCoreApplication::translate("Statistics", "Giugno"),
            QCoreApplication::translate("Statistics", "Luglio"),
            QCoreApplication::translate("Statistics", "Agosto"),
            QCoreApplication::translate("Statistics", "Settembre"),
            QCoreApplication::translate("Statistics", "Ottobre"),
            QCoreApplication::translate("Statistics", "Novembre"),
            QCoreApplication::translate("Statistics", "Dicembre")};
}

// The texts of a month begin with "2024-03-" and end before "2024-03.", which is no number either.
QString MonthKey(int year, int month, QLatin1Char end) {
    // Called with '-' for the start of a month and '.' for its end, two neighbouring characters,
    // so that everything beginning with "2024-03-" lies between the two keys.
    return YearKey(year) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + end;
}
}  // namespace

// ---- StatFigures ----

bool StatFigures::Empty() const {
    // NaN differs from 0, so a table holding a total too large to show doesn't count as empty. One
    // without rows does.
    for (const StatSeries& s : series)
        for (double v : s.values)
            if (v != 0) return false;
    return true;
}

bool StatFigures::Average(size_t s, int row) const {
    return series[s].average || (averagesFrom >= 0 && row >= averagesFrom);
}

QString StatFigures::Text(size_t s, int row) const {
    const double v = series[s].values[size_t(row)];
    // NaN has to be caught before the cast below, which is undefined for it.
    if (std::isnan(v)) return kNotShown;
    return Average(s, row) ? FormatFourDecimals(v) : ShownCount(qint64(v));
}

QString StatFigures::CsvText(size_t s, int row) const {
    const double v = series[s].values[size_t(row)];
    // The dash and the averages are written as in the table; only counts differ, 1234 staying
    // "1234" where Text may give "1.234".
    if (std::isnan(v) || Average(s, row)) return Text(s, row);
    return QString::number(qint64(v));
}

QString ShownCount(qint64 count) {
    return QLocale().toString(count);
}

QStringList StatFigures::CsvLines() const {
    QStringList heading{categoryCaption};
    for (const StatSeries& s : series) heading.append(s.name);
    QStringList lines{CsvLine(heading)};
    // The categories set the number of rows, so each series must hold a value for every one of
    // them: CsvText indexes without a check.
    for (int row = 0; row < categories.size(); ++row) {
        QStringList fields{categories[row]};
        for (size_t s = 0; s < series.size(); ++s) fields.append(CsvText(s, row));
        lines.append(CsvLine(fields));
    }
    return lines;
}

// ---- Types ----

StatFigures TypeFigures(Database& db, bool deleted) {
    // The same rows serve for the categories and for the sums below, so the two can't disagree
    // about which types occur.
    const std::vector<KeptRow> kept = KeptRows(db);
    const TypeRows rows = TypeCategories(db, kept, deleted);
    StatFigures figures{QCoreApplication::translate("Statistics", "Tipo"), rows.names, {}, {}};
    figures.series = {Zeros(TitlesText(), rows.names.size()), Zeros(MediaText(), rows.names.size())};
    if (deleted)
        figures.series.insert(
            figures.series.end(),
            {Zeros(QCoreApplication::translate("Statistics", "Titoli eliminati"), rows.names.size()),
             Zeros(QCoreApplication::translate("Statistics", "Supporti eliminati"), rows.names.size())});
    // Present titles fill the first two series, deleted ones the other two.
    const size_t pairs = figures.series.size() / 2;
    // Discs are added up raw and turned into figures only at the end, because several unknown
    // types can share a row and the range applies to its whole sum: 3 and 4 discs of two such
    // types make 7.
    std::vector<std::vector<double>> mediaSums(pairs, std::vector<double>(size_t(rows.names.size()), 0.0));
    for (const KeptRow& row : kept) {
        // A flag that is neither present nor deleted gets the value pairs, one past the last pair,
        // and is skipped below. Deleted rows are skipped the same way when only one pair was asked
        // for.
        const size_t pair = row.flag == StoredFlag(DeletedFlag::No)    ? 0
                            : row.flag == StoredFlag(DeletedFlag::Yes) ? 1
                                                                       : pairs;
        // Stays -1 for a type without a row when there is no unknown row either, for example a
        // kept row of an unlisted type that counts no titles.
        const int at = rows.rowOf.value(row.type, rows.unknownRow);
        if (pair >= pairs || at < 0) continue;
        figures.series[2 * pair].values[size_t(at)] += double(row.titles);
        mediaSums[pair][size_t(at)] += row.media;
    }
    for (size_t pair = 0; pair < pairs; ++pair)
        for (size_t r = 0; r < mediaSums[pair].size(); ++r)
            figures.series[2 * pair + 1].values[r] = MediaFigure(mediaSums[pair][r]);
    return figures;
}

// ---- Dates ----

StatFigures YearFigures(Database& db) {
    StatFigures figures{QCoreApplication::translate("Statistics", "Anno"), {}, {{TitlesText(), {}}}, {}};
    // The years are found one after the other through the index on the date, each counted over
    // its own stretch of it: no sort of the whole catalogue.
    Query first = db.Prepare(QStringLiteral(
        "SELECT MIN(DataInserimento) FROM Materiali WHERE Eliminato='N' AND DataInserimento >= ? AND "
        "DataInserimento < ?"));
    qint64 dated = 0;
    int from = 0;
    while (from <= 9999) {
        first.Bind(1, YearKey(from)).Bind(2, kPastDigits);
        if (!first.Next()) break;
        const QString found = first.TextAt(0);
        // A text within the bounds is never empty, so an empty one means that MIN found no further
        // date.
        if (found.isEmpty()) break;
        const int digits = LeadingDigits(found);
        if (digits < 4) {
            // Fewer than four digits, then something else: past every text that begins so.
            const int prefix = found.left(digits).toInt();
            // For "12/03/2001" the prefix is 12 and the scale 100. The slash sorts before '0', so
            // the search goes on from 1200; for "12a" it goes on from 1300, as 'a' sorts after the
            // digits. Either way from grows, which is what ends the loop.
            const int scale = int(std::pow(10, 4 - digits));
            const bool before = digits >= found.size() || found[digits] < u'0';
            from = (before ? prefix : prefix + 1) * scale;
            continue;
        }
        const int year = found.left(4).toInt();
        // A text like "2024" or "2024 03" sorts before "2024-", so it opens no row and the search
        // restarts at that key. It can't come up again, being below the new bound.
        if (found < YearKey(year)) {
            from = year;
            continue;
        }
        const qint64 count = EnteredBetween(db, YearKey(year), YearEnd(year));
        // Years without titles get no row, since the search jumps from one date found to the next.
        figures.categories.append(QString::number(year));
        figures.series[0].values.push_back(double(count));
        dated += count;
        from = year + 1;
    }
    // Whatever the years' stretches didn't count, whether the date is missing or can't be read.
    const qint64 undated = PresentTotals(db).titles - dated;
    if (undated > 0)
        figures.note = QCoreApplication::translate("Statistics", "%Ln titoli senza data non sono contati.",
                                                   nullptr, int(undated));
    return figures;
}

std::vector<int> FiguresYears(const StatFigures& years) {
    std::vector<int> numbers;
    // The categories were written by QString::number, without the locale's grouping, so toInt
    // reads them back exactly.
    for (const QString& year : years.categories) numbers.push_back(year.toInt());
    return numbers;
}

StatFigures MonthFigures(Database& db, int year) {
    const QStringList months = MonthNames();
    StatFigures figures{
        QCoreApplication::translate("Statistics", "Mese"), months, {Zeros(TitlesText(), months.size())}, {}};
    for (const QString& month : months) figures.axisNames.append(month.left(3));
    qint64 inMonths = 0;
    for (int month = 1; month <= 12; ++month) {
        const qint64 count = EnteredBetween(db, MonthKey(year, month, QLatin1Char('-')),
                                            MonthKey(year, month, QLatin1Char('.')));
        figures.series[0].values[size_t(month - 1)] = double(count);
        inMonths += count;
    }
    // Texts like "2024-13-01" or "2024-3-5" lie in the year's stretch but in no month's. With 10
    // titles in the year and 8 in the months, the note speaks of 2.
    const qint64 rest = EnteredBetween(db, YearKey(year), YearEnd(year)) - inMonths;
    if (rest > 0)
        figures.note = QCoreApplication::translate(
                           "Statistics", "%Ln titoli del %1 senza un mese leggibile: non sono contati.",
                           nullptr, int(rest))
                           .arg(year);
    return figures;
}

// ---- Ratings ----

StatFigures RatingFigures(Database& db) {
    // Thirteen values: the steps 0 to 10, then the unrated titles at 11 and the other values at
    // 12.
    StatFigures figures{QCoreApplication::translate("Statistics", "Voto"), {}, {Zeros(TitlesText(), 13)}, {}};
    for (int rating = 0; rating <= 10; ++rating) figures.categories.append(QString::number(rating));
    figures.categories << QCoreApplication::translate("Statistics", "Senza voto")
                       << QCoreApplication::translate("Statistics", "Altri valori");
    constexpr size_t kNone = 11;
    constexpr size_t kOther = 12;
    // A reference into figures, so the removal of the last value further down shortens the series
    // itself.
    std::vector<double>& counts = figures.series[0].values;
    // Few distinct ratings: grouped in the order of the index on them, no sort.
    Query q =
        db.Prepare(QStringLiteral("SELECT Voto, COUNT(*) FROM Materiali WHERE Eliminato='N' GROUP BY Voto"));
    while (q.Next()) {
        const QVariant stored = q.ValueAt(0);
        bool number = false;
        const double rating = stored.toDouble(&number);
        // Text that is no number, and numbers outside 0 to 10 other than the mark for "no rating",
        // stay in this row.
        size_t at = kOther;
        // -0.01 is what the entry windows write for "no rating", where the column keeps it.
        if (stored.isNull() || (number && rating == -0.01)) at = kNone;
        // A rating between two steps (7.5) counts in the lower one.
        else if (number && rating >= 0 && rating <= 10)
            at = size_t(std::floor(rating));
        counts[at] += double(q.IntAt(1));
    }
    const int unrated = int(counts[kNone]);
    const int outside = int(counts[kOther]);
    QString apart;
    if (unrated > 0)
        apart = QCoreApplication::translate("Statistics", "%Ln titoli senza voto", nullptr, unrated);
    if (outside > 0) {
        const QString other = QCoreApplication::translate(
            "Statistics", "%Ln titoli con un voto fuori da 0-10", nullptr, outside);
        apart =
            apart.isEmpty() ? other : QCoreApplication::translate("Statistics", "%1 e %2").arg(apart, other);
    }
    if (!apart.isEmpty())
        figures.note =
            QCoreApplication::translate("Statistics", "%1: nella tabella, non nel grafico.").arg(apart);
    // The whole-number column keeps a title added without a rating as 0, so "0" holds both.
    if (counts[0] > 0) {
        const QString zero = QCoreApplication::translate(
            "Statistics", "I titoli aggiunti senza voto sono contati con voto 0.");
        figures.note = figures.note.isEmpty() ? zero : figures.note + u' ' + zero;
    }
    // Done last, since the counts above are read by fixed index. The row for unrated titles stays
    // even at zero.
    if (counts[kOther] == 0) {
        figures.categories.removeLast();
        counts.pop_back();
    }
    figures.charted = 11;
    return figures;
}

// ---- Loans ----

StatFigures LoanStateFigures(Database& db) {
    Query q = db.Prepare(QStringLiteral(
        "SELECT TOTAL(p.Quantita) FROM Promemoria p JOIN Materiali m ON m.IDMateriale = p.Materiale "
        "WHERE p.Eliminato = 'N' AND m.Eliminato = 'N'"));
    const double lent = q.Next() ? q.DoubleAt(0) : 0;
    const CatalogueTotals totals = PresentTotals(db);
    // Loans were counted for present titles only, so they are a part of this total: 120 discs with
    // 7 lent leave 113 at home. Without an exact total the difference would mean nothing.
    const double home = totals.mediaInRange ? MediaFigure(double(totals.media) - lent)
                                            : std::numeric_limits<double>::quiet_NaN();
    return {QCoreApplication::translate("Statistics", "Dove"),
            {QCoreApplication::translate("Statistics", "A casa"),
             QCoreApplication::translate("Statistics", "In prestito")},
            {{MediaText(), {home, MediaFigure(lent)}}},
            {}};
}

namespace {
// The first ten rows of a ranking: a name (none when the row it names no longer exists), then its
// figure.
StatFigures Ranking(Database& db, const QString& caption, const QString& seriesName, const QString& sql) {
    // The query itself must sort and limit; its rows are taken as they come.
    StatFigures figures{caption, {}, {{seriesName, {}}}, {}};
    Query q = db.Prepare(sql);
    while (q.Next()) {
        // The flag is a column of its own, so that a row that exists but has no name isn't taken
        // for a vanished one.
        figures.categories.append(q.IntAt(1) ? ShownUnknownType() : q.TextAt(0));
        figures.series[0].values.push_back(double(q.IntAt(2)));
    }
    return figures;
}
}  // namespace

// The left join keeps loans whose recipient no longer exists. Grouping by the id in the loan gives
// each vanished recipient a separate row, all under the same unknown name.
StatFigures TopRecipientFigures(Database& db) {
    return Ranking(
        db, QCoreApplication::translate("Statistics", "Destinatario"),
        QCoreApplication::translate("Statistics", "Supporti in prestito"),
        // The discs of present titles, as "In prestito" counts them.
        QStringLiteral("SELECT d.Nome, d.IDDestinatario IS NULL, SUM(p.Quantita) AS n FROM Promemoria p "
                       "JOIN Materiali m ON m.IDMateriale = p.Materiale "
                       "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario WHERE p.Eliminato = "
                       "'N' AND m.Eliminato = 'N' GROUP BY p.Destinatario ORDER BY n DESC, d.Nome LIMIT 10"));
}

// Counts loans, not discs, so lending three discs at once counts as one. Nothing filters on
// Eliminato, so deleted titles rank too.
StatFigures TopLentTitleFigures(Database& db) {
    return Ranking(db, QCoreApplication::translate("Statistics", "Titolo"),
                   QCoreApplication::translate("Statistics", "Prestiti"),
                   QStringLiteral("SELECT m.Titolo, m.IDMateriale IS NULL, COUNT(*) AS n FROM Promemoria p "
                                  "LEFT JOIN Materiali m ON m.IDMateriale = p.Materiale "
                                  "GROUP BY p.Materiale ORDER BY n DESC, m.Titolo LIMIT 10"));
}

// ---- Totals ----

double CatalogueTotals::MediaPerType() const {
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no arguments.
    return ::MediaPerType(media, presentTypes);
}

CatalogueTotals PresentTotals(Database& db) {
    CatalogueTotals totals;
    double media = 0;
    for (const KeptRow& row : KeptRows(db)) {
        if (row.flag != StoredFlag(DeletedFlag::No)) continue;
        totals.titles += row.titles;
        media += row.media;
    }
    // The range is judged on the whole sum, not row by row. Callers have to look at mediaInRange
    // before they use media.
    TitleTotals exact;
    SetMedia(exact, media);
    totals.media = exact.media;
    totals.mediaInRange = exact.mediaInRange;
    // Types without titles count as well, so they lower the averages per type.
    totals.presentTypes = qint64(TypesInView(db, DeletedFlag::No).size());
    return totals;
}

StatFigures AverageFigures(Database& db) {
    StatFigures figures = TypeFigures(db, false);
    const CatalogueTotals totals = PresentTotals(db);
    // This row comes before the loop below so that it gets its discs per title there; the average
    // row comes after it and is filled in by hand.
    figures.categories.append(QCoreApplication::translate("Statistics", "Tutti i tipi"));
    figures.series[0].values.push_back(double(totals.titles));
    figures.series[1].values.push_back(totals.mediaInRange ? double(totals.media)
                                                           : std::numeric_limits<double>::quiet_NaN());
    StatSeries perTitle{QCoreApplication::translate("Statistics", "Supporti per titolo"), {}, true};
    for (size_t r = 0; r < figures.series[0].values.size(); ++r) {
        const double titles = figures.series[0].values[r];
        // 4 titles with 6 discs give 1.5, and a type without titles gives 0 instead of a division
        // by zero. A NaN in the discs carries over.
        perTitle.values.push_back(titles > 0 ? figures.series[1].values[r] / titles : 0.0);
    }
    figures.series[0].charted = false;
    figures.series[1].charted = false;
    figures.series.push_back(perTitle);
    // The average type: it has the whole catalogue's discs per title, so the chart leaves it out.
    figures.charted = figures.categories.size();
    // Taken before the row is appended, so it is that row's own index: with five type rows and the
    // overall one, both limits are 6.
    figures.averagesFrom = figures.categories.size();
    figures.categories.append(QCoreApplication::translate("Statistics", "Media per tipo"));
    const double types = double(totals.presentTypes);
    figures.series[0].values.push_back(types > 0 ? double(totals.titles) / types : 0.0);
    figures.series[1].values.push_back(totals.mediaInRange ? totals.MediaPerType()
                                                           : std::numeric_limits<double>::quiet_NaN());
    // Dividing titles and discs by the same number of types leaves their ratio unchanged, so the
    // overall row's value is repeated.
    figures.series[2].values.push_back(perTitle.values.back());
    return figures;
}

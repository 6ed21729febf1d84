#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The figures of the statistics window. Each is a small table: one row per category (a type, a
// year, a rating, a recipient), one column per series. They are read from the kept totals and
// through the indexes, so that a catalogue of a million titles answers about as fast as a small
// one. Present titles only, unless said otherwise.

struct StatSeries {
    QString name;
    std::vector<double> values;  // one per category; NaN where a total is past what can be shown
    bool average = false;        // written with four decimals, not as a whole number
    bool charted = true;         // drawn as well as listed
};

struct StatFigures {
    QString categoryCaption;  // heading of the first column
    QStringList categories;
    std::vector<StatSeries> series;
    QString note;  // what the chart leaves out, in a sentence; empty when nothing
    // Shorter names for the chart's axis, one per category; empty to use the categories.
    QStringList axisNames;
    // How many of the first categories the chart draws; the rest are in the table only.
    qsizetype charted = -1;  // all
    // The rows from this one on hold averages in every series, written as averages are.
    qsizetype averagesFrom = -1;  // none

    // True when every figure is zero: the window says so instead of drawing an empty axis.
    bool Empty() const;
    // Whether a figure is an average, written with four decimals.
    bool Average(size_t series, int row) const;
    // The text of one figure as the table shows it: counts grouped as the locale groups digits.
    QString Text(size_t series, int row) const;
    // Counts are not grouped in a CSV file, so that a spreadsheet reads them as numbers whatever
    // its language.
    QString CsvText(size_t series, int row) const;
    // Heading and one line per category, ready for the CSV writer.
    QStringList CsvLines() const;
};

// A count as the windows show it, its digits grouped as the locale groups them ("1.234").
QString ShownCount(qint64 count);

// Titles and discs per type: the present types in their own order, then the deleted types and
// the titles whose type is unknown, when they have any. With deleted, two more series count the
// deleted titles.
StatFigures TypeFigures(Database& db, bool deleted);

// Titles entered per year (from DataInserimento), oldest first; the note counts those without a
// readable date.
StatFigures YearFigures(Database& db);
// The years of YearFigures, as numbers.
std::vector<int> FiguresYears(const StatFigures& years);
// Titles entered in each month of a year.
StatFigures MonthFigures(Database& db, int year);

// Titles per rating, 0 to 10 in whole steps, then those without a rating and any other value,
// which the chart leaves apart.
StatFigures RatingFigures(Database& db);

// Discs of the present titles at home and out on loan now.
StatFigures LoanStateFigures(Database& db);
// The ten recipients holding most discs now.
StatFigures TopRecipientFigures(Database& db);
// The ten titles lent most often, returned loans included.
StatFigures TopLentTitleFigures(Database& db);

// The totals the main window shows under its list, for the present titles.
struct CatalogueTotals {
    qint64 titles = 0;
    qint64 media = 0;
    bool mediaInRange = true;
    qint64 presentTypes = 0;
    // Discs per present type, as the main window gives it.
    double MediaPerType() const;
};
CatalogueTotals PresentTotals(Database& db);
// Per type and for the whole catalogue: titles, discs and discs per title; then the average
// type, whose discs are the main window's discs per type.
StatFigures AverageFigures(Database& db);

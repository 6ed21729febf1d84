#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "data/export_fields.h"
#include "data/loans.h"
#include "data/title_fields.h"
#include "data/titles.h"

class Database;

// The order, grouping and walk of the catalogue exports: which titles the web page and the text
// file hold, in which groups and order, and their totals. No widget here; the export window and
// the writers share it.

// Whether titles can be grouped by the element's values ("Titolo" and "ID Materiale" cannot).
bool IsGroupable(TitleField field);

// The order chosen in the window, by captions ("Data inserimento", "Decrescente").
struct OrderChoice {
    QString element = QStringLiteral("Titolo");
    QString direction = QStringLiteral("Crescente");
    QString subElement;  // empty when the sub-order is off
    QString subDirection;
};
// The window's choice with its sub-order text ("Titolo > Decrescente") split at the first ">";
// subOrderText is ignored unless the sub-order is on.
OrderChoice ApplyOrderChoice(const QString& element, const QString& direction, bool subOrderOn,
                             const QString& subOrderText);

// An order turned into what a query can hold: a column from the fixed table of elements (never
// text from elsewhere) and "ASC" or "DESC".
struct ColumnOrder {
    QString column;  // empty for none
    bool descending = false;
};
struct ColumnNames {
    ColumnOrder order;
    ColumnOrder subOrder;
};
// Captions or column names both convert; anything unknown orders by Titolo (no sub-order).
ColumnNames ToColumnNames(const OrderChoice& choice);

// A value of the group list: the text shown and the key its group's query compares with.
struct GroupValue {
    QString text;
    QVariant key;
    bool operator==(const GroupValue&) const = default;
};
// The distinct values of the element, as its group queries tell them apart: letter case ignored,
// trailing blanks of fixed-width columns ignored, one entry per calendar day, empty values left
// out, types by their description (deleted types never). keepAlive runs now and then so that a
// window stays responsive while a long list fills.
QList<GroupValue> GroupValues(Database& db, TitleField field, bool descending, bool includeDeleted,
                              const std::function<void()>& keepAlive = {});

enum class ExportMode { GroupedByType, Grouped, ByType, Plain };  // A, B, C, D

struct ExportSequenceOptions {
    OrderChoice order;
    bool group = false;
    QList<GroupValue> groups;  // used when grouping
    bool includeDeleted = false;
    bool includeLoans = true;
};

struct ExportTotals {
    qint64 titles = 0;
    qint64 supports = 0;  // sum of Quantita of the titles written
    qint64 lent = 0;      // media of their outstanding loans, while loans are included
    qint64 deleted = 0;   // deleted titles written, while deleted titles are included
};

struct ExportTitle {
    TitleRecord record;
    QString typeText;               // the group's, the type row's, or the title's type by name
    std::vector<LoanDetail> loans;  // only while loans are included
};

// What the walk hands to a writer, in order.
struct ExportSequenceSink {
    std::function<void(const GroupValue& group, qint64 count)> group;
    std::function<void(const ExportTitle& title)> title;
    // After every group (modes A, B) or type (C), at the end, and every few hundred titles in any mode.
    std::function<void(qint64 position, qint64 maximum)> progress;
};

// How many titles a writer handles between two progress reports: often enough for a window to
// repaint well within its interval, rarely enough to cost nothing.
inline constexpr qint64 kTitlesPerReport = 64;

ExportMode ModeOf(const ExportSequenceOptions& options);
// Walks the titles to export, streaming them from the catalogue, and returns the totals.
ExportTotals WalkExportSequence(Database& db, const ExportSequenceOptions& options,
                                const ExportSequenceSink& sink);

// Every title by IDMateriale with its type's description ("" for none), for the CSV file.
void WalkAllTitles(Database& db, const std::function<void(const TitleRecord&, const QString& type)>& row);
qint64 TitleCount(Database& db);

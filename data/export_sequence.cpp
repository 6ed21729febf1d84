/*
 * Decides which titles an export holds, in what order and under which groups, and streams them to
 * a sink. Captions or column names are first turned into columns of the fixed field table, so only
 * known names enter the SQL text while values are bound. GroupValues produces the keys that the
 * walk later turns back into WHERE clauses, so the two must agree on case, padding and days. The
 * walk picks one of its modes from the options, reads titles one by one, adds them to the totals
 * and then hands them on. CSV export takes a simpler route through all titles, without sink or
 * totals.
 */
#include "data/export_sequence.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <optional>

#include "common/app_error.h"
#include "common/formats.h"
#include "data/database.h"
#include "data/title_totals.h"
#include "data/types.h"

namespace {
const QString kDescending = QStringLiteral("Decrescente");

QString Column(TitleField field) {
    return InfoOf(field).column;
}

// A column of the fixed table, compared as the catalogue compares text.
QString OrderTerm(const ColumnOrder& order) {
    // An unknown or empty column gives an empty term, which callers must not place before a comma.
    // SubOrderClause checks for that; the plain walk relies on ToColumnNames, which falls back to
    // the title column.
    const TitleField* field = nullptr;
    for (const TitleFieldInfo& info : TitleFields())
        if (info.column == order.column) field = &info.field;
    if (!field) return QString();
    return order.column + (IsTextField(*field) ? QStringLiteral(" COLLATE JET") : QString()) +
           (order.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// The joiner is " WHERE" or " AND", depending on whether the query already has a condition. With
// deleted titles included the result is empty, joiner and all, so no dangling keyword is left.
QString PresentOnly(bool includeDeleted, const QString& joiner) {
    return includeDeleted ? QString() : joiner + QStringLiteral(" Eliminato='N'");
}

// Ending with IDMateriale makes the order the same on each run when titles tie, and gives the
// clause a valid term when there is no sub-order.
QString SubOrderClause(const ColumnOrder& sub) {
    const QString term = OrderTerm(sub);
    return QStringLiteral(" ORDER BY ") + (term.isEmpty() ? QString() : term + QStringLiteral(", ")) +
           QStringLiteral("IDMateriale ASC");
}

// The padded width of the fixed-width text columns: a stored value may carry up to this many
// trailing blanks.
constexpr int kPaddedWidth = 100;
}  // namespace

bool IsGroupable(TitleField field) {
    return InfoOf(field).groupable;
}

OrderChoice ApplyOrderChoice(const QString& element, const QString& direction, bool subOrderOn,
                             const QString& subOrderText) {
    OrderChoice choice;
    choice.element = element;
    choice.direction = direction;
    if (subOrderOn) {
        const qsizetype at = subOrderText.indexOf(u'>');
        if (at >= 0) {
            // "Titolo > Decrescente" has its ">" at 7: the left part "Titolo " loses its blank,
            // and the direction starts at 9. A text that begins with ">" has nothing to chop, and
            // chopping an empty string is not allowed, hence the check. Without a ">" both parts
            // stay empty, which means no sub-order.
            choice.subElement = subOrderText.left(at).chopped(at > 0 ? 1 : 0);
            choice.subDirection = subOrderText.mid(at + 2);
        }
    }
    return choice;
}

namespace {
// A caption or a column name to the element's column; empty for anything else.
QString ColumnFor(const QString& name) {
    // Captions are tried before column names. What is returned is the table's own column text,
    // never the argument.
    if (const ExportElement* element = ExportElementByCaption(name)) return Column(element->field);
    for (const TitleFieldInfo& info : TitleFields())
        if (info.column == name) return info.column;
    return QString();
}

// "Decrescente" must match exactly, "DESC" in any letter case. Everything else, an empty text
// included, means ascending.
bool IsDescending(const QString& direction) {
    return direction == kDescending || direction.compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
}

// One entry per calendar day, in the short date; two stored forms of a day give one entry.
class DayEntries {
  public:
    // The first key seen for a day is kept, and entries stay in the order they were added, so the
    // caller's query decides the sorting.
    void Add(const QDate& day, const QString& key) {
        const QString text = FLocale.toString(day, QLocale::ShortFormat);
        if (FSeen.contains(text)) return;
        FSeen.insert(text);
        FValues.append({text, key});
    }
    // Moves the list out, so it is called once, at the end.
    QList<GroupValue> Take() { return std::move(FValues); }

  private:
    QLocale FLocale;
    QSet<QString> FSeen;
    QList<GroupValue> FValues;
};

// The days of the present titles, one index seek per day: a catalogue of years has thousands of
// days but may have a million titles, and grouping them all holds the window for a whole sort.
// None when a stored date does not start with a day, which the grouping query sorts out instead.
std::optional<QList<GroupValue>> PresentDaysBySeeking(Database& db, bool descending,
                                                      const std::function<void()>& alive) {
    // The condition on Eliminato is fixed in both queries, so this serves only lists without
    // deleted titles.
    Query q = db.Prepare(
        descending
            ? QStringLiteral("SELECT substr(DataInserimento, 1, 10) FROM Materiali WHERE Eliminato='N' "
                             "AND DataInserimento<? ORDER BY DataInserimento DESC LIMIT 1")
            : QStringLiteral("SELECT substr(DataInserimento, 1, 10) FROM Materiali WHERE Eliminato='N' "
                             "AND DataInserimento>=? ORDER BY DataInserimento ASC LIMIT 1"));
    DayEntries days;
    // Above every stored date, or below it (empty, never null: null compares with nothing).
    QString bound = descending ? QStringLiteral("~") : QStringLiteral("");
    for (;;) {
        q.Bind(1, bound);
        if (!q.Next()) return days.Take();
        alive();
        const QString prefix = q.TextAt(0);
        const QDate day = QDate::fromString(prefix, Qt::ISODate);
        // Leaving with nullopt throws away the days found so far, and the caller starts again with
        // the grouping query.
        if (prefix.size() != 10 || !day.isValid()) return std::nullopt;
        days.Add(day, prefix);
        // Each bound steps past the whole day just found. Going down from "2024-03-05", a value
        // such as "2024-03-05 10:30" is longer and so sorts above the bound, which excludes it.
        // Going up, the next bound is "2024-03-06", above all times of the 5th. A bound that
        // stayed within the day would find that day again.
        bound = descending ? prefix : day.addDays(1).toString(Qt::ISODate);
    }
}
}  // namespace

ColumnNames ToColumnNames(const OrderChoice& choice) {
    ColumnNames names;
    names.order.column = ColumnFor(choice.element);
    // The main order is never left empty: the plain walk puts it straight after ORDER BY, and the
    // grouped walk takes its column from it.
    if (names.order.column.isEmpty()) names.order.column = Column(TitleField::Title);
    names.order.descending = IsDescending(choice.direction);
    // A sub-order needs both halves. "Titolo >" has no direction, so it counts as none.
    if (!choice.subElement.isEmpty() && !choice.subDirection.isEmpty()) {
        names.subOrder.column = ColumnFor(choice.subElement);
        names.subOrder.descending = IsDescending(choice.subDirection);
    }
    return names;
}

QList<GroupValue> GroupValues(Database& db, TitleField field, bool descending, bool includeDeleted,
                              const std::function<void()>& keepAlive) {
    QList<GroupValue> values;
    if (!IsGroupable(field)) return values;
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Callers may call this for each row; keepAlive itself runs on the 64th, 128th and so on. The
    // counter belongs to the lambda, hence mutable.
    auto alive = [&, n = 0]() mutable {
        if (keepAlive && ++n % 64 == 0) keepAlive();
    };
    // For types the shown text is the description and the key is the numeric IDTipo, so a group
    // still finds its titles if two types share a description. The list follows Ordine, not the
    // alphabet.
    if (KindOf(field) == FieldKind::TypeRef) {
        Query q =
            db.Prepare(QStringLiteral("SELECT IDTipo, Descrizione FROM Tipi WHERE Eliminato='N' AND IDTipo "
                                      "IN (SELECT Tipo FROM Materiali") +
                       PresentOnly(includeDeleted, QStringLiteral(" WHERE")) +
                       QStringLiteral(") ORDER BY Ordine") + direction + QStringLiteral(", IDTipo"));
        while (q.Next())
            if (!q.TextAt(1).isEmpty()) values.append({q.TextAt(1), q.IntAt(0)});
        return values;
    }
    const QString column = Column(field);
    if (KindOf(field) == FieldKind::Moment && !includeDeleted) {
        if (std::optional<QList<GroupValue>> days = PresentDaysBySeeking(db, descending, alive)) return *days;
    }
    // Reached when deleted titles are included or when the seeking gave up. Values whose first ten
    // characters are not a day are dropped here instead of ending the list. ISO dates sort as text
    // in calendar order.
    if (KindOf(field) == FieldKind::Moment) {
        Query q = db.Prepare(QStringLiteral("SELECT substr(DataInserimento, 1, 10) AS Giorno FROM Materiali "
                                            "WHERE DataInserimento IS NOT NULL") +
                             PresentOnly(includeDeleted, QStringLiteral(" AND")) +
                             QStringLiteral(" GROUP BY Giorno ORDER BY Giorno") + direction);
        DayEntries days;
        while (q.Next()) {
            alive();
            const QDate day = QDate::fromString(q.TextAt(0), Qt::ISODate);
            if (day.isValid()) days.Add(day, q.TextAt(0));
        }
        return days.Take();
    }
    const bool text = IsTextField(field);
    // Text is grouped and sorted under the same collation, so values that it holds equal arrive as
    // a single row.
    Query q = db.Prepare(QStringLiteral("SELECT %1 FROM Materiali WHERE %1 IS NOT NULL").arg(column) +
                         PresentOnly(includeDeleted, QStringLiteral(" AND")) +
                         QStringLiteral(" GROUP BY %1%2 ORDER BY %1%2")
                             .arg(column, text ? QStringLiteral(" COLLATE JET") : QString()) +
                         direction);
    QSet<QString> seen;
    while (q.Next()) {
        alive();
        // A long list gets room for a value per title at once: growing a list or set of a million
        // values stops the walk for as long as it takes to move them all.
        if (values.size() == 4096) {
            // One value per title is the most the list can hold. Deleted titles count only when
            // they are listed, and totals that cannot be had add nothing, which merely reserves
            // less.
            qint64 titles = 0;
            for (const DeletedFlag flag : {DeletedFlag::No, DeletedFlag::Yes})
                if (flag == DeletedFlag::No || includeDeleted)
                    if (const auto kept = KeptTitleTotals(db, flag, std::nullopt)) titles += kept->titles;
            values.reserve(static_cast<qsizetype>(titles));
            if (text) seen.reserve(static_cast<qsizetype>(titles));
        }
        // Numbers are already distinct after GROUP BY and need no check against the seen set. Zero
        // is kept as a value.
        if (!text) {
            values.append({QString::number(q.IntAt(0)), q.IntAt(0)});
            continue;
        }
        // Blanks are trimmed before the comparison, so "Rock" and "Rock  " give one entry, and
        // folding case does the same for "ROCK". The first spelling met is both shown and used as
        // key; GroupSelection then matches the other forms.
        const QString value = IsFixedWidth(field) ? WithoutTrailingBlanks(q.TextAt(0)) : q.TextAt(0);
        if (value.isEmpty()) continue;
        const QString folded = value.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        values.append({value, value});
    }
    return values;
}

ExportMode ModeOf(const ExportSequenceOptions& options) {
    // Going through ToColumnNames makes a caption and a column name select the same mode.
    const bool byType = ToColumnNames(options.order).order.column == Column(TitleField::Type);
    if (options.group) return byType ? ExportMode::GroupedByType : ExportMode::Grouped;
    return byType ? ExportMode::ByType : ExportMode::Plain;
}

namespace {
// One run over the catalogue. It keeps references to the options and the sink, so both must
// outlive it, and its totals start at zero only once: use a new Walk for each run.
class Walk {
  public:
    Walk(Database& db, const ExportSequenceOptions& options, const ExportSequenceSink& sink)
        : FDb(db),
          FOptions(options),
          FSink(sink),
          FNames(ToColumnNames(options.order)),
          FTypes(TypeNames(db)) {
        // Type names and active loans are read once before the walk and then looked up by id,
        // which spares a query for each title.
        if (options.includeLoans) FLoans = EveryTitleActiveLoanDetails(db);
    }

    ExportTotals Run() {
        switch (ModeOf(FOptions)) {
            case ExportMode::GroupedByType:
            case ExportMode::Grouped:
                RunGroups();
                break;
            case ExportMode::ByType:
                RunTypes();
                break;
            case ExportMode::Plain:
                RunPlain();
                break;
        }
        return FTotals;
    }

  private:
    // Groups come out in the order of the given list; the main order only says which column they
    // belong to. Within a group the sub-order applies. The sink hears of a group, with its count,
    // before its titles, and also when it is empty.
    void RunGroups() {
        // Progress counts groups here, so the reports sent from within a long group repeat the
        // same position.
        const qint64 maximum = FOptions.groups.size();
        qint64 position = 0;
        const bool byType = ModeOf(FOptions) == ExportMode::GroupedByType;
        for (const GroupValue& group : FOptions.groups) {
            ++position;
            const Selection selection = byType ? TypeSelection(TypeOfGroup(group)) : GroupSelection(group);
            if (FSink.group) FSink.group(group, Count(selection));
            Query q = Titles(selection, SubOrderClause(FNames.subOrder));
            while (q.Next())
                Emit(q, byType ? std::optional<QString>(group.text) : std::nullopt, position, maximum);
            Progress(position, maximum);
        }
    }

    // Takes each row of Tipi, deleted types included, in the main direction by Ordine, and sorts
    // the titles inside a type by the sub-order. The sink gets no group call in this mode.
    void RunTypes() {
        Query types =
            FDb.Prepare(QStringLiteral("SELECT IDTipo, Descrizione FROM Tipi ORDER BY Ordine") +
                        (FNames.order.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
                        QStringLiteral(", IDTipo"));
        qint64 maximum = 0;
        {
            // Counts the same unfiltered table as the walk, so the position reaches the maximum at
            // the last type.
            Query count = FDb.Prepare(QStringLiteral("SELECT COUNT(*) FROM Tipi"));
            if (count.Next()) maximum = count.IntAt(0);
        }
        qint64 position = 0;
        while (types.Next()) {
            ++position;
            const QString description = types.TextAt(1);
            Query q = Titles(TypeSelection(types.IntAt(0)), SubOrderClause(FNames.subOrder));
            while (q.Next()) Emit(q, description, position, maximum);
            Progress(position, maximum);
        }
    }

    // One query over all chosen titles, with IDMateriale settling ties. The sub-order plays no
    // part here, and progress counts titles instead of groups.
    void RunPlain() {
        const Selection all{PresentOnly(FOptions.includeDeleted, QStringLiteral(" WHERE")), {}};
        const qint64 maximum = Count(all);
        Query q = Titles(all, QStringLiteral(" ORDER BY ") + OrderTerm(FNames.order) +
                                  QStringLiteral(", IDMateriale ASC"));
        qint64 position = 0;
        while (q.Next()) Emit(q, std::nullopt, ++position, maximum);
        Progress(position, maximum);
    }

    // A numeric key is taken as the type's id at once. Only a key that does not convert leads to a
    // search by the group's text, which may find none.
    std::optional<qint64> TypeOfGroup(const GroupValue& group) {
        bool ok = false;
        const qint64 id = group.key.toLongLong(&ok);
        if (ok) return id;
        return FindTypeId(FDb, group.text);
    }

    // Which titles a query walks: a WHERE clause of its own making and the values bound to it.
    struct Selection {
        QString where;
        QVariantList params;
    };

    Query Titles(const Selection& selection, const QString& order) {
        Query q = FDb.Prepare(QStringLiteral("SELECT * FROM Materiali") + selection.where + order);
        q.BindAll(selection.params);
        return q;
    }

    // Counted on its own, not around the walk's query: that would read every row it orders.
    qint64 Count(const Selection& selection) {
        // Uses the same WHERE text and values as Titles, so the count given for a group matches
        // the titles that follow.
        Query q = FDb.Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali") + selection.where);
        q.BindAll(selection.params);
        return q.Next() ? q.IntAt(0) : 0;
    }

    Selection TypeSelection(std::optional<qint64> type) {
        // No type: a key no title has, so the group is empty.
        return {
            QStringLiteral(" WHERE Tipo=?") + PresentOnly(FOptions.includeDeleted, QStringLiteral(" AND")),
            {type ? QVariant(*type) : QVariant(QStringLiteral(""))}};
    }

    Selection GroupSelection(const GroupValue& group) {
        const TitleField field = FieldOfColumn(FNames.order.column);
        const QString column = Column(field);
        const QString present = PresentOnly(FOptions.includeDeleted, QStringLiteral(" AND"));
        switch (KindOf(field)) {
            case FieldKind::PaddedText: {
                // The range lets the index find every padding of the value; RTRIM keeps exactly them.
                const QString value = group.key.toString();
                // The numbered ?1 is used twice, so two bound values fill three places. The upper
                // limit is the value followed by 100 blanks, the widest padding expected.
                return {QStringLiteral(" WHERE %1>=?1 AND %1<=?2 AND RTRIM(%1)=?1 COLLATE JET").arg(column) +
                            present,
                        {value, value + QString(kPaddedWidth, u' ')}};
            }
            case FieldKind::Text:
            case FieldKind::LongText:
                return {QStringLiteral(" WHERE %1=? COLLATE JET").arg(column) + present,
                        {group.key.toString()}};
            case FieldKind::Moment: {
                const QDate day = QDate::fromString(group.key.toString(), Qt::ISODate);
                // A half-open range covers every time of the day: for 2024-02-29 it runs from
                // "2024-02-29" up to, but not including, "2024-03-01". It compares the bare
                // column, where applying substr to it would keep an ordinary index from being
                // used.
                return {QStringLiteral(" WHERE DataInserimento>=? AND DataInserimento<?") + present,
                        {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)}};
            }
            default:
                // The remaining kinds hold numbers, and GroupValues stored their keys as integers.
                return {QStringLiteral(" WHERE %1=?").arg(column) + present, {group.key.toLongLong()}};
        }
    }

    static TitleField FieldOfColumn(const QString& column) {
        for (const TitleFieldInfo& info : TitleFields())
            if (info.column == column) return info.field;
        return TitleField::Title;
    }

    void Emit(const Query& q, const std::optional<QString>& typeText, qint64 position, qint64 maximum) {
        ExportTitle title;
        title.record = TitleRecordFrom(q);
        // The group and type walks pass the name they already have; the plain walk and groups by
        // other fields look it up by the title's own type.
        title.typeText = typeText ? *typeText : TypeNameOr(FTypes, title.record.tipo);
        FTotals.titles += 1;
        // Sums the quantities, so a title with quantita 3 adds 1 to titles and 3 to supports.
        // Totals grow before the sink is called and do not depend on it being set.
        FTotals.supports += title.record.quantita;
        if (FOptions.includeDeleted && title.record.eliminato == DeletedFlag::Yes) FTotals.deleted += 1;
        if (FOptions.includeLoans) {
            // Most lookups need no default: a title without active loans is simply not in the map,
            // and its list stays empty.
            if (const auto found = FLoans.constFind(title.record.id); found != FLoans.constEnd())
                title.loans = *found;
            for (const LoanDetail& loan : title.loans) FTotals.lent += loan.quantita;
        }
        if (FSink.title) FSink.title(title);
        // Reports after titles 64, 128 and so on, counted over the whole run and not from the
        // start of each group, so many small groups do not reset the rhythm.
        if (FTotals.titles % kTitlesPerReport == 0) Progress(position, maximum);
    }

    void Progress(qint64 position, qint64 maximum) {
        if (FSink.progress) FSink.progress(position, maximum);
    }

    Database& FDb;
    const ExportSequenceOptions& FOptions;
    const ExportSequenceSink& FSink;
    const ColumnNames FNames;
    const QHash<qint64, QString> FTypes;
    QHash<qint64, std::vector<LoanDetail>> FLoans;
    ExportTotals FTotals;
};
}  // namespace

// The Walk lives only for this statement, so the references it keeps to the arguments stay good
// throughout.
ExportTotals WalkExportSequence(Database& db, const ExportSequenceOptions& options,
                                const ExportSequenceSink& sink) {
    return Walk(db, options, sink).Run();
}

// Counts deleted titles too, the same set that WalkAllTitles visits, so it can serve as the
// maximum for that walk's progress.
qint64 TitleCount(Database& db) {
    Query q = db.Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali"));
    return q.Next() ? q.IntAt(0) : 0;
}

// Deleted titles are not filtered out. A type id missing from the map yields an empty text, so the
// row is still delivered.
void WalkAllTitles(Database& db, const std::function<void(const TitleRecord&, const QString& type)>& row) {
    const QHash<qint64, QString> types = TypeNames(db);
    Query q = db.Prepare(QStringLiteral("SELECT * FROM Materiali ORDER BY IDMateriale ASC"));
    while (q.Next()) {
        const TitleRecord record = TitleRecordFrom(q);
        row(record, types.value(record.tipo));
    }
}

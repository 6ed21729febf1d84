/*
 * Runs SQLite statements: values are bound, rows are stepped through with Next, and columns are
 * read from the current row. A Query works on a Prepared, which holds the statement, the column
 * names and rules, and the stepped flag that Bind and Next use to tell a fresh run from a started
 * one. The readers convert by what SQLite stored, and several also apply the declared type's
 * ColumnRule. Destroying the Query resets the statement and frees the Prepared for its next use,
 * or deletes it when owned.
 */
#include "data/prepared_statement.h"

#include <QRegularExpression>
#include <optional>

#include "common/app_error.h"
#include "data/engine_errors.h"
#include "data/id_set.h"
#include "data/jet.h"

namespace {
constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
}  // namespace

// CHAR(10) gives padTo 10, while VARCHAR(10) fails the anchored pattern and gets no padding. Any
// type starting with INT is whole. A null declaration, which SQLite reports for an expression,
// keeps the defaults.
ColumnRule RuleFor(const char* declared) {
    ColumnRule rule;
    if (!declared) return rule;
    const QString type = QString::fromUtf8(declared).trimmed().toUpper();
    static const QRegularExpression charType(QStringLiteral("^CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto match = charType.match(type);
    if (match.hasMatch()) rule.padTo = match.captured(1).toInt();
    rule.whole = type.startsWith(QStringLiteral("INT"));
    return rule;
}

// ---- Query ----

Query::Query(Database& db, Prepared* prepared, bool owned) : FDb(&db), FPrepared(prepared), FOwned(owned) {
    FPrepared->inUse = true;
}

Query::Query(Query&& other) noexcept
    : FDb(other.FDb),
      FPrepared(other.FPrepared),
      FOwned(other.FOwned),
      FBindings(std::move(other.FBindings)) {
    // The emptied source returns early from its destructor, so the statement stays in use under
    // its new owner and is not reset or deleted twice.
    other.FPrepared = nullptr;
    other.FOwned = false;
}

Query::~Query() {
    if (!FPrepared) return;
    // Resetting ends the run but keeps the bound values, so they are cleared separately; otherwise
    // the next user of this statement could inherit them.
    sqlite3_reset(FPrepared->statement);
    sqlite3_clear_bindings(FPrepared->statement);
    FPrepared->inUse = false;
    FPrepared->stepped = false;
    if (FOwned) delete FPrepared;
}

Query& Query::Bind(int index, const QVariant& value) {
    sqlite3_stmt* s = FPrepared->statement;
    // New values after a run: start the statement again, so it can be reused in a loop.
    if (FPrepared->stepped) {
        // SQLite refuses to bind to a statement that is mid-run. The reset keeps the other
        // parameters, so a loop need only bind those that change.
        sqlite3_reset(s);
        FPrepared->stepped = false;
    }
    // The copy kept here lets RowCount bind the same values again. Binding index 3 first grows the
    // list to 3, and the gaps are invalid variants, which bind as NULL.
    if (index > FBindings.size()) FBindings.resize(index);
    FBindings[index - 1] = value;
    int rc = SQLITE_OK;
    // Handled ahead of the switch, whose default case would try to bind the set as text.
    if (value.metaType() == QMetaType::fromType<IdSetRef>()) {
        rc = BindIdSet(s, index, value.value<IdSetRef>());
        if (rc != SQLITE_OK) FDb->Fail();
        return *this;
    }
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(s, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(s, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
            // gone when this case ends.
            rc = sqlite3_bind_blob(s, index, bytes.constData(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            const QByteArray text = StoredMoment(moment.date(), moment.time()).toUtf8();
            rc = sqlite3_bind_text(s, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (value.isNull()) {
                rc = sqlite3_bind_null(s, index);
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(s, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK) FDb->Fail();
    return *this;
}

Query& Query::BindAll(const QVariantList& values) {
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i) Bind(i + 1, values[i]);
    return *this;
}

bool Query::Next() {
    FDb->RefuseWhileTicking();
    // BeforeWrite comes once per run, ahead of the first step of a statement that can change the
    // database; later steps find stepped set.
    if (!FPrepared->stepped && !sqlite3_stmt_readonly(FPrepared->statement)) FDb->BeforeWrite();
    const int rc = sqlite3_step(FPrepared->statement);
    // Set whatever the outcome, so that a Bind after a finished or failed run resets first.
    FPrepared->stepped = true;
    if (rc == SQLITE_ROW) return true;
    // SQLite starts a finished statement over when it is stepped again, so callers must stop at
    // the first false.
    if (rc == SQLITE_DONE) return false;
    // The error is built before the reset, which is a further call on the same connection and
    // might alter what it reports.
    const AppError error = EngineError(FDb->Handle());
    sqlite3_reset(FPrepared->statement);
    throw error;
}

void Query::Run() {
    while (Next()) {
    }
}

qint64 Query::RowCount() {
    // Counts through a second statement, leaving this one's position alone. The SQL becomes a
    // subquery, so it must be a SELECT without a closing semicolon.
    Query count = FDb->Prepare(QStringLiteral("SELECT COUNT(*) FROM (") + FPrepared->sql + u')');
    count.BindAll(FBindings);
    return count.Next() ? count.IntAt(0) : 0;
}

int Query::ColumnCount() const {
    return static_cast<int>(FPrepared->names.size());
}
QString Query::ColumnName(int column) const {
    return FPrepared->names.at(column);
}

// With columns A, B, C read in order, nextByName goes 1, 2, 3; at 3 the guard fails, and A of the
// next row is found by the search, which sets it back to 1. It is just a hint, checked against the
// name before use.
int Query::Column(QLatin1StringView name) const {
    Prepared& p = *FPrepared;
    const int count = static_cast<int>(p.names.size());
    // A record is read field by field in the order of its columns, row after row: the column after
    // the last one found is the likely one, and a million rows are not searched name by name.
    if (p.nextByName < count && p.names[p.nextByName] == name) return p.nextByName++;
    // The name as the schema writes it, usually; any case otherwise.
    for (int i = 0; i < count; ++i)
        if (p.names[i] == name) {
            p.nextByName = i + 1;
            return i;
        }
    // Reached when no name matches exactly; a match here leaves the hint where it was.
    for (int i = 0; i < count; ++i)
        if (p.names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    throw AppError(QStringLiteral("Colonna non trovata: ") + name);
}

bool Query::IsNull(QLatin1StringView name) const {
    return sqlite3_column_type(FPrepared->statement, Column(name)) == SQLITE_NULL;
}

// NULL gives a null QString and returns before any padding. A fractional number in a whole column
// is rounded first, so 2.5 reads as "2"; elsewhere it is written with up to 15 significant digits.
QString Query::TextAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    const ColumnRule& rule = FPrepared->rules[column];
    QString text;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return text;
        case SQLITE_INTEGER:
            text = QString::number(sqlite3_column_int64(s, column));
            break;
        case SQLITE_FLOAT:
            text = rule.whole ? QString::number(IntAt(column))
                              : QString::number(sqlite3_column_double(s, column), 'g', 15);
            break;
        default: {
            // The text must be asked for before its length: this call may convert the value to
            // UTF-8, and the length has to be that of the converted form.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            text = QString::fromUtf8(bytes, sqlite3_column_bytes(s, column));
        }
    }
    // CHAR(5) holding "ab" reads as "ab" and three spaces; a longer text is not cut.
    if (rule.padTo > text.size()) text = text.leftJustified(rule.padTo, u' ');
    return text;
}

qint64 Query::IntAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(s, column);
        case SQLITE_FLOAT:
            return jet::RoundHalfEven(sqlite3_column_double(s, column));
        default: {
            bool ok = false;
            // TextAt calls back into IntAt for floating values alone, which never reach this case,
            // so the two cannot loop. Trimming drops CHAR padding; "3.5" gives 4, and text that is
            // no number gives 0.
            const double value = TextAt(column).trimmed().toDouble(&ok);
            return ok ? jet::RoundHalfEven(value) : 0;
        }
    }
}

double Query::DoubleAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(s, column));
        case SQLITE_FLOAT:
            // Rounded as IntAt does, so an INTEGER column holding 2.5 reads as 2 through either
            // reader.
            if (FPrepared->rules[column].whole) return static_cast<double>(IntAt(column));
            return sqlite3_column_double(s, column);
        default: {
            bool ok = false;
            const double value = TextAt(column).trimmed().toDouble(&ok);
            return ok ? value : 0;
        }
    }
}

// Returns what is stored, without the column's rule: no padding, no rounding, and a date stored as
// text stays text.
QVariant Query::ValueAt(int column) const {
    sqlite3_stmt* s = FPrepared->statement;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(s, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, column));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
            return QVariant(QByteArray(bytes, sqlite3_column_bytes(s, column)));
        }
        default: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return QVariant(QString::fromUtf8(bytes, sqlite3_column_bytes(s, column)));
        }
    }
}

QString Query::Text(QLatin1StringView name) const {
    return TextAt(Column(name));
}
qint64 Query::Int(QLatin1StringView name) const {
    return IntAt(Column(name));
}
double Query::Double(QLatin1StringView name) const {
    return DoubleAt(Column(name));
}

namespace {
// The stored form "yyyy-MM-dd HH:mm:ss" read digit by digit: a list of tens of thousands of rows
// spends most of its time in the general parser otherwise.
std::optional<QDateTime> StoredDateTime(QStringView text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    // "2024-03-07 18:05:09" gives 2024, 3, 7 and 18, 5, 9.
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // The right shape can still hold an impossible date such as 2023-02-30; nullopt then passes
    // the text on to the general parsers.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}
}  // namespace

QDateTime Query::DateTime(QLatin1StringView name) const {
    // Trimming removes CHAR padding, which would break the exact length StoredDateTime needs. NULL
    // and blank text both end as a null QDateTime.
    const QString text = Text(name).trimmed();
    if (text.isEmpty()) return {};
    if (const std::optional<QDateTime> stored = StoredDateTime(text)) return *stored;
    QDateTime value = QDateTime::fromString(text, QLatin1StringView(kDateFormat));
    if (!value.isValid()) value = QDateTime::fromString(text, Qt::ISODate);
    // The last attempt takes the text as a date alone, at midnight. If that fails too, the caller
    // receives an invalid QDateTime, not an exception.
    if (!value.isValid()) value = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    return value;
}

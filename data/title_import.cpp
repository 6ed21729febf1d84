#include "data/title_import.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>

#include <array>
#include <climits>
#include <cmath>
#include <tuple>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "common/formats.h"
#include "common/version.h"
#include "data/bulk_work.h"
#include "data/covers.h"
#include "data/database.h"
#include "data/export_sequence.h"
#include "data/jet.h"
#include "data/schema_upgrade.h"
#include "data/search_index.h"
#include "data/settings_store.h"
#include "data/site_settings.h"
#include "data/text_file.h"
#include "data/title_fields.h"
#include "data/titles.h"
#include "data/type_list.h"
#include "data/types.h"

namespace {
constexpr size_t kFieldCount = 10;
// The refused rows kept for the report and the file; the rest are only counted.
constexpr size_t kRefusedKept = 10000;
constexpr qsizetype kRefusedCharsKept = 32 << 20;

QString Column(TitleField field) {
    return InfoOf(field).column;
}

// The declared lengths of a table's text columns, as the schema gives them.
QHash<QString, int> ColumnLengths(Database& db, const QString& table) {
    static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
    QHash<QString, int> lengths;
    Query q = db.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    q.Bind(1, table);
    while (q.Next()) {
        const QRegularExpressionMatch m = length.match(q.TextAt(1));
        if (m.hasMatch()) lengths.insert(q.TextAt(0), m.captured(1).toInt());
    }
    return lengths;
}

QString NewLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The catalogue's titles by a hash of their folded text, for a bulk load without the index by name.
// A hash found is checked against the title it stands for, so the answer is the index's.
class KnownTitles {
  public:
    explicit KnownTitles(Database& db) : FDb(db) {
        Query q = db.Prepare(QStringLiteral("SELECT IDMateriale, Titolo FROM Materiali"));
        while (q.Next()) Add(q.TextAt(1), q.IntAt(0));
    }

    bool Contains(const QString& titolo) {
        const auto found = FIds.constFind(Key(titolo));
        if (found == FIds.constEnd()) return false;
        Query q = FDb.Prepare(QStringLiteral("SELECT Titolo FROM Materiali WHERE IDMateriale=?"));
        q.Bind(1, *found);
        if (q.Next() && jet::Compare(q.TextAt(0), titolo) == 0) return true;
        // Another title with the same hash: only the table can tell.
        return FindTitle(FDb, titolo).has_value();
    }

    void Add(const QString& titolo, qint64 id) {
        const size_t key = Key(titolo);
        if (!FIds.contains(key)) FIds.insert(key, id);
    }

  private:
    // Titles equal by the catalogue's rules fold to the same text.
    static size_t Key(const QString& titolo) { return qHash(titolo.toCaseFolded(), 0); }

    Database& FDb;
    QHash<size_t, qint64> FIds;  // the first title of each hash
};

// One pass over the accepted rows, inside the caller's transaction.
class RowWriter {
  public:
    // Without known titles, duplicates are looked up in the catalogue's index by name.
    RowWriter(Database& db, const ImportOptions& options, ImportOutcome& outcome, KnownTitles* known)
        : FDb(db),
          FKnown(known),
          FOptions(options),
          FOutcome(outcome),
          FLengths(ColumnLengths(db, QStringLiteral("Materiali"))),
          FTypeLength(ColumnLengths(db, QStringLiteral("Tipi")).value(QStringLiteral("Descrizione"))),
          FEntered(StoredMoment(options.entered.date(), options.entered.time())),
          FInsert(db.Prepare(QStringLiteral(
              "INSERT INTO Materiali (Titolo, Tipo, Quantita, Marcatore, Numerazione, DataInserimento, Voto, "
              "Nota, Copertina, Eliminato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?)"))),
          FSetCover(db.Prepare(QStringLiteral("UPDATE Materiali SET Copertina=? WHERE IDMateriale=?"))),
          FDataFolder(FolderOf(db.Path())),
          FCoverLength(FLengths.value(QStringLiteral("Copertina"), 5)) {
        FColumnOf.fill(-1);
        for (size_t c = 0; c < options.mapping.size(); ++c) {
            const auto f = static_cast<size_t>(options.mapping[c]);
            if (options.mapping[c] != ImportField::Ignore && FColumnOf[f] < 0)
                FColumnOf[f] = static_cast<int>(c);
        }
    }

    // Why the row is refused; empty when it was written or skipped as a duplicate.
    QString Write(const QStringList& fields) {
        const auto columns = static_cast<qsizetype>(FOptions.mapping.size());
        if (FOptions.ownExport && fields.size() != columns)
            return QCoreApplication::translate("TitleImport", "%1 campi invece di %2")
                .arg(fields.size())
                .arg(columns);
        for (qsizetype c = columns; c < fields.size(); ++c)
            if (!fields[c].trimmed().isEmpty())
                return QCoreApplication::translate("TitleImport", "%1 campi, più delle %2 colonne del file")
                    .arg(fields.size())
                    .arg(columns);
        const auto value = [&](ImportField f) {
            const int c = FColumnOf[static_cast<size_t>(f)];
            const QString text = c >= 0 ? fields.value(c) : QString();
            return FOptions.ownExport ? text : text.trimmed();
        };
        const QString titolo = value(ImportField::Title);
        if (titolo.isEmpty()) return QCoreApplication::translate("TitleImport", "titolo mancante");
        const QString marcatore = value(ImportField::Marker);
        const QString numerazione = value(ImportField::Numbering);
        const QString type = value(ImportField::Type).trimmed();
        for (const auto& [text, column, word] :
             {std::tuple{&titolo, Column(TitleField::Title), QT_TRANSLATE_NOOP("TitleImport", "titolo")},
              std::tuple{&marcatore, Column(TitleField::Marker),
                         QT_TRANSLATE_NOOP("TitleImport", "marcatore")},
              std::tuple{&numerazione, Column(TitleField::Numbering),
                         QT_TRANSLATE_NOOP("TitleImport", "numerazione")}})
            if (CharacterCount(*text) > FLengths.value(column, INT_MAX))
                return QCoreApplication::translate("TitleImport", "%1 più lungo di %2 caratteri")
                    .arg(QCoreApplication::translate("TitleImport", word))
                    .arg(FLengths.value(column));
        if (FTypeLength > 0 && CharacterCount(type) > FTypeLength)
            return QCoreApplication::translate("TitleImport", "tipo più lungo di %1 caratteri")
                .arg(FTypeLength);
        qint64 quantita = 1;
        if (const QString q = value(ImportField::Quantity).trimmed(); !q.isEmpty()) {
            const std::optional<double> n = ParseNumber(q);
            if (!n)
                return QCoreApplication::translate("TitleImport", "quantità non numerica (\"%1\")")
                    .arg(q.left(20));
            if (*n < -0.5)
                return QCoreApplication::translate("TitleImport", "quantità negativa (\"%1\")")
                    .arg(q.left(20));
            if (*n >= double(kMostQuantity) + 0.5)
                return QCoreApplication::translate("TitleImport", "quantità oltre %1 (\"%2\")")
                    .arg(kMostQuantity)
                    .arg(q.left(30));
            quantita = jet::RoundHalfEven(*n);
        }
        qint64 voto = 0;
        if (const QString v = value(ImportField::Rating).trimmed(); !v.isEmpty()) {
            const std::optional<double> n = ParseNumber(v);
            if (!n)
                return QCoreApplication::translate("TitleImport", "voto non numerico (\"%1\")")
                    .arg(v.left(20));
            if (std::fabs(*n) > kRatingLimit)
                return QCoreApplication::translate("TitleImport", "voto fuori dai limiti (\"%1\")")
                    .arg(v.left(30));
            voto = jet::RoundHalfEven(*n);
        }
        QString entered = FEntered;
        if (const QString d = value(ImportField::Entered).trimmed(); !d.isEmpty()) {
            const std::optional<LocalMoment> moment = ParseMoment(d);
            if (!moment)
                return QCoreApplication::translate("TitleImport", "data non riconosciuta (\"%1\")")
                    .arg(d.left(30));
            entered = StoredMoment(moment->date, moment->time);
        }
        QString nota = value(ImportField::Notes);
        // The own export joins the lines of a note with "|".
        nota = FOptions.ownExport ? nota.replace(u'|', QStringLiteral("\r\n")) : NewLines(nota);
        const DeletedFlag eliminato = FlagFromStored(value(ImportField::Deleted).trimmed().toUpper());

        if (!FOptions.importDuplicates &&
            (FKnown ? FKnown->Contains(titolo) : FindTitle(FDb, titolo).has_value())) {
            ++FOutcome.duplicates;
            return QString();
        }
        FInsert.Bind(1, titolo)
            .Bind(2, TypeId(type))
            .Bind(3, quantita)
            .Bind(4, marcatore)
            .Bind(5, numerazione)
            .Bind(6, entered)
            .Bind(7, voto)
            .Bind(8, nota)
            .Bind(9, eliminato);
        FInsert.Run();
        if (FKnown) FKnown->Add(titolo, FDb.LastInsertId());
        ++FOutcome.imported;
        if (FOptions.ownExport && !FOptions.coverFolder.isEmpty()) CopyCover(fields);
        return QString();
    }

    // Removes the covers copied so far: the rows that named them were rolled back.
    void RemoveCopiedCovers() {
        for (const QString& path : FCopiedCovers) RemoveCoverEntry(path);
        FCopiedCovers.clear();
    }

  private:
    // The cover an own-export row names, <IDMateriale><Copertina> in the folder given, copied
    // under the title's new number; a cover that cannot be copied leaves the title without one.
    void CopyCover(const QStringList& fields) {
        const QString extension = fields.value(OwnCsvColumnOf(OwnCsvValue::CoverExtension)).trimmed();
        if (extension.isEmpty()) return;
        bool numbered = false;
        const qint64 oldId =
            fields.value(OwnCsvColumnOf(OwnCsvValue::Field, TitleField::Id)).trimmed().toLongLong(&numbered);
        const QString source = QDir(FOptions.coverFolder).filePath(QString::number(oldId) + extension);
        const qint64 id = FDb.LastInsertId();
        const QString target = CoverFilePath(FDataFolder, id, extension);
        // A file name's ending only: no folder, and short enough for Copertina.
        const bool plainExtension = extension.startsWith(u'.') && extension.size() <= FCoverLength &&
                                    !extension.contains(u'/') && !extension.contains(u'\\') &&
                                    !extension.contains(QChar(0));
        if (!numbered || !plainExtension || !QFileInfo(source).isFile() || EntryExists(target)) {
            ++FOutcome.coversMissing;
            return;
        }
        try {
            CoverReplacement copy(target, ReadPictureFile(source, true));
            copy.Commit();
            copy.Finish();
        } catch (const AppError&) {
            ++FOutcome.coversMissing;
            return;
        }
        FCopiedCovers.push_back(target);
        FSetCover.Bind(1, extension).Bind(2, id).Run();
        ++FOutcome.coversCopied;
    }

    // By name without regard to letter case, deleted types included; a new one at the end.
    qint64 TypeId(const QString& name) {
        if (name.isEmpty()) return 0;
        const auto found = FTypes.constFind(name);
        if (found != FTypes.constEnd()) return *found;
        std::optional<qint64> id = FindTypeId(FDb, name);
        if (!id) {
            id = AppendType(FDb, name);
            ++FOutcome.typesAdded;
        }
        FTypes.insert(name, *id);
        return *id;
    }

    Database& FDb;
    KnownTitles* FKnown;
    const ImportOptions& FOptions;
    ImportOutcome& FOutcome;
    QHash<QString, int> FLengths;
    int FTypeLength;
    QString FEntered;
    Query FInsert;
    Query FSetCover;
    QString FDataFolder;
    int FCoverLength;
    std::vector<QString> FCopiedCovers;
    std::array<int, kFieldCount> FColumnOf{};
    QHash<QString, qint64> FTypes;
};

// A file with more rows than the catalogue goes faster with the list's indexes and the search
// index built once at the end than kept up row by row; duplicates are then found in memory.
bool BulkImport(Database& db, qint64 fileSize) {
    const qint64 estimatedRows = fileSize / 64;
    return estimatedRows >= 20000 && estimatedRows >= TitleCount(db);
}

// Runs work while the caller keeps answering through goOn, called from inside the engine's work on
// this thread; false when goOn asked to stop.
bool Answering(Database& db, const std::function<bool()>& goOn, const std::function<void()>& work) {
    bool stop = false;
    try {
        // Once stopped, every tick interrupts again: the next statement of the work starts afresh.
        const EngineTicks ticks(db, [&] {
            if (!stop && goOn()) return;
            stop = true;
            sqlite3_interrupt(db.Handle());
        });
        work();
    } catch (const AppError&) {
        if (stop) return false;
        throw;
    }
    return !stop;
}

void Refuse(ImportOutcome& outcome, const CsvRecord& record, const QString& reason, qsizetype& keptChars) {
    ++outcome.refusedCount;
    if (outcome.refused.size() >= kRefusedKept || keptChars > kRefusedCharsKept) return;
    for (const QString& field : record.fields) keptChars += field.size();
    outcome.refused.push_back({record.line, reason, record.fields});
}
}  // namespace

ImportOutcome ImportTitles(Database& db, const ImportOptions& options, const ImportStep& step) {
    CsvReader reader(options.file);
    ImportOutcome outcome;
    outcome.ownExport = options.ownExport;
    outcome.separator = reader.Format().separator;
    const bool bulk = BulkImport(db, reader.Size());
    // Rows kept up in every index reach pages all over the file; a bulk load only appends, and
    // builds the indexes afterwards within the engine's usual memory.
    std::optional<LargePageCache> cache;
    if (!bulk) cache.emplace(db, 64);
    Transaction transaction(db);
    std::optional<KnownTitles> known;
    std::optional<qint64> indexedUpTo;
    if (bulk) {
        DropTitleIndexes(db, false);
        indexedUpTo = PauseSearchIndexing(db);
        if (!options.importDuplicates) known.emplace(db);
    }
    RowWriter writer(db, options, outcome, known ? &*known : nullptr);
    // Covers are files: those copied go again unless the rows that name them are committed.
    auto dropCovers = qScopeGuard([&writer] { writer.RemoveCopiedCovers(); });
    CsvRecord record;
    int opening = options.ownExport ? 2 : 0;  // the own export's two comment lines
    bool headingsDue = options.headerRow;
    qsizetype keptChars = 0;
    const auto take = [&] {
        if (opening > 0 && record.fields.value(0).startsWith(u'#')) {
            --opening;
            return;
        }
        opening = 0;
        if (IsBlankRecord(record)) return;
        if (options.ownExport && record.fields == QStringList{kOwnCsvNoData}) return;
        if (headingsDue) {
            headingsDue = false;
            outcome.headings = record.fields;
            return;
        }
        QString reason = record.fault;
        if (reason.isEmpty() && options.headerRow && record.fields == outcome.headings)
            reason = QCoreApplication::translate("TitleImport", "intestazione ripetuta");
        if (reason.isEmpty()) reason = writer.Write(record.fields);
        if (!reason.isEmpty()) Refuse(outcome, record, reason, keptChars);
    };
    while (reader.Next(record)) {
        take();
        if (step && !step(reader.Position(), reader.Size(), outcome)) {
            outcome.cancelled = true;
            return outcome;  // the transaction rolls back
        }
    }
    const auto rebuild = [&] {
        db.Exec(IndexScript());
        if (indexedUpTo) ResumeSearchIndexing(db, *indexedUpTo);
    };
    if (bulk && !Answering(
                    db, [&] { return !step || step(reader.Size(), reader.Size(), outcome); }, rebuild)) {
        outcome.cancelled = true;
        return outcome;
    }
    transaction.Commit();
    dropCovers.dismiss();
    return outcome;
}

void SaveRefusedRows(const QString& path, const ImportOutcome& outcome) {
    const QChar separator = QLatin1Char(outcome.separator);
    QString text;
    const auto line = [&](const QString& l) { text += l + QStringLiteral("\r\n"); };
    if (outcome.ownExport) {
        line(OwnCsvFirstLine());
        line(OwnCsvFieldsLine());
        line(QString());
    } else if (!outcome.headings.isEmpty()) {
        // The rows go back as they came; the column added beside them is the user's own report,
        // in the language of the window that listed the reasons.
        line(CsvLine(outcome.headings + QStringList{QCoreApplication::translate("TitleImport", "Motivo")},
                     separator));
    }
    for (const RefusedRow& row : outcome.refused) {
        const QString reason =
            QCoreApplication::translate("TitleImport", "riga %1: %2").arg(row.line).arg(row.reason);
        line(CsvLine(outcome.ownExport ? row.fields : row.fields + QStringList{reason}, separator));
    }
    WriteFileReplacing(path, "\xEF\xBB\xBF" + text.toUtf8());
}

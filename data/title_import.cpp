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
const QString kIgnore = QStringLiteral("ignora");
const QString kOwnFirstLineStart = QStringLiteral("# Contenuto degli elementi del database di Discarium");
// The refused rows kept for the report and the file; the rest are only counted.
constexpr size_t kRefusedKept = 10000;
constexpr qsizetype kRefusedCharsKept = 32 << 20;

const std::vector<ImportField> kOwnMapping = {
    ImportField::Ignore,   ImportField::Deleted,   ImportField::Title, ImportField::Type,
    ImportField::Entered,  ImportField::Marker,    ImportField::Notes, ImportField::Rating,
    ImportField::Quantity, ImportField::Numbering, ImportField::Ignore};
// The own export's fields that name a cover: the title's old number and its Copertina.
constexpr qsizetype kOwnIdField = 0;
constexpr qsizetype kOwnCoverField = 10;

// The import's fields that are a title's own.
constexpr std::pair<ImportField, TitleField> kTitleFieldOf[] = {
    {ImportField::Title, TitleField::Title},         {ImportField::Type, TitleField::Type},
    {ImportField::Quantity, TitleField::Quantity},   {ImportField::Marker, TitleField::Marker},
    {ImportField::Numbering, TitleField::Numbering}, {ImportField::Rating, TitleField::Rating},
    {ImportField::Notes, TitleField::Notes},         {ImportField::Entered, TitleField::Entered},
};

QString Column(TitleField field) {
    return InfoOf(field).column;
}

QString Simplified(const QString& heading) {
    QString h = heading.simplified().toLower();
    while (h.endsWith(u':')) h.chop(1);
    return h.trimmed();
}

bool Blank(const CsvRecord& record) {
    for (const QString& field : record.fields)
        if (!field.trimmed().isEmpty()) return false;
    return record.fault.isEmpty();
}

bool Numeric(const QString& text) {
    return ParseNumber(text).has_value();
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
        const QString extension = fields.value(kOwnCoverField).trimmed();
        if (extension.isEmpty()) return;
        bool numbered = false;
        const qint64 oldId = fields.value(kOwnIdField).trimmed().toLongLong(&numbered);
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

QString OwnCsvFirstLine() {
    return kOwnFirstLineStart + QStringLiteral(" 1.0 - ") + MakerSiteUrl();
}

const std::vector<ImportFieldInfo>& ImportFields() {
    static const std::vector<ImportFieldInfo> fields = [] {
        std::vector<ImportFieldInfo> made = {
            {ImportField::Ignore, kIgnore, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "ignora"))}};
        for (const auto& [importField, titleField] : kTitleFieldOf)
            made.push_back({importField, Column(titleField), ExportInfoOf(titleField).caption});
        made.push_back({ImportField::Deleted, QStringLiteral("Eliminato"),
                        QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Eliminato (Y/N)"))});
        return made;
    }();
    return fields;
}

const ImportFieldInfo& ImportInfoOf(ImportField field) {
    return ImportFields().at(static_cast<size_t>(field));
}

ImportField GuessField(const QString& heading) {
    // Besides the names our own lists, pages and exports give a field, the words other
    // programs and spreadsheets head it with.
    static const std::vector<std::pair<ImportField, QStringList>> names = [] {
        std::vector<std::pair<ImportField, QStringList>> made = {
            {ImportField::Title, {u"title"_qs, u"album"_qs, u"nome"_qs, u"name"_qs}},
            {ImportField::Type, {u"type"_qs, u"format"_qs, u"formato"_qs, u"supporto"_qs, u"media"_qs}},
            {ImportField::Quantity, {u"qty"_qs, u"quantity"_qs, u"discs"_qs, u"dischi"_qs, u"copie"_qs}},
            {ImportField::Marker,
             {u"location"_qs, u"shelf"_qs, u"posizione"_qs, u"scaffale"_qs, u"collocazione"_qs}},
            {ImportField::Numbering,
             {u"number"_qs, u"catalog"_qs, u"catalogue"_qs, u"catalog number"_qs, u"catalog #"_qs,
              u"numero"_qs, u"catalogo"_qs}},
            {ImportField::Rating, {u"rating"_qs, u"stelle"_qs, u"stars"_qs}},
            {ImportField::Notes, {u"notes"_qs, u"nota"_qs, u"commenti"_qs, u"comments"_qs}},
            {ImportField::Entered, {u"date"_qs, u"date added"_qs, u"added"_qs}},
            {ImportField::Deleted, {u"eliminato"_qs, u"deleted"_qs}},
        };
        for (auto& [importField, words] : made)
            for (const auto& [field, titleField] : kTitleFieldOf) {
                if (field != importField) continue;
                const TitleFieldInfo& list = InfoOf(titleField);
                const ExportElement& element = ExportInfoOf(titleField);
                for (const QString& name :
                     {list.caption, list.column, element.caption, element.settingsName, element.htmlHeading})
                    words.append(Simplified(name));
            }
        return made;
    }();
    const QString h = Simplified(heading);
    for (const auto& [field, words] : names)
        if (words.contains(h)) return field;
    return ImportField::Ignore;
}

std::vector<ImportField> ProposedMapping(const QStringList& headings, bool headerRow) {
    const SettingsStore store;
    const std::optional<QString> lastHeadings = store.ReadText(QStringLiteral("ImportaCSV/Intestazioni"));
    const QStringList lastFields =
        store.ReadText(QStringLiteral("ImportaCSV/Campi")).value_or(QString()).split(u',');
    const QString these = headerRow ? CsvLine(headings) : QString::number(headings.size());
    std::vector<ImportField> mapping;
    if (lastHeadings == these && lastFields.size() == headings.size()) {
        for (const QString& key : lastFields) {
            ImportField field = ImportField::Ignore;
            for (const ImportFieldInfo& info : ImportFields())
                if (info.key == key) field = info.field;
            mapping.push_back(field);
        }
        return mapping;
    }
    for (const QString& heading : headings)
        mapping.push_back(headerRow ? GuessField(heading) : ImportField::Ignore);
    if (!headerRow && !mapping.empty()) mapping.front() = ImportField::Title;
    return mapping;
}

void RememberMapping(const QStringList& headings, bool headerRow, const std::vector<ImportField>& mapping) {
    QStringList keys;
    for (ImportField field : mapping) keys.append(ImportInfoOf(field).key);
    SettingsStore store;
    store.WriteText(QStringLiteral("ImportaCSV/Intestazioni"),
                    headerRow ? CsvLine(headings) : QString::number(headings.size()));
    store.WriteText(QStringLiteral("ImportaCSV/Campi"), keys.join(u','));
    store.Sync();
}

CsvSource ExamineCsv(const QString& path, int previewRows) {
    CsvReader reader(path);
    CsvSource source;
    source.format = reader.Format();
    CsvRecord record;
    bool first = true;
    while (static_cast<int>(source.rows.size()) < previewRows && reader.Next(record)) {
        if (first) {
            first = false;
            if (record.fields.join(u',').startsWith(kOwnFirstLineStart)) {
                CsvRecord second;
                source.ownExport = reader.Next(second) && second.fields.join(u',') == kOwnCsvFieldsLine;
                if (source.ownExport) continue;
            }
        }
        if (Blank(record)) continue;
        if (source.ownExport && record.fields == QStringList{kOwnCsvNoData}) continue;
        if (record.fields.size() > kMostImportColumns)
            throw AppError(QCoreApplication::translate(
                               "TitleImport",
                               "Il file \"%1\" ha %2 colonne alla riga %3: se ne possono importare al "
                               "massimo %4.")
                               .arg(path, QString::number(record.fields.size()), QString::number(record.line),
                                    QString::number(kMostImportColumns)));
        source.rows.push_back(record.fields);
        source.columns = std::max(source.columns, static_cast<int>(record.fields.size()));
    }
    if (source.ownExport) {
        source.mapping = kOwnMapping;
        source.columns = static_cast<int>(kOwnMapping.size());
        return source;
    }
    if (source.rows.empty())
        throw AppError(
            QCoreApplication::translate("TitleImport", "Il file \"%1\" non contiene righe.").arg(path));
    const QStringList& top = source.rows.front();
    bool named = false, numbers = false, numbersBelow = false;
    for (const QString& cell : top) {
        named = named || GuessField(cell) != ImportField::Ignore;
        numbers = numbers || Numeric(cell);
    }
    if (source.rows.size() > 1)
        for (const QString& cell : source.rows[1]) numbersBelow = numbersBelow || Numeric(cell);
    source.headerRow = named || (!numbers && numbersBelow);
    // The headings say how many columns there are; longer rows are refused, not widened for.
    if (source.headerRow) source.columns = static_cast<int>(top.size());
    QStringList headings = top;
    while (headings.size() < source.columns) headings.append(QString());
    source.mapping = ProposedMapping(headings, source.headerRow);
    return source;
}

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
        if (Blank(record)) return;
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
        line(kOwnCsvFieldsLine);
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

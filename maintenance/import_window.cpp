/*
 * Leads the user from a CSV file to new titles in the catalogue. Loading a file examines it, shows
 * its first rows and proposes a title field for each column; the user corrects the proposal, and
 * the import then runs as a window job on its own connection. FSource holds what was learnt about
 * the file, FMapping the field of each column and FOutcome the result of the last run, from which
 * the report and the saving of refused rows are made. While a run is on, the settings are locked
 * and closing the window only asks for cancellation.
 */
#include "maintenance/import_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "data/export_fields.h"
#include "data/work_aside.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"
#include "ui/window_job.h"

namespace {
// Marked here and translated by tr() at each use. The last two take turns on the same button,
// according to whether an import is running.
const char* const kCaption = QT_TRANSLATE_NOOP("TfrmImporta", "Importa titoli da file CSV");
const char* const kClose = QT_TRANSLATE_NOOP("TfrmImporta", "Chiudi");
const char* const kCancel = QT_TRANSLATE_NOOP("TfrmImporta", "&Annulla");
// Columns of the file that get a list of their own in the window.
constexpr size_t kListedColumns = 60;

// One wording for the counter beside the bar and the first line of the report. A free function has
// no tr() of its own, so the context is named.
QString CountText(qint64 imported) {
    return QCoreApplication::translate("TfrmImporta", "Titoli importati: %1").arg(imported);
}
}  // namespace

TfrmImporta::TfrmImporta(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmImporta"));
    setWindowTitle(tr(kCaption));
    setSizeGripEnabled(true);
    auto* outer = new QVBoxLayout(this);

    // Parent of everything that must not change during an import: SetRunning locks it with one
    // call. The progress, the report and the buttons stay outside, so cancelling remains possible.
    FSettingsBox = new QWidget(this);
    auto* top = new QVBoxLayout(FSettingsBox);
    top->setContentsMargins(0, 0, 0, 0);
    auto* fileRow = new QHBoxLayout;
    txtFile = Named(new QLineEdit(FSettingsBox), "txtFile");
    txtFile->setReadOnly(true);
    Button1 = Named(new QPushButton(tr("&Sfoglia ..."), FSettingsBox), "Button1");
    Button1->setAccessibleName(tr("Sfoglia file CSV da importare"));
    fileRow->addWidget(BuddyLabel(tr("&File CSV:"), txtFile, FSettingsBox));
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(Button1);
    top->addLayout(fileRow);

    auto* formatRow = new QHBoxLayout;
    lblEncoding = Named(new QLabel(QStringLiteral("-"), FSettingsBox), "lblEncoding");
    lblSeparator = Named(new QLabel(QStringLiteral("-"), FSettingsBox), "lblSeparator");
    formatRow->addWidget(new QLabel(tr("Codifica:"), FSettingsBox));
    formatRow->addWidget(lblEncoding);
    formatRow->addSpacing(20);
    formatRow->addWidget(new QLabel(tr("Separatore:"), FSettingsBox));
    formatRow->addWidget(lblSeparator);
    formatRow->addStretch();
    top->addLayout(formatRow);

    // Only the own export names covers: <IDMateriale><Copertina> in the folder of its catalogue.
    auto* coverRow = new QHBoxLayout;
    txtCover = Named(new QLineEdit(FSettingsBox), "txtCover");
    txtCover->setClearButtonEnabled(true);
    txtCover->setPlaceholderText(tr("nessuna: i titoli restano senza copertina"));
    Button3 = Named(new QPushButton(tr("Sfo&glia ..."), FSettingsBox), "Button3");
    Button3->setAccessibleName(tr("Sfoglia cartella delle copertine"));
    lblCover = BuddyLabel(tr("Cartel&la delle copertine:"), txtCover, FSettingsBox);
    coverRow->addWidget(lblCover);
    coverRow->addWidget(txtCover, 1);
    coverRow->addWidget(Button3);
    top->addLayout(coverRow);
    // Stays off until LoadFile recognises a file of the own export.
    SetCoverChoiceEnabled(false);

    cbIntestazione = Named(new QCheckBox(tr("La &prima riga contiene i nomi delle colonne"), FSettingsBox),
                           "cbIntestazione");
    top->addWidget(cbIntestazione);

    grdAnteprima = Named(new QTableWidget(FSettingsBox), "grdAnteprima");
    SetReportView(grdAnteprima);
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    top->addWidget(BuddyLabel(tr("Ant&eprima delle prime righe:"), grdAnteprima, FSettingsBox));
    top->addWidget(grdAnteprima, 2);

    top->addWidget(new QLabel(tr("Campo del titolo per ogni colonna del file:"), FSettingsBox));
    FMappingScroll = new QScrollArea(FSettingsBox);
    FMappingScroll->setWidgetResizable(true);
    FMappingScroll->setFocusPolicy(Qt::NoFocus);  // Tab goes straight to its lists
    FMappingScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMappingBox = new QWidget(FMappingScroll);
    FMappingGrid = new QGridLayout(FMappingBox);
    FMappingGrid->setAlignment(Qt::AlignTop);
    FMappingScroll->setWidget(FMappingBox);
    top->addWidget(FMappingScroll, 2);
    lblNotListed = Named(new QLabel(FSettingsBox), "lblNotListed");
    lblNotListed->setVisible(false);
    top->addWidget(lblNotListed);

    auto* duplicates = new QGroupBox(tr("Titoli già presenti nel catalogo:"), FSettingsBox);
    auto* dupLayout = new QVBoxLayout(duplicates);
    rbSalta = Named(new QRadioButton(tr("Sal&ta i titoli già presenti"), duplicates), "rbSalta");
    rbTutti = Named(new QRadioButton(tr("Importa anc&he i titoli già presenti"), duplicates), "rbTutti");
    rbSalta->setChecked(true);
    dupLayout->addWidget(rbSalta);
    dupLayout->addWidget(rbTutti);
    top->addWidget(duplicates);
    outer->addWidget(FSettingsBox, 4);

    auto* progressRow = new QHBoxLayout;
    pbImport = Named(new QProgressBar(this), "pbImport");
    pbImport->setAccessibleName(tr("Avanzamento dell'importazione"));
    // Counted in thousandths, the scale on which the import's step works out its value.
    pbImport->setRange(0, 1000);
    pbImport->setValue(0);
    lblCount = Named(new QLabel(CountText(0), this), "lblCount");
    progressRow->addWidget(pbImport, 1);
    progressRow->addWidget(lblCount);
    outer->addLayout(progressRow);

    txtReport = Named(new QPlainTextEdit(this), "txtReport");
    txtReport->setReadOnly(true);
    outer->addWidget(BuddyLabel(tr("Res&oconto:"), txtReport, this));
    outer->addWidget(txtReport, 1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton(tr("&Importa"), this), "BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn1->setDefault(true);
    // Enabled by LoadFile once a file has been examined, and switched off again if a later one
    // cannot be.
    BitBtn1->setEnabled(false);
    Button2 = Named(new QPushButton(tr("Salva righe &rifiutate ..."), this), "Button2");
    Button2->setEnabled(false);
    BitBtn2 = Named(new QPushButton(tr(kClose), this), "BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    resize(ScaledSize(this, QSize(680, 660)));

    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Uses clicked, not toggled: LoadFile sets the box from code, and toggled would then propose a
    // new mapping over the one found with the file.
    Connect(cbIntestazione, &QCheckBox::clicked, this, [this] { cbIntestazioneClick(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    SetTabOrder();
}

// Runs again after every FillMapping, because the lists in the middle of the chain are destroyed
// and made anew. Before a file is loaded there are none, and the preview leads straight to
// rbSalta.
void TfrmImporta::SetTabOrder() {
    std::vector<QWidget*> order = {txtFile, Button1, txtCover, Button3, cbIntestazione, grdAnteprima};
    order.insert(order.end(), cbCampo.begin(), cbCampo.end());
    order.insert(order.end(), {rbSalta, rbTutti, txtReport, Button2, BitBtn1, BitBtn2});
    // Qt takes the order in pairs, so each widget is tied to the one before it, starting from the
    // second.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmImporta::Button1Click() {
    const QString chosen = CurrentDialogs().OpenFileName(tr(kCaption), QString(),
                                                         tr("File CSV (*.csv *.txt);;Tutti i file (*)"));
    if (!chosen.isEmpty()) LoadFile(chosen);
}

void TfrmImporta::SetCoverChoiceEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblCover, txtCover, Button3}) w->setEnabled(enabled);
}

void TfrmImporta::Button3Click() {
    const QString chosen = CurrentDialogs().FolderName(tr("Cartella delle copertine"), txtCover->text());
    // Cancelling the dialog keeps the folder already written.
    if (!chosen.isEmpty()) txtCover->setText(chosen);
}

// Examines the file and fills the window from it. On failure the window returns to having no file,
// with an empty path, no columns and the import off, so that a previous file cannot be imported by
// mistake; the box comes last and false is returned.
bool TfrmImporta::LoadFile(const QString& path) {
    try {
        FSource = ExamineCsv(path);
    } catch (const AppError& error) {
        // Zero columns and no rows: FillPreview and FillMapping below then empty their widgets by
        // the ordinary path.
        FSource = CsvSource();
        txtFile->clear();
        lblEncoding->setText(QStringLiteral("-"));
        lblSeparator->setText(QStringLiteral("-"));
        FillPreview();
        FillMapping({});
        BitBtn1->setEnabled(false);
        SetCoverChoiceEnabled(false);
        ErrorBox(error.Message());
        return false;
    }
    txtFile->setText(path);
    lblEncoding->setText(EncodingCaption(FSource.format));
    lblSeparator->setText(FSource.ownExport ? SeparatorCaption(FSource.format.separator) +
                                                  tr(" - esportazione CSV di Discarium")
                                            : SeparatorCaption(FSource.format.separator));
    // Must precede FillMapping, whose captions read this box through Headings().
    cbIntestazione->setChecked(FSource.headerRow);
    // For the own export the answer found by the examination is final, so the user cannot change
    // it.
    cbIntestazione->setEnabled(!FSource.ownExport);
    SetCoverChoiceEnabled(FSource.ownExport);
    // The preview comes before the mapping: filling it clears the column headings and the bold
    // first row, which ShowHeadings sets again at the end of FillMapping.
    FillPreview();
    FillMapping(FSource.mapping);
    // The report and the refused rows belong to the previous file.
    txtReport->clear();
    Button2->setEnabled(false);
    BitBtn1->setEnabled(true);
    return true;
}

// Gives one entry per column, empty when the first row holds no names or the file has no rows. A
// short first row is padded: with four columns and the two cells "A" and "B" the result is "A",
// "B", "" and "".
QStringList TfrmImporta::Headings() const {
    QStringList headings;
    for (int c = 0; c < FSource.columns; ++c)
        headings.append(cbIntestazione->isChecked() && !FSource.rows.empty() ? FSource.rows.front().value(c)
                                                                             : QString());
    return headings;
}

void TfrmImporta::FillPreview() {
    // Deletes the old items, which the table owns, together with the headings.
    grdAnteprima->clear();
    grdAnteprima->setColumnCount(FSource.columns);
    grdAnteprima->setRowCount(static_cast<int>(FSource.rows.size()));
    for (int r = 0; r < static_cast<int>(FSource.rows.size()); ++r)
        for (int c = 0; c < FSource.columns; ++c)
            grdAnteprima->setItem(r, c, new QTableWidgetItem(FSource.rows[r].value(c)));
}

// Rebuilds the lists for a new mapping, which has one entry per column of the file. The old lists
// are deleted at once, which is possible because no caller is a handler of one of them; a call
// from a list's own signal would destroy its sender.
void TfrmImporta::FillMapping(const std::vector<ImportField>& mapping) {
    for (QComboBox* combo : cbCampo) delete combo;
    for (QLabel* label : FMappingLabels) delete label;
    cbCampo.clear();
    FMappingLabels.clear();
    FShownColumns.clear();
    // Keeps the whole mapping, not just the listed part: columns without a list are Ignore here
    // and reach the import as such.
    FMapping = mapping;
    // A list per column would keep a file of many columns busy for seconds: the first ones get
    // one, and any column further on that a field was proposed for.
    for (size_t c = 0; c < mapping.size(); ++c)
        if (c < kListedColumns || mapping[c] != ImportField::Ignore)
            FShownColumns.push_back(static_cast<int>(c));
    // i is the place among the lists, FShownColumns[i] the column of the file. With 100 columns
    // and a field proposed only for the one at index 75 among those past the limit, there are 61
    // lists and the last one stands for column 76.
    for (size_t i = 0; i < FShownColumns.size(); ++i) {
        auto* combo = new QComboBox(FMappingBox);
        combo->setObjectName(QStringLiteral("cbCampo%1").arg(FShownColumns[i] + 1));
        for (const ImportFieldInfo& info : ImportFields()) combo->addItem(ShownExportCaption(info.caption));
        // Uses the field's enum value as the index, so ImportFields() has to keep the order of the
        // enum. Set before the connection, so this first choice does not run the handler.
        combo->setCurrentIndex(static_cast<int>(mapping[FShownColumns[i]]));
        auto* label = new QLabel(FMappingBox);
        label->setTextFormat(Qt::PlainText);  // it shows the file's own headings
        label->setWordWrap(true);
        label->setBuddy(combo);
        cbCampo.push_back(combo);
        FMappingLabels.push_back(label);
        // Captures the place by value. It stays valid as long as the list exists, since
        // FShownColumns is rebuilt only after the old lists are gone.
        Connect(combo, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            FMapping[FShownColumns[i]] = ImportFields().at(index).field;
            ShowHeadings();
        });
    }
    // In the example of 100 columns with 61 lists, 39 are reported as left out.
    const qsizetype hidden = static_cast<qsizetype>(mapping.size() - FShownColumns.size());
    lblNotListed->setText(hidden == 1 ? tr("1 altra colonna del file resta esclusa.")
                                      : tr("Altre %1 colonne del file restano escluse.").arg(hidden));
    lblNotListed->setVisible(hidden > 0);
    // No real layout has zero lists per row, so this makes FlowMapping place the new widgets even
    // when the width is unchanged.
    FFlowColumns = 0;
    FlowMapping();
    ShowHeadings();
    SetTabOrder();
}

// The lists fill the rows of the area, as many side by side as its width takes.
void TfrmImporta::FlowMapping() {
    const int cellWidth = ScaledWidth(this, 150);
    // With cells 150 wide, a viewport of 700 takes four; one of 100 would give zero, which is
    // raised to one because the count is a divisor below.
    const int perRow = std::max(1, FMappingScroll->viewport()->width() / cellWidth);
    // Resizing calls this continually, and the grid needs touching only when the count changes.
    if (perRow == FFlowColumns) return;
    FFlowColumns = perRow;
    // Going from four lists per row to three, the fourth column would otherwise keep its stretch
    // and hold an empty strip.
    for (int column = 0; column < FMappingGrid->columnCount(); ++column)
        FMappingGrid->setColumnStretch(column, 0);
    for (size_t i = 0; i < cbCampo.size(); ++i) {
        // Each line of lists takes two grid rows, the label above its list. With four per row, the
        // list at index 5 has its label in row 2, column 1 and itself in row 3. Adding a widget
        // already in the grid moves it.
        const int row = static_cast<int>(i) / perRow * 2;
        const int column = static_cast<int>(i) % perRow;
        FMappingGrid->addWidget(FMappingLabels[i], row, column);
        FMappingGrid->addWidget(cbCampo[i], row + 1, column);
    }
    for (int column = 0; column < perRow; ++column) FMappingGrid->setColumnStretch(column, 1);
}

void TfrmImporta::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FlowMapping();
}

// Column captions and the preview's headings follow the mapping, so the user sees what goes where.
void TfrmImporta::ShowHeadings() {
    const QStringList headings = Headings();
    for (size_t i = 0; i < cbCampo.size(); ++i) {
        // The lists may skip columns, so headings are looked up by the file's column and not by i.
        const int column = FShownColumns[i];
        QString text = tr("Colonna %1").arg(column + 1);
        if (!headings.value(column).trimmed().isEmpty())
            text += QStringLiteral(" \"%1\"").arg(headings[column].trimmed());
        cbCampo[i]->setAccessibleName(text);
        FMappingLabels[i]->setToolTip(text);
        // A heading as long as a paragraph is cut; the list's name and the tip keep it whole.
        constexpr qsizetype kMostShown = 60;
        // A text of 61 characters or more becomes its first 59 and the ellipsis, 60 in all; the
        // colon is added after the cut, so it always shows.
        FMappingLabels[i]->setText((text.size() > kMostShown ? text.left(kMostShown - 1) + u'…' : text) +
                                   u':');
    }
    QStringList captions;
    // Goes over the whole mapping, so the preview also has a caption for columns without a list.
    for (ImportField field : FMapping) captions.append(ShownExportCaption(ImportInfoOf(field).caption));
    grdAnteprima->setHorizontalHeaderLabels(captions);
    // The row of headings stands out from the rows that become titles.
    for (int c = 0; c < grdAnteprima->columnCount() && grdAnteprima->rowCount() > 0; ++c) {
        QTableWidgetItem* item = grdAnteprima->item(0, c);
        if (!item) continue;
        QFont font = item->font();
        // Set both ways, because unticking the box must take the bold off again.
        font.setBold(cbIntestazione->isChecked());
        item->setFont(font);
    }
}

// The box decides whether the first row counts as names, so the fields are proposed afresh.
// Choices made by hand in the lists are replaced.
void TfrmImporta::cbIntestazioneClick() {
    FillMapping(ProposedMapping(Headings(), cbIntestazione->isChecked()));
}

std::vector<ImportField> TfrmImporta::ChosenMapping() const {
    return FMapping;
}

// Switches the window between choosing and importing. The cancel flag is lowered on both changes,
// so a request from one run cannot stop the next. FOutcome must be up to date before the call,
// since it decides whether refused rows can be saved.
void TfrmImporta::SetRunning(bool running) {
    FRunning = running;
    FCancel = false;
    FSettingsBox->setEnabled(!running);
    BitBtn1->setEnabled(!running);
    Button2->setEnabled(!running && !FOutcome.refused.empty());
    BitBtn2->setText(running ? tr(kCancel) : tr(kClose));
}

// Gathers the options, runs the import and shows one of three endings: failed, cancelled or
// completed. The title field is checked before the last outcome is dropped, so a refused start
// leaves the earlier report standing.
void TfrmImporta::BitBtn1Click() {
    if (FRunning || txtFile->text().isEmpty()) return;
    ImportOptions options;
    options.file = txtFile->text();
    options.mapping = ChosenMapping();
    options.headerRow = cbIntestazione->isChecked();
    options.ownExport = FSource.ownExport;
    options.importDuplicates = rbTutti->isChecked();
    // The field may still hold a folder chosen for an earlier file although it is now disabled, so
    // it is read only for the own export.
    if (FSource.ownExport) options.coverFolder = txtCover->text().trimmed();
    if (std::find(options.mapping.begin(), options.mapping.end(), ImportField::Title) ==
        options.mapping.end()) {
        ErrorBox(tr("Associa una colonna del file al campo \"Titolo\"."));
        return;
    }
    // Done before the run, so the user's choices are kept even if the import fails or is
    // cancelled.
    if (!FSource.ownExport) RememberMapping(Headings(), options.headerRow, options.mapping);
    // A run that throws never assigns FOutcome; without this the refused rows of the previous run
    // would be offered again.
    FOutcome = ImportOutcome();
    txtReport->clear();
    pbImport->setValue(0);
    lblCount->setText(CountText(0));
    SetRunning(true);
    QString failure;
    try {
        // The import runs on another connection: building the indexes and committing take
        // longer than a window may stay undrawn, and the engine does not call back meanwhile.
        // Only "Annulla" is taken meanwhile.
        RunWindowJob(
            this, FState.cntData(), AsideAccess::Writes,
            [&](Database& own, const SendBack& sendBack) {
                ReportPace pace;
                // Called by the import as it goes. With 250 of 800 done the bar gets 250 * 1000 /
                // 800 = 312, and a total of zero gives 0 rather than a division by zero. The pace
                // limits only the drawing: the cancel flag is looked at on each call.
                const auto step = [&](qint64 done, qint64 total, const ImportOutcome& sofar) {
                    if (pace.Due()) {
                        const int shown = total > 0 ? static_cast<int>(done * 1000 / total) : 0;
                        // The values are copied into the message, since the outcome they come from
                        // goes on changing and step's parameters end with the call.
                        sendBack([this, shown, imported = sofar.imported] {
                            pbImport->setValue(shown);
                            lblCount->setText(CountText(imported));
                        });
                    }
                    return !FCancel;
                };
                FOutcome = ImportTitles(own, options, step);
            },
            BitBtn2);
    } catch (const AppError& error) {
        failure = error.Message();
    }
    // After the catch, so the window is unlocked whichever way the run ended.
    SetRunning(false);
    if (!failure.isEmpty()) {
        pbImport->setValue(0);
        lblCount->setText(CountText(0));
        txtReport->setPlainText(tr("Importazione non riuscita: il catalogo non è stato modificato."));
        ErrorBox(tr("Importazione non riuscita: il catalogo non è stato modificato.\n") + failure);
        return;
    }
    if (FOutcome.cancelled) {
        pbImport->setValue(0);
        lblCount->setText(CountText(0));
        txtReport->setPlainText(tr("Importazione annullata: il catalogo non è stato modificato."));
        MessageBox(tr("Importazione annullata: il catalogo non è stato modificato."));
        return;
    }
    // The last steps may have fallen between two drawings, so the bar is filled here.
    pbImport->setValue(1000);
    ShowReport(FOutcome);
    if (FOutcome.typesAdded > 0) FState.RefillTypeFilter();
    // Marks the dialog accepted without closing it. A later run in the same window that fails or
    // is cancelled leaves the mark, as the earlier titles are in the catalogue.
    if (FOutcome.imported > 0) setResult(QDialog::Accepted);
    MessageBox(tr("Importazione completata: %1, %2, %3.")
                   .arg(tr("%n titoli importati", nullptr, static_cast<int>(FOutcome.imported)),
                        tr("%n già presenti saltati", nullptr, static_cast<int>(FOutcome.duplicates)),
                        tr("%n righe rifiutate", nullptr, static_cast<int>(FOutcome.refusedCount))));
}

void TfrmImporta::ShowReport(const ImportOutcome& outcome) {
    lblCount->setText(CountText(outcome.imported));
    QStringList lines = {CountText(outcome.imported),
                         tr("Titoli già presenti nel catalogo, saltati: %1").arg(outcome.duplicates),
                         tr("Nuovi tipi aggiunti: %1").arg(outcome.typesAdded),
                         tr("Righe rifiutate: %1").arg(outcome.refusedCount)};
    if (outcome.coversCopied > 0 || outcome.coversMissing > 0) {
        // The refused count stands at index 3 until these two lines push it to 5, next to the list
        // of refused rows that follows it.
        lines.insert(3, tr("Copertine copiate: %1").arg(outcome.coversCopied));
        lines.insert(4, tr("Copertine non trovate nella cartella: %1").arg(outcome.coversMissing));
    }
    for (const RefusedRow& row : outcome.refused)
        lines.append(tr("  riga %1: %2").arg(row.line).arg(row.reason));
    // The count covers all refused rows, while the list may hold fewer: with 1200 refused and 1000
    // listed, the last line speaks of 200 more.
    if (outcome.refusedCount > static_cast<qint64>(outcome.refused.size()))
        lines.append(tr("  ... e altre %1 righe rifiutate, non elencate")
                         .arg(outcome.refusedCount - static_cast<qint64>(outcome.refused.size())));
    txtReport->setPlainText(lines.join(u'\n'));
    Button2->setEnabled(!outcome.refused.empty());
}

void TfrmImporta::Button2Click() {
    if (FOutcome.refused.empty()) return;
    const QString chosen = CurrentDialogs().SaveFileName(tr("Salva righe rifiutate"), QString(),
                                                         tr("File CSV (*.csv)"), QStringLiteral("csv"));
    if (chosen.isEmpty()) return;
    try {
        // Writes from the outcome kept in memory, so it works until the next run replaces it.
        SaveRefusedRows(chosen, FOutcome);
    } catch (const AppError& error) {
        ErrorBox(tr("Impossibile salvare le righe rifiutate: %1").arg(error.Message()));
        return;
    }
    MessageBox(tr("Righe rifiutate salvate in \"%1\".").arg(chosen));
}

// While importing it only raises the flag: the next step returns false, the job ends and
// BitBtn1Click reports the cancellation with the window still open. Otherwise it closes with the
// result already set.
void TfrmImporta::BitBtn2Click() {
    if (FRunning)
        FCancel = true;
    else
        done(result());
}

void TfrmImporta::reject() {
    // Closing the window while it imports is the same as "Annulla".
    if (FRunning) {
        FCancel = true;
        return;
    }
    // Closing by Esc or from the title bar arrives here as well. Passing on result() keeps an
    // earlier Accepted, which QDialog::reject() would overwrite.
    done(result());
}

// True when at least one run in the window added a title, however the window was closed, so the
// caller can tell that the catalogue has changed.
bool OpenImportWindow(SharedState& state, QWidget* parent) {
    TfrmImporta window(state, parent);
    return window.exec() == QDialog::Accepted;
}

// Running the export: the file chosen, the options gathered, the writer run with its progress.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <algorithm>

#include "common/app_error.h"
#include "data/database.h"
#include "data/work_aside.h"
#include "export/export_window.h"
#include "export/export_window_internal.h"
#include "export/style_editor.h"
#include "ui/dialogs.h"
#include "ui/shared_state.h"
#include "ui/window_job.h"

// Carries an export from the choice of a file to the final message. BitBtn1Click checks the input,
// fixes the order through ApplyOrderChoice, copies the controls into an ExportOptions and runs the
// writer of the chosen type inside a window job. Status and progress come back from the writer
// through sendBack. ApplyOrderChoice has to run before CurrentOptions, which takes the order from
// the fields and not from the lists. A cancelled file dialog keeps the name already entered.
void TfrmEsporta::Button3Click() {
    const QString path =
        CurrentDialogs().SaveFileName(tr("Salva con nome"), txtFile->text(), FFilter, FDefaultExtension);
    if (!path.isEmpty()) txtFile->setText(path);
}

void TfrmEsporta::SpeedButton1Click() {
    OpenStyleEditor(this);
}

ExportOptions TfrmEsporta::CurrentOptions() const {
    ExportOptions options;
    options.file = txtFile->text();
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked()) options.elements.append(ExportElements()[i].field);
    // The box keeps its tick while disabled, for instance after a change from web page to text, so
    // both states count.
    options.inlineStyle = cbstile->isEnabled() && cbstile->isChecked();
    options.includeCovers = cbcopertina->isChecked();
    // A list without a selection gives -1, which becomes the first size.
    options.coverSize = std::max(cbresize->currentIndex(), 0);
    options.pageTitle = txttitle->text();
    ExportSequenceOptions& sequence = options.sequence;
    sequence.order = {FOrderElement, FOrderDirection, FSubOrderElement, FSubOrderDirection};
    sequence.group = cbRaggruppa->isChecked();
    // The groups go out in list order and without the values the user removed.
    for (int i = 0; i < lista->count(); ++i)
        sequence.groups.append({lista->item(i)->text(), lista->item(i)->data(Qt::UserRole)});
    sequence.includeDeleted = cbeliminato->isChecked();
    sequence.includeLoans = cbprestati->isChecked();
    options.dataFolder = FState.CatalogueFolder();
    options.styleSheet = StyleSheetFile();
    return options;
}

void TfrmEsporta::ShowProgress(qint64 position, qint64 maximum) {
    // The bar holds int; a huge catalogue is shown in proportion.
    const double scale = maximum > 1000000 ? 1000000.0 / double(maximum) : 1.0;
    // With a maximum of 4,000,000 and a position of 1,000,000 the scale is 0.25, so the bar shows
    // 250,000 of 1,000,000. The maximum is set first because the bar ignores a value beyond it.
    pbar->setMaximum(static_cast<int>(double(maximum) * scale));
    pbar->setValue(static_cast<int>(double(position) * scale));
}

void TfrmEsporta::BitBtn1Click() {
    if (txtFile->text().trimmed().isEmpty()) {
        ErrorBox(tr("Nessun file specificato."));
        return;
    }
    ApplyOrderChoice(export_window::Key(cbElemento), export_window::Key(cbOrdine));
    const int type = cbTipofile->currentIndex();
    const ExportOptions options = CurrentOptions();
    // Both kinds of page need the sheet, one to include it and one to link it, so its absence
    // stops the export before anything is written.
    if (type == 0 && !QFileInfo(options.styleSheet).isFile()) {
        ErrorBox(tr("File di stile CSS mancante (style.css). Non è possibile esportare in html."));
        return;
    }
    // A maximum of 0 shows the bar as busy until the first progress report brings a real one.
    pbar->setMaximum(0);
    ExportResult result;
    try {
        // The engine's sorts and the last sync of a large file take longer than a window may stay
        // undrawn; meanwhile nothing else is pressed, the style editor included.
        RunWindowJob(this, FState.cntData(), AsideAccess::Reads,
                     [&](Database& own, const SendBack& sendBack) {
                         ReportPace pace;
                         ExportReport report;
                         report.status = [&](const QString& text) {
                             // The text is captured by value, because the reference is only good
                             // during this call and the closure may run later.
                             sendBack([this, text] { lstat->setText(text); });
                         };
                         report.progress = [&](qint64 position, qint64 maximum) {
                             // The last report always: the bar ends full.
                             if (position < maximum && !pace.Due()) return;
                             sendBack([this, position, maximum] { ShowProgress(position, maximum); });
                         };
                         switch (type) {
                             case 0:
                                 result = WriteHtmlExport(own, options, report);
                                 break;
                             case 1:
                                 result = WriteTextExport(own, options, report);
                                 break;
                             default:
                                 result = WriteCsvExport(own, options, report);
                                 break;
                         }
                     });
    } catch (const AppError& error) {
        // The status first, so no earlier "File creato" stands beside the error; the cause after
        // the notice, so the user knows what to mend.
        lstat->setText(tr("Processo fermato."));
        ErrorBox(tr("Si è verificato un errore nel processo di esportazione dati. La finestra verrà "
                    "chiusa.") +
                 QStringLiteral("\n\n") + error.Message());
        // The result 2 differs from the dialog's usual accepted (1) and rejected (0), so the
        // caller can tell a failed export.
        done(2);
        return;
    }
    if (!QFileInfo::exists(options.file)) return;
    QString message = tr("File creato con successo.");
    // A cover that could not be copied does not fail the export; the number is added to the
    // success message.
    if (result.coversNotCopied > 0)
        message += u' ' + tr("Copertine non copiate: %1.").arg(result.coversNotCopied);
    lstat->setText(message);
    // Paints the message at once, before opening the document can hold up the window.
    lstat->repaint();
    if (cbopen->isChecked()) OpenDocument(options.file);
}

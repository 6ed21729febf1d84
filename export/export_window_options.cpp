// The saved options put into the controls, and the controls' choices saved.
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <numeric>

#include "common/app_error.h"
#include "data/export_options_store.h"
#include "data/settings_store.h"
#include "export/export_window.h"
#include "export/export_window_internal.h"

using export_window::kAscending;
using export_window::Key;

void TfrmEsporta::LoadExportOptions() {
    cbTipofile->setCurrentIndex(0);
    cbElemento->setCurrentIndex(0);
    cbOrdine->setCurrentIndex(0);
    cbresize->setCurrentIndex(0);
    FDefaultFileType = -1;
    FOrderElement = Key(cbElemento);
    FOrderDirection = QStringLiteral("ASC");
    const SavedExportOptions saved = SavedExportOptions::Load(SettingsStore());
    if (!saved.anySaved) {
        // The first type's filter, extension and style box, as after choosing it: a first export
        // would otherwise offer every file and write a page without its extension.
        cbTipofileChange();
        // "Titolo" cannot be grouped: "Raggruppa" starts as that element allows.
        cbElementoChange();
        return;
    }
    // Saved options without a type take the web page as the default.
    FDefaultFileType = 0;
    if (saved.defaultFileType) {
        FDefaultFileType = *saved.defaultFileType;
        cbTipofile->setCurrentIndex(FDefaultFileType);
        cbTipof->setChecked(true);
    }
    if (FDefaultFileType == 2) {
        SetOutputOptionsEnabled(false);
        return;
    }
    SetOutputOptionsEnabled(true);
    const auto boxes = ElementBoxes();
    // Set in a fixed order, each box by its own value: with the rule below, the order decides which
    // box a damaged file leaves checked.
    std::vector<size_t> readOrder(boxes.size());
    std::iota(readOrder.begin(), readOrder.end(), size_t(0));
    std::sort(readOrder.begin(), readOrder.end(),
              [](size_t a, size_t b) { return ExportElements()[a].readRank < ExportElements()[b].readRank; });
    for (size_t i : readOrder) {
        const std::optional<bool> on = saved.elements[i];
        // A damaged file that unchecks every box leaves the last one checked, without a word.
        const bool last =
            std::count_if(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isChecked(); }) == 1;
        if (on && !(last && !*on)) SetChecked(boxes[i], *on);
    }
    if (saved.includeDeleted) cbeliminato->setChecked(*saved.includeDeleted);
    if (saved.includeLoans) cbprestati->setChecked(*saved.includeLoans);
    if (saved.pageTitle) txttitle->setText(*saved.pageTitle);
    if (cbTipofile->currentIndex() == 0) {
        cbstile->setEnabled(true);
        if (saved.inlineStyle) cbstile->setChecked(*saved.inlineStyle);
    }
    if (saved.openFile) cbopen->setChecked(*saved.openFile);
    if (saved.includeCovers) {
        cbcopertina->setChecked(*saved.includeCovers);
        cbresize->setCurrentIndex(saved.coverSize);
        cbElementoChange();
        cbcopertinaClick();
    }
    // Only a caption of the fixed table is taken; anything else falls back to the first element.
    cbElemento->setCurrentIndex(std::max(cbElemento->findData(saved.orderElement), 0));
    FOrderElement = Key(cbElemento);
    FOrderDirection = saved.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    cbOrdine->setCurrentIndex(saved.descending ? 1 : 0);
    cbTipofileChange();
    if (saved.subOrder) cbsottord->setCurrentIndex(std::max(cbsottord->findData(*saved.subOrder), 0));
    if (saved.group) {
        if (cbRaggruppa->isEnabled()) SetGrouping(*saved.group);
        if (cbRaggruppa->isChecked()) cbRaggruppaClick();
    }
    if (!cbRaggruppa->isChecked() || !saved.groups) return;
    // The values the catalogue still holds, in their saved order.
    QHash<QString, QListWidgetItem*> present;
    while (lista->count() > 0) {
        QListWidgetItem* item = lista->takeItem(0);
        present.insert(item->text().toCaseFolded(), item);
    }
    for (const QString& value : *saved.groups) {
        QListWidgetItem* item = present.take(value.toCaseFolded());
        if (item) lista->addItem(item);
    }
    qDeleteAll(present);
    if (lista->count() == 0) SetGrouping(false);
}

SavedExportOptions TfrmEsporta::OptionsToSave() const {
    SavedExportOptions saved;
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) saved.elements[i] = boxes[i]->isChecked();
    saved.includeDeleted = cbeliminato->isChecked();
    saved.includeLoans = cbprestati->isChecked();
    saved.includeCovers = cbcopertina->isChecked();
    saved.coverSize = std::max(cbresize->currentIndex(), 0);
    if (cbstile->isEnabled()) saved.inlineStyle = cbstile->isChecked();
    saved.pageTitle = txttitle->text();
    saved.openFile = cbopen->isChecked();
    saved.orderElement = Key(cbElemento);
    saved.descending = Key(cbOrdine) != kAscending;
    if (cbsottord->isEnabled()) saved.subOrder = Key(cbsottord);
    saved.group = cbRaggruppa->isChecked();
    QStringList groups;
    for (int i = 0; i < lista->count(); ++i) groups.append(lista->item(i)->text());
    saved.groups = groups;
    return saved;
}

void TfrmEsporta::sb1Click() {
    SettingsStore store;
    SavedExportOptions saved;
    if (cbTipof->isChecked()) saved.defaultFileType = cbTipofile->currentIndex();
    saved.SaveDefaultFileType(store);
    store.Sync();
}

void TfrmEsporta::Button2Click() {
    SettingsStore store;
    OptionsToSave().Save(store);
    if (!store.Sync()) throw AppError(tr("Impossibile salvare le opzioni."));
}

// The rules between the controls: which options a file type allows, the element and sub-order
// lists that follow the element boxes, and the list of group values.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "data/database.h"
#include "export/export_window.h"
#include "export/export_window_internal.h"
#include "ui/dialogs.h"
#include "ui/shared_state.h"
#include "ui/window_job.h"

using export_window::kAscending;
using export_window::kDescending;
using export_window::Key;

// Keeps the controls in step with one another. The file type enables or disables the output
// options as a block, the checked element boxes decide what the element and sub-order lists offer,
// and the chosen element decides whether grouping is possible. Grouping in turn fills the list of
// values from the catalogue. Code that changes a box goes through SetChecked, which sets the box
// first and then runs the handler that reads its new state; a box that already has the value
// triggers nothing, so no list is reloaded.
void TfrmEsporta::SetChecked(QCheckBox* box, bool checked) {
    if (box->isChecked() == checked) return;
    box->setChecked(checked);
    if (box == cbRaggruppa) {
        cbRaggruppaClick();
    } else if (box == cbcopertina) {
        cbcopertinaClick();
    } else {
        const auto boxes = ElementBoxes();
        if (std::find(boxes.begin(), boxes.end(), box) != boxes.end()) ElementBoxClick(box);
    }
}

void TfrmEsporta::SetGrouping(bool on) {
    SetChecked(cbRaggruppa, on);
}

void TfrmEsporta::SetOutputOptionsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label1, Label2, Label4, Label5, Label6, Label8, Label10, cbstile, cbsottord, cbeliminato,
             cbprestati, cbRaggruppa, cbcopertina, cbresize, txttitle, lista, cbElemento, cbOrdine, Button2})
        w->setEnabled(enabled);
    for (QCheckBox* b : ElementBoxes()) b->setEnabled(enabled);
    // Enabling everything goes too far, so the two handlers take back what the current choices
    // forbid. On the way cbElementoChange also switches grouping off and empties the list, so
    // groups have to be restored after this call, as LoadExportOptions does.
    if (enabled) {
        cbElementoChange();
        cbcopertinaClick();
    }
}

void TfrmEsporta::ApplyOrderChoice(const QString& element, const QString& direction) {
    // The leading :: reaches the free function, which this method's own name hides. The four
    // results stay in fields until CurrentOptions copies them into the export's options.
    const OrderChoice choice = ::ApplyOrderChoice(element, direction, cbsottord->isEnabled(), Key(cbsottord));
    FOrderElement = choice.element;
    FOrderDirection = choice.direction;
    FSubOrderElement = choice.subElement;
    FSubOrderDirection = choice.subDirection;
}

void TfrmEsporta::AddSubOrders(const QString& caption) {
    const QString shown = ShownExportCaption(caption);
    // The user sees the translated text; the data keeps the Italian key, such as "Titolo >
    // Crescente", by which the saved options find the entry again.
    cbsottord->addItem(tr("%1 > Crescente").arg(shown), caption + u" > "_qs + kAscending);
    cbsottord->addItem(tr("%1 > Decrescente").arg(shown), caption + u" > "_qs + kDescending);
}

void TfrmEsporta::RebuildSubOrderList() {
    cbsottord->clear();
    const QString chosen = Key(cbElemento);
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QString& caption = ExportElements()[i].caption;
        // The main order's element is left out, as sorting by it twice changes nothing. With three
        // boxes checked, one of them chosen, the list gets 2 x 2 = 4 entries; with one checked it
        // stays empty.
        if (!boxes[i]->isChecked() || caption == chosen) continue;
        AddSubOrders(caption);
    }
    cbsottord->setCurrentIndex(0);
}

bool TfrmEsporta::RebuildElementLists() {
    QStringList captions;
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked()) captions.append(ExportElements()[i].caption);
    // Tested before either list is cleared, so a refusal leaves both as they were.
    if (captions.isEmpty()) {
        ErrorBox(tr("Devi includere almeno un elemento nell'esportazione."));
        return false;
    }
    // The element in view stays chosen while its box is checked.
    const QString current = Key(cbElemento);
    cbElemento->clear();
    for (const QString& caption : captions) cbElemento->addItem(ShownExportCaption(caption), caption);
    int index = cbElemento->findData(current);
    // When the element in view was just unchecked, the last applied order element is tried, then
    // the first entry.
    if (index < 0) index = cbElemento->findData(FOrderElement);
    cbElemento->setCurrentIndex(std::max(index, 0));
    RebuildSubOrderList();
    return true;
}

void TfrmEsporta::ElementBoxClick(QCheckBox* box) {
    // The lists were not touched, so checking the box again makes them match without a rebuild.
    if (!RebuildElementLists()) box->setChecked(true);
}

void TfrmEsporta::cbcopertinaClick() {
    cbresize->setEnabled(cbcopertina->isChecked() && cbcopertina->isEnabled());
}

TitleField TfrmEsporta::ChosenField() const {
    const ExportElement* element = ExportElementByCaption(Key(cbElemento));
    return element ? element->field : TitleField::Title;
}

void TfrmEsporta::cbElementoChange() {
    // Must come before the sub-order is enabled below: switching grouping off runs
    // cbRaggruppaClick, which disables the sub-order.
    SetGrouping(false);
    lista->clear();
    const bool groupable = IsGroupable(ChosenField());
    if (!groupable) cbRaggruppa->setChecked(false);
    cbRaggruppa->setEnabled(groupable);
    lista->setEnabled(groupable);
    // Without grouping, only the type element takes a sub-order.
    const bool byType = ChosenField() == TitleField::Type;
    cbsottord->setEnabled(byType);
    Label10->setEnabled(byType);
    RebuildSubOrderList();
}

void TfrmEsporta::cbOrdineChange() {
    // The group values are read in the chosen direction, so a new direction means reading them
    // again.
    cbRaggruppaClick();
}

void TfrmEsporta::cbRaggruppaClick() {
    lista->clear();
    if (!cbRaggruppa->isChecked()) {
        cbsottord->setEnabled(false);
        Label10->setEnabled(false);
        return;
    }
    cbsottord->setEnabled(true);
    Label10->setEnabled(true);
    // A press of "Esporta" meanwhile would export without the groups still to come.
    const TitleField field = ChosenField();
    // Read from the controls beforehand, so the job works on plain values and touches no widget.
    const bool descending = Key(cbOrdine) == kDescending;
    const bool deleted = cbeliminato->isChecked();
    QList<GroupValue> values;
    RunWindowJob(this, FState.cntData(), AsideAccess::Reads, [&](Database& own, const SendBack&) {
        values = GroupValues(own, field, descending, deleted);
    });
    lista->setUpdatesEnabled(false);
    for (const GroupValue& value : values) {
        auto* item = new QListWidgetItem(value.text);
        // The key travels with the text, and CurrentOptions hands both to the export.
        item->setData(Qt::UserRole, value.key);
        lista->addItem(item);
    }
    lista->setUpdatesEnabled(true);
}

void TfrmEsporta::Eliminadallalista1Click() {
    // Deleting an item also takes it out of the list, so the count below is already the new one.
    qDeleteAll(lista->selectedItems());
    if (lista->count() == 0) SetGrouping(false);
}

void TfrmEsporta::Cancellalista1Click() {
    lista->clear();
    SetGrouping(false);
}

void TfrmEsporta::Ricaricalista1Click() {
    // Brings back the values removed by hand, since the list is read afresh.
    cbRaggruppaClick();
}

void TfrmEsporta::cbTipofileChange() {
    txtFile->clear();
    const int type = cbTipofile->currentIndex();
    FShownFileType = type;
    lstat->setText(tr(export_window::kStartPrompt));
    // Also ends the busy look that a maximum of 0 gives the bar during an export.
    pbar->setRange(0, 100);
    pbar->setValue(0);
    // Must precede the switch: it enables the style box with the rest, and the text type then
    // disables it again.
    SetOutputOptionsEnabled(type != 2);
    cbTipof->setChecked(type == FDefaultFileType);
    switch (type) {
        case 0:
            FFilter = tr("Pagina web (*.htm *.html)");
            FDefaultExtension = QStringLiteral("htm");
            cbstile->setEnabled(true);
            break;
        case 1:
            FFilter = tr("File di testo (*.txt)");
            FDefaultExtension = QStringLiteral("txt");
            cbstile->setEnabled(false);
            break;
        default:
            FFilter = tr("File CSV (*.csv)");
            FDefaultExtension = QStringLiteral("csv");
            break;
    }
}

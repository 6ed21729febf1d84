#include "export/export_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "common/app_error.h"
#include "data/database.h"
#include "data/settings_store.h"
#include "export/style_editor.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
// Long work lets the window take input this often: well inside the 50 ms a window may go without.
constexpr qint64 kInputIntervalMs = 25;

// Inside a statement nothing may use the connection, so only repainting is done there.
void RepaintOnly() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const QString kExport = QStringLiteral("Export/");
const QString kOrder = QStringLiteral("Export/Ordine/");
const QString kGroups = QStringLiteral("Export/Ordine/Raggruppamento");
const QString kAscending = QStringLiteral("Crescente");
const QString kDescending = QStringLiteral("Decrescente");
const QString kDefaultTitle = QStringLiteral("Elenco personale CD/DVD:");
// More saved group values than any list needs are a damaged settings file.
constexpr int kMostSavedGroups = 100000;

QLabel* BuddyLabel(const char* name, const QString& text, QWidget* buddy) {
    auto* label = Named(new QLabel(text), name);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TfrmEsporta::TfrmEsporta(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmEsporta"));
    setWindowTitle(QStringLiteral("Esporta la lista di titoli"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(CreateTypeFrame());
    outer->addWidget(CreateOutputFrame());
    outer->addWidget(CreateExportFrame());
    outer->setSizeConstraint(QLayout::SetFixedSize);
    LoadExportOptions();
}

QWidget* TfrmEsporta::CreateTypeFrame() {
    cbTipofile = Named(new QComboBox, "cbTipofile");
    cbTipofile->addItems({QStringLiteral("Pagina web (HTML) - *.htm"),
                          QStringLiteral("File di testo (TXT) - *.txt"), QStringLiteral("File CSV - *.csv")});
    cbTipof = Named(new QCheckBox(QStringLiteral("Tipo &predefinito")), "cbTipof");
    sb1 = Named(new QPushButton(QStringLiteral("&Imposta ...")), "sb1");
    auto* frame = new QGroupBox(QStringLiteral("Scegli il tipo di esportazione:"));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(BuddyLabel("Label3", QStringLiteral("&Tipo di file:"), cbTipofile));
    row->addWidget(cbTipofile, 1);
    row->addWidget(cbTipof);
    row->addWidget(sb1);
    Connect(cbTipofile, &QComboBox::activated, this, [this] { cbTipofileChange(); });
    Connect(sb1, &QPushButton::clicked, this, [this] { sb1Click(); });
    return frame;
}

QWidget* TfrmEsporta::CreateOutputFrame() {
    const auto box = [](const char* name, const QString& caption, bool checked) {
        auto* b = Named(new QCheckBox(caption), name);
        b->setChecked(checked);
        return b;
    };
    // Each box at its element's place in the table.
    const auto elementBox = [&](TitleField field, bool checked) {
        const ExportElement& info = ExportInfoOf(field);
        QCheckBox* made = box(info.controlName, info.boxCaption, checked);
        FElementBoxes.at(static_cast<size_t>(&info - ExportElements().data())) = made;
        return made;
    };
    cbtitolo = elementBox(TitleField::Title, true);
    cbmarcatore = elementBox(TitleField::Marker, true);
    cbtipo = elementBox(TitleField::Type, true);
    cbquantita = elementBox(TitleField::Quantity, true);
    cbid = elementBox(TitleField::Id, false);
    cbvoto = elementBox(TitleField::Rating, false);
    cbnumerazione = elementBox(TitleField::Numbering, true);
    cbnote = elementBox(TitleField::Notes, false);
    cbdata = elementBox(TitleField::Entered, false);
    cbprestati = box("cbprestati", QStringLiteral("Includi &destinatari titoli prestati"), true);
    cbeliminato = box("cbeliminato", QStringLiteral("Includi titoli &eliminati"), false);
    cbstile = box("cbstile", QStringLiteral("Includi &CSS nel file HTML"), false);
    cbstile->setEnabled(false);
    cbcopertina = box("cbcopertina", QStringLiteral("Includi c&opertina"), false);
    cbresize = Named(new QComboBox, "cbresize");
    cbresize->addItems({QStringLiteral("Adatta solo larghezza"), QStringLiteral("Adatta larghezza e altezza"),
                        QStringLiteral("Dimensioni reali")});
    cbresize->setEnabled(false);
    cbresize->setAccessibleName(QStringLiteral("Dimensioni copertina"));
    cbElemento = Named(new QComboBox, "cbElemento");
    for (const ExportElement& element : ExportElements()) cbElemento->addItem(element.caption);
    cbOrdine = Named(new QComboBox, "cbOrdine");
    cbOrdine->addItems({kAscending, kDescending});
    cbsottord = Named(new QComboBox, "cbsottord");
    cbsottord->addItems({QStringLiteral("Titolo > Crescente"), QStringLiteral("Titolo > Decrescente")});
    cbsottord->setEnabled(false);
    cbRaggruppa = box("cbRaggruppa", QStringLiteral("&Raggruppa"), false);
    lista = Named(new QListWidget, "lista");
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista->setEnabled(false);
    lista->setAccessibleName(QStringLiteral("Valori dei gruppi"));
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    pmenu = new QMenu(this);
    Eliminadallalista1 = pmenu->addAction(QStringLiteral("Elimina dalla lista ..."));
    Cancellalista1 = pmenu->addAction(QStringLiteral("Cancella lista ..."));
    Ricaricalista1 = pmenu->addAction(QStringLiteral("Ricarica lista ..."));
    txttitle = Named(new QLineEdit(kDefaultTitle), "txttitle");
    Button2 = Named(new QPushButton(QStringLiteral("&Salva opzioni output ...")), "Button2");

    Label1 = Named(new QLabel(QStringLiteral("Elementi da includere nell'esportazione dei dati:")), "Label1");
    Label2 = Named(new QLabel(QStringLiteral("Opzioni per l'esportazione:")), "Label2");
    Label4 = Named(new QLabel(QStringLiteral("Configura ordine dati:")), "Label4");
    Label5 = BuddyLabel("Label5", QStringLiteral("Titolo &pagina:"), txttitle);
    Label6 = BuddyLabel("Label6", QStringLiteral("Ele&mento:"), cbElemento);
    Label8 = BuddyLabel("Label8", QStringLiteral("Ordi&ne:"), cbOrdine);
    Label10 = BuddyLabel("Label10", QStringLiteral("Sotto-or&dine:"), cbsottord);
    Label10->setEnabled(false);

    auto* frame = new QGroupBox(QStringLiteral("Configura output:"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(Label1, 0, 0, 1, 3);
    const std::array<QCheckBox*, 9> boxes = ElementBoxes();
    for (int i = 0; i < 9; ++i) grid->addWidget(boxes[i], 1 + i / 3, i % 3);
    grid->addWidget(Label2, 4, 0, 1, 3);
    grid->addWidget(cbprestati, 5, 0, 1, 2);
    grid->addWidget(cbeliminato, 5, 2);
    grid->addWidget(cbstile, 6, 0, 1, 2);
    grid->addWidget(cbcopertina, 7, 0);
    grid->addWidget(cbresize, 7, 1, 1, 2);
    grid->addWidget(Label5, 8, 0);
    grid->addWidget(txttitle, 8, 1, 1, 2);
    grid->addWidget(Label4, 0, 3, 1, 2);
    grid->addWidget(Label6, 1, 3);
    grid->addWidget(cbElemento, 1, 4);
    grid->addWidget(Label8, 2, 3);
    grid->addWidget(cbOrdine, 2, 4);
    grid->addWidget(Label10, 3, 3);
    grid->addWidget(cbsottord, 3, 4);
    grid->addWidget(cbRaggruppa, 4, 3, 1, 2);
    grid->addWidget(lista, 5, 3, 4, 2);
    grid->addWidget(Button2, 9, 0, 1, 5, Qt::AlignRight);

    for (QCheckBox* b : boxes) Connect(b, &QCheckBox::clicked, this, [this, b] { ElementBoxClick(b); });
    Connect(cbcopertina, &QCheckBox::clicked, this, [this] { cbcopertinaClick(); });
    Connect(cbElemento, &QComboBox::activated, this, [this] { cbElementoChange(); });
    Connect(cbOrdine, &QComboBox::activated, this, [this] { cbOrdineChange(); });
    Connect(cbRaggruppa, &QCheckBox::clicked, this, [this] { cbRaggruppaClick(); });
    Connect(Eliminadallalista1, &QAction::triggered, this, [this] { Eliminadallalista1Click(); });
    Connect(Cancellalista1, &QAction::triggered, this, [this] { Cancellalista1Click(); });
    Connect(Ricaricalista1, &QAction::triggered, this, [this] { Ricaricalista1Click(); });
    Connect(lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmenu->popup(lista->viewport()->mapToGlobal(at)); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    return frame;
}

QWidget* TfrmEsporta::CreateExportFrame() {
    txtFile = Named(new QLineEdit, "txtFile");
    Button3 = Named(new QPushButton(QStringLiteral("S&foglia ...")), "Button3");
    cbopen = Named(new QCheckBox(QStringLiteral("&Visualizza file dopo esportazione")), "cbopen");
    lstat = Named(new QLabel(QStringLiteral("Clicca su \"Esporta\" per avviare il processo:")), "lstat");
    pbar = Named(new QProgressBar, "pbar");
    pbar->setRange(0, 100);
    pbar->setValue(0);
    pbar->setAccessibleName(QStringLiteral("Avanzamento"));
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Modifica s&tile pagina web ...")), "SpeedButton1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("&Esporta")), "BitBtn1");
    BitBtn1->setDefault(true);
    Bold(BitBtn1);
    BitBtn2 = Named(new QPushButton(QStringLiteral("&Chiudi")), "BitBtn2");

    auto* frame = new QGroupBox(QStringLiteral("Esportazione:"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(BuddyLabel("Label7", QStringLiteral("Salva il file in:"), txtFile), 0, 0);
    grid->addWidget(txtFile, 0, 1);
    grid->addWidget(Button3, 0, 2);
    grid->addWidget(cbopen, 1, 0, 1, 3);
    grid->addWidget(lstat, 2, 0, 1, 3);
    grid->addWidget(pbar, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 320);

    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] {
        if (!FExporting) done(3);  // abort, as every "&Chiudi" answers
    });
    return frame;
}

std::array<QCheckBox*, 9> TfrmEsporta::ElementBoxes() const {
    return FElementBoxes;
}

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

void TfrmEsporta::LoadExportOptions() {
    cbTipofile->setCurrentIndex(0);
    cbElemento->setCurrentIndex(0);
    cbOrdine->setCurrentIndex(0);
    cbresize->setCurrentIndex(0);
    FDefaultFileType = -1;
    FOrderElement = cbElemento->currentText();
    FOrderDirection = QStringLiteral("ASC");
    SettingsStore store;
    if (!store.SubkeyExists(QStringLiteral("Export"))) {
        // The first type's filter, extension and style box, as after choosing it: a first export
        // would otherwise offer every file and write a page without its extension.
        cbTipofileChange();
        // "Titolo" cannot be grouped: "Raggruppa" starts as that element allows.
        cbElementoChange();
        return;
    }
    // Saved options without a type take the web page as the default.
    FDefaultFileType = 0;
    const auto fileType = store.ReadInt(kExport + QStringLiteral("TipoFile"));
    if (fileType && *fileType >= 0 && *fileType <= 2) {
        FDefaultFileType = static_cast<int>(*fileType);
        cbTipofile->setCurrentIndex(FDefaultFileType);
        cbTipof->setChecked(true);
    }
    if (FDefaultFileType == 2) {
        SetOutputOptionsEnabled(false);
        return;
    }
    SetOutputOptionsEnabled(true);
    const auto boxes = ElementBoxes();
    // Read in a fixed order, each box by its own value: with the rule below, the order decides which
    // box a damaged file leaves checked.
    std::vector<size_t> readOrder(boxes.size());
    std::iota(readOrder.begin(), readOrder.end(), size_t(0));
    std::sort(readOrder.begin(), readOrder.end(),
              [](size_t a, size_t b) { return ExportElements()[a].readRank < ExportElements()[b].readRank; });
    for (size_t i : readOrder) {
        const auto on = store.ReadBool(kExport + ExportElements()[i].settingsName);
        // A damaged file that unchecks every box leaves the last one checked, without a word.
        const bool last =
            std::count_if(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isChecked(); }) == 1;
        if (on && !(last && !*on)) SetChecked(boxes[i], *on);
    }
    if (const auto on = store.ReadBool(kExport + QStringLiteral("AncheEliminati")))
        cbeliminato->setChecked(*on);
    if (const auto on = store.ReadBool(kExport + QStringLiteral("AnchePrestati")))
        cbprestati->setChecked(*on);
    if (const auto title = store.ReadText(kExport + QStringLiteral("TitoloPagina")))
        txttitle->setText(*title);
    if (cbTipofile->currentIndex() == 0) {
        cbstile->setEnabled(true);
        if (const auto on = store.ReadBool(kExport + QStringLiteral("IncludiStile")))
            cbstile->setChecked(*on);
    }
    if (const auto on = store.ReadBool(kExport + QStringLiteral("VisualizzaFile"))) cbopen->setChecked(*on);
    if (const auto on = store.ReadBool(kExport + QStringLiteral("AncheCopertine"))) {
        cbcopertina->setChecked(*on);
        const auto size = store.ReadInt(kExport + QStringLiteral("OpzioniCopertina"));
        cbresize->setCurrentIndex(size && *size >= 0 && *size <= 2 ? static_cast<int>(*size) : 0);
        cbElementoChange();
        cbcopertinaClick();
    }
    // Only a caption of the fixed table is taken; anything else falls back to the first element.
    const QString element =
        store.ReadText(kOrder + QStringLiteral("Categoria")).value_or(QStringLiteral("Titolo"));
    const int elementIndex = cbElemento->findText(element);
    cbElemento->setCurrentIndex(std::max(elementIndex, 0));
    FOrderElement = cbElemento->currentText();
    FOrderDirection = store.ReadText(kOrder + QStringLiteral("Ordine")).value_or(QStringLiteral("ASC")) ==
                              QStringLiteral("ASC")
                          ? QStringLiteral("ASC")
                          : QStringLiteral("DESC");
    cbOrdine->setCurrentIndex(FOrderDirection == QStringLiteral("ASC") ? 0 : 1);
    cbTipofileChange();
    if (const auto sub = store.ReadText(kOrder + QStringLiteral("SottoOrdine")))
        cbsottord->setCurrentIndex(std::max(cbsottord->findText(*sub), 0));
    if (const auto on = store.ReadBool(kOrder + QStringLiteral("Raggruppa"))) {
        if (cbRaggruppa->isEnabled()) SetGrouping(*on);
        if (cbRaggruppa->isChecked()) cbRaggruppaClick();
    }
    if (!cbRaggruppa->isChecked() || !store.SubkeyExists(kGroups)) return;
    // The saved values in their order, whatever gaps the names have.
    std::vector<std::pair<qint64, QString>> saved;
    for (const QString& name : store.ValueNames(kGroups)) {
        bool ok = false;
        const qint64 n = name.toLongLong(&ok);
        if (!ok || n < 0 || saved.size() >= kMostSavedGroups) continue;
        if (const auto value = store.ReadText(kGroups + u'/' + name)) saved.emplace_back(n, *value);
    }
    std::sort(saved.begin(), saved.end());
    QHash<QString, QListWidgetItem*> present;
    while (lista->count() > 0) {
        QListWidgetItem* item = lista->takeItem(0);
        present.insert(item->text().toCaseFolded(), item);
    }
    for (const auto& entry : saved) {
        QListWidgetItem* item = present.take(entry.second.toCaseFolded());
        if (item) lista->addItem(item);
    }
    qDeleteAll(present);
    if (lista->count() == 0) SetGrouping(false);
}

void TfrmEsporta::SetOutputOptionsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label1, Label2, Label4, Label5, Label6, Label8, Label10, cbstile, cbsottord, cbeliminato,
             cbprestati, cbRaggruppa, cbcopertina, cbresize, txttitle, lista, cbElemento, cbOrdine, Button2})
        w->setEnabled(enabled);
    for (QCheckBox* b : ElementBoxes()) b->setEnabled(enabled);
    if (enabled) {
        cbElementoChange();
        cbcopertinaClick();
    }
}

void TfrmEsporta::ApplyOrderChoice(const QString& element, const QString& direction) {
    const OrderChoice choice =
        ::ApplyOrderChoice(element, direction, cbsottord->isEnabled(), cbsottord->currentText());
    FOrderElement = choice.element;
    FOrderDirection = choice.direction;
    FSubOrderElement = choice.subElement;
    FSubOrderDirection = choice.subDirection;
}

void TfrmEsporta::RebuildSubOrderList() {
    cbsottord->clear();
    const QString chosen = cbElemento->currentText();
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QString& caption = ExportElements()[i].caption;
        if (!boxes[i]->isChecked() || caption == chosen) continue;
        cbsottord->addItem(caption + QStringLiteral(" > Crescente"));
        cbsottord->addItem(caption + QStringLiteral(" > Decrescente"));
    }
    cbsottord->setCurrentIndex(0);
}

bool TfrmEsporta::RebuildElementLists() {
    QStringList captions;
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked()) captions.append(ExportElements()[i].caption);
    if (captions.isEmpty()) {
        ErrorBox(QStringLiteral("Devi includere almeno un elemento nell'esportazione."));
        return false;
    }
    // The element in view stays chosen while its box is checked.
    const QString current = cbElemento->currentText();
    cbElemento->clear();
    cbElemento->addItems(captions);
    int index = cbElemento->findText(current);
    if (index < 0) index = cbElemento->findText(FOrderElement);
    cbElemento->setCurrentIndex(std::max(index, 0));
    RebuildSubOrderList();
    return true;
}

void TfrmEsporta::ElementBoxClick(QCheckBox* box) {
    if (!RebuildElementLists()) box->setChecked(true);
}

void TfrmEsporta::cbcopertinaClick() {
    cbresize->setEnabled(cbcopertina->isChecked() && cbcopertina->isEnabled());
}

TitleField TfrmEsporta::ChosenField() const {
    const ExportElement* element = ExportElementByCaption(cbElemento->currentText());
    return element ? element->field : TitleField::Title;
}

void TfrmEsporta::cbElementoChange() {
    SetGrouping(false);
    lista->clear();
    const bool groupable = IsGroupable(ChosenField());
    if (!groupable) cbRaggruppa->setChecked(false);
    cbRaggruppa->setEnabled(groupable);
    lista->setEnabled(groupable);
    const bool byType = ChosenField() == TitleField::Type;
    cbsottord->setEnabled(byType);
    Label10->setEnabled(byType);
    RebuildSubOrderList();
}

void TfrmEsporta::cbOrdineChange() {
    cbRaggruppaClick();
}

void TfrmEsporta::cbRaggruppaClick() {
    const int generation = ++FFillGeneration;
    lista->clear();
    if (!cbRaggruppa->isChecked()) {
        cbsottord->setEnabled(false);
        Label10->setEnabled(false);
        return;
    }
    cbsottord->setEnabled(true);
    Label10->setEnabled(true);
    QElapsedTimer sinceInput;
    sinceInput.start();
    const EngineTicks repaint(FState.cntData(), RepaintOnly);
    const QList<GroupValue> values =
        GroupValues(FState.cntData(), ChosenField(), cbOrdine->currentText() == kDescending,
                    cbeliminato->isChecked(), [&] {
                        // Input is taken while a long list fills; a newer fill makes this one moot.
                        if (sinceInput.elapsed() < kInputIntervalMs) return;
                        QApplication::processEvents();
                        sinceInput.restart();
                    });
    if (generation != FFillGeneration) return;
    lista->setUpdatesEnabled(false);
    for (const GroupValue& value : values) {
        auto* item = new QListWidgetItem(value.text);
        item->setData(Qt::UserRole, value.key);
        lista->addItem(item);
    }
    lista->setUpdatesEnabled(true);
}

void TfrmEsporta::Eliminadallalista1Click() {
    qDeleteAll(lista->selectedItems());
    if (lista->count() == 0) SetGrouping(false);
}

void TfrmEsporta::Cancellalista1Click() {
    lista->clear();
    SetGrouping(false);
}

void TfrmEsporta::Ricaricalista1Click() {
    cbRaggruppaClick();
}

void TfrmEsporta::cbTipofileChange() {
    txtFile->clear();
    const int type = cbTipofile->currentIndex();
    SetOutputOptionsEnabled(type != 2);
    cbTipof->setChecked(type == FDefaultFileType);
    switch (type) {
        case 0:
            FFilter = QStringLiteral("Pagina web (*.htm *.html)");
            FDefaultExtension = QStringLiteral("htm");
            cbstile->setEnabled(true);
            break;
        case 1:
            FFilter = QStringLiteral("File di testo (*.txt)");
            FDefaultExtension = QStringLiteral("txt");
            cbstile->setEnabled(false);
            break;
        default:
            FFilter = QStringLiteral("File CSV (*.csv)");
            FDefaultExtension = QStringLiteral("csv");
            break;
    }
}

void TfrmEsporta::sb1Click() {
    SettingsStore store;
    if (cbTipof->isChecked())
        store.WriteInt(kExport + QStringLiteral("TipoFile"), cbTipofile->currentIndex());
    else
        store.DeleteSubkey(kExport + QStringLiteral("TipoFile"));
    store.Sync();
}

void TfrmEsporta::Button2Click() {
    SettingsStore store;
    const auto boxes = ElementBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        store.WriteBool(kExport + ExportElements()[i].settingsName, boxes[i]->isChecked());
    store.WriteBool(kExport + QStringLiteral("AncheEliminati"), cbeliminato->isChecked());
    store.WriteBool(kExport + QStringLiteral("AnchePrestati"), cbprestati->isChecked());
    store.WriteBool(kExport + QStringLiteral("AncheCopertine"), cbcopertina->isChecked());
    store.WriteInt(kExport + QStringLiteral("OpzioniCopertina"), std::max(cbresize->currentIndex(), 0));
    if (cbstile->isEnabled())
        store.WriteBool(kExport + QStringLiteral("IncludiStile"), cbstile->isChecked());
    else
        store.DeleteSubkey(kExport + QStringLiteral("IncludiStile"));
    store.WriteText(kExport + QStringLiteral("TitoloPagina"), txttitle->text());
    store.WriteBool(kExport + QStringLiteral("VisualizzaFile"), cbopen->isChecked());
    store.WriteText(kOrder + QStringLiteral("Categoria"), cbElemento->currentText());
    store.WriteText(kOrder + QStringLiteral("Ordine"),
                    cbOrdine->currentText() == kAscending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    if (cbsottord->isEnabled())
        store.WriteText(kOrder + QStringLiteral("SottoOrdine"), cbsottord->currentText());
    else
        store.DeleteSubkey(kOrder + QStringLiteral("SottoOrdine"));
    store.WriteBool(kOrder + QStringLiteral("Raggruppa"), cbRaggruppa->isChecked());
    store.DeleteSubkey(kGroups);
    for (int i = 0; i < lista->count(); ++i)
        store.WriteText(kGroups + u'/' + QString::number(i), lista->item(i)->text());
    if (!store.Sync()) throw AppError(QStringLiteral("Impossibile salvare le opzioni."));
}

void TfrmEsporta::Button3Click() {
    const QString path = CurrentDialogs().SaveFileName(QStringLiteral("Salva con nome"), txtFile->text(),
                                                       FFilter, FDefaultExtension);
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
    options.inlineStyle = cbstile->isEnabled() && cbstile->isChecked();
    options.includeCovers = cbcopertina->isChecked();
    options.coverSize = std::max(cbresize->currentIndex(), 0);
    options.pageTitle = txttitle->text();
    ExportSequenceOptions& sequence = options.sequence;
    sequence.order = {FOrderElement, FOrderDirection, FSubOrderElement, FSubOrderDirection};
    sequence.group = cbRaggruppa->isChecked();
    for (int i = 0; i < lista->count(); ++i)
        sequence.groups.append({lista->item(i)->text(), lista->item(i)->data(Qt::UserRole)});
    sequence.includeDeleted = cbeliminato->isChecked();
    sequence.includeLoans = cbprestati->isChecked();
    options.dataFolder = QFileInfo(FState.FDatabaseFile).absolutePath() + u'/';
    options.styleSheet = StyleSheetFile();
    return options;
}

void TfrmEsporta::ShowProgress(qint64 position, qint64 maximum) {
    // The bar holds int; a huge catalogue is shown in proportion.
    const double scale = maximum > 1000000 ? 1000000.0 / double(maximum) : 1.0;
    pbar->setMaximum(static_cast<int>(double(maximum) * scale));
    pbar->setValue(static_cast<int>(double(position) * scale));
}

void TfrmEsporta::BitBtn1Click() {
    if (FExporting) return;
    if (txtFile->text().trimmed().isEmpty()) {
        ErrorBox(QStringLiteral("Nessun file specificato."));
        return;
    }
    ApplyOrderChoice(cbElemento->currentText(), cbOrdine->currentText());
    QApplication::processEvents();
    pbar->setMaximum(0);
    const int type = cbTipofile->currentIndex();
    const ExportOptions options = CurrentOptions();
    if (type == 0 && !QFileInfo(options.styleSheet).isFile()) {
        ErrorBox(
            QStringLiteral("File di stile CSS mancante (style.css). Non è possibile esportare in html."));
        return;
    }
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    ExportReport report;
    report.status = [this](const QString& text) {
        lstat->setText(text);
        lstat->repaint();
    };
    report.progress = [this, &sinceRepaint](qint64 position, qint64 maximum) {
        ShowProgress(position, maximum);
        if (sinceRepaint.elapsed() >= kInputIntervalMs) {
            QApplication::processEvents();
            sinceRepaint.restart();
        }
    };
    FExporting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportResult result;
    try {
        const EngineTicks repaint(FState.cntData(), RepaintOnly);
        switch (type) {
            case 0:
                result = WriteHtmlExport(FState.cntData(), options, report);
                break;
            case 1:
                result = WriteTextExport(FState.cntData(), options, report);
                break;
            default:
                result = WriteCsvExport(FState.cntData(), options, report);
                break;
        }
    } catch (const AppError& error) {
        QApplication::restoreOverrideCursor();
        FExporting = false;
        // The status first, so no earlier "File creato" stands beside the error; the cause after
        // the notice, so the user knows what to mend.
        lstat->setText(QStringLiteral("Processo fermato."));
        ErrorBox(
            QStringLiteral("Si è verificato un errore nel processo di esportazione dati. La finestra verrà "
                           "chiusa.") +
            QStringLiteral("\n\n") + error.Message());
        done(2);
        return;
    }
    QApplication::restoreOverrideCursor();
    FExporting = false;
    if (!QFileInfo::exists(options.file)) return;
    QApplication::processEvents();
    QString message = QStringLiteral("File creato con successo.");
    if (result.coversNotCopied > 0)
        message +=
            QStringLiteral(" Copertine non copiate: ") + QString::number(result.coversNotCopied) + u'.';
    lstat->setText(message);
    lstat->repaint();
    if (cbopen->isChecked()) OpenDocument(options.file);
}

void TfrmEsporta::reject() {
    if (!FExporting) QDialog::reject();
}

void OpenExportWindow(SharedState& state, QWidget* parent) {
    TfrmEsporta window(state, parent);
    window.exec();
}

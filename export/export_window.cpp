/*
 * Builds the modal window in which the user sets up and starts an export. The constructor stacks
 * three framed sections, for file type, output options and the export itself, and then loads the
 * export options into the finished window. Each section's method creates its controls, lays them
 * out and connects their signals to the click and change handlers. The boxes for the title fields
 * are kept in FElementBoxes in the order of the ExportElements table, and the grid is filled from
 * there.
 */
#include "export/export_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "export/export_window_internal.h"
#include "export/openers.h"
#include "ui/guarded.h"
#include "ui/widgets.h"

using export_window::kAscending;
using export_window::kDescending;

namespace {
const QString kDefaultTitle = QStringLiteral("Elenco personale CD/DVD:");

// The buddy takes the focus when the label's shortcut key is pressed, so the control must be
// created before its label.
QLabel* BuddyLabel(const char* name, const QString& text, QWidget* buddy) {
    auto* label = Named(new QLabel(text), name);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TfrmEsporta::TfrmEsporta(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmEsporta"));
    setWindowTitle(tr("Esporta la lista di titoli"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(CreateTypeFrame());
    outer->addWidget(CreateOutputFrame());
    outer->addWidget(CreateExportFrame());
    // The dialog is held at the size its layout asks for, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // Follows the three frames because the controls are not created until those methods run.
    LoadExportOptions();
}

QWidget* TfrmEsporta::CreateTypeFrame() {
    // Controls here are made without a parent: adding them to the frame's layout gives them to the
    // frame, and the outer layout gives the frame to the dialog, which deletes them in the end.
    cbTipofile = Named(new QComboBox, "cbTipofile");
    cbTipofile->addItems(
        {tr("Pagina web (HTML) - *.htm"), tr("File di testo (TXT) - *.txt"), tr("File CSV - *.csv")});
    cbTipof = Named(new QCheckBox(tr("Tipo &predefinito")), "cbTipof");
    sb1 = Named(new QPushButton(tr("&Imposta ...")), "sb1");
    auto* frame = new QGroupBox(tr("Scegli il tipo di esportazione:"));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(BuddyLabel("Label3", tr("&Tipo di file:"), cbTipofile));
    row->addWidget(cbTipofile, 1);
    row->addWidget(cbTipof);
    row->addWidget(sb1);
    // The same type picked again keeps the file name chosen for it.
    Connect(cbTipofile, &QComboBox::activated, this, [this](int type) {
        if (type != FShownFileType) cbTipofileChange();
    });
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
        // Must stay a reference into the ExportElements table: a copy would have an address
        // outside that array, and the subtraction below would have no meaning.
        const ExportElement& info = ExportInfoOf(field);
        QCheckBox* made = box(info.controlName, ShownExportCaption(info.boxCaption), checked);
        // The pointer difference is the element's index, so the third entry of the table gives 2
        // and its box goes to slot 2. An index of 9 or more would make at() throw.
        FElementBoxes.at(static_cast<size_t>(&info - ExportElements().data())) = made;
        return made;
    };
    // The order of these calls does not set the order on screen, because the grid takes the boxes
    // from FElementBoxes. The flags are the ticks the boxes have before LoadExportOptions runs.
    cbtitolo = elementBox(TitleField::Title, true);
    cbmarcatore = elementBox(TitleField::Marker, true);
    cbtipo = elementBox(TitleField::Type, true);
    cbquantita = elementBox(TitleField::Quantity, true);
    cbid = elementBox(TitleField::Id, false);
    cbvoto = elementBox(TitleField::Rating, false);
    cbnumerazione = elementBox(TitleField::Numbering, true);
    cbnote = elementBox(TitleField::Notes, false);
    cbdata = elementBox(TitleField::Entered, false);
    cbprestati = box("cbprestati", tr("Includi destin&atari titoli prestati"), true);
    cbeliminato = box("cbeliminato", tr("Includi titoli e&liminati"), false);
    cbstile = box("cbstile", tr("Includi CSS nel file &HTML"), false);
    cbstile->setEnabled(false);
    cbcopertina = box("cbcopertina", tr("Includi c&opertina"), false);
    cbresize = Named(new QComboBox, "cbresize");
    cbresize->addItems(
        {tr("Adatta solo larghezza"), tr("Adatta larghezza e altezza"), tr("Dimensioni reali")});
    cbresize->setEnabled(false);
    cbresize->setAccessibleName(tr("Dimensioni copertina"));
    cbElemento = Named(new QComboBox, "cbElemento");
    // Each item shows one text and carries the table's own caption as its data, so a choice can be
    // read without depending on the wording displayed. The order box below does the same with
    // kAscending and kDescending.
    for (const ExportElement& element : ExportElements())
        cbElemento->addItem(ShownExportCaption(element.caption), element.caption);
    cbOrdine = Named(new QComboBox, "cbOrdine");
    cbOrdine->addItem(tr("Crescente"), kAscending);
    cbOrdine->addItem(tr("Decrescente"), kDescending);
    cbsottord = Named(new QComboBox, "cbsottord");
    AddSubOrders(ExportInfoOf(TitleField::Title).caption);
    cbsottord->setEnabled(false);
    cbRaggruppa = box("cbRaggruppa", tr("&Raggruppa"), false);
    lista = Named(new QListWidget, "lista");
    // Lets the user mark several rows at once with Shift or Ctrl.
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista->setEnabled(false);
    lista->setAccessibleName(tr("Valori dei gruppi"));
    // With this policy the list emits customContextMenuRequested instead of handling the menu
    // itself; the connection further down opens pmenu.
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    pmenu = new QMenu(this);
    Eliminadallalista1 = pmenu->addAction(tr("Elimina dalla lista ..."));
    Cancellalista1 = pmenu->addAction(tr("Cancella lista ..."));
    Ricaricalista1 = pmenu->addAction(tr("Ricarica lista ..."));
    txttitle = Named(new QLineEdit(kDefaultTitle), "txttitle");
    Button2 = Named(new QPushButton(tr("&Salva opzioni output ...")), "Button2");

    Label1 = Named(new QLabel(tr("Elementi da includere nell'esportazione dei dati:")), "Label1");
    Label2 = Named(new QLabel(tr("Opzioni per l'esportazione:")), "Label2");
    Label4 = Named(new QLabel(tr("Configura ordine dati:")), "Label4");
    Label5 = BuddyLabel("Label5", tr("Titolo pa&gina:"), txttitle);
    Label6 = BuddyLabel("Label6", tr("Ele&mento:"), cbElemento);
    Label8 = BuddyLabel("Label8", tr("Ordi&ne:"), cbOrdine);
    Label10 = BuddyLabel("Label10", tr("Sotto-or&dine:"), cbsottord);
    Label10->setEnabled(false);

    auto* frame = new QGroupBox(tr("Configura output:"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(Label1, 0, 0, 1, 3);
    // Read only after the nine elementBox calls, since this is a copy and would miss boxes stored
    // later.
    const std::array<QCheckBox*, 9> boxes = ElementBoxes();
    // Three boxes go in a row below the heading: box 4 lands in row 1 + 4 / 3 = 2, column 4 % 3 =
    // 1. Box 8 ends in row 3, which is why Label2 starts at row 4.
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
    // Spans rows 5 to 8 beside the option boxes on the left, leaving row 9 to Button2.
    grid->addWidget(lista, 5, 3, 4, 2);
    grid->addWidget(Button2, 9, 0, 1, 5, Qt::AlignRight);

    // The pointer b is captured by value, so each connection keeps its own box after the loop has
    // moved on, and one handler can serve all nine.
    for (QCheckBox* b : boxes) Connect(b, &QCheckBox::clicked, this, [this, b] { ElementBoxClick(b); });
    Connect(cbcopertina, &QCheckBox::clicked, this, [this] { cbcopertinaClick(); });
    // Like clicked on the check boxes, activated reports the user's choice and not a value set
    // through setCurrentIndex or setChecked, so filling the controls from code does not run these
    // handlers.
    Connect(cbElemento, &QComboBox::activated, this, [this] { cbElementoChange(); });
    Connect(cbOrdine, &QComboBox::activated, this, [this] { cbOrdineChange(); });
    Connect(cbRaggruppa, &QCheckBox::clicked, this, [this] { cbRaggruppaClick(); });
    Connect(Eliminadallalista1, &QAction::triggered, this, [this] { Eliminadallalista1Click(); });
    Connect(Cancellalista1, &QAction::triggered, this, [this] { Cancellalista1Click(); });
    Connect(Ricaricalista1, &QAction::triggered, this, [this] { Ricaricalista1Click(); });
    // For a scrolling list Qt gives the position in viewport coordinates, so the viewport does the
    // mapping; mapping from lista itself would shift the menu by the frame's width.
    Connect(lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmenu->popup(lista->viewport()->mapToGlobal(at)); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    return frame;
}

QWidget* TfrmEsporta::CreateExportFrame() {
    txtFile = Named(new QLineEdit, "txtFile");
    Button3 = Named(new QPushButton(tr("S&foglia ...")), "Button3");
    cbopen = Named(new QCheckBox(tr("&Visualizza file dopo esportazione")), "cbopen");
    lstat = Named(new QLabel(tr(export_window::kStartPrompt)), "lstat");
    pbar = Named(new QProgressBar, "pbar");
    pbar->setRange(0, 100);
    pbar->setValue(0);
    pbar->setAccessibleName(tr("Avanzamento"));
    SpeedButton1 = Named(new QPushButton(tr("Modifica stile pagina &web ...")), "SpeedButton1");
    BitBtn1 = Named(new QPushButton(tr("&Esporta")), "BitBtn1");
    // Enter pressed in a field such as txtFile therefore starts the export.
    BitBtn1->setDefault(true);
    Bold(BitBtn1);
    BitBtn2 = Named(new QPushButton(tr("&Chiudi")), "BitBtn2");

    auto* frame = new QGroupBox(tr("Esportazione:"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(BuddyLabel("Label7", tr("Salva il file in:"), txtFile), 0, 0);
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
    // Column 1 holds txtFile. As the window cannot be widened by hand, this minimum gives longer
    // paths some room.
    grid->setColumnMinimumWidth(1, 320);

    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { done(3); });  // abort, as every "&Chiudi" answers
    return frame;
}

// Returns a copy of the pointers, so changing the returned array leaves FElementBoxes as it was.
// Slot i belongs to entry i of ExportElements.
std::array<QCheckBox*, 9> TfrmEsporta::ElementBoxes() const {
    return FElementBoxes;
}

// Returns once the window is closed; the window is then destroyed together with its controls.
void OpenExportWindow(SharedState& state, QWidget* parent) {
    TfrmEsporta window(state, parent);
    window.exec();
}

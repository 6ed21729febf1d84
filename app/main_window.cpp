#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "about/openers.h"
#include "app/splash.h"
#include "common/app_error.h"
#include "common/app_folder.h"
#include "common/version.h"
#include "data/backup.h"
#include "data/catalogue_health.h"
#include "data/catalogue_preparation.h"
#include "data/loans.h"
#include "data/schema_upgrade.h"
#include "data/settings_store.h"
#include "loans/openers.h"
#include "maintenance/automatic_backup.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/widgets.h"

namespace {
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, bool bold = false) {
    auto* button = Named(new QPushButton(caption, parent), name);
    if (bold) Bold(button);
    return button;
}

QComboBox* NewList(QWidget* parent, const char* name) {
    auto* list = Named(new QComboBox(parent), name);
    list->setEditable(false);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

// A caption that keeps its whole text when the window is narrow, and names its control.
QLabel* FixedLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = BuddyLabel(text, buddy, parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

QLabel* NewValueLabel(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(QStringLiteral("0"), parent), name);
    Bold(label);
    return label;
}
}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Discarium v. ") + ProgramVersion());
    CreateControls();
    // Designed for a smaller font: grown with the font in use, so that nothing is cut off.
    resize(ScaledSize(this, QSize(750, 550)));
    setMinimumSize(ScaledSize(this, QSize(750, 515)));
    FStarted = FormCreate();
    // The columns of the list show whole at the font in use.
    WidenForColumns(this, lvItems, lvItems->horizontalHeader()->length());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() {
    // The box left as its window goes must not confirm into a window half destroyed.
    txtnum->disconnect(this);
    // Statements go before the connection that made them.
    FTitles.reset();
    FConnection.reset();
}

void TfrmMain::OpenCatalogue(const QString& path) {
    FConnection = Database::Open(path);
    FDatabaseFile = path;
    WatchHealth();
    FTitles = std::make_unique<TitleQueries>(*FConnection);
}

Database& TfrmMain::ReadingConnection() {
    if (!FReader) FReader = FConnection->OpenAnother();
    return *FReader;
}

void TfrmMain::ReopenCatalogue(const QString& path, const std::function<void()>& whileClosed) {
    const QString inUse = FDatabaseFile;
    // The damage check reads the old file on a connection of its own.
    delete FHealth;
    FHealth = nullptr;
    FTitles.reset();
    FReader.reset();
    FConnection.reset();
    try {
        if (whileClosed) whileClosed();
        OpenCatalogue(path);
    } catch (const AppError&) {
        FTitles.reset();
        FConnection.reset();
        OpenCatalogue(inUse);
        FillTypeFilter();
        throw;
    }
    FillTypeFilter();
    SetView(DeletedFlag::No);
    RefillView(DeletedFlag::No);
}

void TfrmMain::CreateControls() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(5, 5, 5, 5);

    GroupBox1 = new QGroupBox(tr("Elenco CD/DVD:"), central);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* list = new QVBoxLayout(GroupBox1);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(4);
    cboFilter = NewList(GroupBox1, "cboFilter");
    filters->addWidget(FixedLabel(tr("Visualizza secondo: Tipo:"), cboFilter, GroupBox1));
    cboFilter->setMaxVisibleItems(10);
    cboFilter->setMinimumContentsLength(7);
    filters->addWidget(cboFilter);
    cboIniziale = NewList(GroupBox1, "cboIniziale");
    filters->addWidget(FixedLabel(tr("Iniziale: "), cboIniziale, GroupBox1));
    cboIniziale->setMinimumContentsLength(2);
    filters->addWidget(cboIniziale);
    cbKi = NewList(GroupBox1, "cbKi");
    cbKi->addItems({tr("Titolo"), tr("Marcatore"), tr("Numerazione")});
    cbKi->setMinimumContentsLength(7);
    cbKi->setAccessibleName(tr("Iniziale di"));
    filters->addWidget(cbKi);
    txtnum = new QLineEdit(QStringLiteral("50"), GroupBox1);
    filters->addWidget(FixedLabel(tr("Elementi per pagina:"), txtnum, GroupBox1));
    txtnum->setObjectName(QStringLiteral("txtnum"));
    txtnum->setMaximumWidth(40);
    filters->addWidget(txtnum);
    SpeedButton2 = new QToolButton(GroupBox1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(tr("&Ok"));
    SpeedButton2->setAutoRaise(true);
    filters->addWidget(SpeedButton2);
    cbPagina = NewList(GroupBox1, "cbPagina");
    filters->addWidget(FixedLabel(tr("Pagina:"), cbPagina, GroupBox1));
    cbPagina->addItem(QStringLiteral("1"));
    cbPagina->setMinimumContentsLength(3);
    filters->addWidget(cbPagina);
    // Narrow enough that every caption of the row shows whole at the smallest window size.
    for (auto [combo, width] : {std::pair{cboFilter, 110}, {cboIniziale, 52}, {cbKi, 100}, {cbPagina, 60}}) {
        combo->setMinimumWidth(40);
        combo->setMaximumWidth(width);
    }
    filters->addStretch();
    list->addLayout(filters);

    lvItems = NewReportList("lvItems", {}, GroupBox1);
    lvItems->horizontalHeader()->setSectionsClickable(true);
    lvItems->setContextMenuPolicy(Qt::CustomContextMenu);
    lvItems->setAccessibleName(tr("Elenco CD/DVD"));
    list->addWidget(lvItems, 1);

    auto* totals = new QHBoxLayout;
    const std::pair<const char*, QLabel**> totalLabels[] = {
        {QT_TR_NOOP("N. cd/dvd totale:"), &lblTotalCount},
        {QT_TR_NOOP("N. titoli totale:"), &lbltotaltitle},
        {QT_TR_NOOP("Media supporti/tipo:"), &lblmedia},
        {QT_TR_NOOP("N. titoli elenco:"), &lbltitel},
    };
    const char* names[] = {"lblTotalCount", "lbltotaltitle", "lblmedia", "lbltitel"};
    for (size_t i = 0; i < std::size(totalLabels); ++i) {
        totals->addWidget(new QLabel(tr(totalLabels[i].first), GroupBox1));
        *totalLabels[i].second = NewValueLabel(GroupBox1, names[i]);
        totals->addWidget(*totalLabels[i].second);
        totals->addSpacing(16);
    }
    totals->addStretch();
    list->addLayout(totals);

    auto* commands = new QHBoxLayout;
    Button7 = NewButton(GroupBox1, "Button7", tr("Aggiungi ..."), true);
    Button7->setDefault(true);
    Button2 = NewButton(GroupBox1, "Button2", tr("Modifica ..."));
    Button2->setToolTip(tr("Modifica il titolo o il tipo del cd/dvd selezionato."));
    Button1 = NewButton(GroupBox1, "Button1", tr("Elimina ..."));
    Button1->setToolTip(tr("Elimina dalla lista il cd\\dvd selezionato."));
    Button5 = NewButton(GroupBox1, "Button5", tr("Ricerca ..."), true);
    Button8 = NewButton(GroupBox1, "Button8", tr("Esporta ..."), true);
    Button9 = NewButton(GroupBox1, "Button9", tr("Statistiche ..."));
    boptp = NewButton(GroupBox1, "boptp", tr("Avanzate ..."), true);
    Button3 = NewButton(GroupBox1, "Button3", tr("Resetta ..."));
    Button3->setToolTip(tr("Cancella tutto l'elenco dei CD/DVD aggiunti."));
    for (QPushButton* b : {Button7, Button2, Button1, Button5, Button8, Button9, boptp, Button3})
        commands->addWidget(b);
    list->addLayout(commands);
    outer->addWidget(GroupBox1, 1);

    GroupBox2 = new QGroupBox(tr("Opzioni"), central);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* options = new QHBoxLayout(GroupBox2);
    Button6 = NewButton(GroupBox2, "Button6", tr("Elenco CD/DVD eliminati ..."));
    BitBtn1 = NewButton(GroupBox2, "BitBtn1", tr("&Aggiungi al promemoria"), true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    sb1 = NewButton(GroupBox2, "sb1", tr("Visualizza promemoria ..."));
    sb1->setFlat(true);
    Button4 = NewButton(GroupBox2, "Button4", tr("About ..."));
    BitBtn2 = NewButton(GroupBox2, "BitBtn2", tr("&Esci"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    options->addWidget(Button6);
    options->addWidget(BitBtn1);
    options->addWidget(sb1);
    options->addStretch();
    options->addWidget(Button4);
    options->addWidget(BitBtn2);
    outer->addWidget(GroupBox2);
    setCentralWidget(central);
    SetSelectionButtons(false);

    CreateColumnMenu();

    FLearnPages = new QTimer(this);
    FLearnPages->setSingleShot(true);
    FLearnPages->setInterval(0);
    Connect(FLearnPages, &QTimer::timeout, this, [this] { LearnPages(); });
    Connect(cboFilter, &QComboBox::activated, this, [this] { cboFilterChange(); });
    Connect(cboIniziale, &QComboBox::activated, this, [this] { cboInizialeChange(); });
    Connect(cbKi, &QComboBox::activated, this, [this] { cbKiChange(); });
    Connect(cbPagina, &QComboBox::activated, this, [this] { cbPaginaChange(); });
    // Corrected when confirmed (Enter, leaving the box, "&Ok"), never while typing: "7," is on its
    // way to "7,5".
    Connect(txtnum, &QLineEdit::editingFinished, this, [this] { txtnumChange(); });
    Connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    Connect(lvItems->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { lvItemsColumnClick(lvItems->horizontalHeader()->visualIndex(logical)); });
    Connect(lvItems, &QTableWidget::itemSelectionChanged, this, [this] {
        if (FFilling) return;
        const QList<QTableWidgetSelectionRange> ranges = lvItems->selectedRanges();
        if (ranges.isEmpty()) {
            lvItemsChange();
        } else {
            lvItemsChange();
            lvItemsSelectItem(ranges.first().topRow());
        }
    });
    Connect(lvItems, &QTableWidget::cellDoubleClicked, this, [this] { lvItemsDblClick(); });
    Connect(lvItems, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pop->popup(lvItems->viewport()->mapToGlobal(at)); });

    Connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    Connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    Connect(boptp, &QPushButton::clicked, this, [this] { boptpClick(); });
    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(sb1, &QPushButton::clicked, this, [this] { sb1Click(); });
    Connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// "Aggiungi ..." answers Enter as the window's default button, except in the box of the elements
// per page, where Enter only confirms the number typed. Enter reaches here only when the control
// in focus leaves it: an open drop-down list keeps it to pick its entry.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    // Plain Enter only, as a dialog's default button takes it; and only in the window in use (keys
    // sent straight to a control of a window not shown must not open anything).
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == 0;
    if (!enter || !isActiveWindow()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // A button in focus is the one Enter presses, as in a dialog; the box confirms its number
    // itself (editingFinished).
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        if (focused->isEnabled()) focused->click();
    } else if (focusWidget() != txtnum && Button7->isEnabled()) {
        Button7->click();
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once: showing the window again after a minimise is not a start.
    if (FShown || !FStarted) return;
    FShown = true;
    FormShow();
}

void TfrmMain::FormShow() {
    OpenAboutWindow(this);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // After the catalogue moved the program ends at once: nothing to back up, nothing to show.
    if (!FClosed && FStarted && !FEndAtOnce) {
        FClosed = true;
        FormClose();
    }
    QMainWindow::closeEvent(event);
}

void TfrmMain::FormClose() {
    RunAutomaticBackup();
    OpenAboutWindow(this);
}

void TfrmMain::RunAutomaticBackup() {
    if (!FAutoBackup || !FConnection) return;
    // A copy of a damaged catalogue would replace the sound one the user needs to restore. Soon
    // after the start the check may still be reading a large catalogue: the close waits for it.
    if (FHealth) {
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            FHealth->RequireSound();
        } catch (const AppError& error) {
            ErrorBox(tr("Backup automatico non eseguito: %1. Le copie precedenti restano come sono.")
                         .arg(error.Message()));
            return;
        }
    }
    ::RunAutomaticBackup(*this);
}

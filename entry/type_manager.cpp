/*
 * Builds and runs a modal window that edits the list of disc types, showing either the present or
 * the deleted ones. FView holds the entries last read from the database and lbTypes shows them row
 * for row, so a selected row number also indexes FView to find the id to change. The handlers that
 * edit the list pass their database call to Change, which rereads the view afterwards. FShown
 * decides which buttons work and whether cmdRemove deletes or restores; SetViewMode sets it and
 * LoadTypes then fills the list to match.
 */
#include "entry/type_manager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "entry/openers.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/modal_result.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

TfrmTypeManager::TfrmTypeManager(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmTypeManager"));
    setWindowTitle(tr("Gestione tipi..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    txtValue = Named(new QLineEdit(this), "txtValue");
    LimitCharacters(txtValue, 50);
    txtValue->setAccessibleName(tr("Tipo di CD/DVD"));
    outer->addWidget(txtValue);

    auto* middle = new QHBoxLayout;
    lbTypes = Named(new QListWidget(this), "lbTypes");
    lbTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    lbTypes->setAccessibleName(tr("Tipi di CD/DVD"));
    middle->addWidget(lbTypes, 1);
    auto* side = new QVBoxLayout;
    cmdAdd = Named(new QPushButton(tr("&Aggiungi"), this), "cmdAdd");
    cmdAdd->setDefault(true);
    cmdReplace = Named(new QPushButton(tr("&Sostituisci"), this), "cmdReplace");
    cmdRemove = Named(new QPushButton(tr("&Elimina"), this), "cmdRemove");
    cmdUp = Named(new QPushButton(tr("S&posta su"), this), "cmdUp");
    cmdDown = Named(new QPushButton(tr("Sp&osta giù"), this), "cmdDown");
    for (QPushButton* b : {cmdAdd, cmdReplace, cmdRemove, cmdUp, cmdDown}) {
        b->setEnabled(false);
        side->addWidget(b);
    }
    side->addStretch();
    middle->addLayout(side);
    outer->addLayout(middle, 1);

    Button1 = Named(new QPushButton(tr("Visualizza eliminati ..."), this), "Button1");
    outer->addWidget(Button1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("N. tipi: "), this));
    ntip = Named(new QLabel(QStringLiteral("0"), this), "ntip");
    Bold(ntip);
    bottom->addWidget(ntip);
    bottom->addStretch();
    Button4 = Named(new QPushButton(tr("&Chiudi"), this), "Button4");
    // Qt makes a dialog's push buttons auto-default, so the focused one would take over the Enter
    // key; this one leaves Enter to cmdAdd.
    Button4->setAutoDefault(false);
    bottom->addWidget(Button4);
    outer->addLayout(bottom);
    resize(251 + 16, 353 + 16);

    Connect(txtValue, &QLineEdit::textChanged, this, [this] { txtValueChange(); });
    // A mouse press moves the current row before it selects; only the selection is final.
    Connect(lbTypes, &QListWidget::itemSelectionChanged, this, [this] {
        // Rows that LoadTypes selects while refilling must not copy their name over what the user
        // typed.
        if (!FFilling) lbTypesClick();
    });
    Connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    Connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplaceClick(); });
    Connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemoveClick(); });
    Connect(cmdUp, &QPushButton::clicked, this, [this] { cmdUpClick(); });
    Connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDownClick(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(Button4, &QPushButton::clicked, this, [this] { done(mrAbort); });

    // Comes last because it sets button states, fills the list and writes the counter, so those
    // widgets must exist by now.
    FormShow();
    txtValue->setFocus();
}

// Asks for the selection rather than the current row, because Qt can keep a current row with
// nothing selected. The answer is -1 when no row is selected.
int TfrmTypeManager::Selected() const {
    const QList<QListWidgetItem*> selected = lbTypes->selectedItems();
    return selected.isEmpty() ? -1 : lbTypes->row(selected.first());
}

void TfrmTypeManager::FormShow() {
    SetViewMode(DeletedFlag::No);
    LoadTypes(0, DeletedFlag::No);
}

// Changes the flag, captions and buttons but not the rows: the list keeps the old view until
// LoadTypes is called with the same flag, so the two calls belong together.
void TfrmTypeManager::SetViewMode(DeletedFlag shown) {
    FShown = shown;
    const bool deleted = shown == DeletedFlag::Yes;
    // In the present view this is provisional, since LoadTypes ends in txtValueChange, which
    // narrows it to the text and selection. In the deleted view txtValueChange returns early, so
    // the disabling done here stands.
    for (QPushButton* b : {cmdAdd, cmdUp, cmdDown, cmdReplace}) b->setEnabled(!deleted);
    cmdRemove->setText(deleted ? tr("&Ripristina") : tr("&Elimina"));
    Button1->setText(deleted ? tr("Visualizza presenti ...") : tr("Visualizza eliminati ..."));
}

// Selects the row index after the refill if it exists. An index outside the list, such as -1, or 0
// when the list is empty, leaves nothing selected.
void TfrmTypeManager::LoadTypes(int index, DeletedFlag shown) {
    {
        const QSignalBlocker blocker(lbTypes);
        FFilling = true;
        lbTypes->setUpdatesEnabled(false);
        lbTypes->clear();
        try {
            FView = TypesInView(FState.cntData(), shown);
        } catch (const AppError&) {
            // After a failed read both the list and FView are empty, so no row can point at an old
            // entry. Painting and the filling flag are restored before the error goes on to the
            // caller.
            FView.clear();
            FFilling = false;
            lbTypes->setUpdatesEnabled(true);
            throw;
        }
        for (const TypeEntry& entry : FView) lbTypes->addItem(entry.descrizione);
        if (index >= 0 && index < lbTypes->count()) lbTypes->setCurrentRow(index);
        lbTypes->setUpdatesEnabled(true);
        FFilling = false;
    }
    // The list's signals were blocked during the refill, so the button states have to be brought
    // up to date by a direct call.
    txtValueChange();
    ntip->setText(QString::number(lbTypes->count()));
}

void TfrmTypeManager::txtValueChange() {
    const int s = Selected();
    if (FShown == DeletedFlag::Yes) {
        // Restoring needs a chosen type, nothing more.
        cmdRemove->setEnabled(s >= 0);
        return;
    }
    const int c = lbTypes->count();
    const bool typed = !txtValue->text().isEmpty();
    cmdAdd->setEnabled(typed);
    cmdReplace->setEnabled(typed && s >= 0);
    cmdRemove->setEnabled(s >= 0);
    // The first row cannot go up and the last cannot go down: with three rows and row 2 selected,
    // 2 < 2 fails and cmdDown is off.
    cmdUp->setEnabled(s > 0);
    cmdDown->setEnabled(s >= 0 && s < c - 1);
}

void TfrmTypeManager::lbTypesClick() {
    if (FShown == DeletedFlag::No && Selected() >= 0) txtValue->setText(lbTypes->item(Selected())->text());
    // setText signals only when the text differs, and the deleted view sets no text, so the
    // buttons are refreshed here in either case.
    txtValueChange();
}

// The row to select after the reload is the one change returns. When change throws, the assignment
// does not happen and the row passed in by the caller is used.
template <typename F>
void TfrmTypeManager::Change(F change, int reloadIndex) {
    try {
        reloadIndex = change();
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
    // Stands outside the try, so an error from the reload itself is not shown here but passes to
    // the caller.
    LoadTypes(reloadIndex, FShown);
}

void TfrmTypeManager::cmdAddClick() {
    const QString name = txtValue->text();
    if (name.isEmpty()) return;
    const auto found = FindTypeByName(FState.cntData(), name);
    // A present type of this name is refused. A deleted one is marked present again under its old
    // id further down, and only an unknown name is appended.
    if (found && found->eliminato == DeletedFlag::No) {
        ErrorBox(TypeExistsText());
        return;
    }
    // Ends as the last row whose text equals the name exactly, or as -1, which makes the reload
    // select nothing.
    int before = -1;
    for (int i = 0; i < lbTypes->count(); ++i)
        if (lbTypes->item(i)->text() == name) before = i;
    Change(
        [&] {
            if (found) {
                SetTypeDeleted(FState.cntData(), found->id, DeletedFlag::No);
                return before;
            }
            AppendType(FState.cntData(), name);
            return 0;
        },
        before);
}

void TfrmTypeManager::cmdReplaceClick() {
    const int s = Selected();
    if (s < 0) return;
    Change(
        [&] {
            RenameType(FState.cntData(), FView[s].id, txtValue->text());
            return s;
        },
        s);
}

void TfrmTypeManager::cmdRemoveClick() {
    const int s = Selected();
    if (s < 0) return;
    const bool restoring = FShown == DeletedFlag::Yes;
    bool yes = false;
    if (restoring) {
        yes = AskYesNo(tr("Ripristina tipo di CD/DVD"),
                       tr("Sei sicuro di voler ripristinare questo tipo di CD/DVD nel database?"));
    } else {
        QString question = tr("Sei sicuro di voler eliminare questo tipo di CD/DVD dal database?");
        // The titles keep the type; the user should know how many still show it.
        const qint64 used = PresentTitlesOfType(FState.cntData(), FView[s].id);
        if (used > 0)
            question +=
                QStringLiteral("\n\n") + tr("%n titoli presenti sono di questo tipo e lo conserveranno.",
                                            nullptr, static_cast<int>(used));
        yes = AskYesNo(tr("Elimina tipo di CD/DVD"), question);
    }
    if (!yes) return;
    // Deleted or restored, the entry leaves the view being shown, so its old row number is of no
    // use and the selection returns to the top.
    Change(
        [&] {
            SetTypeDeleted(FState.cntData(), FView[s].id, restoring ? DeletedFlag::No : DeletedFlag::Yes);
            return 0;
        },
        0);
}

// The moved entry stays selected: from row 2 it is swapped with row 1, and row 1 is selected after
// the reload. If the swap fails, row 2 is selected again.
void TfrmTypeManager::cmdUpClick() {
    const int s = Selected();
    if (s <= 0 || FShown == DeletedFlag::Yes) return;
    Change(
        [&] {
            SwapTypeOrder(FState.cntData(), FView, s - 1, s);
            return s - 1;
        },
        s);
}

void TfrmTypeManager::cmdDownClick() {
    const int s = Selected();
    // The last row is refused because s + 1 would run past the end of FView: with four rows, s = 3
    // stops here since 3 >= 3.
    if (s < 0 || s >= lbTypes->count() - 1 || FShown == DeletedFlag::Yes) return;
    Change(
        [&] {
            SwapTypeOrder(FState.cntData(), FView, s, s + 1);
            return s + 1;
        },
        s);
}

void TfrmTypeManager::Button1Click() {
    const DeletedFlag other = FShown == DeletedFlag::No ? DeletedFlag::Yes : DeletedFlag::No;
    // Must come before LoadTypes, which ends in txtValueChange; that reads FShown and would
    // otherwise apply the button rules of the view being left.
    SetViewMode(other);
    LoadTypes(0, other);
}

void OpenTypeManager(SharedState& state, QWidget* parent) {
    TfrmTypeManager window(state, parent);
    window.exec();
}

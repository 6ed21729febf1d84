// The buttons of the main window: view, delete and restore, reset, loans and the other windows.
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include "about/openers.h"
#include "app/main_window.h"
#include "common/app_error.h"
#include "data/loans.h"
#include "data/work_aside.h"
#include "entry/openers.h"
#include "export/openers.h"
#include "loans/openers.h"
#include "maintenance/openers.h"
#include "search/openers.h"
#include "stats/openers.h"
#include "ui/dialogs.h"
#include "ui/window_job.h"

void TfrmMain::SetView(DeletedFlag view) {
    FView = view;
    const bool present = view == DeletedFlag::No;
    Button7->setEnabled(present);
    Button1->setText(present ? tr("Elimina ...") : tr("Riesuma ..."));
    Button6->setText(present ? tr("Elenco CD/DVD eliminati ...") : tr("Elenco CD/DVD presenti ..."));
}

void TfrmMain::RefillView(DeletedFlag flag) {
    // The initials first: refilling them clears the chosen one, which the page count must not see.
    FillInitials(flag, KeyColumn());
    FillPages(flag);
    FillItemList(flag, -1, QString(), false, QString(), PerPage(), 1);
}

void TfrmMain::Button6Click() {
    ClearList();
    {
        const QSignalBlocker filterBlocker(cboFilter);
        const QSignalBlocker initialBlocker(cboIniziale);
        cboFilter->setCurrentIndex(0);
        cboIniziale->setCurrentIndex(0);
    }
    const DeletedFlag other = FView == DeletedFlag::No ? DeletedFlag::Yes : DeletedFlag::No;
    RefillView(other);
    SetView(other);
}

void TfrmMain::Button1Click() {
    if (!FSelection) return;
    const auto title = ResolveTitle(*FConnection, *FSelection);
    if (!title) return;
    const bool restoring = FView == DeletedFlag::Yes;
    if (restoring) SetView(DeletedFlag::No);
    try {
        SetTitleFlag(*FConnection, title->id, restoring ? DeletedFlag::No : DeletedFlag::Yes);
    } catch (const AppError& error) {
        // The flag keeps its old value; the list is refilled all the same.
        ErrorBox(error.Message());
    }
    // Back to page 1 of all present titles, filters cleared so the page list and the list agree.
    {
        const QSignalBlocker blocker(cboFilter);
        cboFilter->setCurrentIndex(0);
    }
    RefillView(DeletedFlag::No);
    FSelection.reset();
}

void TfrmMain::Button3Click() {
    const bool present = FView == DeletedFlag::No;
    const bool yes =
        present ? AskYesNo(tr("Elimina tutti i CD/DVD ancora presenti"),
                           tr("Sei sicuro di voler cancellare tutti i record presenti (non marcati come "
                              "\"Eliminati\") nel database? ATTENZIONE! Questa operazione è "
                              "irreversibile."),
                           DefaultAnswer::No)
                : AskYesNo(tr("Elimina CD/DVD eliminati"),
                           tr("Sei sicuro di voler cancellare tutti i record marcati come \"Eliminati\" "
                              "ancora presenti nel database? ATTENZIONE! Questa operazione è "
                              "irreversibile."),
                           DefaultAnswer::No);
    if (!yes) return;
    const DeletedFlag flag = FView;
    try {
        {
            // Tens of thousands of titles take seconds to remove with their index entries, and
            // the rebuilt indexes sort for seconds without the engine calling back: on another
            // connection, while this window keeps drawing. Learning the list's pages would read
            // meanwhile; it starts again with the refilled list.
            FLearnPages->stop();
            RunWindowJob(this, *FConnection, AsideAccess::Writes,
                         [flag](Database& own, const SendBack&) { DeleteTitlesWithFlag(own, flag); });
        }
        {
            const QSignalBlocker blocker(cboFilter);
            cboFilter->setCurrentIndex(0);
        }
        RefillView(flag);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
}

void TfrmMain::BitBtn1Click() {
    OpenLoanEntry(*this, FSelection, this);
}

void TfrmMain::Button7Click() {
    if (OpenMultiAdd(*this, this)) cboInizialeChange();
}

void TfrmMain::Button2Click() {
    if (!FSelection) return;
    if (OpenTitleCard(*this, *FSelection, this)) cboInizialeChange();
}

void TfrmMain::lvItemsDblClick() {
    Button2Click();
}

void TfrmMain::Button5Click() {
    OpenSearchWindow(*this, this);
    cboFilterChange();
}

void TfrmMain::Button8Click() {
    OpenExportWindow(*this, this);
}

void TfrmMain::Button9Click() {
    OpenStatistics(*this, this);
}

void TfrmMain::boptpClick() {
    switch (OpenAdvancedSettings(*this, this)) {
        case AdvancedOutcome::EndAtOnce:
            FEndAtOnce = true;
            close();
            return;
        case AdvancedOutcome::CloseProgram:
            close();
            return;
        case AdvancedOutcome::GoOn:
            break;
    }
    FillTypeFilter();
    // The list follows the filter, which the refill set back to every type.
    cboFilterChange();
}

void TfrmMain::sb1Click() {
    OpenLoansRegister(*this, this, tr("Promemoria prestiti"));
}

void TfrmMain::Button4Click() {
    OpenAboutWindow(this);
}

void TfrmMain::BitBtn2Click() {
    close();
}

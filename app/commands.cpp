// The buttons of the main window: view, delete and restore, reset, loans and the other windows.
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "about/about_window.h"
#include "app/main_window.h"
#include "common/app_error.h"
#include "data/loans.h"
#include "entry/multi_add.h"
#include "entry/title_card.h"
#include "export/export_window.h"
#include "loans/loan_entry.h"
#include "loans/loans_register.h"
#include "maintenance/advanced_settings.h"
#include "search/search_window.h"
#include "stats/statistics_window.h"
#include "ui/busy_scope.h"
#include "ui/dialogs.h"

namespace {
const QString kShowDeleted = QStringLiteral("Elenco CD/DVD eliminati ...");
const QString kShowPresent = QStringLiteral("Elenco CD/DVD presenti ...");
}  // namespace

void TfrmMain::SetPresentView(bool present) {
    Button7->setEnabled(present);
    Button1->setText(present ? QStringLiteral("Elimina ...") : QStringLiteral("Riesuma ..."));
    Button6->setText(present ? kShowDeleted : kShowPresent);
}

void TfrmMain::RefillView(const QString& flag) {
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
    const bool toDeleted = Button6->text() == kShowDeleted;
    const QString flag = toDeleted ? QStringLiteral("Y") : QStringLiteral("N");
    RefillView(flag);
    SetPresentView(!toDeleted);
}

void TfrmMain::Button1Click() {
    if (FSelectedTitle.isEmpty()) return;
    const auto title = FindTitle(*FConnection, FSelectedTitle);
    if (!title) return;
    const bool restoring = Button1->text() == QStringLiteral("Riesuma ...");
    if (restoring) SetPresentView(true);
    try {
        SetTitleFlag(*FConnection, title->id, restoring ? QStringLiteral("N") : QStringLiteral("Y"));
    } catch (const AppError& error) {
        // The flag keeps its old value; the list is refilled all the same.
        ErrorBox(error.Message());
    }
    // Back to page 1 of all present titles, filters cleared so the page list and the list agree.
    {
        const QSignalBlocker blocker(cboFilter);
        cboFilter->setCurrentIndex(0);
    }
    RefillView(QStringLiteral("N"));
    FSelectedTitle.clear();
}

void TfrmMain::Button3Click() {
    const bool present = ViewFlag() == QStringLiteral("N");
    const bool yes =
        present
            ? AskYesNo(
                  QStringLiteral("Elimina tutti i CD/DVD ancora presenti"),
                  QStringLiteral("Sei sicuro di voler cancellare tutti i record presenti (non marcati come "
                                 "\"Eliminati\") nel database? ATTENZIONE! Questa operazione è "
                                 "irreversibile."))
            : AskYesNo(
                  QStringLiteral("Elimina CD/DVD eliminati"),
                  QStringLiteral("Sei sicuro di voler cancellare tutti i record marcati come \"Eliminati\" "
                                 "ancora presenti nel database? ATTENZIONE! Questa operazione è "
                                 "irreversibile."));
    if (!yes) return;
    const QString flag = present ? QStringLiteral("N") : QStringLiteral("Y");
    try {
        {
            // Tens of thousands of titles take seconds to remove with their index entries.
            const BusyScope busy(this, *FConnection);
            DeleteTitlesWithFlag(*FConnection, flag);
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
    if (FSelectedTitle.isEmpty()) {
        ErrorBox(QStringLiteral("Devi selezionare un CD/DVD."));
        return;
    }
    // The row chosen, not the first title of the same name.
    std::optional<TitleRef> title;
    if (FSelectedTitleId != 0) {
        if (const auto record = LoadTitleById(*FConnection, FSelectedTitleId))
            title = TitleRef{record->id, record->quantita};
    } else {
        title = FindTitle(*FConnection, FSelectedTitle);
    }
    if (!title) return;
    const ActiveLoans lent = TitleActiveLoans(*FConnection, title->id);
    if (lent.Any() && lent.quantity >= title->quantita) {
        ErrorBox(FSelectedTitle + QStringLiteral(" è già stato prestato."));
        return;
    }
    FAvailableQuantity = title->quantita - lent.quantity;
    FSelectedTitleId = title->id;
    OpenLoanEntry(*this, this);
}

void TfrmMain::Button7Click() {
    if (OpenMultiAdd(*this, this)) cboInizialeChange();
}

void TfrmMain::Button2Click() {
    if (FSelectedTitle.isEmpty()) return;
    if (OpenTitleCard(*this, FSelectedTitle, this)) cboInizialeChange();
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
    OpenLoansRegister(*this, this, QStringLiteral("Promemoria prestiti"));
}

void TfrmMain::Button4Click() {
    OpenAboutWindow(this);
}

void TfrmMain::BitBtn2Click() {
    close();
}

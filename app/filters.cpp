// The filter row above the list: type, initial, key field, elements per page, page.
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <cmath>

#include "app/main_window.h"
#include "common/formats.h"
#include "data/jet.h"
#include "data/types.h"

// The cases follow the order in which CreateControls fills cbKi; the results are column names, so
// they stay untranslated.
QString TfrmMain::KeyColumn() const {
    switch (cbKi->currentIndex()) {
        case 1:
            return QStringLiteral("Marcatore");
        case 2:
            return QStringLiteral("Numerazione");
        default:
            return QStringLiteral("Titolo");
    }
}

int TfrmMain::PerPage() const {
    // The box is corrected when confirmed; until then its text may be anything.
    const std::optional<double> number = ParseNumber(txtnum->text());
    if (!number || !std::isfinite(*number)) return 50;
    // The inner clamp comes first so that a huge number still fits a qint64; then 0 becomes 1 and
    // 900 becomes 500.
    return static_cast<int>(std::clamp<qint64>(jet::RoundHalfEven(std::clamp(*number, -1e9, 1e9)), 1, 500));
}

void TfrmMain::FillTypeFilter() {
    const QSignalBlocker blocker(cboFilter);
    // Runs on every way out, exceptions included, and before blocker is destroyed, so the reset
    // sends no signal.
    const auto selectFirst = qScopeGuard([this] { cboFilter->setCurrentIndex(0); });
    cboFilter->clear();
    cboFilter->addItems(TypeChoices(*FConnection));
    // Goes before FillPages, which counts with the chosen initial: this puts it back to
    // kNoInitial.
    FillInitials(DeletedFlag::No, KeyColumn());
    FillPages(DeletedFlag::No);
}

void TfrmMain::FillInitials(DeletedFlag deleted, const QString& keyField) {
    const QSignalBlocker blocker(cboIniziale);
    cboIniziale->clear();
    const QStringList initials = FTitles->Initials(deleted, keyField);
    // Must stay at index 0: FillPages takes a higher index as a chosen initial.
    cboIniziale->addItem(kNoInitial);
    cboIniziale->addItems(initials);
    cboIniziale->setCurrentIndex(0);
}

void TfrmMain::cboFilterChange() {
    if (cboFilter->currentIndex() < 0) return;
    qint64 type = -1;
    if (const auto found = FindTypeId(*FConnection, cboFilter->currentText())) {
        // Kept for cbPaginaChange and cboInizialeChange, which use it only while the index is
        // above 0.
        FTypeFilterId = *found;
        type = *found;
    }
    const DeletedFlag flag = ViewFlag();
    // Puts cbPagina back to 1, which the fill below then reads.
    FillPages(flag);
    FillItemList(flag, type, QString(), false, cboIniziale->currentText(), PerPage(),
                 cbPagina->currentText().toInt());
}

// Leaves out FillPages, which would jump back to page 1.
void TfrmMain::cbPaginaChange() {
    const qint64 type = cboFilter->currentIndex() > 0 ? FTypeFilterId : -1;
    FillItemList(ViewFlag(), type, QString(), false, cboIniziale->currentText(), PerPage(),
                 cbPagina->currentText().toInt());
}

void TfrmMain::cbKiChange() {
    FillInitials(ViewFlag(), KeyColumn());
}

void TfrmMain::txtnumChange() {
    // The box shows the count the list uses: 50 for what is not a number, else 1 to 500.
    const QString corrected = QString::number(PerPage());
    if (corrected != txtnum->text()) txtnum->setText(corrected);
}

void TfrmMain::SpeedButton2Click() {
    // Clicking a QToolButton does not take the focus from txtnum, so its text may still be
    // uncorrected.
    txtnumChange();
    FillPages(ViewFlag());
    cboInizialeChange();
}

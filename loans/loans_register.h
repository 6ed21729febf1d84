#pragma once

#include <QDialog>
#include <vector>

#include "data/loans.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTableView;
class LoansModel;
class SharedState;

// The loans register: which titles are lent to whom, their returns and restores, the page of
// the active loans.
class TfrmPromemoria : public QDialog {
    Q_OBJECT
  public:
    TfrmPromemoria(SharedState& state, QWidget* parent);

    QTableView* lista = nullptr;
    QLabel* npres = nullptr;
    QLabel* lnome = nullptr;
    QLabel* lindirizzo = nullptr;
    QLabel* lemail = nullptr;
    QLabel* ltelefono = nullptr;
    QLabel* lcontatto = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Modificadestinatario1 = nullptr;

    // The selected row; the loan, its title and its recipient are acted on by their numbers.
    QString FLoanId;
    QString FLoanTitle;
    QString FRecipientName;
    QString FRecipientPhone, FRecipientEmail, FRecipientAddress, FRecipientContactType, FRecipientContact;

    void RefList(DeletedFlag flag);
    void listaSelectItem();
    void ViewInfo();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Modificadestinatario1Click();
    void lemailClick();

    bool ActiveView() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows a view with its captions and the state of the page button.
    void ShowView(bool active);
    // Returns or restores the selected loan; false when nothing was stored.
    bool ReturnOrRestore(bool& toActive);

    SharedState& FState;
    // Outstanding loans are listed (flag not set), or returned ones.
    DeletedFlag FShown = DeletedFlag::No;
    LoansModel* FModel = nullptr;
    const LoanRecord* FSelected = nullptr;
};

// The mailto: address for an e-mail as stored: the stored text stays the address alone, so it
// can add no recipients, subject or body. Empty when there is no address.
QString MailtoUrl(const QString& email);

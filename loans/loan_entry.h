#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "data/recipients.h"
#include "data/titles.h"

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;
class SharedState;

// What the loan entry lends: a title and how many of its media are free to lend.
struct LoanRequest {
    ChosenTitle title;
    qint64 available = 0;
};

// Lends media of one title to a recipient, and keeps the address book of recipients.
class TfrmPromAdd : public QDialog {
    Q_OBJECT
  public:
    TfrmPromAdd(SharedState& state, const LoanRequest& request, QWidget* parent);

    QTableWidget* listaDest = nullptr;
    QMenu* pmenu = nullptr;
    QAction* pop = nullptr;
    QAction* pop2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* ndes = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* destsel = nullptr;
    QLabel* cdsel = nullptr;
    QDateEdit* jdate = nullptr;
    QSpinBox* jnum = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The recipient the loan goes to; 0 for none.
    qint64 FDestId = 0;
    // The last selected row, kept across refills of the list.
    RecipientRecord FDest;

    void UpdateL(DeletedFlag flag);
    void listaDestSelectItem();
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void popClick();
    void pop2Click();
    void jnumChange();
    void BitBtn1Click();
    void Button3Click();
    void reject() override;

    bool PresentView() const;

  private:
    void ShowNoRecipient();
    SharedState& FState;
    const LoanRequest FRequest;
    // Present recipients are listed (flag not set), or removed ones.
    DeletedFlag FShown = DeletedFlag::No;
    std::vector<RecipientRecord> FRows;
};

#pragma once

#include <QDialog>

#include "data/recipients.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SharedState;

// Adds a recipient to the address book, or modifies one.
class TfrmAggiungiDes : public QDialog {
    Q_OBJECT
  public:
    TfrmAggiungiDes(SharedState& state, QWidget* parent);

    // Modify mode on the recipient with that IDDestinatario, its fields shown as given.
    void EditRecipient(const RecipientRecord& recipient);

    QGroupBox* gb = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtTel = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtcontatto = nullptr;
    QComboBox* cbtc = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // The name shown when the window opened: the recipient being modified.
    QString FOriginalName;
    // The recipient being modified; modify mode finds it by this, never by its name.
    qint64 FRecipientId = 0;
    bool FModifying = false;

    void FormShow();
    void BitBtn1Click();
    void Ok();
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    RecipientRecord Typed() const;
    SharedState& FState;
};

// The recipient editor in add mode over parent.
void OpenRecipientEditor(SharedState& state, QWidget* parent);
// The recipient editor in modify mode; groupCaption empty keeps the designed one.
void OpenRecipientModify(SharedState& state, QWidget* parent, const RecipientRecord& recipient,
                         const QString& groupCaption);

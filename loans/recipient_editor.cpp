/*
 * Shows the dialog that adds a recipient or changes one, in a single class with FModifying telling
 * the two apart. Adding is what a new window does; EditRecipient, called before exec(), fills the
 * fields and switches it to changing. BitBtn1Click checks the name, gathers the fields through
 * Typed and saves them by one of two calls, closing the window once the work is done. The two
 * functions that open the window do not read the result of exec().
 */
#include "loans/recipient_editor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "data/jet.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/modal_result.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
const char* const kAdd = QT_TRANSLATE_NOOP("TfrmAggiungiDes", "&Aggiungi");

QLineEdit* NewEdit(const char* name, int limit) {
    auto* edit = Named(new QLineEdit, name);
    LimitCharacters(edit, limit);
    return edit;
}
}  // namespace

TfrmAggiungiDes::TfrmAggiungiDes(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmAggiungiDes"));
    setWindowTitle(tr("Aggiungi destinatario"));

    txtName = NewEdit("txtName", 50);
    txtTel = NewEdit("txtTel", 25);
    txtEmail = NewEdit("txtEmail", 100);
    txtAddress = NewEdit("txtAddress", 255);
    txtcontatto = NewEdit("txtcontatto", 50);
    cbtc = Named(new QComboBox, "cbtc");
    // A type outside the list may be typed. NoInsert keeps Enter from adding that text to the
    // list.
    cbtc->setEditable(true);
    cbtc->setInsertPolicy(QComboBox::NoInsert);
    cbtc->addItems({QStringLiteral("ICQ"), QStringLiteral("MSN"), QStringLiteral("AIM"),
                    QStringLiteral("IRC"), QStringLiteral("Jabber"), QStringLiteral("Yahoo"),
                    QStringLiteral("Toc"), QStringLiteral("Gadu-Gadu"), QStringLiteral("Skype")});
    // Adding items to an empty box selects the first, which would give a new recipient the type
    // ICQ unless it were cleared.
    cbtc->setCurrentIndex(-1);
    BitBtn2 = Named(new QPushButton(tr("&Annulla")), "BitBtn2");
    BitBtn1 = Named(new QPushButton(tr(kAdd)), "BitBtn1");
    Bold(BitBtn1);
    BitBtn1->setDefault(true);

    gb = Named(new QGroupBox(tr("Aggiungi destinatario al database")), "gb");
    auto* form = new QFormLayout(gb);
    auto addRow = [form](const QString& caption, QWidget* field, bool bold = false) {
        auto* label = new QLabel(caption);
        if (bold) Bold(label);
        label->setBuddy(field);
        // The name for screen readers is the caption without its marks: "Nome:*" becomes "Nome".
        // remove() changes the text, hence the copy.
        field->setAccessibleName(QString(caption).remove(u'*').remove(u':'));
        form->addRow(label, field);
    };
    addRow(tr("Nome:*"), txtName, true);
    addRow(tr("N. di Telefono:"), txtTel);
    addRow(tr("Email:"), txtEmail);
    addRow(tr("Indirizzo:"), txtAddress);
    addRow(tr("Contatto istant messenger:"), txtcontatto);
    addRow(tr("Tipo contatto:"), cbtc);
    form->addRow(new QLabel(tr("* obbligatorio")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(gb);
    outer->addLayout(buttons);
    setMinimumWidth(380);

    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

void TfrmAggiungiDes::EditRecipient(const RecipientRecord& recipient) {
    FRecipientId = recipient.id;
    FModifying = true;
    txtName->setText(recipient.nome);
    txtTel->setText(recipient.telefono);
    txtEmail->setText(recipient.email);
    txtAddress->setText(recipient.indirizzo);
    txtcontatto->setText(recipient.contatto);
    // Setting the index to -1 empties the edit field, so it has to come before the stored type
    // goes in as free text. A type outside the list stays that way; if jet::Equal finds it in the
    // list, choosing that entry replaces the text by the list's spelling.
    cbtc->setCurrentIndex(-1);
    cbtc->setEditText(recipient.tipoContatto);
    for (int i = 0; i < cbtc->count(); ++i)
        if (jet::Equal(cbtc->itemText(i), recipient.tipoContatto)) {
            cbtc->setCurrentIndex(i);
            break;
        }
    setWindowTitle(tr("Modifica destinatario"));
    BitBtn1->setText(tr("&Modifica"));
}

void TfrmAggiungiDes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAggiungiDes::FormShow() {
    FOriginalName = txtName->text();
}

void TfrmAggiungiDes::reject() {
    // Esc and the window's close box end here with mrCancel, while the Annulla button ends with
    // mrAbort.
    done(mrCancel);
}

RecipientRecord TfrmAggiungiDes::Typed() const {
    RecipientRecord r;
    r.id = FRecipientId;
    r.nome = txtName->text();
    r.telefono = txtTel->text();
    r.email = txtEmail->text();
    r.indirizzo = txtAddress->text();
    r.contatto = txtcontatto->text();
    r.tipoContatto = cbtc->currentText();
    return r;
}

// Ends a successful addition; a change has its own message in BitBtn1Click.
void TfrmAggiungiDes::Ok() {
    MessageBox(tr("Destinatario aggiunto"));
    done(mrOk);
}

void TfrmAggiungiDes::BitBtn1Click() {
    // A refused entry keeps the dialog open with what was typed, so it can be put right.
    if (txtName->text().trimmed().isEmpty()) {
        ErrorBox(tr("Devi inserire il nome del destinatario."));
        return;
    }
    const RecipientRecord typed = Typed();
    if (!FModifying) {
        RecipientAdded outcome = RecipientAdded::Added;
        try {
            outcome = AddRecipientByName(FState.cntData(), typed);
        } catch (const AppError& error) {
            ErrorBox(error.Message());
            return;
        }
        // Not a failure of the database: the name is taken, so the dialog stays open for another
        // one.
        if (outcome == RecipientAdded::AlreadyPresent) {
            ErrorBox(tr("Esiste già un destinatario di nome %1.").arg(typed.nome));
            return;
        }
        Ok();
        return;
    }
    bool saved = false;
    try {
        saved = SaveRecipient(FState.cntData(), typed);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
        return;
    }
    // Unlike the other refusals this closes the window: the id comes from EditRecipient and no
    // field can change it, so typing again would not help.
    if (!saved) {
        ErrorBox(tr("Non hai scelto un destinatario valido."));
        done(mrOk);
        return;
    }
    MessageBox(tr("Destinatario modificato correttamente."));
    done(mrOk);
}

void OpenRecipientEditor(SharedState& state, QWidget* parent) {
    TfrmAggiungiDes window(state, parent);
    window.exec();
}

void OpenRecipientModify(SharedState& state, QWidget* parent, const RecipientRecord& recipient,
                         const QString& groupCaption) {
    TfrmAggiungiDes window(state, parent);
    // Filled before exec(), since FormShow notes the name found in the field when the window
    // appears.
    window.EditRecipient(recipient);
    if (!groupCaption.isEmpty()) window.gb->setTitle(groupCaption);
    window.exec();
}

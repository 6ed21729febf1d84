/*
 * Routes the program's boxes, questions and choosers to one installed Dialogs object, which is a
 * QtDialogs until InstallDialogs replaces it. The free functions look that object up at each call
 * and pass their arguments on. In QtDialogs, message boxes and questions share Ask, and both input
 * boxes share AskText, so button texts and the plain display of text are settled in one place. The
 * file choosers have no free function and are reached through CurrentDialogs.
 */
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

namespace {
// The static is made on first use, so dialogs work even before anything is installed. The pointer
// is returned by reference so that InstallDialogs can replace it.
std::unique_ptr<Dialogs>& Installed() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

// Null when none of the program's windows is active; the dialog then opens without a parent.
QWidget* Parent() {
    return QApplication::activeWindow();
}

// The buttons speak the program's language even where Qt's own translations are missing.
bool Ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton yes,
         QMessageBox::StandardButton byDefault = QMessageBox::NoButton) {
    QMessageBox box(icon, caption, text, buttons, Parent());
    if (byDefault != QMessageBox::NoButton) box.setDefaultButton(byDefault);
    // Texts carry titles and names as typed: "<b>" or "&" in one is shown, never obeyed.
    box.setTextFormat(Qt::PlainText);
    // QT_TRANSLATE_NOOP only marks the texts for translation; the lookup happens in the loop
    // below, in the language then in use. The box has no button for the kinds that were not asked
    // for, and those are skipped.
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("Dialogs", "Sì")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("Dialogs", "No")},
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("Dialogs", "OK")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("Dialogs", "Annulla")}};
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = box.button(button)) b->setText(QCoreApplication::translate("Dialogs", name));
    // Any result other than the yes button counts as a refusal, including a box closed with
    // Escape.
    return box.exec() == yes;
}
}  // namespace

// Destroys the previous implementation, so a reference kept from CurrentDialogs is no longer valid
// afterwards. The new pointer must not be null, since CurrentDialogs dereferences it unchecked.
void InstallDialogs(std::unique_ptr<Dialogs> dialogs) {
    Installed() = std::move(dialogs);
}
Dialogs& CurrentDialogs() {
    return *Installed();
}

void ErrorBox(const QString& text) {
    CurrentDialogs().ErrorBox(text);
}
void MessageBox(const QString& text) {
    CurrentDialogs().MessageBox(text);
}
bool AskYesNo(const QString& caption, const QString& text, DefaultAnswer byDefault) {
    return CurrentDialogs().AskYesNo(caption, text, byDefault);
}
bool AskOkCancel(const QString& caption, const QString& text) {
    return CurrentDialogs().AskOkCancel(caption, text);
}
QString InputBox(const QString& caption, const QString& prompt, const QString& proposed) {
    return CurrentDialogs().InputBox(caption, prompt, proposed);
}
std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& proposed) {
    return CurrentDialogs().InputQuery(caption, prompt, proposed);
}
void OpenDocument(const QString& pathOrUrl) {
    CurrentDialogs().OpenDocument(pathOrUrl);
}

void QtDialogs::ErrorBox(const QString& text) {
    Ask(QMessageBox::Critical, QCoreApplication::translate("Dialogs", "Error"), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

void QtDialogs::MessageBox(const QString& text) {
    Ask(QMessageBox::Information, QStringLiteral("Discarium"), text, QMessageBox::Ok, QMessageBox::Ok);
}

// Only the button Enter presses depends on byDefault; true still means that Yes was chosen.
bool QtDialogs::AskYesNo(const QString& caption, const QString& text, DefaultAnswer byDefault) {
    return Ask(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
               byDefault == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
}

bool QtDialogs::AskOkCancel(const QString& caption, const QString& text) {
    return Ask(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
}

namespace {
// An input box whose prompt, holding titles and names as typed, is shown exactly: the prompt's
// label is the answer's buddy, where a single "&" would turn into a shortcut.
std::optional<QString> AskText(const QString& caption, const QString& prompt, const QString& proposed) {
    QInputDialog dialog(Parent());
    dialog.setWindowTitle(caption);
    // A doubled ampersand is drawn as one: "Rock & Roll" is passed as "Rock && Roll" and reads as
    // typed.
    dialog.setLabelText(QString(prompt).replace(u'&', QStringLiteral("&&")));
    // The label must exist before it can be found, so this follows setLabelText.
    if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(proposed);
    dialog.setOkButtonText(QCoreApplication::translate("Dialogs", "OK"));
    dialog.setCancelButtonText(QCoreApplication::translate("Dialogs", "Annulla"));
    // No value means cancelled, while an empty string means that OK was pressed on an empty field.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}
}  // namespace

// Cancel and an unchanged OK give the same result here; a caller that must tell them apart needs
// InputQuery.
QString QtDialogs::InputBox(const QString& caption, const QString& prompt, const QString& proposed) {
    return AskText(caption, prompt, proposed).value_or(proposed);
}

std::optional<QString> QtDialogs::InputQuery(const QString& caption, const QString& prompt,
                                             const QString& proposed) {
    return AskText(caption, prompt, proposed);
}

QString QtDialogs::OpenFileName(const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(Parent(), caption, folder, filter);
}

QString QtDialogs::SaveFileName(const QString& caption, const QString& path, const QString& filter,
                                const QString& defaultSuffix) {
    // The dialog adds the suffix before it asks about replacing, so the question names the real file.
    QFileDialog dialog(Parent(), caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // value(0) gives an empty string if the list is empty, the same result as cancelling.
    return dialog.selectedFiles().value(0);
}

QString QtDialogs::FolderName(const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(Parent(), caption, folder);
}

// The check for an existing file comes first, so a path that exists is never parsed as a URL. A
// path that does not exist falls through to QUrl like a web address.
void QtDialogs::OpenDocument(const QString& pathOrUrl) {
    // Never through a shell command line: a file goes as a file URL, anything else as a URL.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    QDesktopServices::openUrl(url);
}

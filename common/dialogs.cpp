/*
 * Sends messages and questions through one replaceable Dialogs object. The free functions forward
 * to the object installed at that moment, a QtDialogs until InstallDialogs puts another in its
 * place. QtDialogs shows the Qt windows over the active one and waits for the answer before it
 * returns.
 */
#include "common/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {
// Built at the first call, so it does not depend on the order in which static objects of different
// files are set up.
std::unique_ptr<Dialogs>& Installed() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

// Asked anew for each dialog; null when no window of the application is active, and the dialog
// then has no parent.
QWidget* Parent() {
    return QApplication::activeWindow();
}
}  // namespace

// The previous object is destroyed here, so a reference obtained from CurrentDialogs must not be
// kept across this call. The new pointer must hold an object, since CurrentDialogs dereferences
// it.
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
bool AskYesNo(const QString& caption, const QString& text) {
    return CurrentDialogs().AskYesNo(caption, text);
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
    QMessageBox::critical(Parent(), QStringLiteral("Error"), text);
}

void QtDialogs::MessageBox(const QString& text) {
    QMessageBox::information(Parent(), QStringLiteral("Discarium"), text);
}

bool QtDialogs::AskYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, Parent());
    // Escape or closing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::AskOkCancel(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, Parent());
    return box.exec() == QMessageBox::Ok;
}

QString QtDialogs::InputBox(const QString& caption, const QString& prompt, const QString& proposed) {
    bool ok = false;
    const QString answer = QInputDialog::getText(Parent(), caption, prompt, QLineEdit::Normal, proposed, &ok);
    // Cancel gives back the proposed text, the same as accepting it unchanged; a caller that must
    // tell the two apart uses InputQuery.
    return ok ? answer : proposed;
}

std::optional<QString> QtDialogs::InputQuery(const QString& caption, const QString& prompt,
                                             const QString& proposed) {
    bool ok = false;
    const QString answer = QInputDialog::getText(Parent(), caption, prompt, QLineEdit::Normal, proposed, &ok);
    // An accepted empty text is still an answer; only Cancel gives no value.
    if (!ok) return std::nullopt;
    return answer;
}

// Empty when the user cancels.
QString QtDialogs::OpenFileName(const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(Parent(), caption, folder, filter);
}

QString QtDialogs::SaveFileName(const QString& caption, const QString& path, const QString& filter,
                                const QString& defaultSuffix) {
    // The dialog adds the suffix before it asks about replacing, so the question names the real file.
    QFileDialog dialog(Parent(), caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Allows a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

// Empty when the user cancels, as with the file dialogs.
QString QtDialogs::FolderName(const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(Parent(), caption, folder);
}

// fromLocalFile also keeps a # or % in a file name as part of the name, where parsing the text as
// a URL would give these marks their special meaning.
void QtDialogs::OpenDocument(const QString& pathOrUrl) {
    // Never through a shell command line: a file goes as a file URL, anything else as a URL.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    QDesktopServices::openUrl(url);
}

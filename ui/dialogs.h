#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

// The answer Enter gives to a question: No where Yes cannot be undone, so a stray key changes nothing.
enum class DefaultAnswer { Yes, No };

// Every message box, question, chooser and shell "open" of the program goes through this seam,
// so that tests can script the answers and see what was shown.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Error icon, caption "Error", one OK button.
    virtual void ErrorBox(const QString& text) = 0;
    // Caption "Discarium", one OK button.
    virtual void MessageBox(const QString& text) = 0;
    // Buttons Yes and No, no icon; true for Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text, DefaultAnswer byDefault) = 0;
    // Buttons OK and Cancel; true for OK.
    virtual bool AskOkCancel(const QString& caption, const QString& text) = 0;
    // Cancelling gives back the proposed answer.
    virtual QString InputBox(const QString& caption, const QString& prompt, const QString& proposed) = 0;
    // As InputBox, but Cancel answers nothing.
    virtual std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                              const QString& proposed) = 0;
    // Empty when cancelled.
    virtual QString OpenFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // Asks before replacing a file; a name typed without extension gets defaultSuffix.
    virtual QString SaveFileName(const QString& caption, const QString& path, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    virtual QString FolderName(const QString& caption, const QString& folder) = 0;
    // The desktop's "open" on a file, folder, web address or mailto: link; the result is not examined.
    virtual void OpenDocument(const QString& pathOrUrl) = 0;
};

// Installs the implementation in use (the program installs QtDialogs, tests a scripted one).
void InstallDialogs(std::unique_ptr<Dialogs> dialogs);
Dialogs& CurrentDialogs();

// Shorthands for the installed implementation.
void ErrorBox(const QString& text);
void MessageBox(const QString& text);
bool AskYesNo(const QString& caption, const QString& text, DefaultAnswer byDefault = DefaultAnswer::Yes);
bool AskOkCancel(const QString& caption, const QString& text);
QString InputBox(const QString& caption, const QString& prompt, const QString& proposed);
std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& proposed);
void OpenDocument(const QString& pathOrUrl);

// The real dialogs, on Qt.
class QtDialogs : public Dialogs {
  public:
    void ErrorBox(const QString& text) override;
    void MessageBox(const QString& text) override;
    bool AskYesNo(const QString& caption, const QString& text, DefaultAnswer byDefault) override;
    bool AskOkCancel(const QString& caption, const QString& text) override;
    QString InputBox(const QString& caption, const QString& prompt, const QString& proposed) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& proposed) override;
    QString OpenFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& path, const QString& filter,
                         const QString& defaultSuffix) override;
    QString FolderName(const QString& caption, const QString& folder) override;
    void OpenDocument(const QString& pathOrUrl) override;
};

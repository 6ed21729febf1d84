/*
 * Stands in for the real dialogs without opening a window. A call first appends what would have
 * been shown to the shown list, then, if it needs a reply, takes the next queued answer through
 * Answer. The queue is not sorted by kind, so a test must queue its answers in the order in which
 * the boxes will come up.
 */
#include "tests/support/scripted_dialogs.h"

#include <QFileInfo>

QStringList ScriptedDialogs::Texts(Kind kind) const {
    QStringList texts;
    for (const Shown& box : shown)
        if (box.kind == kind) texts.append(box.text);
    return texts;
}

// Takes the oldest answer, or the fallback when none is queued. A queued null QVariant counts as
// an answer and is returned as it is.
QVariant ScriptedDialogs::Answer(const QVariant& fallback) {
    return answers.isEmpty() ? fallback : answers.dequeue();
}

void ScriptedDialogs::ErrorBox(const QString& text) {
    shown.append({Kind::Error, QStringLiteral("Error"), text});
}

void ScriptedDialogs::MessageBox(const QString& text) {
    shown.append({Kind::Message, QStringLiteral("Discarium"), text});
}

// The default button is only recorded: with an empty queue the reply is false even for
// DefaultAnswer::Yes.
bool ScriptedDialogs::AskYesNo(const QString& caption, const QString& text, DefaultAnswer byDefault) {
    shown.append({Kind::YesNo, caption, text, byDefault});
    return Answer(false).toBool();
}

bool ScriptedDialogs::AskOkCancel(const QString& caption, const QString& text) {
    shown.append({Kind::OkCancel, caption, text});
    return Answer(false).toBool();
}

QString ScriptedDialogs::InputBox(const QString& caption, const QString& prompt, const QString& proposed) {
    shown.append({Kind::Input, caption, prompt});
    return Answer(proposed).toString();
}

std::optional<QString> ScriptedDialogs::InputQuery(const QString& caption, const QString& prompt,
                                                   const QString& proposed) {
    shown.append({Kind::Input, caption, prompt});
    const QVariant answer = Answer(proposed);
    // The proposed text makes a valid QVariant even when it is empty, so only a queued null one
    // ends here as Cancel.
    if (!answer.isValid()) return std::nullopt;
    return answer.toString();
}

QString ScriptedDialogs::OpenFileName(const QString& caption, const QString& folder, const QString&) {
    shown.append({Kind::OpenFile, caption, folder});
    return Answer(QString()).toString();
}

QString ScriptedDialogs::SaveFileName(const QString& caption, const QString& path, const QString&,
                                      const QString& defaultSuffix) {
    shown.append({Kind::SaveFile, caption, path});
    // As the real dialog does: a name typed without an extension gets the default one.
    QString answer = Answer(QString()).toString();
    // With the suffix "csv", "list" becomes "list.csv" while "list.txt" stays. An empty answer
    // means cancelled and must stay empty.
    if (!answer.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
        answer += u'.' + defaultSuffix;
    return answer;
}

QString ScriptedDialogs::FolderName(const QString& caption, const QString& folder) {
    shown.append({Kind::Folder, caption, folder});
    return Answer(QString()).toString();
}

void ScriptedDialogs::OpenDocument(const QString& pathOrUrl) {
    shown.append({Kind::Open, QString(), pathOrUrl});
}

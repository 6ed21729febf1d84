#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>

#include "ui/dialogs.h"

// Records every box shown and answers from a queue. Without a queued answer a question is
// answered No/Cancel, an input box gives its proposed answer and a chooser gives nothing. An
// input query answers Cancel to a queued null QVariant().
class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind { Error, Message, YesNo, OkCancel, Input, OpenFile, SaveFile, Folder, Open };
    struct Shown {
        Kind kind;
        QString caption;
        QString text;
        DefaultAnswer byDefault = DefaultAnswer::Yes;  // of a question
    };

    QList<Shown> shown;
    QQueue<QVariant> answers;

    // The texts of the boxes of one kind, in order.
    QStringList Texts(Kind kind) const;
    QStringList Errors() const { return Texts(Kind::Error); }
    QStringList Messages() const { return Texts(Kind::Message); }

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

  private:
    QVariant Answer(const QVariant& fallback);
};

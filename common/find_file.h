#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <set>

enum class TAttrOption { ffReadOnly, ffHidden, ffSystem, ffVolumeID, ffDirectory, ffArchive };
using TAttrOptions = std::set<TAttrOption>;

// Lists the entries of a folder, or of its whole tree breadth-first, that match a name pattern.
// Normal, read-only and archive files always match; hidden files (a leading dot here) and folders
// only when their kind is in Attributes. Paths are the folder with a trailing delimiter followed
// by the entry's name.
class TFindFile : public QObject {
    Q_OBJECT
  public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TNewPathEvent = std::function<void(QObject* sender, const QString& newPath, bool& abort)>;

    explicit TFindFile(QObject* owner = nullptr);

    bool Recurse = false;
    QString Directory;
    QString Filter = QStringLiteral("*.*");
    TAttrOptions Attributes{TAttrOption::ffReadOnly, TAttrOption::ffHidden, TAttrOption::ffSystem,
                            TAttrOption::ffArchive};
    TNotifyEvent BeforeExecute;
    TNotifyEvent AfterExecute;
    TNewPathEvent OnNewPath;

    const QStringList& Files() const { return FFiles; }
    void SetFiles(const QStringList& files) { FFiles = files; }

    void Execute();

  private:
    int AttributeMask() const;
    void SearchFolder(const QString& folder, int mask);
    void SearchTree(const QString& root, int mask);

    QStringList FFiles;
    bool FAbort = false;
};

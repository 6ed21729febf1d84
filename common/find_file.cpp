/*
 * Gathers the paths of entries whose name fits the filter and whose kind is admitted. Execute
 * clears the previous result, then lists one folder or lets SearchTree pass each folder of the
 * tree to SearchFolder. OnNewPath runs before a folder is listed and can stop the search; paths
 * gathered until then stay in FFiles.
 */
#include "common/find_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <deque>

namespace {
// One bit for each position in the enum: ffDirectory has the value 4 and gives 1 << 4 = 16.
constexpr int Bit(TAttrOption option) {
    return 1 << static_cast<int>(option);
}

QString WithDelimiter(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// "*.*" means every name, as it always has on the platform the pattern comes from.
QRegularExpression PatternFor(const QString& filter) {
    // Taken literally, "*.*" would demand a dot and miss a name such as README.
    const QString pattern =
        (filter == QStringLiteral("*.*") || filter.isEmpty()) ? QStringLiteral("*") : filter;
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}
}  // namespace

TFindFile::TFindFile(QObject* owner) : QObject(owner) {}

int TFindFile::AttributeMask() const {
    int mask = 0;
    for (TAttrOption option : Attributes) mask += Bit(option);
    return mask;
}

void TFindFile::Execute() {
    // A previous abort does not stop a new search.
    FAbort = false;
    // Taken before BeforeExecute runs: that handler can still change Directory, Filter or Recurse
    // for this search, but not Attributes.
    const int mask = AttributeMask();
    FFiles.clear();
    if (BeforeExecute) BeforeExecute(this);
    if (!Directory.isEmpty()) {
        if (Recurse)
            SearchTree(Directory, mask);
        else
            SearchFolder(Directory, mask);
    }
    // Runs after an abort and with an empty Directory too.
    if (AfterExecute) AfterExecute(this);
}

void TFindFile::SearchFolder(const QString& folder, int mask) {
    const QString path = WithDelimiter(folder);
    // The handler gets FAbort by reference; setting it skips this folder and also ends the loop in
    // SearchTree.
    if (OnNewPath) OnNewPath(this, path, FAbort);
    if (FAbort) return;
    const QRegularExpression pattern = PatternFor(Filter);
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!pattern.match(entry.fileName()).hasMatch()) continue;
        if (entry.isDir() && !(mask & Bit(TAttrOption::ffDirectory))) continue;
        // A hidden folder must pass both tests, so it needs both bits.
        if (entry.isHidden() && !(mask & Bit(TAttrOption::ffHidden))) continue;
        FFiles.append(path + entry.fileName());
    }
}

void TFindFile::SearchTree(const QString& root, int mask) {
    std::deque<QString> queue{WithDelimiter(root)};
    while (!queue.empty() && !FAbort) {
        const QString folder = queue.front();
        // Neither the filter nor Attributes applies here, so "*.jpg" still finds pictures inside a
        // folder named "covers".
        const QStringList subFolders =
            QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& sub : subFolders) queue.push_back(folder + sub + u'/');
        SearchFolder(folder, mask);
        queue.pop_front();
    }
}

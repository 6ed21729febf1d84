// The file finder: order, kinds of entries, events and abort.
#include <QtTest>

#include "common/find_file.h"

namespace {
// Builds a small real tree and runs TFindFile over it with different settings. Qt Test calls init
// before each test function, so FDir and FRoot are always fresh. FRoot ends in a slash, and
// Relative cuts that many characters off the front of each result, leaving short names such as
// "A/a1.txt" whose order is compared too.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QStringList Relative(const QStringList& paths, const QString& root) {
    QStringList out;
    for (const QString& p : paths) out.append(p.mid(root.size()));
    return out;
}
}  // namespace

class FindFileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void oneFolderGivesFilesWithHiddenOnes();
    void foldersOnlyWithDirectory();
    void treeIsBreadthFirst();
    void trailingDelimiterMakesNoDifference();
    void emptyDirectoryStillRaisesEvents();
    void abortFromNewPath();
    void filterWithWildcards();

  private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FRoot;
};

void FindFileTest::init() {
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its tree from disk.
    FDir = std::make_unique<QTemporaryDir>();
    FRoot = FDir->path() + u"/D/"_qs;
    Touch(FRoot + u"d1.txt"_qs);
    Touch(FRoot + u".hidden"_qs);
    Touch(FRoot + u"noext"_qs);
    Touch(FRoot + u"A/a1.txt"_qs);
    Touch(FRoot + u"A/C/c1.txt"_qs);
    Touch(FRoot + u"B/b1.txt"_qs);
}

void FindFileTest::oneFolderGivesFilesWithHiddenOnes() {
    TFindFile find;
    find.Directory = FRoot;
    find.Execute();
    QCOMPARE(Relative(find.Files(), FRoot), (QStringList{u".hidden"_qs, u"d1.txt"_qs, u"noext"_qs}));
    // Assigning the set replaces the defaults, which let hidden files through: ".hidden" drops out
    // and the two visible files stay.
    find.Attributes = {TAttrOption::ffReadOnly, TAttrOption::ffArchive};
    find.Execute();
    QCOMPARE(Relative(find.Files(), FRoot), (QStringList{u"d1.txt"_qs, u"noext"_qs}));
}

void FindFileTest::foldersOnlyWithDirectory() {
    TFindFile find;
    find.Directory = FRoot;
    // Inserting keeps the defaults, so ".hidden" is still found. Folders are sorted in among the
    // files, and without Recurse nothing inside A or B appears.
    find.Attributes.insert(TAttrOption::ffDirectory);
    find.Execute();
    QCOMPARE(Relative(find.Files(), FRoot),
             (QStringList{u".hidden"_qs, u"A"_qs, u"B"_qs, u"d1.txt"_qs, u"noext"_qs}));
}

void FindFileTest::treeIsBreadthFirst() {
    TFindFile find;
    find.Directory = FRoot;
    find.Recurse = true;
    find.Filter = u"*.txt"_qs;
    QStringList visited;
    find.OnNewPath = [&](QObject*, const QString& path, bool&) { visited.append(path.mid(FRoot.size())); };
    find.Execute();
    // A and B are both finished before A/C is entered. The "*.txt" filter picks files only:
    // folders are walked although their names do not match.
    QCOMPARE(Relative(find.Files(), FRoot),
             (QStringList{u"d1.txt"_qs, u"A/a1.txt"_qs, u"B/b1.txt"_qs, u"A/C/c1.txt"_qs}));
    QCOMPARE(visited, (QStringList{u""_qs, u"A/"_qs, u"B/"_qs, u"A/C/"_qs}));
}

void FindFileTest::trailingDelimiterMakesNoDifference() {
    TFindFile with, without;
    with.Directory = FRoot;
    // Drops the final slash. The full paths are compared, so a missing or doubled delimiter in the
    // results would show.
    without.Directory = FRoot.chopped(1);
    with.Recurse = without.Recurse = true;
    with.Execute();
    without.Execute();
    QCOMPARE(without.Files(), with.Files());
}

void FindFileTest::emptyDirectoryStillRaisesEvents() {
    TFindFile find;
    QStringList events;
    // Execute must clear results left from before even when Directory is empty and no path is
    // visited.
    find.SetFiles({u"stale"_qs});
    find.BeforeExecute = [&](QObject*) { events.append(u"before"_qs); };
    find.AfterExecute = [&](QObject*) { events.append(u"after"_qs); };
    find.OnNewPath = [&](QObject*, const QString&, bool&) { events.append(u"path"_qs); };
    find.Execute();
    QCOMPARE(events, (QStringList{u"before"_qs, u"after"_qs}));
    QVERIFY(find.Files().isEmpty());
}

void FindFileTest::abortFromNewPath() {
    TFindFile find;
    find.Directory = FRoot;
    find.Recurse = true;
    find.Filter = u"*.txt"_qs;
    // An abort on entering B takes effect before its files are gathered: d1.txt and A/a1.txt,
    // found earlier, are kept, while b1.txt and the deeper c1.txt are not reached.
    find.OnNewPath = [&](QObject*, const QString& path, bool& abort) { abort = path.endsWith(u"/B/"_qs); };
    find.Execute();
    QCOMPARE(Relative(find.Files(), FRoot), (QStringList{u"d1.txt"_qs, u"A/a1.txt"_qs}));
}

void FindFileTest::filterWithWildcards() {
    TFindFile find;
    find.Directory = FRoot;
    // "?" stands for one character and case is ignored, so the pattern takes d1.txt.
    find.Filter = u"D?.TXT"_qs;
    find.Execute();
    QCOMPARE(Relative(find.Files(), FRoot), QStringList{u"d1.txt"_qs});
}

QTEST_MAIN(FindFileTest)
#include "find_file_test.moc"

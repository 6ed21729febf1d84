// Copies and text files: the bytes written, and nothing half-written on failure.
#include <QtTest>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "common/copy_file.h"
#include "data/text_file.h"

namespace {
// Checks file copies, Windows-1252 encoding, line writing and folder paths, using real files in a
// temporary directory wherever a file is needed. Read and Write handle raw bytes, without Qt's
// text mode, so line ends and encoded characters are compared exactly as stored. Read gives an
// empty array for a file it cannot open, which then fails the comparison with the expected
// content.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QVERIFY returns only from this helper: the failure is recorded, but the calling test goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}  // namespace

class FilesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void copyReplacesAndCreatesFolders();
    void copyOfMissingSourceFails();
    void windows1252_data();
    void windows1252();
    void linesEndWithCrLfWithoutMark();
    void failedWriteLeavesOldFile();
    void folderPaths();
};

void FilesTest::copyReplacesAndCreatesFolders() {
    QTemporaryDir dir;
    Write(dir.filePath(u"src.bin"_qs), "new content");
    // Longer than the source on purpose: a copy that wrote over it without truncating would leave
    // a tail after "new content".
    Write(dir.filePath(u"old.bin"_qs), "old content that is longer");
    QVERIFY(CopyFileShell(dir.filePath(u"src.bin"_qs), dir.filePath(u"old.bin"_qs)));
    QCOMPARE(Read(dir.filePath(u"old.bin"_qs)), QByteArray("new content"));
    QVERIFY(CopyFileShell(dir.filePath(u"src.bin"_qs), dir.filePath(u"a/b/c/copy.bin"_qs)));
    QCOMPARE(Read(dir.filePath(u"a/b/c/copy.bin"_qs)), QByteArray("new content"));
}

void FilesTest::copyOfMissingSourceFails() {
    QTemporaryDir dir;
    Write(dir.filePath(u"target"_qs), "keep");
    QVERIFY(!CopyFileShell(dir.filePath(u"missing"_qs), dir.filePath(u"target"_qs)));
    // A failed copy must leave the target as it was, neither emptied nor removed.
    QCOMPARE(Read(dir.filePath(u"target"_qs)), QByteArray("keep"));
}

void FilesTest::windows1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("euro") << u"€"_qs << false << QByteArray("\x80");
    QTest::newRow("a grave") << u"à"_qs << false << QByteArray("\xe0");
    QTest::newRow("quotes and dash") << u"“x”—"_qs << false << QByteArray("\x93x\x94\x97");
    QTest::newRow("ascii") << u"a\"b%"_qs << false << QByteArray("a\"b%");
    // The note lies beyond 16 bits and takes two QString units, yet counts as one character: with
    // the omega that makes two question marks, not three.
    QTest::newRow("outside, text") << u"a🎵Ω"_qs << false << QByteArray("a??");
    // The reference holds the whole code point in decimal, 127925 for U+1F3B5, not its two
    // surrogate halves.
    QTest::newRow("outside, html") << u"a🎵Ω"_qs << true << QByteArray("a&#127925;&#937;");
}

void FilesTest::windows1252() {
    QFETCH(QString, text);
    QFETCH(bool, html);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToWindows1252(text, html ? Unmappable::CharacterReference : Unmappable::QuestionMark), bytes);
}

void FilesTest::linesEndWithCrLfWithoutMark() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.txt"_qs);
    WriteTextLines(path, {u"città €"_qs, QString(), u"fine"_qs}, Unmappable::QuestionMark);
    // The empty string becomes a bare CR LF, and the last line is ended like the others.
    QCOMPARE(Read(path), QByteArray("citt\xe0 \x80\r\n\r\nfine\r\n"));
}

void FilesTest::failedWriteLeavesOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.txt"_qs);
    Write(path, "old");
    // A folder where the file should go makes the final rename fail.
    const QString blocked = dir.filePath(u"blocked"_qs);
    QDir().mkpath(blocked + u"/inside"_qs);
    bool failed = false;
    try {
        WriteTextLines(blocked, {u"x"_qs}, Unmappable::QuestionMark);
    } catch (const AppError&) {
        failed = true;
    }
    QVERIFY(failed);
    QVERIFY(QFileInfo(blocked).isDir());
    // A folder that does not exist: nothing is created, the error says why.
    failed = false;
    try {
        WriteTextLines(dir.filePath(u"nowhere/out.txt"_qs), {u"x"_qs}, Unmappable::QuestionMark);
    } catch (const AppError& error) {
        failed = !error.Message().isEmpty();
    }
    QVERIFY(failed);
    QCOMPARE(Read(path), QByteArray("old"));
    // Only out.txt may be listed, so a temporary file left in view by either failure is caught.
    // The "blocked" folder does not count, since QDir::Files leaves folders out.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"out.txt"_qs});
}

// The root folder keeps its single delimiter: a backup beside "/x" puts its covers in "/cover_bak".
void FilesTest::folderPaths() {
    QCOMPARE(FolderOf(u"/x.mdbbak"_qs), u"/"_qs);
    QCOMPARE(FolderOf(u"/a/b/x.mdb"_qs), u"/a/b/"_qs);
    QCOMPARE(WithDelimiter(u"/"_qs), u"/"_qs);
    QCOMPARE(WithDelimiter(u"/a"_qs), u"/a/"_qs);
    // Both trailing slashes go, while the root below keeps its one, as an empty path would no
    // longer name it.
    QCOMPARE(WithoutDelimiter(u"/a//"_qs), u"/a"_qs);
    QCOMPARE(WithoutDelimiter(u"/"_qs), u"/"_qs);
}

QTEST_MAIN(FilesTest)
#include "files_test.moc"

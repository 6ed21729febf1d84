// Why a file could not be read or written, in our own words whatever language the system speaks.
#include <unistd.h>

#include <QtTest>
#include <cerrno>
#include <cstring>

#include "common/app_error.h"
#include "data/csv_reader.h"
#include "data/file_errors.h"
#include "data/text_file.h"

// Provokes real file failures and checks the exact Italian message each one gives, then checks the
// wording for a list of system error codes directly. The table of rows names an action, a path and
// a message, while failuresMet builds the folder those paths refer to, so a new row may need a new
// entry there as well. The last test needs no files and calls FileCauseText alone.
class FileCausesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void failuresMet_data();
    void failuresMet();
    void neverTheSystemsWords();
};

void FileCausesTest::failuresMet_data() {
    QTest::addColumn<QString>("action");   // "write" a text file or "read" a CSV file
    QTest::addColumn<QString>("path");     // below the test's folder
    QTest::addColumn<QString>("message");  // "%1" is the test's folder
    // Nothing creates "manca", so the message names the folder that is lacking and not the file
    // that was to go into it.
    QTest::newRow("missing folder")
        << u"write"_qs << u"manca/out.txt"_qs
        << u"Impossibile scrivere nella cartella \"%1manca\": il file o la cartella non esiste"_qs;
    QTest::newRow("file where a folder should be")
        << u"write"_qs << u"file.txt/out.txt"_qs
        << u"Impossibile scrivere nella cartella \"%1file.txt\": una parte del percorso non è una cartella"_qs;
    // Here the path itself is the folder, so the message names the whole path as the file.
    QTest::newRow("folder where the file should be")
        << u"write"_qs << u"cartella"_qs
        << u"Impossibile scrivere il file \"%1cartella\": al suo posto c'è una cartella"_qs;
    QTest::newRow("read-only folder") << u"write"_qs << u"sola lettura/out.txt"_qs
                                      << u"Impossibile scrivere nella cartella \"%1sola lettura\": permesso "
                                         u"negato: controlla i permessi del "
                                         u"file e della sua cartella"_qs;
    QTest::newRow("missing file")
        << u"read"_qs << u"manca.csv"_qs
        << u"Impossibile aprire il file \"%1manca.csv\": il file o la cartella non esiste"_qs;
}

void FileCausesTest::failuresMet() {
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The slash belongs to the folder because the messages join "%1" directly to the name.
    const QString folder = dir.path() + u'/';
    // The temporary object closes at the end of the statement and leaves an empty file behind.
    QFile(folder + u"file.txt"_qs).open(QIODevice::WriteOnly);
    QDir().mkpath(folder + u"cartella/dentro"_qs);
    QDir().mkpath(folder + u"sola lettura"_qs);
    // Without the write permission entries can still be looked up but none can be created.
    QFile(folder + u"sola lettura"_qs).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    if (path.startsWith(u"sola lettura") && ::geteuid() == 0)
        QSKIP("folder permissions do not hold back root");
    try {
        // For a read, the constructor alone must open the file and throw; no line is ever asked
        // for.
        if (action == u"write"_qs)
            WriteTextLines(folder + path, {u"x"_qs}, Unmappable::QuestionMark);
        else
            CsvReader reader(folder + path);
        QFAIL("no failure");
    } catch (const AppError& error) {
        QCOMPARE(error.Message(), message.arg(folder));
    }
}

// A cause the system would name in its own language is told in ours.
void FileCausesTest::neverTheSystemsWords() {
    QStringList seen;
    for (int cause : {EACCES, EPERM, ENOENT, ENOTDIR, EISDIR, ENOSPC, EROFS, ENAMETOOLONG, EMFILE, EIO, EBUSY,
                      EEXIST, EXDEV, ELOOP}) {
        const QString text = FileCauseText(cause);
        // Searching inside the text also catches a system phrase wrapped in a longer sentence of
        // ours.
        QVERIFY2(!text.contains(QString::fromLocal8Bit(std::strerror(cause)), Qt::CaseInsensitive),
                 qPrintable(text));
        // Each code needs wording of its own: EACCES and EPERM may not share a text, nor may two
        // codes fall back on one general phrase.
        QVERIFY2(!seen.contains(text), qPrintable(text));
        seen.append(text);
    }
}

QTEST_MAIN(FileCausesTest)
#include "file_causes_test.moc"

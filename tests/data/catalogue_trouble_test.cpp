// A catalogue in trouble: damage found in the background, and the common causes of a refused
// write told in plain words.
#include <unistd.h>

#include <QtTest>

#include "common/app_error.h"
#include "data/catalogue_health.h"
#include "data/titles.h"
#include "tests/support/catalogue_faults.h"
#include "tests/support/fixture.h"

namespace {
// Puts a test catalogue into a named fault and checks what the data code reports. One table drives
// the health check, from Start to RequireSound; the other provokes a failing read or write and
// compares the cause and the full message of the AppError. The messages are plain Italian followed
// by a detail in brackets, so both tests complete this shared beginning with a detail of their
// own.
const QString kDamaged =
    u"Il database è danneggiato: ripristina una copia di sicurezza da \"Avanzate ...\""_qs;
}  // namespace

class CatalogueTroubleTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void damageFound_data();
    void damageFound();
    void causesInPlainWords_data();
    void causesInPlainWords();
};

void CatalogueTroubleTest::damageFound_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("sound") << u"none"_qs << false;
    QTest::newRow("cut short") << u"cut short"_qs << true;
    QTest::newRow("page of garbage") << u"page of garbage"_qs << true;
    QTest::newRow("identity counter spent") << u"identity counter spent"_qs << true;
    // A lock held elsewhere can stop the check from reading, but it says nothing about the file's
    // soundness, so no damage may be reported.
    QTest::newRow("locked, not damaged") << u"exclusive"_qs << false;
}

void CatalogueTroubleTest::damageFound() {
    QFETCH(QString, fault);
    QFETCH(bool, damaged);
    TestWorld world;
    DamageCatalogue(world, fault);
    // Declared outside the condition so that the locking connection lives until the test ends,
    // past the whole check.
    std::unique_ptr<Database> other;
    if (fault == u"exclusive"_qs) other = HoldLock(world.CatalogueFile(), fault);
    CatalogueHealth health(world.CatalogueFile());
    health.Start();
    QString refusal;
    try {
        // Expected to throw for damage alone. Without an exception the refusal stays empty, which
        // is what the rows without damage compare with.
        health.RequireSound();
    } catch (const AppError& error) {
        QCOMPARE(error.Why(), AppError::Cause::Damaged);
        refusal = error.Message();
    }
    QCOMPARE(!health.Damage().isEmpty(), damaged);
    QCOMPARE(refusal, damaged ? kDamaged + u" ("_qs + health.Damage() + u')' : QString());
}

void CatalogueTroubleTest::causesInPlainWords_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("message");
    QTest::newRow("in use by another program")
        << u"in use"_qs << int(AppError::Cause::InUse)
        << u"Il database è in uso da un altro programma: chiudi l'altro programma e riprova (database is "
           "locked)"_qs;
    QTest::newRow("read-only connection")
        << u"read-only"_qs << int(AppError::Cause::ReadOnly)
        << u"Il database è di sola lettura: controlla i permessi del file e della sua cartella (attempt to "
           "write a readonly database)"_qs;
    // SQLite needs to create a side file next to the database when writing, so a folder closed to
    // writing fails as "unable to open". The cause must still be ReadOnly, as for a read-only
    // connection.
    QTest::newRow("read-only folder")
        << u"read-only folder"_qs << int(AppError::Cause::ReadOnly)
        << u"Il database è di sola lettura: controlla i permessi del file e della sua cartella (unable to "
           "open database file)"_qs;
    QTest::newRow("disk full")
        << u"full"_qs << int(AppError::Cause::DiskFull)
        << u"Il disco è pieno: libera dello spazio e riprova (database or disk is full)"_qs;
    QTest::newRow("damaged") << u"damaged"_qs << int(AppError::Cause::Damaged)
                             << kDamaged + u" (database disk image is malformed)"_qs;
}

void CatalogueTroubleTest::causesInPlainWords() {
    QFETCH(QString, fault);
    QFETCH(int, cause);
    QFETCH(QString, message);
    TestWorld world;
    std::unique_ptr<Database> other;
    const QString folder = QFileInfo(world.CatalogueFile()).absolutePath();
    if (fault == u"in use"_qs) {
        world.Db();  // opened before the other program came
        other = HoldLock(world.CatalogueFile(), u"exclusive"_qs);
    } else if (fault == u"read-only"_qs) {
        // Only this connection refuses to write; the file and its permissions stay as they were.
        world.Db().Exec(u"PRAGMA query_only = 1"_qs);
    } else if (fault == u"read-only folder"_qs) {
        // Root may write whatever the permission bits say, so the fault could not be brought
        // about.
        if (geteuid() == 0) QSKIP("Folder permissions do not hold back root");
        QVERIFY(QFile(folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == u"full"_qs) {
        world.Db().Exec(u"PRAGMA max_page_count = 1"_qs);  // the file's own size: not a page more
    } else if (fault == u"damaged"_qs) {
        DamageCatalogue(world, u"page of garbage"_qs);
    }
    QString shown;
    // If nothing is thrown, the message stays empty and the cause Other, which no row expects, so
    // the test fails.
    AppError::Cause why = AppError::Cause::Other;
    try {
        if (fault == u"damaged"_qs) {
            // Damage is met by reading: running through the table makes SQLite load its pages. The
            // other faults need a write to show.
            world.Db().Prepare(u"SELECT * FROM Destinatari"_qs).Run();
        } else {
            // A title of 20000 characters makes the insert ask for new pages, which the "full"
            // limit refuses; a short one might fit into space already there.
            AppendTitle(world.Db(), {.titolo = QString(20000, u'x'), .tipo = 1},
                        QDateTime::currentDateTime());
        }
    } catch (const AppError& error) {
        shown = error.Message();
        why = error.Why();
    }
    // Write permission comes back before the comparisons, because a failing QCOMPARE returns at
    // once and would leave a folder whose files cannot be deleted.
    QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(shown, message);
    QCOMPARE(int(why), cause);
}

QTEST_MAIN(CatalogueTroubleTest)
#include "catalogue_trouble_test.moc"

/*
 * Builds the throwaway program folder a test runs in and fills its catalogue with rows. The
 * constructor lays out the catalogue, style sheets and settings under a temporary directory, then
 * points the process-wide app folder, settings path and dialogs there, so two worlds alive at once
 * would overwrite each other's setup. The row builders write through whichever open connection
 * they are given. WhenModal and ModalWaitPending share one counter, which tells other helpers that
 * a test wants the next modal dialog for itself.
 */
#include "tests/support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "common/app_folder.h"

TestWorld::TestWorld() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QDir(FDir.path()).mkpath(QStringLiteral("data"));
    QDir(FDir.path()).mkpath(QStringLiteral("settings"));
    QFile::copy(QStringLiteral(DISCARIUM_SUPPLIED_CATALOGUE), CatalogueFile());
    // QFile::copy carries the source's permissions over, so a read-only source would leave a
    // catalogue that the test cannot write to.
    QFile(CatalogueFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The style sheet in use and its default, as the build puts them beside the program.
    for (const char* name : {"style.css", "style.bak"}) {
        QFile::copy(QStringLiteral(DISCARIUM_STYLE_SHEET), Folder() + QLatin1StringView(name));
        QFile(Folder() + QLatin1StringView(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // QSettings::setPath affects only QSettings objects created later, so this must come before
    // the code that reads settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.path() + QStringLiteral("/settings"));
    SetAppFolderForTests(FDir.path());
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before the move empties dialogs; Dialogs() dereferences it, so it
    // is usable only while these dialogs stay installed.
    FDialogs = dialogs.get();
    InstallDialogs(std::move(dialogs));
}

TestWorld::~TestWorld() {
    // Closes the catalogue while its folder still exists: FDir removes the directory only after
    // this body has run.
    FDb.reset();
    SetAppFolderForTests(QString());
    InstallDialogs(std::make_unique<QtDialogs>());
}

QString TestWorld::Folder() const {
    return FDir.path() + u'/';
}
QString TestWorld::CatalogueFile() const {
    return Folder() + QStringLiteral("data/Discarium.mdb");
}
QString TestWorld::SettingsFile() const {
    return Folder() + QStringLiteral("settings/Velmora/Discarium.ini");
}

Database& TestWorld::Db() {
    if (!FDb) FDb = Database::Open(CatalogueFile());
    return *FDb;
}

void TestWorld::CloseDb() {
    FDb.reset();
}

qint64 AddTitle(Database& db, const TitleRow& row) {
    return db.Append(QStringLiteral("Materiali"), {{QStringLiteral("Titolo"), row.titolo},
                                                   {QStringLiteral("Tipo"), row.tipo},
                                                   {QStringLiteral("Quantita"), row.quantita},
                                                   {QStringLiteral("Marcatore"), row.marcatore},
                                                   {QStringLiteral("Numerazione"), row.numerazione},
                                                   {QStringLiteral("DataInserimento"), row.data},
                                                   {QStringLiteral("Voto"), row.voto},
                                                   {QStringLiteral("Nota"), row.nota},
                                                   {QStringLiteral("Copertina"), row.copertina},
                                                   {QStringLiteral("Eliminato"), row.eliminato}});
}

qint64 AddType(Database& db, const QString& descrizione, qint64 ordine, const QString& eliminato) {
    return db.Append(QStringLiteral("Tipi"), {{QStringLiteral("Descrizione"), descrizione},
                                              {QStringLiteral("Ordine"), ordine},
                                              {QStringLiteral("Eliminato"), eliminato}});
}

qint64 AddRecipient(Database& db, const QString& nome, const QString& eliminato) {
    return db.Append(QStringLiteral("Destinatari"),
                     {{QStringLiteral("Nome"), nome}, {QStringLiteral("Eliminato"), eliminato}});
}

qint64 AddLoan(Database& db, qint64 materiale, qint64 destinatario, qint64 quantita,
               const QString& eliminato) {
    return db.Append(QStringLiteral("Promemoria"),
                     {{QStringLiteral("Materiale"), materiale},
                      {QStringLiteral("Destinatario"), destinatario},
                      {QStringLiteral("Quantita"), quantita},
                      {QStringLiteral("DataInserimento"), QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
                      {QStringLiteral("Eliminato"), eliminato}});
}

namespace {
int& PendingWaits() {
    static int pending = 0;
    return pending;
}
}  // namespace

bool ModalWaitPending() {
    return PendingWaits() > 0;
}

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs) {
    // Counted at the call, before the timer first fires, so ModalWaitPending() is already true
    // when a dialog opens straight afterwards.
    ++PendingWaits();
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    // A zero interval keeps firing in the nested event loop that a modal dialog runs, which is how
    // action gets in while exec() blocks the test.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action, timeoutMs]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            // The timer is stopped and the count dropped before action runs, since action may spin
            // its own event loop or call WhenModal again for a further dialog.
            timer->stop();
            timer->deleteLater();
            --PendingWaits();
            action(modal);
        } else if (elapsed->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qFatal("No modal dialog opened within %d ms", timeoutMs);
        }
    });
    timer->start();
}

ChosenTitle Named(Database& db, const QString& titolo) {
    Query q =
        db.Prepare(QStringLiteral("SELECT IDMateriale FROM Materiali WHERE Titolo=? ORDER BY IDMateriale"));
    q.Bind(1, titolo);
    // With duplicate titles the lowest IDMateriale wins; with no match the identity is 0.
    return ChosenTitle{q.Next() ? q.IntAt(0) : 0, titolo};
}

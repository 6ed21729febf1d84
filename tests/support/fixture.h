#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "data/database.h"
#include "data/titles.h"
#include "tests/support/scripted_dialogs.h"

// A private world for one test: a program folder holding a copy of the supplied empty catalogue,
// its own settings file, the Italian locale and scripted message boxes.
class TestWorld {
  public:
    TestWorld();
    ~TestWorld();

    QString Folder() const;         // the program's folder, with a trailing delimiter
    QString CatalogueFile() const;  // <folder>data/Discarium.mdb
    QString SettingsFile() const;   // the INI file of the settings
    ScriptedDialogs& Dialogs() { return *FDialogs; }

    // A connection of the test's own to the catalogue (opened on first use).
    Database& Db();
    void CloseDb();

  private:
    QTemporaryDir FDir;
    ScriptedDialogs* FDialogs;
    std::unique_ptr<Database> FDb;
};

// Row builders; every field has a plain default.
struct TitleRow {
    QString titolo = QStringLiteral("Titolo");
    qint64 tipo = 1;
    qint64 quantita = 1;
    QString marcatore;
    QString numerazione;
    QDateTime data = QDateTime(QDate(2024, 1, 1), QTime(12, 0));
    double voto = -0.01;
    QString nota;
    QString copertina;
    QString eliminato = QStringLiteral("N");
};
qint64 AddTitle(Database& db, const TitleRow& row);
// The title of that name added first, as a list row chooses it.
ChosenTitle Named(Database& db, const QString& titolo);
qint64 AddType(Database& db, const QString& descrizione, qint64 ordine,
               const QString& eliminato = QStringLiteral("N"));
qint64 AddRecipient(Database& db, const QString& nome, const QString& eliminato = QStringLiteral("N"));
qint64 AddLoan(Database& db, qint64 materiale, qint64 destinatario, qint64 quantita,
               const QString& eliminato = QStringLiteral("N"));

// Runs action on the next modal dialog that opens (from a zero-delay timer queued now), within
// timeoutMs; a test never hangs on a dialog nobody closes.
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Whether a WhenModal is still waiting for its dialog.
bool ModalWaitPending();

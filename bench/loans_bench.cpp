// Times the lending windows on a large catalogue: the register opening and switching view, a
// partial return, and the recipients list of the loan entry window. A copy of the catalogue gets
// 10,000 recipients and loan rows up to 50,000 first.
// usage: loans_bench <folder holding Discarium.mdb>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/database.h"
#include "loans/loan_entry.h"
#include "loans/loans_register.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace {
// Answers every question as a user returning one medium would.
class Answers : public QtDialogs {
  public:
    // Errors and messages go to stderr, so the timings on stdout stay apart and no box waits for a
    // click.
    void ErrorBox(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void MessageBox(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    // The fixed answer "1" is the number of media to return, so Button2Click runs through without
    // anyone typing.
    std::optional<QString> InputQuery(const QString&, const QString&, const QString&) override {
        return QStringLiteral("1");
    }
};

// Tops the copy up instead of adding a fixed number: each loop starts at the count already there,
// so a catalogue with 200 recipients gets 9,800 more and one with 10,000 or more gets none.
void Fill(const QString& file) {
    auto db = Database::Open(file);
    Transaction transaction(*db);
    qint64 recipients = 0, loans = 0, titles = 0;
    {
        // The highest title id is read, not the number of titles, because the loans below pick ids
        // from 1 up to it. The block ends this query before the inserts begin.
        Query q = db->Prepare(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM Destinatari), "
                           "(SELECT COUNT(*) FROM Promemoria), (SELECT MAX(IDMateriale) FROM Materiali)"));
        q.Next();
        recipients = q.IntAt(0);
        loans = q.IntAt(1);
        titles = q.IntAt(2);
    }
    Query recipient = db->Prepare(
        QStringLiteral("INSERT INTO Destinatari (Nome, Email, Telefono, Eliminato) VALUES (?, ?, ?, 'N')"));
    for (qint64 r = recipients; r < 10000; ++r)
        recipient
            .BindAll({QStringLiteral("Amica %1").arg(r), QStringLiteral("amica%1@example.org").arg(r),
                      QStringLiteral("0%1").arg(r)})
            .Run();
    Query loan = db->Prepare(QStringLiteral(
        "INSERT INTO Promemoria (Materiale, Destinatario, Quantita, DataInserimento, Eliminato) "
        "VALUES (?, ?, ?, '2020-05-01 10:00:00', ?)"));
    // The row number decides everything, so each run on the same catalogue builds the same loans.
    // With 100,000 as the highest id, l = 20 lends title 1 + 158380 % 100000 = 58381 to recipient
    // 21, one medium, already returned. Every fourth row is returned and has an even l, so
    // returned rows hold one medium; the active ones hold one or two, which both returns timed in
    // main need.
    for (qint64 l = loans; l < 50000; ++l)
        loan.BindAll({1 + (l * 7919) % titles, 1 + l % 10000, 1 + l % 2,
                      l % 4 == 0 ? QStringLiteral("Y") : QStringLiteral("N")})
            .Run();
    // One commit covers up to 60,000 inserts; committing each row by itself would make the filling
    // far slower.
    transaction.Commit();
}

double Ms(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is built, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ReadTimeZoneOnce();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: loans_bench <folder of Discarium.mdb>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Discarium.mdb");
    // The copy sits beside the source folder, and Qt removes it with its contents when this object
    // goes out of scope at the end of main.
    QTemporaryDir folder(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/../loans-XXXXXX"));
    const QString file = folder.filePath(QStringLiteral("Discarium.mdb"));
    try {
        CopyCatalogueFile(source, file);
        Fill(file);
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    QTemporaryDir settings;
    UseCatalogueFolder(settings, folder.path());
    // Installed before any window exists, so that no question can reach a real dialog.
    InstallDialogs(std::make_unique<Answers>());
    TfrmMain main;
    if (!main.Started()) return 1;

    QElapsedTimer timer;
    timer.start();
    // Building, showing and the first round of events all count, so the time includes the first
    // drawing and not just the constructor.
    auto window = std::make_unique<TfrmPromemoria>(main, &main);
    window->show();
    QApplication::processEvents();
    std::printf("register opens with %d active loans: %.1f ms\n", window->lista->model()->rowCount(),
                Ms(timer));

    timer.restart();
    // The same button switches both ways: this click shows the returned loans, the next one brings
    // the active ones back.
    window->Button1Click();
    QApplication::processEvents();
    std::printf("switch to %d returned loans: %.1f ms\n", window->lista->model()->rowCount(), Ms(timer));
    timer.restart();
    window->Button1Click();
    QApplication::processEvents();
    std::printf("switch back to %d active loans: %.1f ms\n", window->lista->model()->rowCount(), Ms(timer));

    // A title lent in two media, so that returning one is a partial return.
    qint64 row = -1;
    // Column 1 holds the media count as text. The search stops at the first row that is not "1";
    // without one, row stays -1 and the first loan is selected instead.
    for (int r = 0; r < window->lista->model()->rowCount() && row < 0; ++r)
        if (window->lista->model()->index(r, 1).data().toString() != QStringLiteral("1")) row = r;
    window->lista->selectRow(row < 0 ? 0 : static_cast<int>(row));
    timer.restart();
    window->Button2Click();
    QApplication::processEvents();
    std::printf("partial return of one medium: %.1f ms\n", Ms(timer));

    // A loan of one medium: its return ends in the view of returned loans.
    for (int r = 0; r < window->lista->model()->rowCount(); ++r)
        if (window->lista->model()->index(r, 1).data().toString() == QStringLiteral("1")) {
            window->lista->selectRow(r);
            break;
        }
    timer.restart();
    window->Button2Click();
    QApplication::processEvents();
    std::printf("full return, then %d returned loans shown: %.1f ms\n", window->lista->model()->rowCount(),
                Ms(timer));
    // The register is destroyed before the next timing, so its teardown is not charged to the loan
    // entry window.
    window.reset();

    timer.restart();
    {
        TfrmPromAdd entry(main, LoanRequest{}, &main);
        entry.show();
        QApplication::processEvents();
        std::printf("loan entry opens with %d recipients: %.1f ms\n", entry.listaDest->rowCount(), Ms(timer));
    }
    // The peak belongs to the whole process, so the filling of the copy counts in it too.
    std::printf("peak memory %ld kB\n", PeakKb());
    return 0;
}

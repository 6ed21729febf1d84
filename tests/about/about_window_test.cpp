// The about window: its texts, links, hover texts, pages and mail link, and when the main window
// shows it.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <functional>

#include "about/about_window.h"
#include "data/settings_store.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/plain_labels.h"
#include "ui/hot_link.h"

namespace {
// The event goes straight to the widget and is handled before sendEvent returns, so the real
// pointer never moves and a caller can check the result on its next line.
void Hover(QWidget* widget) {
    const QPointF at(1, 1);
    QEnterEvent enter(at, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &enter);
}

// QEvent::Leave has no event class of its own to fill in, so a plain QEvent with that type is
// enough.
void Leave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// Reads the accessible name, which is what a screen reader is given. It can differ from the text
// painted on the label, so hoverTexts() compares both.
QString ReadAloud(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Web addresses, local pages and the mail link all end up in this one list. The tests compare the
// whole list, so a second or unexpected opening fails as well as a missing one.
QStringList Opened(TestWorld& world) {
    return world.Dialogs().Texts(ScriptedDialogs::Kind::Open);
}

// Shared by texts(), where it is the label's first content, and hoverTexts(), where it must come
// back. The blank before the first line break is part of the expected text.
const QString kRequest = QStringLiteral(
    "Per rimuovere questa schermata, \nmanda un piccolo contributo all'autore!\n"
    "Aiutalo e supportalo nello sviluppo di nuovi e migliori software!");

// Notes each about window that opens, and closes it.
// Notes each about window as it shows, with what backups says then, and closes it.
class AboutWatcher : public QObject {
  public:
    // The filter sits on the application, so it sees the about window without holding a pointer to
    // it, even when the main window creates it. The list s is not owned and must outlive the
    // watcher.
    AboutWatcher(QStringList* s, std::function<QString()> backups) : steps(s), FBackups(std::move(backups)) {
        qApp->installEventFilter(this);
    }
    ~AboutWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TfrmAbout*>(watched)) {
            // FBackups runs at the moment of showing, so each entry records whether a backup
            // already existed when the window appeared.
            steps->append(QStringLiteral("about, ") + FBackups());
            // The close is queued for the event loop, because the window is still in the middle of
            // being shown when this event arrives.
            QTimer::singleShot(0, static_cast<QWidget*>(watched), &QWidget::close);
        }
        // Returning false lets the event go on to its receiver; the watcher only observes.
        return false;
    }
    QStringList* steps;

  private:
    std::function<QString()> FBackups;
};
}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own TestWorld before any window or settings store.
class AboutWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void texts();
    void links_data();
    void links();
    void hoverTexts();
    void makerDetailsShownAsWritten();
    void shippedPages_data();
    void shippedPages();
    void paymentMail();
    void keyboard();
    void shownAtStartAndClose();
};

// No setting is written first, so these are the texts the window shows by default.
void AboutWindowTest::texts() {
    TestWorld world;
    TfrmAbout w(nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("Informazioni su Discarium 1.0"));
    QCOMPARE(w.FVersionMajor, 1);
    QCOMPARE(w.FVersionMinor, 0);
    const QList<std::pair<QWidget*, QString>> expected = {
        {w.Label1, QStringLiteral("Discarium 1.0")},
        {w.SpeedButton1, QStringLiteral("Segnala bug")},
        {w.Label2, QStringLiteral("Autore: Autore di Velmora")},
        {w.Label11, QStringLiteral("|")},
        {w.Label3, QStringLiteral("Elaborazioni grafiche: Studio grafico d'esempio")},
        {w.Label5, QStringLiteral("Programmazione addizionale: Collaboratore d'esempio")},
        {w.Label4, QStringLiteral("Beta tester: Beta tester d'esempio")},
        {w.Label6, QStringLiteral("Pagina web: ")},
        {w.Label7, QStringLiteral("Forum: ")},
        {w.Label10, QStringLiteral("Controllo aggiornamenti:")},
        {w.Button2, QStringLiteral("Controlla ...")},
        {w.lstat, QStringLiteral(" Clicca su \"Controlla\" .")},
        {w.Button4, QStringLiteral("Guida ...")},
        {w.lblhow, kRequest},
        {w.lblc, QString()},
        {w.Label8, QStringLiteral("[Bonifico bancario]")},
        {w.Label9, QStringLiteral("[Vaglia postale]")},
        {w.Button3, QStringLiteral("Conferma pagamento via email ...")},
        {w.Button1, QStringLiteral("Chiudi")},
    };
    for (const auto& [widget, text] : expected) {
        // The list mixes labels and buttons, which have no common text() in QWidget. What is not a
        // QLabel is taken to be a QPushButton, so a new entry must be one of the two.
        const QString shown = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QPushButton*>(widget)->text();
        QCOMPARE(shown, text);
    }
    QCOMPARE(w.Image1->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!w.Image1->pixmap().isNull());
    // Invoked directly instead of through a mouse click. The address expected is the same default
    // that link4 opens in keyboard().
    w.Image1->Clicked();
    QCOMPARE(Opened(world), QStringList{QStringLiteral("https://discarium.example/discarium/")});
}

// Each row ties a link's object name to the setting that feeds it. The addresses all differ, so a
// link reading another row's setting would not match.
void AboutWindowTest::links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("address");
    QTest::newRow("maker") << "JvHotLink4"
                           << "SitoWeb"
                           << "https://sito.example/";
    QTest::newRow("second site") << "link1"
                                 << "Produttore/SecondoSito"
                                 << "https://altro.example/";
    QTest::newRow("graphics") << "link2"
                              << "Produttore/SitoGrafica"
                              << "https://grafica2.example/";
    // The only row with plain http and without a closing slash: the address must be opened exactly
    // as stored, with neither changed.
    QTest::newRow("collaborator") << "JvHotLink3"
                                  << "Produttore/SitoCollaboratore"
                                  << "http://c.example/x";
    QTest::newRow("tester") << "JvHotLink1"
                            << "Produttore/SitoBetaTester"
                            << "https://t.example/";
    QTest::newRow("product page") << "link4"
                                  << "PaginaProgramma"
                                  << "https://sito.example/discarium/";
    QTest::newRow("forum") << "JvHotLink2"
                           << "Produttore/Forum"
                           << "https://forum.example/d/";
}

void AboutWindowTest::links() {
    QFETCH(QString, link);
    QFETCH(QString, setting);
    QFETCH(QString, address);
    TestWorld world;
    SettingsStore store;
    store.WriteText(setting, address);
    // The setting has to be stored before the window is built, since the window is expected to
    // show it from the start.
    store.Sync();
    TfrmAbout w(nullptr);
    // The lookup needs both the object name and the type to match and gives null otherwise, hence
    // the check before the first use.
    auto* hot = w.findChild<HotLink*>(link);
    QVERIFY(hot);
    QCOMPARE(hot->text(), LinkText(address));
    QCOMPARE(hot->cursor().shape(), Qt::PointingHandCursor);
    // Hot() and the underline must change together: both off at first, on under the pointer, off
    // again when it leaves.
    QVERIFY(!hot->Hot() && !hot->font().underline());
    Hover(hot);
    QVERIFY(hot->Hot() && hot->font().underline());
    Leave(hot);
    QVERIFY(!hot->Hot() && !hot->font().underline());
    QTest::mouseClick(hot, Qt::LeftButton);
    // The label shows LinkText(address), but what is opened must be the full address.
    QCOMPARE(Opened(world), QStringList{address});
}

void AboutWindowTest::hoverTexts() {
    TestWorld world;
    SettingsStore store;
    // The stored text has an empty line and a closing line break. The expected text below has
    // neither: "Banca: B\n\nIBAN: I\n" is shown as "Banca: B\nIBAN: I".
    store.WriteText(QStringLiteral("Produttore/Bonifico"), QStringLiteral("Banca: B\n\nIBAN: I\n"));
    store.Sync();
    TfrmAbout w(nullptr);
    const QString payTo = QStringLiteral("Versamento a:");
    // Nothing is stored for the postal order, so this is the default text.
    const QString postal = QStringLiteral("Beneficiario: Velmora\nIndirizzo: da configurare");
    const QString bank = QStringLiteral("Banca: B\nIBAN: I");
    // Each text stays until the pointer is over another of the three labels.
    const QList<std::tuple<QWidget*, QString, QString>> steps = {
        {w.Label8, payTo, bank},         {w.Label9, payTo, postal}, {w.lblhow, QString(), kRequest},
        {w.Label9, payTo, postal},       {w.Label8, payTo, bank},   {w.Label1, payTo, bank},
        {w.lblhow, QString(), kRequest},
    };
    // The steps share one window and their order matters. Label1 comes right after Label8 and must
    // leave the bank details in place, while lblhow brings back the request and empties lblc.
    // Leave is sent before the comparison, so the text must also survive the pointer going away.
    for (const auto& [label, lblc, lblhow] : steps) {
        Hover(label);
        Leave(label);
        QCOMPARE(w.lblc->text(), lblc);
        QCOMPARE(w.lblhow->text(), lblhow);
        QCOMPARE(ReadAloud(w.lblc), lblc);
        QCOMPARE(ReadAloud(w.lblhow), lblhow);
    }
    QCOMPARE(w.Label8->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w.Label9->cursor().shape(), Qt::PointingHandCursor);
}

// Labels and tool tips can take text that looks like HTML for markup. The stored values hold tags,
// an ampersand and quotes, all of which must reach the user as typed.
void AboutWindowTest::makerDetailsShownAsWritten() {
    TestWorld world;
    const QString author = u"<i>Ro & Co</i>"_qs;
    const QString bank = u"<b>Banca</b> \"X\""_qs;
    const QString forum = u"<u>forum</u>"_qs;
    SettingsStore store;
    store.WriteText(u"Produttore/Autore"_qs, author);
    store.WriteText(u"Produttore/Bonifico"_qs, bank);
    store.WriteText(u"Produttore/Forum"_qs, forum);
    store.Sync();
    TfrmAbout w(nullptr);
    // The bank details appear only once the pointer has been over Label8, so this must come before
    // the search for them.
    Hover(w.Label8);
    for (const QString& value : {author, bank, forum}) {
        // The helper's result is empty when all is well and otherwise serves as the failure
        // message.
        const QString wrong = ValueShownAsWritten(&w, value);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // The link's tip too.
    QTextDocument tip;
    // The tip is read as HTML, as a tool tip would be. An escaped &lt;u&gt;forum&lt;/u&gt; gives
    // back the stored text, whereas raw tags would vanish and leave only "forum".
    tip.setHtml(w.JvHotLink2->toolTip());
    QCOMPARE(tip.toPlainText(), forum);
}

void AboutWindowTest::shippedPages_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("Segnala bug") << "SpeedButton1"
                                 << "bug.htm";
    QTest::newRow("Guida ...") << "Button4"
                               << "guida.htm";
}

// The same button is pressed twice, first with the page absent and then with it present, so the
// file must be looked for at each press.
void AboutWindowTest::shippedPages() {
    QFETCH(QString, button);
    QFETCH(QString, file);
    TestWorld world;
    TfrmAbout w(nullptr);
    auto* press = w.findChild<QPushButton*>(button);
    const QString path = world.Folder() + file;
    press->click();
    QCOMPARE(world.Dialogs().Errors(),
             QStringList{QStringLiteral("Il file \"%1\" non è stato trovato.").arg(path)});
    QVERIFY(Opened(world).isEmpty());
    // An empty file is enough, because only its presence decides between the error and the
    // opening.
    QFile page(path);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    press->click();
    QCOMPARE(Opened(world), QStringList{path});
    // Still the one error from the first press; the second added none.
    QCOMPARE(world.Dialogs().Errors().size(), 1);
}

// Subject and body are percent-encoded, a space as %20 and a comma as %2C, so the only bare
// ampersand is the one separating them. In the recipient the @ stays as it is, while &, ? and =
// are encoded.
void AboutWindowTest::paymentMail() {
    TestWorld world;
    TfrmAbout w(nullptr);
    w.Button3->click();
    QCOMPARE(Opened(world),
             QStringList{QStringLiteral(
                 "mailto:pagamenti@velmora.example?subject=Conferma%20offerta%20per%20Discarium%201.0"
                 "&body=Salve%2C%20sono%20%28nome%29%20%28cognome%29%20e%20vorrei%20confermare%20il%20"
                 "pagamento%20per%20Discarium%201.0%20effettuato%20tramite%20%28vaglia%20postale%2Fbonifico"
                 "%29%20.%20Arrivederci%21")});
    // An address cannot add parts of its own to the link.
    QVERIFY(PaymentConfirmationMail(QStringLiteral("a&b?c=d@x.example"))
                .startsWith(QStringLiteral("mailto:a%26b%3Fc%3Dd@x.example?subject=")));
}

void AboutWindowTest::keyboard() {
    TestWorld world;
    TfrmAbout w(nullptr);
    w.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks must wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.Button1);
    const QList<QWidget*> order = {w.SpeedButton1, w.JvHotLink4, w.link1,      w.link2,   w.JvHotLink3,
                                   w.JvHotLink1,   w.link4,      w.JvHotLink2, w.Button2, w.Button4,
                                   w.Label8,       w.Label9,     w.Button3,    w.Button1};
    // The window opens with the focus on Button1, the last in the list, so the walk is first moved
    // to its beginning.
    w.SpeedButton1->setFocus();
    for (QWidget* expected : order) {
        QCOMPARE(QApplication::focusWidget(), expected);
        QAccessibleInterface* about = QAccessible::queryAccessibleInterface(expected);
        QVERIFY2(!about->text(QAccessible::Name).isEmpty(), qPrintable(expected->objectName()));
        // Tab is sent after the checks, so each turn of the loop verifies where the previous Tab
        // led.
        QTest::keyClick(expected, Qt::Key_Tab);
    }
    // Focus shows the details as the pointer does; Enter opens a link.
    w.Label9->setFocus();
    QCOMPARE(w.lblc->text(), QStringLiteral("Versamento a:"));
    w.link4->setFocus();
    QVERIFY(w.link4->Hot());
    QTest::keyClick(w.link4, Qt::Key_Return);
    QCOMPARE(Opened(world), QStringList{QStringLiteral("https://discarium.example/discarium/")});
}

void AboutWindowTest::shownAtStartAndClose() {
    TestWorld world;
    // This folder need not exist yet: listing a missing folder gives no entries, which counts as 0
    // backups.
    const QString copies = world.Folder() + u"copie/"_qs;
    QStringList steps;
    {
        TfrmMain main;
        QVERIFY(main.Started());
        // Set directly on the window so that closing it makes a backup, inside this test's own
        // folder.
        main.FAutoBackup = true;
        main.FBackupFile = copies + u"Discarium.mdbbak"_qs;
        // Started without being shown (as most tests do), nothing opens.
        QVERIFY(steps.isEmpty());
        AboutWatcher watcher(&steps, [&] {
            return QString::number(QDir(copies).entryList(QDir::Files).size()) + u" backups"_qs;
        });
        main.show();
        // Compared right after show(), so the about window must have opened and closed again
        // before show() returns.
        QCOMPARE(steps, QStringList{"about, 0 backups"});
        main.hide();
        main.show();
        // Showing the main window a second time must not bring the about window back.
        QCOMPARE(steps.size(), 1);
        main.Button4->click();
        // Opened on request, the window appears again, still without a backup having been made.
        QCOMPARE(steps, (QStringList{"about, 0 backups", "about, 0 backups"}));
        // At the close the backup is made first, then the window shows.
        main.BitBtn2->click();
        QCOMPARE(steps, (QStringList{"about, 0 backups", "about, 0 backups", "about, 1 backups"}));
        QVERIFY(!main.isVisible());
        main.close();
        // Closing a main window that is already closed must not show the about window once more.
        QCOMPARE(steps.size(), 3);
    }
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"

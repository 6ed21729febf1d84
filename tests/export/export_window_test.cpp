// The export window: its options, their persistence, its checks and the style editor.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "export/export_window.h"
#include "export/style_editor.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Drives the export window and the style editor through their own widgets and checks what reaches
// the screen, the INI file and the disk. Most tests build a TestWorld, put titles or settings into
// it, wrap it in a FakeState and only then construct TfrmEsporta, because the window reads its
// saved options while it is being built. Error messages are collected in world.Dialogs(), where
// the tests read them back. Settings are looked at through a fresh QSettings over the same file,
// so a check sees what was stored and not what a widget holds. The style editor is given no path
// and works on style.css in the folder of the TestWorld.
QSettings Ini(TestWorld& world) {
    return QSettings(world.SettingsFile(), QSettings::IniFormat);
}

// A click behaves like the user's: it emits clicked as well as toggled, and it does nothing on a
// disabled box. setChecked would pass over both.
void Click(QCheckBox* box) {
    box->click();
}

// The texts keep their row order, so comparing the result checks the sorting of the list as well
// as its content.
QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries.append(list->item(i)->text());
    return entries;
}

// Three titles of three different types but only two markers, since "Rock" and "rock" count as
// one. Grouping by type therefore gives three entries and grouping by marker gives two.
void Fill(TestWorld& world) {
    Database& db = world.Db();
    AddTitle(db, {.titolo = QStringLiteral("Uno"), .tipo = 1, .marcatore = QStringLiteral("Rock")});
    AddTitle(db, {.titolo = QStringLiteral("Due"), .tipo = 4, .marcatore = QStringLiteral("rock")});
    AddTitle(db, {.titolo = QStringLiteral("Tre"), .tipo = 2, .marcatore = QStringLiteral("Jazz")});
}
}  // namespace

// Qt Test runs each private slot as a test of its own. Every one builds its own world, so no test
// depends on the settings or files another left behind.
class ExportWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initialState();
    void optionsRoundTrip();
    void savedCsvType();
    void garbageSettings();
    void disabledOptionsDeletedOnSave();
    void savedGroupsMerged();
    void groupingControls();
    void exportChecks();
    void pressesWhileWorkingDropped();
    void styleEditor();
};

// No setting is seeded here, so the values below are the defaults of the window itself.
void ExportWindowTest::initialState() {
    TestWorld world;
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    QCOMPARE(w.cbTipofile->currentIndex(), 0);
    // Unchecked because nothing has been saved yet. Once export settings exist without a file
    // type, the box opens checked instead, as optionsRoundTrip shows.
    QVERIFY(!w.cbTipof->isChecked());
    QCOMPARE(ComboEntries(w.cbElemento).size(), 9);
    // The first type is ready as if chosen: its style box, its filter and extension.
    QVERIFY(w.cbstile->isEnabled());
    // The sub-order and the group list both wait for grouping, which is off at the start.
    QVERIFY(!w.cbsottord->isEnabled());
    QVERIFY(!w.lista->isEnabled());
    QCOMPARE(w.FFilter, QStringLiteral("Pagina web (*.htm *.html)"));
    QCOMPARE(w.FDefaultExtension, QStringLiteral("htm"));
    QCOMPARE(w.txttitle->text(), QStringLiteral("Elenco personale CD/DVD:"));
    // Every control carries a name a screen reader can say.
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && qobject_cast<QLineEdit*>(c))
            QVERIFY2(!c->accessibleName().isEmpty() ||
                         w.findChildren<QLabel*>().end() !=
                             std::find_if(w.findChildren<QLabel*>().begin(), w.findChildren<QLabel*>().end(),
                                          [c](QLabel* l) { return l->buddy() == c; }),
                     qPrintable(c->objectName()));
}

// Changes nearly every option, saves with Button2 and expects a second window to show the same
// choices. The last part does the same for the default file type, which is saved apart from the
// rest by sb1.
void ExportWindowTest::optionsRoundTrip() {
    TestWorld world;
    Fill(world);
    FakeState state(world);
    {
        // The first window lives in a scope of its own and is gone before the next one opens, so
        // what the second shows comes from the saved settings.
        TfrmEsporta w(state, nullptr);
        Choose(w.cbTipofile, QStringLiteral("Pagina web (HTML) - *.htm"));
        // Each click flips a default: cbnote goes on and cbtitolo goes off, while cbmarcatore is
        // left alone and stays on. The check after reopening thus covers a box changed each way
        // and one not touched.
        Click(w.cbnote);
        Click(w.cbtitolo);
        Click(w.cbeliminato);
        Click(w.cbstile);
        // The covers go on before their size is chosen. The reopened window has to enable cbresize
        // as well, since the saved options include the covers.
        Click(w.cbcopertina);
        w.cbresize->setCurrentIndex(2);
        w.txttitle->setText(QStringLiteral("I miei dischi"));
        Click(w.cbopen);
        Choose(w.cbElemento, QStringLiteral("Tipo"));
        Choose(w.cbOrdine, QStringLiteral("Decrescente"));
        Click(w.cbRaggruppa);
        QCOMPARE(Entries(w.lista), (QStringList{"DVD Video", "CD Dati", "CD Audio"}));
        // Taking out the middle entry leaves "DVD Video" and "CD Audio", so the reopened list must
        // both honour the removal and keep the descending order.
        w.lista->item(1)->setSelected(true);
        w.Eliminadallalista1->trigger();
        // findText gives -1 for a text that is not in the list, which would clear the selection
        // and make the comparison after reopening fail.
        w.cbsottord->setCurrentIndex(w.cbsottord->findText(QStringLiteral("Note > Decrescente")));
        w.Button2->click();
        QVERIFY(world.Dialogs().shown.isEmpty());
    }
    TfrmEsporta w(state, nullptr);
    QVERIFY(w.cbTipof->isChecked());  // the key exists and no type is saved: HTML is the default
    QVERIFY(!w.cbtitolo->isChecked() && w.cbnote->isChecked() && w.cbmarcatore->isChecked());
    QVERIFY(w.cbeliminato->isChecked() && w.cbstile->isChecked() && w.cbcopertina->isChecked() &&
            w.cbopen->isChecked());
    QVERIFY(w.cbresize->isEnabled());
    QCOMPARE(w.cbresize->currentIndex(), 2);
    QCOMPARE(w.txttitle->text(), QStringLiteral("I miei dischi"));
    QCOMPARE(w.cbElemento->currentText(), QStringLiteral("Tipo"));
    QCOMPARE(w.cbOrdine->currentText(), QStringLiteral("Decrescente"));
    QCOMPARE(w.cbsottord->currentText(), QStringLiteral("Note > Decrescente"));
    QVERIFY(w.cbRaggruppa->isChecked());
    QCOMPARE(Entries(w.lista), (QStringList{"DVD Video", "CD Audio"}));
    // The file holds "DESC" where the window shows "Decrescente", and a checked box is stored as
    // the text "1". Changing either form would stop existing settings from being read.
    QCOMPARE(Ini(world).value(QStringLiteral("Export/Ordine/Ordine")).toString(), QStringLiteral("DESC"));
    QCOMPARE(Ini(world).value(QStringLiteral("Export/Note")).toString(), QStringLiteral("1"));

    // "Imposta ..." with the text type; the file type then opens as text, and unchecking deletes it.
    Choose(w.cbTipofile, QStringLiteral("File di testo (TXT) - *.txt"));
    // The box says whether the shown type is the default one, so choosing another type unchecks
    // it.
    QVERIFY(!w.cbTipof->isChecked());
    Click(w.cbTipof);
    w.sb1->click();
    // The stored value is the index in cbTipofile: the text type is entry 1.
    QCOMPARE(Ini(world).value(QStringLiteral("Export/TipoFile")).toString(), QStringLiteral("1"));
    TfrmEsporta again(state, nullptr);
    QCOMPARE(again.cbTipofile->currentIndex(), 1);
    QVERIFY(!again.cbstile->isEnabled());
    Click(again.cbTipof);
    // With the box unchecked, sb1 removes the key instead of storing another value, and the type
    // falls back to the web page.
    again.sb1->click();
    QVERIFY(!Ini(world).contains(QStringLiteral("Export/TipoFile")));
}

// Index 2 is the CSV type. Opening on it must put the window in the same state as choosing it by
// hand, and leaving it must bring the web page's filter back.
void ExportWindowTest::savedCsvType() {
    TestWorld world;
    Ini(world).setValue(QStringLiteral("Export/TipoFile"), QStringLiteral("2"));
    // The note option is stored as on, yet cbnote has to open unchecked, because the CSV type
    // takes no choice of elements.
    Ini(world).setValue(QStringLiteral("Export/Note"), QStringLiteral("1"));
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    QCOMPARE(w.cbTipofile->currentIndex(), 2);
    QVERIFY(w.cbTipof->isChecked());
    QVERIFY(!w.cbnote->isChecked());
    // With CSV the choice of elements, the order, the grouping, the page title and the button that
    // saves them are out of reach.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.cbtitolo, w.cbElemento, w.cbRaggruppa, w.txttitle, w.Button2})
        QVERIFY(!c->isEnabled());
    // What does not depend on the elements stays usable, including cbTipof and sb1, without which
    // the user could not undo CSV as the default type.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.txtFile, w.Button3, w.cbopen, w.cbTipof, w.sb1, w.SpeedButton1})
        QVERIFY(c->isEnabled());
    QVERIFY(w.FFilter.isEmpty());
    Choose(w.cbTipofile, QStringLiteral("Pagina web (HTML) - *.htm"));
    QVERIFY(!w.cbTipof->isChecked());
    QCOMPARE(w.FFilter, QStringLiteral("Pagina web (*.htm *.html)"));
}

// Settings edited by hand or damaged must not stop the window from opening, raise a message or
// reach the database as SQL.
void ExportWindowTest::garbageSettings() {
    TestWorld world;
    Fill(world);
    {
        // Leaving the scope destroys the QSettings, which writes out pending changes before the
        // window reads them.
        QSettings ini = Ini(world);
        // Both numbers lie outside their lists, 7 past the end and -1 before the start, and both
        // are expected to fall back to entry 0.
        ini.setValue(QStringLiteral("Export/TipoFile"), QStringLiteral("7"));
        ini.setValue(QStringLiteral("Export/OpzioniCopertina"), QStringLiteral("-1"));
        ini.setValue(QStringLiteral("Export/AncheCopertine"), QStringLiteral("si"));
        for (const char* box : {"Titolo", "Tipo", "Marcatore", "Quantita", "Numerazione"})
            ini.setValue(QStringLiteral("Export/") + QLatin1StringView(box), QStringLiteral("0"));
        ini.setValue(QStringLiteral("Export/Ordine/Categoria"),
                     QStringLiteral("Titolo; DROP TABLE Materiali"));
        ini.setValue(QStringLiteral("Export/Ordine/Raggruppa"), QStringLiteral("1"));
        for (const char* n : {"0", "2", "5"})
            ini.setValue(QStringLiteral("Export/Ordine/Raggruppamento/") + QLatin1StringView(n),
                         QStringLiteral("x'\""));
    }
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    QVERIFY(world.Dialogs().shown.isEmpty());
    QCOMPARE(w.cbTipofile->currentIndex(), 0);
    QVERIFY(w.cbTipof->isChecked());  // a garbage type: the web page stays the default
    QCOMPARE(w.cbresize->currentIndex(), 0);
    // All five boxes named above were saved as off, which would leave nothing to export. One
    // element has to stay, and here it is Numerazione, the last of the five.
    QCOMPARE(ComboEntries(w.cbElemento), QStringList{QStringLiteral("Numerazione")});
    // Either outcome is accepted for the grouping, but not a checked box over an empty list.
    QVERIFY(!w.cbRaggruppa->isChecked() || w.lista->count() > 0);
    // The table still has its 11 columns, so the text saved as the order category was not run as a
    // statement.
    QCOMPARE(world.Db().ColumnNames(QStringLiteral("Materiali")).size(), 11);
}

// Saving removes the keys of options that do not apply to the current choices, so they cannot come
// back at the next opening.
void ExportWindowTest::disabledOptionsDeletedOnSave() {
    TestWorld world;
    Ini(world).setValue(QStringLiteral("Export/IncludiStile"), QStringLiteral("1"));
    Ini(world).setValue(QStringLiteral("Export/Ordine/SottoOrdine"), QStringLiteral("Titolo > Crescente"));
    Ini(world).setValue(QStringLiteral("Export/Ordine/Raggruppamento/0"), QStringLiteral("Rock"));
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    // The text type disables the style box, which is why IncludiStile has to go although it was
    // saved as "1".
    Choose(w.cbTipofile, QStringLiteral("File di testo (TXT) - *.txt"));
    // A marker could be grouped, but cbRaggruppa is not checked, so the saved sub-order and group
    // entries no longer apply.
    Choose(w.cbElemento, QStringLiteral("Marcatore"));
    w.Button2->click();
    QSettings ini = Ini(world);
    QVERIFY(!ini.contains(QStringLiteral("Export/IncludiStile")));
    QVERIFY(!ini.contains(QStringLiteral("Export/Ordine/SottoOrdine")));
    // The whole key list is searched, since the entries are stored under numbered keys and one
    // left over would be enough to bring a group back.
    QVERIFY(ini.childGroups().isEmpty() ||
            !ini.allKeys().join(u',').contains(QStringLiteral("Raggruppamento")));
}

// The saved groups are matched with the markers now in the catalogue. "Sparito" belongs to no
// title and is dropped, and the other two keep their saved order, Rock before Jazz, although
// ascending order would put Jazz first.
void ExportWindowTest::savedGroupsMerged() {
    TestWorld world;
    Fill(world);
    {
        QSettings ini = Ini(world);
        ini.setValue(QStringLiteral("Export/Marcatore"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("Export/Ordine/Categoria"), QStringLiteral("Marcatore"));
        ini.setValue(QStringLiteral("Export/Ordine/Raggruppa"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("Export/Ordine/Raggruppamento/0"), QStringLiteral("Rock"));
        ini.setValue(QStringLiteral("Export/Ordine/Raggruppamento/1"), QStringLiteral("Sparito"));
        ini.setValue(QStringLiteral("Export/Ordine/Raggruppamento/2"), QStringLiteral("Jazz"));
    }
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    QCOMPARE(w.lista->count(), 2);
    // Compared without case, because "Rock" and "rock" form one group and either spelling may
    // stand for it.
    QCOMPARE(w.lista->item(0)->text().toCaseFolded(), QStringLiteral("rock"));
    QCOMPARE(w.lista->item(1)->text(), QStringLiteral("Jazz"));
}

// Follows the grouping box as the order element changes and as the list is emptied.
void ExportWindowTest::groupingControls() {
    TestWorld world;
    Fill(world);
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    QVERIFY(!w.cbRaggruppa->isEnabled());  // "Titolo" cannot be grouped
    Choose(w.cbElemento, QStringLiteral("Marcatore"));
    QVERIFY(w.cbRaggruppa->isEnabled());
    Click(w.cbRaggruppa);
    QCOMPARE(w.lista->count(), 2);
    QVERIFY(w.cbsottord->isEnabled());
    // Removing every entry has the same effect as unchecking the box: grouping goes off and the
    // sub-order is disabled with it.
    w.lista->selectAll();
    w.Eliminadallalista1->trigger();
    QVERIFY(!w.cbRaggruppa->isChecked());
    QVERIFY(!w.cbsottord->isEnabled());
    Click(w.cbRaggruppa);
    // Moving to an element that cannot be grouped must clear the box and the list too, or groups
    // of markers would remain beside an order by title.
    Choose(w.cbElemento, QStringLiteral("Titolo"));
    QVERIFY(!w.cbRaggruppa->isEnabled() && !w.cbRaggruppa->isChecked() && w.lista->count() == 0);
    // The last element box cannot be unchecked.
    for (QCheckBox* b : w.ElementBoxes())
        if (b->isChecked()) Click(b);
    // The loop unchecks the boxes one after another, and just the click on the last is refused.
    // That gives exactly one message and leaves one entry in cbElemento.
    QCOMPARE(world.Dialogs().Errors(),
             QStringList{QStringLiteral("Devi includere almeno un elemento nell'esportazione.")});
    QCOMPARE(w.cbElemento->count(), 1);
}

// While the group list fills and while the file is written, the window takes no press and does not
// close: an export pressed then would go without the groups still to come, and the style sheet
// could change under the page being written.
void ExportWindowTest::pressesWhileWorkingDropped() {
    TestWorld world;
    Fill(world);
    // Enough titles that the work is still running when the user presses.
    world.Db().Exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
        "INSERT INTO Materiali (Titolo, Tipo, Quantita, Marcatore, Eliminato, DataInserimento) "
        "SELECT 'Titolo ' || i, 1, 1, 'M' || i, 'N', '2024-01-01 12:00:00' FROM n"));
    world.CloseDb();
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    w.show();
    // The presses are mouse events sent to widgets on screen, so the test waits until the window
    // is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Choose(w.cbTipofile, QStringLiteral("Pagina web (HTML) - *.htm"));
    const QString file = world.Folder() + QStringLiteral("catalogo.htm");
    // A change of file type empties this field, so the name is set after the type has been chosen.
    w.txtFile->setText(file);
    Choose(w.cbElemento, QStringLiteral("Marcatore"));
    // Pressed at the first moment the window takes events; a window the press opens is closed and
    // noted.
    QStringList opened;
    // The zero timer is queued before start is clicked, so it fires as soon as the work inside
    // that click lets events through. It then presses the other button and asks the window to
    // close. The 100 ms timer is set before the press, because a modal window opened by it would
    // hold up everything after it; the timer notes its title and closes it.
    const auto pressWhileWorking = [&](QAbstractButton* pressed, QAbstractButton* start) {
        QTimer::singleShot(0, &w, [&] {
            QTimer::singleShot(100, &w, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != &w) {
                    opened.append(modal->windowTitle());
                    modal->close();
                }
            });
            QTest::mouseClick(pressed, Qt::LeftButton);
            w.close();
        });
        start->click();
        // Waits longer than the 100 ms timer, so the timer has run before the results are compared
        // and while the variables it refers to still exist.
        QTest::qWait(200);
    };
    pressWhileWorking(w.BitBtn1, w.cbRaggruppa);
    // The query makes 30000 markers, M1 to M30000, and Rock and Jazz bring the list to 30002. A
    // shorter list would mean the press or the close had cut the filling short.
    QCOMPARE(w.lista->count(), 30002);
    // No file exists, so the press on the export button during the filling was dropped and not
    // merely put off.
    QVERIFY(!QFile::exists(file));
    QVERIFY(w.isVisible());

    pressWhileWorking(w.SpeedButton1, w.BitBtn1);
    QCOMPARE(opened, QStringList());
    QCOMPARE(w.lstat->text(), QStringLiteral("File creato con successo."));
    QVERIFY(w.isVisible());
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray written = page.readAll();
    // One marker from the first titles and one from near the end of the generated ones show that
    // the page was written through to the end.
    QVERIFY(written.contains("Jazz") && written.contains("M29999"));
    QCOMPARE(world.Dialogs().Errors(), QStringList());
}

// Goes through the reasons an export is refused, in the order the user would meet them, then a
// success, then a failure while writing. Each step builds on the state left by the one before.
void ExportWindowTest::exportChecks() {
    TestWorld world;
    Fill(world);
    FakeState state(world);
    TfrmEsporta w(state, nullptr);
    Choose(w.cbTipofile, QStringLiteral("Pagina web (HTML) - *.htm"));
    Choose(w.cbElemento, QStringLiteral("Data inserimento"));
    Click(w.cbdata);
    w.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors().last(), QStringLiteral("Nessun file specificato."));
    // The answer is queued before Button3 is clicked. It has no extension, so the ".htm" found
    // afterwards was added by the window from the chosen type.
    world.Dialogs().answers.enqueue(world.Folder() + QStringLiteral("catalogo"));
    w.Button3->click();
    QCOMPARE(w.txtFile->text(), world.Folder() + QStringLiteral("catalogo.htm"));
    // The style sheet is moved aside instead of deleted, so the same file can be put back for the
    // export that has to succeed.
    QFile::rename(world.Folder() + QStringLiteral("style.css"), world.Folder() + QStringLiteral("aside.css"));
    w.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors().last(),
             QStringLiteral("File di stile CSS mancante (style.css). Non è possibile esportare in html."));
    QFile::rename(world.Folder() + QStringLiteral("aside.css"), world.Folder() + QStringLiteral("style.css"));
    w.BitBtn1->click();
    QCOMPARE(w.lstat->text(), QStringLiteral("File creato con successo."));
    QVERIFY(QFile::exists(world.Folder() + QStringLiteral("catalogo.htm")));
    QVERIFY(w.isVisible() || w.result() == 0);
    // The export left the order choice as the user made it.
    QCOMPARE(w.FOrderElement, QStringLiteral("Data inserimento"));
    // Toggling another element must not move the selection in the order list.
    Click(w.cbid);
    QCOMPARE(w.cbElemento->currentText(), QStringLiteral("Data inserimento"));
    // A type change empties the file name, and the success no longer stands beside it.
    Choose(w.cbTipofile, QStringLiteral("File CSV - *.csv"));
    QVERIFY(w.txtFile->text().isEmpty());
    QCOMPARE(w.lstat->text(), QStringLiteral("Clicca su \"Esporta\" per avviare il processo:"));
    // The same type picked again keeps the name.
    w.txtFile->setText(world.Folder() + QStringLiteral("scelto.csv"));
    Choose(w.cbTipofile, QStringLiteral("File CSV - *.csv"));
    QCOMPARE(w.txtFile->text(), world.Folder() + QStringLiteral("scelto.csv"));
    // A failure says why, and the status no longer tells of the earlier success.
    w.txtFile->setText(world.Folder() + QStringLiteral("manca/catalogo.csv"));
    w.BitBtn1->click();
    const QString notice = QStringLiteral(
        "Si è verificato un errore nel processo di esportazione dati. La finestra verrà chiusa.");
    // The message is the general notice, an empty line and then the reason. The reason names the
    // folder "manca", which does not exist, and not the file.
    QCOMPARE(
        world.Dialogs().Errors().last(),
        notice + QStringLiteral("\n\nImpossibile scrivere nella cartella \"%1manca\": il file o la cartella "
                                "non esiste")
                     .arg(world.Folder()));
    QCOMPARE(w.lstat->text(), QStringLiteral("Processo fermato."));
}

// Each editor loads style.css when it is built, BitBtn1 saves the text and Button1 brings back the
// default sheet, which needs style.bak. The steps share the files on disk, so their order matters.
void ExportWindowTest::styleEditor() {
    TestWorld world;
    const QString css = world.Folder() + QStringLiteral("style.css");
    {
        TfrmStyle editor(nullptr);
        QVERIFY(editor.mem->toPlainText().contains(QStringLiteral(".statistiche")));
        editor.mem->setPlainText(QStringLiteral("body { color: red; }\nà"));
        editor.BitBtn1->click();
    }
    QFile file(css);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Saving turns the line feed into CR LF, writes "à" as the single byte E0 and ends the last
    // line with a line break, although the typed text had none.
    QCOMPARE(file.readAll(), QByteArray("body { color: red; }\r\n\xe0\r\n"));
    file.close();
    {
        TfrmStyle editor(nullptr);
        editor.Button1->click();
        QVERIFY(editor.mem->toPlainText().contains(QStringLiteral(".statistiche")));
    }
    // Without style.bak the next editor has no default sheet to restore from.
    QFile::remove(world.Folder() + QStringLiteral("style.bak"));
    {
        TfrmStyle editor(nullptr);
        editor.mem->clear();
        editor.Button1->click();
        QVERIFY(world.Dialogs().Errors().last().startsWith(
            QStringLiteral("Foglio di stile predefinito mancante")));
        // The text is back although the field was cleared first, so a failed restore does not
        // leave the user with an empty sheet.
        QVERIFY(editor.mem->toPlainText().contains(QStringLiteral(".statistiche")));
        editor.mem->clear();
        editor.BitBtn1->click();
    }
    // An emptied sheet is saved as zero bytes, without the line break that ends a sheet with text.
    QCOMPARE(QFileInfo(css).size(), 0);
    QFile::remove(css);
    TfrmStyle editor(nullptr);
    QVERIFY(world.Dialogs().Errors().last().contains(QStringLiteral("style.css")));
    // With no style.css the editor still opens, reports the file and shows a placeholder in place
    // of the text.
    QCOMPARE(editor.mem->toPlainText(), QStringLiteral("[niente]"));
}

QTEST_MAIN(ExportWindowTest)
#include "export_window_test.moc"

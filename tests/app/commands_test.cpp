// The commands on the selected title and on the view: delete, restore, reset and the loan check.
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include "app/main_window.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
QDateTime Day(int n) {
    return QDateTime(QDate(2021, 5, 1).addDays(n), QTime(9, 0));
}

QString FlagOf(Database& db, const QString& titolo) {
    Query q = db.Prepare(u"SELECT Eliminato FROM Materiali WHERE Titolo=?"_qs);
    q.Bind(1, titolo);
    return q.Next() ? q.TextAt(0) : u"gone"_qs;
}

void SelectTitle(TfrmMain& main, const QString& titolo) {
    const int row = static_cast<int>(ListColumn(main, u"Titolo cd/dvd"_qs).indexOf(titolo));
    QVERIFY2(row >= 0, qPrintable(titolo));
    SelectRow(main, row);
    QVERIFY(main.FSelection);
    QCOMPARE(main.FSelection->titolo, titolo);
}
}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void deleteOnPageThreeShowsPageOne();
    void restoreReturnsToPresentView();
    void pageListAfterDeleteOrRestoreWithInitial_data();
    void pageListAfterDeleteOrRestoreWithInitial();
    void resetAnsweredNoChangesNothing();
    void resetInDeletedViewRemovesOnlyDeleted();
    void resetInPresentViewRemovesOnlyPresent();
    void editReloadsTheList();
    void loanCheck_data();
    void loanCheck();
    void loanCheckWithoutSelection();
    void namesakesKeptApart();
};

void CommandsTest::deleteOnPageThreeShowsPageOne() {
    TestWorld world;
    for (int i = 0; i < 120; ++i) AddTitle(world.Db(), {.titolo = u"T%1"_qs.arg(i), .data = Day(i)});
    world.CloseDb();
    auto main = StartMain();
    Choose(main->cboIniziale, u"T"_qs);
    Choose(main->cbPagina, u"3"_qs);
    SelectTitle(*main, u"T5"_qs);
    main->Button1Click();
    QVERIFY(world.Dialogs().shown.isEmpty());
    QCOMPARE(FlagOf(main->cntData(), u"T5"_qs), u"Y"_qs);
    QCOMPARE(main->cbPagina->currentText(), u"1"_qs);
    QCOMPARE(ComboEntries(main->cbPagina).size(), 3);
    QCOMPARE(main->cboIniziale->currentText(), u"---"_qs);
    QCOMPARE(main->lbltitel->text(), u"119"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).first(), u"T119"_qs);
    QVERIFY(!main->FSelection);
}

void CommandsTest::restoreReturnsToPresentView() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Tornato"_qs, .eliminato = u"Y"_qs});
    AddTitle(world.Db(), {.titolo = u"Presente"_qs});
    world.CloseDb();
    auto main = StartMain();
    main->Button6Click();
    SelectTitle(*main, u"Tornato"_qs);
    main->Button1Click();
    QCOMPARE(FlagOf(main->cntData(), u"Tornato"_qs), u"N"_qs);
    QCOMPARE(main->Button6->text(), u"Elenco CD/DVD eliminati ..."_qs);
    QCOMPARE(main->Button1->text(), u"Elimina ..."_qs);
    QVERIFY(main->Button7->isEnabled());
    QCOMPARE(main->lbltotaltitle->text(), u"2"_qs);
}

void CommandsTest::pageListAfterDeleteOrRestoreWithInitial_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("delete") << false;
    QTest::newRow("restore") << true;
}

void CommandsTest::pageListAfterDeleteOrRestoreWithInitial() {
    QFETCH(bool, restore);
    TestWorld world;
    {
        Transaction transaction(world.Db());
        for (int i = 0; i < 100; ++i) AddTitle(world.Db(), {.titolo = u"A%1"_qs.arg(i), .data = Day(i)});
        for (int i = 0; i < 20; ++i) AddTitle(world.Db(), {.titolo = u"B%1"_qs.arg(i), .data = Day(100 + i)});
        AddTitle(world.Db(), {.titolo = u"Bdel"_qs, .eliminato = u"Y"_qs});
        transaction.Commit();
    }
    world.CloseDb();
    auto main = StartMain();
    if (restore) main->Button6Click();
    Choose(main->cboIniziale, u"B"_qs);
    QCOMPARE(ComboEntries(main->cbPagina).size(), 1);  // one page of B titles
    SelectTitle(*main, restore ? u"Bdel"_qs : u"B3"_qs);
    main->Button1Click();
    // Back to every present title: the page list offers every page of the list.
    const int listed = main->lbltitel->text().toInt();
    QCOMPARE(listed, restore ? 121 : 119);
    QCOMPARE(main->cboIniziale->currentText(), u"---"_qs);
    QCOMPARE(ComboEntries(main->cbPagina), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    Choose(main->cbPagina, u"3"_qs);
    QCOMPARE(main->lvItems->rowCount(), listed - 100);
}

void CommandsTest::resetAnsweredNoChangesNothing() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Uno"_qs});
    world.CloseDb();
    auto main = StartMain();
    world.Dialogs().answers.enqueue(false);
    main->Button3Click();
    QCOMPARE(world.Dialogs().shown.size(), 1);
    QCOMPARE(world.Dialogs().shown.first().caption, u"Elimina tutti i CD/DVD ancora presenti"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Uno"_qs), u"N"_qs);
    QCOMPARE(main->lvItems->rowCount(), 1);
}

void CommandsTest::resetInDeletedViewRemovesOnlyDeleted() {
    TestWorld world;
    const qint64 gone =
        AddTitle(world.Db(), {.titolo = u"Via"_qs, .copertina = u".jpg"_qs, .eliminato = u"Y"_qs});
    AddTitle(world.Db(), {.titolo = u"Resta"_qs});
    AddLoan(world.Db(), gone, AddRecipient(world.Db(), u"Anna"_qs), 1);
    world.CloseDb();
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString cover = world.Folder() + u"data/cover/%1.jpg"_qs.arg(gone);
    QFile(cover).open(QIODevice::WriteOnly);
    auto main = StartMain();
    main->Button6Click();
    world.Dialogs().answers.enqueue(true);
    main->Button3Click();
    QCOMPARE(world.Dialogs().shown.last().caption, u"Elimina CD/DVD eliminati"_qs);
    // Nothing brings the titles back: a stray Enter must not answer Yes.
    QVERIFY(world.Dialogs().shown.last().byDefault == DefaultAnswer::No);
    QCOMPARE(world.Dialogs().shown.last().text,
             u"Sei sicuro di voler cancellare tutti i record marcati come \"Eliminati\" ancora presenti nel "
             "database? ATTENZIONE! Questa operazione è irreversibile."_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Via"_qs), u"gone"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Resta"_qs), u"N"_qs);
    QCOMPARE(main->lvItems->rowCount(), 0);
    QCOMPARE(main->lbltotaltitle->text(), u"0"_qs);
    QCOMPARE(main->cntData().Prepare(u"SELECT * FROM Promemoria"_qs).RowCount(), 1);
    QVERIFY(QFile::exists(cover));
}

void CommandsTest::resetInPresentViewRemovesOnlyPresent() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Via"_qs});
    AddTitle(world.Db(), {.titolo = u"Resta"_qs, .eliminato = u"Y"_qs});
    world.CloseDb();
    auto main = StartMain();
    world.Dialogs().answers.enqueue(true);
    main->Button3Click();
    QCOMPARE(world.Dialogs().shown.size(), 1);
    QCOMPARE(world.Dialogs().shown.first().caption, u"Elimina tutti i CD/DVD ancora presenti"_qs);
    QVERIFY(world.Dialogs().shown.first().byDefault == DefaultAnswer::No);
    QCOMPARE(world.Dialogs().shown.first().text,
             u"Sei sicuro di voler cancellare tutti i record presenti (non marcati come \"Eliminati\") nel "
             "database? ATTENZIONE! Questa operazione è irreversibile."_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Via"_qs), u"gone"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Resta"_qs), u"Y"_qs);
    QCOMPARE(main->lvItems->rowCount(), 0);
    QCOMPARE(main->lbltotaltitle->text(), u"0"_qs);
    main->Button6Click();
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Resta"_qs});
}

void CommandsTest::editReloadsTheList() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Vecchio"_qs, .data = Day(1)});
    AddTitle(world.Db(), {.titolo = u"Altro"_qs, .data = Day(0)});
    world.CloseDb();
    auto main = StartMain();
    SelectTitle(*main, u"Vecchio"_qs);
    bool edited = false;
    WhenModal([&](QWidget* card) {
        auto* title = card->findChild<QLineEdit*>(u"txtTitle"_qs);
        QPushButton* save = nullptr;
        for (QPushButton* button : card->findChildren<QPushButton*>())
            if (button->text() == u"&Modifica"_qs) save = button;
        if (!title || !save) {
            card->close();
            return;
        }
        title->setText(u"Nuovo"_qs);
        save->click();
        edited = true;
    });
    main->Button2Click();
    QVERIFY(edited);
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Titolo modificato con successo."_qs});
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), (QStringList{u"Nuovo"_qs, u"Altro"_qs}));
}

void CommandsTest::loanCheck_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QList<int>>("loans");
    QTest::addColumn<int>("available");  // -1: refused
    QTest::newRow("all lent") << 2 << QList<int>{2} << -1;
    QTest::newRow("one of two lent") << 2 << QList<int>{1} << 1;
    QTest::newRow("lent in two loans") << 3 << QList<int>{1, 2} << -1;
    QTest::newRow("no loans") << 2 << QList<int>{} << 2;
    QTest::newRow("no loans, quantity 0") << 0 << QList<int>{} << 0;
}

void CommandsTest::loanCheck() {
    QFETCH(int, quantity);
    QFETCH(QList<int>, loans);
    QFETCH(int, available);
    TestWorld world;
    const qint64 title = AddTitle(world.Db(), {.titolo = u"Prestato"_qs, .quantita = quantity});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    for (int lent : loans) AddLoan(world.Db(), title, anna, lent);
    AddLoan(world.Db(), title, anna, 5, u"Y"_qs);  // returned: does not count
    world.CloseDb();
    auto main = StartMain();
    SelectTitle(*main, u"Prestato"_qs);
    QString opened;
    int mostLendable = -1;
    if (available >= 0)
        WhenModal([&](QWidget* window) {
            opened = window->windowTitle();
            // The number lent is held within the media free to lend.
            auto* number = window->findChild<QSpinBox*>(u"jnum"_qs);
            number->setValue(1000);
            mostLendable = number->value();
            window->close();
        });
    main->BitBtn1Click();
    if (available < 0) {
        QCOMPARE(world.Dialogs().Errors(), QStringList{u"Prestato è già stato prestato."_qs});
        QVERIFY(opened.isEmpty());
    } else {
        QVERIFY(world.Dialogs().Errors().isEmpty());
        QCOMPARE(mostLendable, std::max(available, 1));  // the box never shows fewer than one
        QCOMPARE(opened, u"Aggiungi CD/DVD al promemoria prestiti"_qs);
    }
}

void CommandsTest::loanCheckWithoutSelection() {
    TestWorld world;
    auto main = StartMain();
    main->BitBtn1Click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Devi selezionare un CD/DVD."_qs});
}

// Two titles of the same name: the card, the loan and the deletion act on the row chosen, never
// on the first of that name.
void CommandsTest::namesakesKeptApart() {
    TestWorld world;
    const qint64 first = AddTitle(world.Db(), {.titolo = u"Gemello"_qs, .quantita = 1, .data = Day(1)});
    const qint64 second = AddTitle(world.Db(), {.titolo = u"Gemello"_qs, .quantita = 3, .data = Day(2)});
    world.CloseDb();
    auto main = StartMain();
    const auto chooseSecond = [&] {
        for (int row = 0; row < main->lvItems->rowCount(); ++row) {
            SelectRow(*main, row);
            if (main->FSelection && main->FSelection->id == second) return true;
        }
        return false;
    };
    QVERIFY(chooseSecond());
    QString shownId;
    WhenModal([&](QWidget* window) {
        shownId = window->findChild<QLabel*>(u"lid"_qs)->text();
        window->close();
    });
    main->Button2Click();
    QCOMPARE(shownId, QString::number(second));
    QVERIFY(chooseSecond());  // the list was read again after the card
    int mostLendable = -1;
    WhenModal([&](QWidget* window) {
        auto* number = window->findChild<QSpinBox*>(u"jnum"_qs);
        number->setValue(1000);
        mostLendable = number->value();
        window->close();
    });
    main->BitBtn1Click();
    QCOMPARE(mostLendable, 3);
    QVERIFY(chooseSecond());
    main->Button1Click();
    QCOMPARE(LoadTitleById(main->cntData(), second)->eliminato, DeletedFlag::Yes);
    QCOMPARE(LoadTitleById(main->cntData(), first)->eliminato, DeletedFlag::No);
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"

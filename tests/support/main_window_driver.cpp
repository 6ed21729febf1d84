/*
 * Lets a test start the main window, operate its controls and read back its list. MainWindowDriver
 * keeps plain pointers to controls the window owns, so it must not outlive the window. Timers
 * close modal windows that would otherwise block the test, because they still fire inside a
 * dialog's nested event loop. List columns are addressed by display position and translated to
 * logical columns through the header.
 */
#include "tests/support/main_window_driver.h"

#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

MainWindowDriver::MainWindowDriver(const TfrmMain& main)
    : cboFilter(Control<QComboBox>(main, "cboFilter")),
      cboIniziale(Control<QComboBox>(main, "cboIniziale")),
      cbKi(Control<QComboBox>(main, "cbKi")),
      txtnum(Control<QLineEdit>(main, "txtnum")),
      SpeedButton2(Control<QToolButton>(main, "SpeedButton2")),
      cbPagina(Control<QComboBox>(main, "cbPagina")),
      lvItems(Control<QTableWidget>(main, "lvItems")),
      lblTotalCount(Control<QLabel>(main, "lblTotalCount")),
      lbltotaltitle(Control<QLabel>(main, "lbltotaltitle")),
      lblmedia(Control<QLabel>(main, "lblmedia")),
      lbltitel(Control<QLabel>(main, "lbltitel")),
      Button7(Control<QPushButton>(main, "Button7")),
      Button2(Control<QPushButton>(main, "Button2")),
      Button1(Control<QPushButton>(main, "Button1")),
      Button5(Control<QPushButton>(main, "Button5")),
      Button8(Control<QPushButton>(main, "Button8")),
      Button9(Control<QPushButton>(main, "Button9")),
      boptp(Control<QPushButton>(main, "boptp")),
      Button3(Control<QPushButton>(main, "Button3")),
      Button6(Control<QPushButton>(main, "Button6")),
      BitBtn1(Control<QPushButton>(main, "BitBtn1")),
      sb1(Control<QPushButton>(main, "sb1")),
      Button4(Control<QPushButton>(main, "Button4")),
      BitBtn2(Control<QPushButton>(main, "BitBtn2")),
      ID1(Control<QMenu>(main, "ID1")),
      Aggiungicolonna1(Control<QMenu>(main, "Aggiungicolonna1")),
      Salvaimpostazioni1(Control<QAction>(main, "Salvaimpostazioni1")),
      Resettaimpostazioni1(Control<QAction>(main, "Resettaimpostazioni1")) {}

std::unique_ptr<TfrmMain> StartMain() {
    // The loans register that the start-up shows is modal: closed as a user would, unless the
    // test itself waits for it with WhenModal.
    QTimer closer;
    // Works only while the constructor below runs: closer is local and gone once the window is
    // returned. A pending WhenModal takes precedence, otherwise both would act on the same
    // register.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == u"frmPromemoria"_qs && !ModalWaitPending()) modal->close();
    });
    closer.start();
    return std::make_unique<TfrmMain>();
}

AboutWindowsClosed::AboutWindowsClosed() : FTimer(new QTimer) {
    FTimer->setInterval(10);
    QObject::connect(FTimer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == u"frmAbout"_qs) modal->close();
    });
    FTimer->start();
}

AboutWindowsClosed::~AboutWindowsClosed() {
    delete FTimer;
}

QList<QStringList> ListRows(const TfrmMain& main) {
    QList<QStringList> rows;
    const QHeaderView* header = main.lvItems->horizontalHeader();
    for (int r = 0; r < main.lvItems->rowCount(); ++r) {
        QStringList cells;
        for (int visual = 0; visual < main.lvItems->columnCount(); ++visual) {
            // Visual place and logical index differ once a column has been moved: if logical
            // column 3 is shown first, visual 0 reads column 3. A cell without an item gives an
            // empty string, which keeps the rows equally long.
            const QTableWidgetItem* item = main.lvItems->item(r, header->logicalIndex(visual));
            cells.append(item ? item->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

QStringList ListColumn(const TfrmMain& main, const QString& caption) {
    // The caption's place is used to index the cells of ListRows, so ColumnCaptions() has to be in
    // display order. An unknown caption gives an empty result, the same as a list without rows.
    const qsizetype at = main.ColumnCaptions().indexOf(caption);
    QStringList cells;
    if (at < 0) return cells;
    for (const QStringList& row : ListRows(main)) cells.append(row.at(at));
    return cells;
}

QStringList ComboEntries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries.append(combo->itemText(i));
    return entries;
}

int CharactersTaken(QLineEdit* edit) {
    edit->clear();
    // Each emoji is two UTF-16 units, hence the halving below: 100 units left in the box count as
    // 50 characters. The result cannot exceed the 1000 inserted.
    edit->insert(QStringLiteral("🎵").repeated(1000));
    const QString text = edit->text();
    edit->clear();
    return static_cast<int>(text.size() / 2);
}

void Choose(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry);
    QVERIFY2(index >= 0, qPrintable(u"no entry "_qs + entry));
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated, which Qt reserves for user choices, so it is
    // emitted by hand, even when the entry was already current.
    Q_EMIT combo->activated(index);
}

void SelectRow(TfrmMain& main, int row) {
    main.lvItems->selectRow(row);
}

void ClickHeading(TfrmMain& main, int visual) {
    if (!main.isVisible()) {
        // Its first showing opens the about window, closed at once here.
        const AboutWindowsClosed about;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    QHeaderView* header = main.lvItems->horizontalHeader();
    const int logical = header->logicalIndex(visual);
    QVERIFY2(logical >= 0, qPrintable(QString::number(visual)));
    // Scrolling comes first because the position below is relative to the viewport. A section that
    // starts at 100 and is 80 wide is clicked at 140.
    main.lvItems->scrollTo(main.lvItems->model()->index(0, logical));
    const int middle = header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2;
    QVERIFY2(middle >= 0 && middle < header->viewport()->width(), qPrintable(QString::number(middle)));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(middle, header->height() / 2));
}

void ColumnCommand(TfrmMain& main, const char* name) {
    QAction* action = main.findChild<QAction*>(QLatin1StringView(name));
    // A missing command fails the test and returns here, whereas Control would end the whole
    // process.
    QVERIFY2(action, name);
    action->trigger();
}

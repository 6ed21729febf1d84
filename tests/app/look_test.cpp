// What a user sees and reaches at the font in use: columns that show their captions and values
// whole, a picture area of its full size, Tab that leaves a list, and a name for every control.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include "entry/multi_add.h"
#include "entry/title_card.h"
#include "search/search_results.h"
#include "search/search_window.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/title_card_driver.h"

namespace {
// Input controls a screen reader would announce without a name.
QStringList Unnamed(QWidget* window) {
    // Gives object names, or class names where a control has none, so that a joined list reads as
    // the failure text. An empty list is the passing result.
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Buttons and labels are passed over here. The visibility test further down uses
        // isVisibleTo, which asks whether a control would show if the window did, so callers can
        // check a window they have not shown.
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w);
        // The edit inside a drop-down or number box is announced through its owner.
        const bool inner =
            qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        // A list's header is announced with its list.
        if (!input || inner || qobject_cast<QHeaderView*>(w) || !w->isVisibleTo(window)) continue;
        // A control without any accessible interface counts as unnamed, and so does one whose name
        // is blanks alone.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->objectName());
    }
    return unnamed;
}
}  // namespace

// Each test builds its own TestWorld, and a test that writes to the catalogue calls CloseDb before
// StartMain, so the program opens what was written.
class LookTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void columnsShowCaptionsAndValuesWhole();
    void cardPictureAreaIsWhole();
    void tabLeavesTheList();
    void everyControlHasAName();
    void largeTotalsShownWhole();
    void listsShowEveryColumn_data();
    void listsShowEveryColumn();
};

void LookTest::columnsShowCaptionsAndValuesWhole() {
    TestWorld world;
    // Written as SQL to fix what the columns must hold: a five-digit number and a full date with
    // time. 'N' marks the title as not deleted, without which the list would stay empty.
    world.Db().Exec(
        u"INSERT INTO Materiali (IDMateriale, Titolo, Tipo, Quantita, DataInserimento, Voto, Eliminato) "
        "VALUES (12345, 'Uno', 1, 1, '2024-12-31 23:59:59', 7, 'N')"_qs);
    world.CloseDb();
    auto main = StartMain();
    const QFontMetrics metrics = main->lvItems->fontMetrics();
    const QHeaderView* header = main->lvItems->horizontalHeader();
    const QStringList captions = main->ColumnCaptions();
    const QList<QStringList> rows = ListRows(*main);
    QCOMPARE(rows.size(), 1);
    // Captions and row texts go by the order seen on screen, while the header keeps its sizes by
    // logical index, hence the conversion through logicalIndex.
    for (int visual = 0; visual < captions.size(); ++visual) {
        const int width = header->sectionSize(header->logicalIndex(visual));
        // Strictly wider than the text: a section exactly as wide as its caption fails.
        QVERIFY2(width > metrics.horizontalAdvance(captions[visual]), qPrintable(captions[visual]));
        // Titles and markers are free text with no greatest length, so for those two columns the
        // caption alone must fit.
        if (captions[visual] != u"Titolo cd/dvd"_qs && captions[visual] != u"Marcatore"_qs)
            QVERIFY2(width > metrics.horizontalAdvance(rows[0][visual]), qPrintable(rows[0][visual]));
    }
}

void LookTest::cardPictureAreaIsWhole() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    auto main = StartMain();
    // Read before the card exists: the card's controls are the main window's children too.
    const QStringList types = ComboEntries(MainWindowDriver(*main).cboFilter);
    TfrmScheda card(*main, main.get());
    card.LoadTitle(types, Named(main->cntData(), u"T"_qs));
    const TitleCardDriver ui(card);
    // The picture's 300 by 350 is the size asked of the viewport below.
    QImage picture(300, 350, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = world.Folder() + u"p.bmp"_qs;
    QVERIFY(picture.save(path, "BMP"));
    // The answer has to wait in the queue before the click, because the click is what asks for the
    // file.
    world.Dialogs().answers.enqueue(path);
    ui.Button2->click();
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* area = card.findChild<QScrollArea*>(u"imageArea"_qs);
    QVERIFY(area);
    // Both states of the box are tried, as the picture area must not change height or gain a
    // vertical scroll bar with either. Events are processed after each change so that the layout
    // has settled before it is measured.
    for (bool fit : {true, false}) {
        ui.cbadatta->setChecked(fit);
        QCoreApplication::processEvents();
        QVERIFY(area->viewport()->width() >= 300);
        QCOMPARE(area->viewport()->height(), 350);
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }
}

void LookTest::tabLeavesTheList() {
    TestWorld world;
    for (int i = 0; i < 5; ++i) AddTitle(world.Db(), {.titolo = u"T%1"_qs.arg(i)});
    world.CloseDb();
    auto main = StartMain();
    const AboutWindowsClosed about;
    main->show();
    // Keyboard focus belongs to the active window, so being exposed is not enough here:
    // focusWidget would not give the list or the button.
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    main->lvItems->setFocus();
    // With a row selected Tab has a cell to move on from, which is what a table does with the key
    // unless told otherwise.
    main->lvItems->selectRow(0);
    QTest::keyClick(main->lvItems, Qt::Key_Tab);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main->Button7));
}

void LookTest::everyControlHasAName() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    auto main = StartMain();
    // The main window is checked before the others are made: they are its children, and
    // findChildren would go through their controls too. Comparing the joined names with an empty
    // text puts the offenders into the failure message.
    QCOMPARE(Unnamed(main.get()).join(u','), QString());
    TfrmScheda card(*main, main.get());
    card.LoadTitle(ComboEntries(main->cboFilter), Named(main->cntData(), u"T"_qs));
    QCOMPARE(Unnamed(&card).join(u','), QString());
    TfrmFastadd add(*main, main.get());
    QCOMPARE(Unnamed(&add).join(u','), QString());
    TfrmSearch search(*main, main.get());
    QCOMPARE(Unnamed(&search).join(u','), QString());
}

void LookTest::largeTotalsShownWhole() {
    TestWorld world;
    // One real title is enough; the large numbers are written straight into the totals table
    // instead of adding millions of rows.
    AddTitle(world.Db(), {.quantita = 2});
    // Totals of a catalogue of millions, as the kept totals give them.
    world.Db().Exec(u"UPDATE MaterialiTotali SET Titoli = 9999999, Supporti = 99999999"_qs);
    world.CloseDb();
    auto main = StartMain();
    const AboutWindowsClosed about;
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    // The narrowest width the window allows is where a label would be cut first.
    main->resize(main->minimumWidth(), main->height());
    QCoreApplication::processEvents();
    // Proves that the changed totals reached the window. Otherwise the widths below would be
    // measured on small numbers and pass for nothing.
    QCOMPARE(main->lbltotaltitle->text(), u"9999999"_qs);
    const QStringList captions = {u"N. cd/dvd totale:"_qs, u"N. titoli totale:"_qs,
                                  u"Media supporti/tipo:"_qs, u"N. titoli elenco:"_qs};
    // Captions are recognised by their text, values by the label itself, since a value's text
    // depends on the catalogue.
    const QList<const QLabel*> values = {main->lblTotalCount, main->lbltotaltitle, main->lblmedia,
                                         main->lbltitel};
    // Four captions and four values make 8. The count catches a caption that was reworded, which
    // the loop would otherwise skip in silence.
    int checked = 0;
    for (const QLabel* label : main->findChildren<QLabel*>()) {
        if (!captions.contains(label->text()) && !values.contains(label)) continue;
        ++checked;
        // The size hint of a label is the room its whole text needs, so a narrower label cuts it.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
    QCOMPARE(checked, 8);
    // 200,000 pages of 50: the page box shows the last number whole.
    const QString lastPage = main->cbPagina->itemText(main->cbPagina->count() - 1);
    // 9999999 titles at 50 a page are 199999.98 pages, rounded up to 200000.
    QCOMPARE(lastPage, u"200000"_qs);
    // The box holds more than the text, so the text's own width is not enough.
    QVERIFY(main->cbPagina->width() >= main->cbPagina->fontMetrics().horizontalAdvance(lastPage) + 16);
}

// The texts are compared in the test itself: "main" opens no second window, the other two choose
// which one is made and the name its list is found by.
void LookTest::listsShowEveryColumn_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << u"main"_qs;
    QTest::newRow("multi-add") << u"frmFastadd"_qs;
    QTest::newRow("search") << u"frmSearch"_qs;
}

// At the size a window opens with, its list shows every column at its width, the last one whole,
// without a horizontal scroll bar.
void LookTest::listsShowEveryColumn() {
    QFETCH(QString, window);
    TestWorld world;
    auto main = StartMain();
    const AboutWindowsClosed about;
    // Declared after main so that it is destroyed first. It is main's child, and main going first
    // would delete it a second time.
    std::unique_ptr<QWidget> other;
    if (window == u"frmFastadd"_qs) other = std::make_unique<TfrmFastadd>(*main, main.get());
    if (window == u"frmSearch"_qs) other = std::make_unique<TfrmSearch>(*main, main.get());
    QWidget* shown = other ? other.get() : static_cast<QWidget*>(main.get());
    auto* list = other
                     ? shown->findChild<QTableView*>(window == u"frmFastadd"_qs ? u"lista"_qs : u"lvItems"_qs)
                     : static_cast<QTableView*>(main->lvItems);
    QVERIFY(list);
    const QHeaderView* header = list->horizontalHeader();
    // The widths given to the columns; the search's title column stretches, so its own is asked.
    QList<int> widths;
    // Taken before the window is shown, since showing it lays out the columns anew; these are the
    // widths the last loop holds them to.
    for (int i = 0; i < header->count(); ++i)
        widths.append(window == u"frmSearch"_qs ? SearchResults::Width(list, i) : header->sectionSize(i));
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCoreApplication::processEvents();
    // A window could show all its columns by growing past the screen, so its frame must fit the
    // available width as well.
    QVERIFY2(shown->frameGeometry().width() <= shown->screen()->availableGeometry().width(),
             qPrintable(QString::number(shown->frameGeometry().width())));
    // The header's length is the sum of its sections. When it fits the viewport, the last column
    // is whole too.
    QVERIFY2(header->length() <= list->viewport()->width(),
             qPrintable(u"%1 > %2"_qs.arg(header->length()).arg(list->viewport()->width())));
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // Without this, columns squeezed to fit would pass the two checks above.
    for (int i = 0; i < header->count(); ++i)
        QVERIFY2(header->sectionSize(i) >= widths[i],
                 qPrintable(list->model()->headerData(i, Qt::Horizontal).toString() +
                            u" %1 < %2"_qs.arg(header->sectionSize(i)).arg(widths[i])));
}

QTEST_MAIN(LookTest)
#include "look_test.moc"

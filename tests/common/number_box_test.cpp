// Number boxes in an Italian desktop: "." and "," are both the decimal mark, never a thousands
// separator, and what the box shows after confirming is the value it holds.
#include <QLineEdit>
#include <QtTest>

#include "tests/support/fixture.h"
#include "ui/number_box.h"

// Types into WholeNumberBox and DecimalBox key by key, confirms with Return, and compares the
// value held with the text shown. TestWorld is created before the boxes because it brings the
// Italian locale they are expected to follow. One table serves both kinds of box, its "whole"
// column choosing which one is typed into.
class NumberBoxTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void decimalMarks_data();
    void decimalMarks();
    void keypadTypesTheLocaleMark();
};

void NumberBoxTest::decimalMarks_data() {
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("rating 7.5") << false << u"7.5"_qs << 7.5 << u"7,50"_qs;
    QTest::newRow("rating 7,5") << false << u"7,5"_qs << 7.5 << u"7,50"_qs;
    QTest::newRow("rating 1.000") << false << u"1.000"_qs << 1.0 << u"1,00"_qs;
    // The second mark is dropped and typing goes on, so the keys leave "1,55".
    QTest::newRow("rating, second mark refused") << false << u"1.5,5"_qs << 1.55 << u"1,55"_qs;
    QTest::newRow("rating negative") << false << u"-0,01"_qs << -0.01 << u"-0,01"_qs;
    // A half goes to the even neighbour: 2.5 gives 2 and 3,5 gives 4, where rounding halves up
    // would give 3 for the first.
    QTest::newRow("quantity 2.5 to even") << true << u"2.5"_qs << 2.0 << u"2"_qs;
    QTest::newRow("quantity 3,5 to even") << true << u"3,5"_qs << 4.0 << u"4"_qs;
    QTest::newRow("quantity 1.000") << true << u"1.000"_qs << 1.0 << u"1"_qs;
    QTest::newRow("quantity 12") << true << u"12"_qs << 12.0 << u"12"_qs;
}

void NumberBoxTest::decimalMarks() {
    QFETCH(bool, whole);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    TestWorld world;  // the Italian locale
    WholeNumberBox quantity;
    quantity.setRange(-1000000, 1000000);
    DecimalBox rating;
    rating.setRange(-1e9, 1e9);
    rating.setDecimals(2);
    // The cast gives both branches a common pointer type, as the two box classes are unrelated to
    // each other.
    QAbstractSpinBox* box = whole ? static_cast<QAbstractSpinBox*>(&quantity) : &rating;
    // Emptied first, or the keys would be added to the text of the starting value.
    box->findChild<QLineEdit*>()->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(whole ? double(quantity.value()) : rating.value(), value);
    QCOMPARE(box->text(), shown);
}

void NumberBoxTest::keypadTypesTheLocaleMark() {
    TestWorld world;
    DecimalBox rating;
    rating.setRange(0, 100);
    rating.findChild<QLineEdit*>()->clear();
    QTest::keyClick(&rating, Qt::Key_7);
    QTest::keyClick(&rating, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&rating, Qt::Key_5);
    // Read before Return, so the comma must come from the key press itself and not from the
    // rewriting on confirmation.
    QCOMPARE(rating.findChild<QLineEdit*>()->text(), u"7,5"_qs);
    QTest::keyClick(&rating, Qt::Key_Return);
    QCOMPARE(rating.value(), 7.5);
}

QTEST_MAIN(NumberBoxTest)
#include "number_box_test.moc"

// The program's own message boxes speak Italian on their buttons.
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "tests/support/fixture.h"
#include "ui/dialogs.h"

namespace {
// Opens message, question and input boxes and inspects each from a callback handed to WhenModal
// beforehand, since the dialog call does not return until its box is closed. The callback records
// captions or label formats into locals of the test, then clicks or closes, and the test compares
// the record with what the call returned. Captions are sorted, so the checks do not depend on the
// button order of the platform's style.
QStringList ButtonTexts(QWidget* box) {
    QStringList texts;
    for (const QPushButton* b : box->findChildren<QPushButton*>()) texts.append(b->text());
    texts.sort();
    return texts;
}
}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void italianButtons();
    void typedTextsShownAsTyped();
};

void DialogsTest::italianButtons() {
    TestWorld world;
    QtDialogs dialogs;
    QStringList seen;
    // Must be armed before each dialog call. The inner callback copies the caption because it runs
    // after this lambda has returned; "seen" can be held by reference, as it lives as long as the
    // test.
    const auto press = [&](const QString& caption) {
        WhenModal([&seen, caption](QWidget* box) {
            seen = ButtonTexts(box);
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == caption) b->click();
        });
    };
    press(u"Sì"_qs);
    QVERIFY(dialogs.AskYesNo(u"Domanda"_qs, u"Continuare?"_qs, DefaultAnswer::Yes));
    QCOMPARE(seen, (QStringList{u"No"_qs, u"Sì"_qs}));
    // A question whose Yes cannot be undone gives No to Enter.
    QString byDefault;
    WhenModal([&byDefault](QWidget* box) {
        const auto* question = qobject_cast<QMessageBox*>(box);
        // Stays empty when the box is no QMessageBox or has no default button, so the comparison
        // with "No" fails without following a null pointer.
        byDefault = question && question->defaultButton() ? question->defaultButton()->text() : QString();
        box->close();
    });
    // The callback closes the box without pressing a button, and that must count as No.
    QVERIFY(!dialogs.AskYesNo(u"Domanda"_qs, u"Cancellare tutto?"_qs, DefaultAnswer::No));
    QCOMPARE(byDefault, u"No"_qs);
    press(u"Annulla"_qs);
    QVERIFY(!dialogs.AskOkCancel(u"Domanda"_qs, u"Continuare?"_qs));
    QCOMPARE(seen, (QStringList{u"Annulla"_qs, u"OK"_qs}));
    press(u"OK"_qs);
    dialogs.MessageBox(u"Fatto."_qs);
    QCOMPARE(seen, QStringList{u"OK"_qs});
    press(u"Annulla"_qs);
    // Cancelling gives back the proposed "1", whereas a dismissed InputQuery gives nullopt.
    QCOMPARE(dialogs.InputBox(u"Posizione"_qs, u"Dove?"_qs, u"1"_qs), u"1"_qs);
    QCOMPARE(seen, (QStringList{u"Annulla"_qs, u"OK"_qs}));
}

void DialogsTest::typedTextsShownAsTyped() {
    TestWorld world;
    QtDialogs dialogs;
    const QString title = u"<b>Rock & Roll</b>"_qs;
    // The label that shows the text: plain, and with "&" doubled where it would be a shortcut.
    const auto shown = [](QWidget* box, const QString& text) {
        // A missing label and a label in any format but plain text both give false.
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == text) return label->textFormat() == Qt::PlainText;
        return false;
    };
    bool plain = false;
    WhenModal([&](QWidget* box) {
        plain = shown(box, title + u" è già stato prestato."_qs);
        box->close();
    });
    dialogs.MessageBox(title + u" è già stato prestato."_qs);
    QVERIFY(plain);
    WhenModal([&](QWidget* box) {
        plain = shown(box, u"N. supporti di <b>Rock && Roll</b> :"_qs);
        box->close();
    });
    QCOMPARE(dialogs.InputQuery(u"Numero prestiti"_qs, u"N. supporti di "_qs + title + u" :"_qs, u"1"_qs),
             std::nullopt);
    QVERIFY(plain);
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

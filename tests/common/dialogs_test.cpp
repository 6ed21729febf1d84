// The program's own message boxes speak Italian on their buttons.
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "common/dialogs.h"
#include "tests/support/fixture.h"

namespace {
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
};

void DialogsTest::italianButtons() {
    TestWorld world;
    QtDialogs dialogs;
    QStringList seen;
    const auto press = [&](const QString& caption) {
        WhenModal([&seen, caption](QWidget* box) {
            seen = ButtonTexts(box);
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == caption) b->click();
        });
    };
    press(u"Sì"_qs);
    QVERIFY(dialogs.AskYesNo(u"Domanda"_qs, u"Continuare?"_qs));
    QCOMPARE(seen, (QStringList{u"No"_qs, u"Sì"_qs}));
    press(u"Annulla"_qs);
    QVERIFY(!dialogs.AskOkCancel(u"Domanda"_qs, u"Continuare?"_qs));
    QCOMPARE(seen, (QStringList{u"Annulla"_qs, u"OK"_qs}));
    press(u"OK"_qs);
    dialogs.MessageBox(u"Fatto."_qs);
    QCOMPARE(seen, QStringList{u"OK"_qs});
    press(u"Annulla"_qs);
    QCOMPARE(dialogs.InputBox(u"Posizione"_qs, u"Dove?"_qs, u"1"_qs), u"1"_qs);
    QCOMPARE(seen, (QStringList{u"Annulla"_qs, u"OK"_qs}));
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

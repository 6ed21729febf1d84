// Alt and a letter reaches one control of a window, in either language: two controls on one letter
// make the keys move between them instead of pressing or ticking.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "about/about_window.h"
#include "entry/multi_add.h"
#include "entry/title_card.h"
#include "entry/type_manager.h"
#include "export/export_window.h"
#include "export/style_editor.h"
#include "loans/loan_entry.h"
#include "loans/loans_register.h"
#include "loans/recipient_editor.h"
#include "lookup/lookup_window.h"
#include "maintenance/advanced_settings.h"
#include "maintenance/cover_check.h"
#include "maintenance/import_window.h"
#include "search/search_window.h"
#include "stats/statistics_window.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "ui/language.h"

namespace {
// The letter after a single "&", lower case; none for a text without one.
QChar MnemonicOf(const QString& text) {
    // The bound leaves out a "&" at the very end, which has no letter after it.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        // A doubled "&" is drawn as a plain one and both are skipped. In "A && &B" the loop jumps
        // over the pair and returns 'b' from the single one.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    // A null character, which the caller tests with isNull before recording anything.
    return {};
}

// The letters that more than one shown control of the window answers to, with those controls.
QStringList Clashes(QWidget* window) {
    // Keyed by letter in a sorted map, so that clashes come out in letter order whatever the order
    // of the controls.
    QMap<QChar, QStringList> owners;
    const auto note = [&](QWidget* w, const QString& text) {
        if (!w->isVisibleTo(window) && w != window) return;
        if (const QChar letter = MnemonicOf(text); !letter.isNull()) owners[letter].append(text);
    };
    // A window need not be shown for this: visibility is asked relative to it. Controls on a
    // hidden page do not count, so the same letter may serve on two pages of which one shows at a
    // time. The tabs themselves all count, as each can be reached at any moment.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) note(button, button->text());
        // A label's letter moves to its buddy; without one it does nothing.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) note(label, label->text());
        if (auto* box = qobject_cast<QGroupBox*>(w)) note(box, box->title());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) note(tabs, tabs->tabText(i));
    }
    QStringList clashes;
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        // One text on a letter is the wanted case; from two on it is a clash, even when both are
        // tabs of the same bar.
        if (it->size() < 2) continue;
        // Sorted so that the line does not depend on the order in which the controls were made.
        // The table of accepted clashes compares whole lines such as "a: &Aggiungi | &Annulla".
        it->sort();
        clashes.append(it.key() + u": "_qs + it->join(u" | "_qs));
    }
    return clashes;
}

using Opener = std::function<std::unique_ptr<QWidget>(SharedState&)>;
}  // namespace

// One data-driven test, run for every window in both languages.
class MnemonicsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void oneControlPerLetter_data();
    void oneControlPerLetter();
    // Qt Test calls this after each data row, a failed one too, so an English row does not leave
    // its language to what follows.
    void cleanup() { UseLanguage(UiLanguage::Italian); }
};

void MnemonicsTest::oneControlPerLetter_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<Opener>("open");
    // Clashes of the window's given captions, in Italian only.
    QTest::addColumn<QStringList>("fixed");
    // The rows carry functions rather than windows, because a window has to be made after the
    // row's language is set and needs the state that the test builds. Those that ignore their
    // argument open without that state.
    const std::pair<const char*, Opener> windows[] = {
        {"main", [](SharedState&) -> std::unique_ptr<QWidget> { return StartMain(); }},
        {"export", [](SharedState& s) { return std::make_unique<TfrmEsporta>(s, nullptr); }},
        {"search", [](SharedState& s) { return std::make_unique<TfrmSearch>(s, nullptr); }},
        {"cover check", [](SharedState& s) { return std::make_unique<TfrmCopertineCheck>(s, nullptr); }},
        {"import", [](SharedState& s) { return std::make_unique<TfrmImporta>(s, nullptr); }},
        {"settings", [](SharedState& s) { return std::make_unique<TfrmAvanzate>(s, nullptr); }},
        {"types", [](SharedState& s) { return std::make_unique<TfrmTypeManager>(s, nullptr); }},
        {"multi-add", [](SharedState& s) { return std::make_unique<TfrmFastadd>(s, nullptr); }},
        {"title card", [](SharedState& s) { return std::make_unique<TfrmScheda>(s, nullptr); }},
        {"loans", [](SharedState& s) { return std::make_unique<TfrmPromemoria>(s, nullptr); }},
        {"loan entry",
         [](SharedState& s) {
             return std::make_unique<TfrmPromAdd>(s, LoanRequest{{1, u"Titolo"_qs}, 1}, nullptr);
         }},
        {"recipient", [](SharedState& s) { return std::make_unique<TfrmAggiungiDes>(s, nullptr); }},
        {"statistics", [](SharedState& s) { return std::make_unique<TfrmStatistics>(s, nullptr); }},
        {"look-up", [](SharedState&) { return std::make_unique<TfrmCercaInRete>(true, nullptr); }},
        {"about", [](SharedState&) { return std::make_unique<TfrmAbout>(nullptr); }},
        {"style", [](SharedState&) { return std::make_unique<TfrmStyle>(nullptr); }},
    };
    // Every window gets an Italian and an English row; a window added to the table above is
    // covered in both without further work.
    for (const bool english : {false, true})
        for (const auto& [name, open] : windows) {
            QStringList fixed;
            // The name is wrapped because comparing two char pointers would compare addresses, not
            // letters. The accepted line must match letter for letter what Clashes builds.
            if (!english && QByteArray(name) == "recipient") fixed = {u"a: &Aggiungi | &Annulla"_qs};
            QTest::addRow("%s, %s", name, english ? "English" : "Italian") << english << open << fixed;
        }
}

void MnemonicsTest::oneControlPerLetter() {
    QFETCH(bool, english);
    QFETCH(Opener, open);
    QFETCH(QStringList, fixed);
    TestWorld world;
    // Has to come before the window is opened, so that its captions are made in the row's
    // language.
    UseLanguage(english ? UiLanguage::English : UiLanguage::Italian);
    // English rows would check the Italian texts again were the translation not loaded.
    QCOMPARE(QCoreApplication::translate("TfrmEsporta", "&Esporta"),
             english ? u"E&xport"_qs : u"&Esporta"_qs);
    FakeState state(world);
    // Declared last, so it goes before the state and the world it was opened with.
    const std::unique_ptr<QWidget> window = open(state);
    QStringList clashes = Clashes(window.get());
    // Whole lines are compared, so an accepted clash covers just its two controls: a third one on
    // the same letter changes the line, and it is reported.
    clashes.removeIf([&](const QString& clash) { return fixed.contains(clash); });
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

QTEST_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"

// The program in English: every text of our code translated, placeholders and mnemonics kept,
// the language taken from the environment or the settings, the main window's captions.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "data/settings_store.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "ui/language.h"

namespace {
// Checks the translation files and the language choice, then reads captions off a real window.
// ReadTs turns a .ts file into a flat list of Message records, which the first three tests compare
// with Placeholders, Mnemonics and plain string equality. The later tests work on the process
// environment, the saved settings and a main window started in English. The active language is
// global to the process, so cleanup sets it back to Italian after each test function. Loops over
// messages mostly collect their faults in a list first, so that one run reports them together.
struct Message {
    QString context;
    QString source;
    QStringList forms;  // the translation, or its plural forms
    bool unfinished = false;
};

// Reads forward once, keeping the current context and plural flag between elements. A file that
// cannot be opened gives an empty list, and malformed XML ends the loop with what was read so far,
// so callers must check the size. A source or translation element is written to the last message,
// hence a message element has to come before it.
QList<Message> ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Message> messages;
    QString context;
    // Belongs to the message being read. It is set again at every message element, so a plural
    // text does not affect the one after it.
    bool numerus = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // A .ts file names the context once, ahead of its messages, so the value is carried into
        // each message that follows.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            messages.append({context, {}, {}, false});
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            // Vanished and obsolete entries count as unfinished too, since the program does not
            // use their texts.
            messages.last().unfinished = type == u"unfinished" || type == u"vanished" || type == u"obsolete";
            // A plural text's forms follow as elements of their own.
            if (!numerus) messages.last().forms.append(xml.readElementText());
        } else if (xml.name() == u"numerusform") {
            messages.last().forms.append(xml.readElementText());
        }
    }
    return messages;
}

// "%1".."%9" (and "%n" in a plural text) a text holds, each once.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression marker(u"%[1-9n]"_qs);
    QStringList found;
    for (const auto& match : marker.globalMatch(text))
        if (!found.contains(match.captured())) found.append(match.captured());
    found.sort();
    return found;
}

// A "&" that underlines the next letter ("&&" is a plain ampersand).
int Mnemonics(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            // Steps over the second half of the pair. Without it, "&&x" would be read as a plain
            // ampersand and then as a mnemonic on x.
            ++i;
            continue;
        }
        if (!text[i + 1].isSpace()) ++count;
    }
    return count;
}

// The source folder is a string literal supplied by the build, joined to the path at compile time,
// so the test does not depend on its working directory.
QString Translations(const QString& name) {
    return QStringLiteral(DISCARIUM_SOURCE_DIR "/translations/") + name;
}

// Every folder of the program's own code, as lupdate reads it.
QStringList SourceFolders() {
    QStringList folders;
    const QDir root(QStringLiteral(DISCARIUM_SOURCE_DIR));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The prefix test covers build folders of any suffix, whose generated sources would
        // otherwise add texts of their own.
        if (name.startsWith(u"build") || name == u"tests" || name == u"bench" || name == u"tools") continue;
        if (!QDir(root.filePath(name)).entryList({u"*.cpp"_qs, u"*.h"_qs}, QDir::Files).isEmpty())
            folders.append(root.filePath(name));
    }
    return folders;
}
}  // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the rows
// for the slot of the same name, and cleanup is run by name after each test function or row, even
// a failed one.
class LanguageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyTextHasItsEnglish();
    void translationsKeepPlaceholdersAndMnemonics();
    void italianPluralsAreWhole();
    void systemLanguage_data();
    void systemLanguage();
    void settingChoosesLanguage();
    void mainWindowInEnglish();
    void cleanup();
};

void LanguageTest::cleanup() {
    UseLanguage(UiLanguage::Italian);
}

// lupdate over today's sources, on a copy of the English file: a text of the code that the file
// lacks comes out unfinished.
void LanguageTest::everyTextHasItsEnglish() {
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"discarium_en.ts"_qs);
    // lupdate rewrites the file it is given, so it must work on a copy and leave the source tree
    // as it was.
    QVERIFY(QFile::copy(Translations(u"discarium_en.ts"_qs), copy));
    // The copy takes over the permissions of its source. From a read-only source tree lupdate
    // could not write it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    // -no-obsolete drops entries whose text has left the code, which would otherwise be listed as
    // missing. The .ts path has to follow -ts, after the folders to scan.
    lupdate.start(
        QStringLiteral(DISCARIUM_LUPDATE),
        SourceFolders() + QStringList{u"-no-obsolete"_qs, u"-locations"_qs, u"none"_qs, u"-ts"_qs, copy});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QList<Message> messages = ReadTs(copy);
    // Guards against an empty pass: if lupdate found no sources or the file could not be read, the
    // loop below would have nothing to report.
    QVERIFY(messages.size() > 200);
    QStringList missing;
    // An empty form counts as missing, and for a plural text one empty form among several is
    // enough.
    for (const Message& m : messages)
        if (m.unfinished || m.forms.isEmpty() || m.forms.contains(QString()))
            missing.append(m.context + u": "_qs + m.source);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

// Compares every form with its source, so an English singular must keep %n as well. For mnemonics
// only the number is compared, because the underlined letter may differ between languages.
void LanguageTest::translationsKeepPlaceholdersAndMnemonics() {
    const QList<Message> messages = ReadTs(Translations(u"discarium_en.ts"_qs));
    QVERIFY(!messages.isEmpty());
    QStringList faults;
    for (const Message& m : messages) {
        for (const QString& form : m.forms) {
            if (Placeholders(form) != Placeholders(m.source))
                faults.append(u"placeholders: "_qs + m.source + u" -> "_qs + form);
            if (Mnemonics(m.source) != Mnemonics(form))
                faults.append(u"mnemonic: "_qs + m.source + u" -> "_qs + form);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Italian is the source; its file gives each counted text its singular ("1 titolo", "Un titolo").
void LanguageTest::italianPluralsAreWhole() {
    const QList<Message> english = ReadTs(Translations(u"discarium_en.ts"_qs));
    const QList<Message> italian = ReadTs(Translations(u"discarium_it.ts"_qs));
    int counted = 0;
    for (const Message& m : english) {
        // The English file decides which texts are counted: those with at least two forms.
        if (m.forms.size() < 2) continue;
        ++counted;
        // The same source text may occur in several contexts, so both fields have to match.
        const auto it = std::find_if(italian.begin(), italian.end(), [&](const Message& i) {
            return i.context == m.context && i.source == m.source;
        });
        // Leaves the test before the iterator is dereferenced below. The size check that follows
        // does the same for the indexes 0 and 1.
        QVERIFY2(it != italian.end(), qPrintable(m.source));
        QCOMPARE(it->forms.size(), 2);
        // The second form is the plural and must equal the source text itself, as the code is
        // written with Italian plurals.
        QCOMPARE(it->forms[1], m.source);
        // The singular may spell its count ("Un titolo"), but keeps every other placeholder.
        QStringList others = Placeholders(m.source);
        others.removeAll(u"%n"_qs);
        QStringList singular = Placeholders(it->forms[0]);
        singular.removeAll(u"%n"_qs);
        QVERIFY2(!it->forms[0].isEmpty() && singular == others, qPrintable(it->forms[0]));
    }
    QVERIFY(counted > 0);
    // With each counted text found above, equal sizes show that the Italian file holds no further
    // entries, such as plain texts or leftovers.
    QCOMPARE(italian.size(), counted);
}

// The rows fix the order of precedence: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. Anything that leads
// to neither language ends in Italian.
void LanguageTest::systemLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("all");
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("english");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("C") << QByteArray() << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << false;
    QTest::newRow("LANG english") << QByteArray() << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8")
                                  << true;
    QTest::newRow("LANG italian") << QByteArray() << QByteArray() << QByteArray() << QByteArray("it_IT.UTF-8")
                                  << false;
    QTest::newRow("LANGUAGE first") << QByteArray("en") << QByteArray() << QByteArray()
                                    << QByteArray("it_IT.UTF-8") << true;
    // French is skipped as unsupported and Italian comes before English in the list, so the result
    // is Italian.
    QTest::newRow("LANGUAGE list") << QByteArray("fr:it:en") << QByteArray() << QByteArray() << QByteArray()
                                   << false;
    // A LANGUAGE list with no supported entry does not settle the matter: "de" is passed over and
    // en_GB from LANG gives English.
    QTest::newRow("LANGUAGE unknown falls to locale")
        << QByteArray("de") << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << true;
    QTest::newRow("LC_MESSAGES before LANG")
        << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("it_IT.UTF-8") << true;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << QByteArray() << QByteArray("it_IT.UTF-8") << QByteArray("en_GB.UTF-8") << QByteArray() << false;
    QTest::newRow("another language")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray("fr_FR.UTF-8") << false;
}

void LanguageTest::systemLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, all);
    QFETCH(QByteArray, messages);
    QFETCH(QByteArray, lang);
    QFETCH(bool, english);
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Must keep the same order as names, since the two arrays are matched by index.
    const QByteArray values[] = {language, all, messages, lang};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(names[i]);
        // An empty value in a row means the variable is absent, not set to an empty string.
        if (values[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i]);
    }
    // The result is kept and compared only after the environment is restored, because a failing
    // QCOMPARE returns at once and would leave the changed variables to later rows.
    const UiLanguage found = SystemLanguage();
    for (int i = 0; i < 4; ++i) {
        if (saved[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QCOMPARE(found, english ? UiLanguage::English : UiLanguage::Italian);
}

void LanguageTest::settingChoosesLanguage() {
    TestWorld world;
    // Before anything is saved, the choice must read as System.
    QCOMPARE(ReadLanguageChoice(), LanguageChoice::System);
    // Ends on System, which shows that an explicit choice can be taken back.
    for (LanguageChoice choice : {LanguageChoice::English, LanguageChoice::Italian, LanguageChoice::System}) {
        QVERIFY(SaveLanguageChoice(choice));
        QCOMPARE(ReadLanguageChoice(), choice);
    }
    // System is not resolved here, as its result depends on the environment of the machine running
    // the test.
    QCOMPARE(ResolveLanguage(LanguageChoice::English), UiLanguage::English);
    QCOMPARE(ResolveLanguage(LanguageChoice::Italian), UiLanguage::Italian);
}

void LanguageTest::mainWindowInEnglish() {
    TestWorld world;
    // Has to come before StartMain, so that the window is built with English texts.
    UseLanguage(UiLanguage::English);
    auto main = StartMain();
    QVERIFY(main->Started());
    const std::pair<QPushButton*, const char*> captions[] = {
        {main->Button7, "Add..."},    {main->Button2, "Edit..."},   {main->Button1, "Delete..."},
        {main->Button5, "Search..."}, {main->Button8, "Export..."}, {main->Button9, "Statistics..."},
        {main->boptp, "Settings..."}, {main->Button3, "Clear..."},  {main->Button6, "Deleted CDs/DVDs..."},
        {main->BitBtn1, "&Lend"},     {main->sb1, "Show Loans..."}, {main->Button4, "About..."},
        {main->BitBtn2, "E&xit"},
    };
    // Compares the raw text, including the ampersand that marks the mnemonic, as in "E&xit".
    for (const auto& [button, caption] : captions) QCOMPARE(button->text(), QString::fromUtf8(caption));
    QCOMPARE(main->GroupBox1->title(), u"CDs/DVDs:"_qs);
    QCOMPARE(main->lvItems->horizontalHeaderItem(0)->text(), u"ID"_qs);
    QStringList headers;
    for (int c = 0; c < main->lvItems->columnCount(); ++c)
        headers.append(main->lvItems->horizontalHeaderItem(c)->text());
    QVERIFY2(headers.contains(u"CD/DVD title"_qs) && headers.contains(u"Date added"_qs),
             qPrintable(headers.join(u',')));
    QCOMPARE(ComboEntries(main->cbKi), (QStringList{u"Title"_qs, u"Marker"_qs, u"Numbering"_qs}));
    // The columns keep their Italian names in the settings.
    ColumnCommand(*main, "Salvaimpostazioni1");
    QSettings settings(world.SettingsFile(), QSettings::IniFormat);
    QVERIFY(settings.allKeys().join(u',').contains(u"Colonne"_qs));
    QStringList saved;
    // Column captions are stored as values under keys that contain "Caption". Finding "Titolo
    // cd/dvd" there while the heading reads "CD/DVD title" shows that the saved name does not
    // follow the language.
    for (const QString& key : settings.allKeys())
        if (key.contains(u"Caption"_qs)) saved.append(settings.value(key).toString());
    QVERIFY2(saved.contains(u"Titolo cd/dvd"_qs), qPrintable(saved.join(u',')));
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"

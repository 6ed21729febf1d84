// The export window's saved choices: what a settings file holds reads back as the same choices,
// and what is saved is written under the keys and in the forms the file has always had.
#include <QtTest>

#include "data/export_options_store.h"
#include "data/settings_store.h"
#include "tests/support/fixture.h"

Q_DECLARE_METATYPE(SavedExportOptions)

namespace {
void WriteIni(const TestWorld& world, const QByteArray& content) {
    QDir().mkpath(QFileInfo(world.SettingsFile()).absolutePath());
    QFile file(world.SettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadIni(const TestWorld& world) {
    QFile file(world.SettingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every choice made, as a user who ticked and typed everything would save them.
SavedExportOptions Everything() {
    SavedExportOptions o;
    o.anySaved = true;
    o.defaultFileType = 1;
    o.elements = {false, true, true, true, false, true, false, true, true};
    o.includeDeleted = true;
    o.includeLoans = false;
    o.includeCovers = true;
    o.coverSize = 2;
    o.inlineStyle = true;
    o.pageTitle = u"I miei dischi, \"tutti\" = 100%"_qs;
    o.openFile = true;
    o.orderElement = u"Tipo"_qs;
    o.descending = true;
    o.subOrder = u"Note > Decrescente"_qs;
    o.group = true;
    o.groups = QStringList{u"DVD Video"_qs, u"CD; Audio"_qs, u"x'\""_qs};
    return o;
}
}  // namespace

class ExportOptionsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void existingFiles_data();
    void existingFiles();
    void writtenForm();
};

void ExportOptionsTest::roundTrip_data() {
    QTest::addColumn<SavedExportOptions>("options");
    QTest::newRow("everything") << Everything();
    SavedExportOptions off = Everything();
    off.defaultFileType.reset();
    off.inlineStyle.reset();
    off.subOrder.reset();
    off.groups.reset();
    off.group = false;
    off.descending = false;
    off.coverSize = 0;
    QTest::newRow("style, sub-order, groups and type off") << off;
    SavedExportOptions csv = Everything();
    csv.defaultFileType = 2;
    csv.elements.fill(false);
    csv.elements[8] = true;
    csv.pageTitle = QString();
    QTest::newRow("CSV, one box, empty title") << csv;
}

void ExportOptionsTest::roundTrip() {
    QFETCH(SavedExportOptions, options);
    TestWorld world;
    // What an earlier save left must not survive a save that leaves it out.
    {
        SettingsStore store;
        Everything().Save(store);
        Everything().SaveDefaultFileType(store);
        QVERIFY(store.Sync());
    }
    SettingsStore store;
    options.Save(store);
    options.SaveDefaultFileType(store);
    QVERIFY(store.Sync());
    QCOMPARE(SavedExportOptions::Load(SettingsStore()), options);
}

void ExportOptionsTest::existingFiles_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<SavedExportOptions>("expected");

    QTest::newRow("nothing saved") << QByteArray("[General]\nAutoBak=0\n") << SavedExportOptions();

    // As the program has always written them: values as "0"/"1" texts, the groups numbered.
    SavedExportOptions full = Everything();
    full.pageTitle = u"I miei dischi"_qs;
    full.groups = QStringList{u"DVD Video"_qs, u"CD Audio"_qs};
    QTest::newRow("a full save")
        << QByteArray(
               "[Export]\nTipoFile=1\nTitolo=0\nMarcatore=1\nTipo=1\nQuantita=1\nID=0\nVoto=1\nNumerazione="
               "0\n"
               "Note=1\nData=1\nAncheEliminati=1\nAnchePrestati=0\nAncheCopertine=1\nOpzioniCopertina=2\n"
               "IncludiStile=1\nTitoloPagina=I miei dischi\nVisualizzaFile=1\nOrdine\\Categoria=Tipo\n"
               "Ordine\\Ordine=DESC\nOrdine\\SottoOrdine=Note > Decrescente\nOrdine\\Raggruppa=1\n"
               "Ordine\\Raggruppamento\\0=DVD Video\nOrdine\\Raggruppamento\\1=CD Audio\n")
        << full;

    // Damaged values read as absent, or as the default where the window never lacks one.
    SavedExportOptions damaged;
    damaged.anySaved = true;
    damaged.elements[0] = false;
    damaged.groups = QStringList{u"due"_qs, u"dieci"_qs};
    damaged.descending = true;
    QTest::newRow("garbage")
        << QByteArray(
               "[Export]\nTipoFile=7\nTitolo=0\nTipo=si\nOpzioniCopertina=-1\nTitoloPagina=a, b\n"
               "Ordine\\Ordine=asc\nOrdine\\Raggruppamento\\10=dieci\nOrdine\\Raggruppamento\\2=due\n"
               "Ordine\\Raggruppamento\\x=no\nOrdine\\Raggruppamento\\-1=no\n")
        << damaged;
}

void ExportOptionsTest::existingFiles() {
    QFETCH(QByteArray, ini);
    QFETCH(SavedExportOptions, expected);
    TestWorld world;
    WriteIni(world, ini);
    QCOMPARE(SavedExportOptions::Load(SettingsStore()), expected);
}

void ExportOptionsTest::writtenForm() {
    TestWorld world;
    SettingsStore store;
    Everything().Save(store);
    Everything().SaveDefaultFileType(store);
    QVERIFY(store.Sync());
    // One line per value, in the file's own order; the values' forms as always: "0"/"1", numbers,
    // texts quoted where they hold a comma, semicolon or quote, the groups numbered from 0.
    const QList<QByteArray> expected = {
        "[Export]",
        "AncheCopertine=1",
        "AncheEliminati=1",
        "AnchePrestati=0",
        "Data=1",
        "ID=0",
        "IncludiStile=1",
        "Marcatore=1",
        "Note=1",
        "Numerazione=0",
        "OpzioniCopertina=2",
        "Ordine\\Categoria=Tipo",
        "Ordine\\Ordine=DESC",
        "Ordine\\Raggruppa=1",
        "Ordine\\Raggruppamento\\0=DVD Video",
        "Ordine\\Raggruppamento\\1=\"CD; Audio\"",
        "Ordine\\Raggruppamento\\2=x'\\\"",
        "Ordine\\SottoOrdine=Note > Decrescente",
        "Quantita=1",
        "Tipo=1",
        "TipoFile=1",
        "Titolo=0",
        "TitoloPagina=\"I miei dischi, \\\"tutti\\\" = 100%\"",
        "VisualizzaFile=1",
        "Voto=1",
        "",
    };
    QCOMPARE(ReadIni(world).split('\n'), expected);
}

QTEST_MAIN(ExportOptionsTest)
#include "export_options_test.moc"

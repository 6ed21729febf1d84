// The columns of the list: which are shown, in which order, saved in the settings.
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

#include "app/main_window.h"
#include "data/settings_store.h"
#include "data/title_fields.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/widgets.h"

namespace {
// The list's columns, one per title field in the same order.
struct ColumnDef {
    TitleField field;
    // Whether SetDefaultColumns shows the column; Notes alone is left out.
    bool inDefault;
    // When false, both menu items of the column stay disabled and unconnected, so Quantity and
    // Title cannot be taken out through the menu.
    bool removable;
    // Object names of the column's two menu actions; the actions are looked up by caption, not by
    // these.
    const char* removeItem;
    const char* addItem;
    QString Caption() const { return InfoOf(field).caption; }
    int Width() const { return InfoOf(field).width; }
};

const ColumnDef kColumns[] = {
    {TitleField::Id, true, true, "ID2", "ID3"},
    {TitleField::Quantity, true, false, "Q1", "Q2"},
    {TitleField::Numbering, true, true, "Numerazione1", "Numerazione2"},
    {TitleField::Marker, true, true, "Marcatore1", "Marcatore2"},
    {TitleField::Title, true, false, "Titolocddvd1", "Titolocddvd2"},
    {TitleField::Type, true, true, "Tipodicddvd1", "Tipodicddvd2"},
    {TitleField::Entered, true, true, "Datainserimento1", "Datainserimento2"},
    {TitleField::Rating, true, true, "Voto1", "Voto2"},
    {TitleField::Notes, false, true, "Noteecommenti1", "Noteecommenti2"},
};

// The parent of the two keys below: its presence tells LoadColumnLayout that a layout was saved,
// and a reset deletes it.
const QString kLayoutKey = QStringLiteral("Memory/Colonne");
const QString kCaptionKey = QStringLiteral("Memory/Colonne/Caption");
const QString kWidthKey = QStringLiteral("Memory/Colonne/Width");
}  // namespace

// The list must exist already, because the last step fills it with the default columns. That step
// also updates both submenus, so it has to stay after the loop that creates their items.
void TfrmMain::CreateColumnMenu() {
    pop = new QMenu(this);
    pop->setObjectName(QStringLiteral("pop"));
    ID1 = pop->addMenu(tr("&Rimuovi colonna ..."));
    ID1->setObjectName(QStringLiteral("ID1"));
    Aggiungicolonna1 = pop->addMenu(tr("&Aggiungi colonna ..."));
    Aggiungicolonna1->setObjectName(QStringLiteral("Aggiungicolonna1"));
    for (const ColumnDef& column : kColumns) {
        const QString caption = column.Caption();
        QAction* remove = ID1->addAction(ShownCaption(caption));
        // The untranslated caption travels as data, since the visible text depends on the
        // language; MenuItem finds the action by it.
        remove->setData(caption);
        remove->setObjectName(QLatin1StringView(column.removeItem));
        QAction* add = Aggiungicolonna1->addAction(ShownCaption(caption));
        add->setData(caption);
        add->setObjectName(QLatin1StringView(column.addItem));
        if (column.removable) {
            Connect(remove, &QAction::triggered, this, [this, caption] { RemoveColumn(caption); });
            const int width = column.Width();
            Connect(add, &QAction::triggered, this, [this, caption, width] { AddColumn(caption, width); });
        }
    }
    pop->addSeparator()->setObjectName(QStringLiteral("N1"));
    Salvaimpostazioni1 = pop->addAction(tr("&Salva impostazioni ..."));
    Salvaimpostazioni1->setObjectName(QStringLiteral("Salvaimpostazioni1"));
    Resettaimpostazioni1 = pop->addAction(tr("R&esetta impostazioni ..."));
    Resettaimpostazioni1->setObjectName(QStringLiteral("Resettaimpostazioni1"));
    Connect(Salvaimpostazioni1, &QAction::triggered, this, [this] { Salvaimpostazioni1Click(); });
    Connect(Resettaimpostazioni1, &QAction::triggered, this, [this] { Resettaimpostazioni1Click(); });
    SetDefaultColumns();
}

QAction* TfrmMain::MenuItem(QMenu* menu, const QString& caption) const {
    for (QAction* action : menu->actions())
        if (action->data().toString() == caption) return action;
    return nullptr;
}

void TfrmMain::UpdateColumnMenus() {
    const QStringList shown = ColumnCaptions();
    for (const ColumnDef& column : kColumns) {
        const QString caption = column.Caption();
        const bool isShown = shown.contains(caption);
        // MenuItem's result is used unchecked: CreateColumnMenu adds an item to both submenus for
        // every entry of kColumns, even for the columns that cannot be removed. A removable column
        // has exactly one of its two items enabled.
        MenuItem(ID1, caption)->setEnabled(column.removable && isShown);
        MenuItem(Aggiungicolonna1, caption)->setEnabled(column.removable && !isShown);
    }
}

// Appends at the end, so the callers decide the order of the columns by the order of their calls.
void TfrmMain::AddListColumn(const QString& caption, int width) {
    const int index = lvItems->columnCount();
    lvItems->insertColumn(index);
    // The caption stays the column's key; the header shows it in the user's language.
    auto* header = new QTableWidgetItem(ShownCaption(caption));
    header->setData(Qt::UserRole, caption);
    lvItems->setHorizontalHeaderItem(index, header);
    lvItems->horizontalHeader()->resizeSection(index, width);
}

void TfrmMain::SetDefaultColumns() {
    ClearList();
    lvItems->setColumnCount(0);
    for (const ColumnDef& column : kColumns)
        if (column.inDefault) AddListColumn(column.Caption(), TitleColumnWidth(lvItems, column.field));
    UpdateColumnMenus();
}

void TfrmMain::LoadColumnLayout() {
    lvItems->setColumnCount(0);
    UpdateColumnMenus();
    SettingsStore store;
    if (!store.SubkeyExists(kLayoutKey)) {
        SetDefaultColumns();
        return;
    }
    const int count = static_cast<int>(store.ValueNames(kCaptionKey).size());
    QStringList captions;
    QList<int> widths;
    // All values are read before any column is made, so a bad entry halfway leads to the default
    // layout and not to half of the saved one. The entries are named 0 to count - 1, as
    // Salvaimpostazioni1Click writes them.
    for (int i = 0; i < count; ++i) {
        const auto caption = store.ReadText(kCaptionKey + u'/' + QString::number(i));
        const auto width = store.ReadInt(kWidthKey + u'/' + QString::number(i));
        // An unreadable saved layout gives the default one, silently.
        if (!caption || !width || *width < 0 || *width > 10000) {
            SetDefaultColumns();
            return;
        }
        captions.append(*caption);
        widths.append(static_cast<int>(*width));
    }
    for (int i = 0; i < count; ++i) AddListColumn(captions[i], widths[i]);
    UpdateColumnMenus();
}

void TfrmMain::CaptureColumnLayout() {
    FColumnCaptions.clear();
    FColumnWidths.clear();
    const QHeaderView* header = lvItems->horizontalHeader();
    const QStringList captions = ColumnCaptions();
    for (int visual = 0; visual < captions.size(); ++visual) {
        FColumnCaptions.append(captions[visual]);
        // Captions are listed as seen on screen, while sizes are asked by logical index, and the
        // two differ once a column is dragged. If the third column was dragged to the front,
        // visual 0 is logical 2, and its width must come first.
        FColumnWidths.append(QString::number(header->sectionSize(header->logicalIndex(visual))));
    }
}

void TfrmMain::RemoveColumn(const QString& caption) {
    const int visual = static_cast<int>(ColumnCaptions().indexOf(caption));
    if (visual >= 0) {
        // removeColumn takes a logical index, so the visual position found by caption is converted
        // first. A caption that is not shown gives -1 and only the menus are refreshed.
        lvItems->removeColumn(lvItems->horizontalHeader()->logicalIndex(visual));
        cboInizialeChange();
    }
    UpdateColumnMenus();
}

void TfrmMain::AddColumn(const QString& caption, int width) {
    const int shown = lvItems->columnCount();
    const QString answer = InputBox(
        tr("Definisci posizione"),
        tr("Definisci la posizione dove aggiungere la colonna [1-%1]").arg(shown + 1), QStringLiteral("1"));
    bool ok = false;
    // Read as 64 bits so that a number too large for an int is still clamped below and not refused
    // as invalid.
    const qint64 position = answer.trimmed().toLongLong(&ok);
    if (!ok) {
        ErrorBox(tr("Devi definire una posizione valida."));
        return;
    }
    // With 5 columns shown, 3 gives index 2, 0 gives index 0, and 9 is clamped to 6 and gives
    // index 5, the end.
    const int index = static_cast<int>(std::clamp<qint64>(position, 1, shown + 1) - 1);
    // Takes the present order and widths, including what the user dragged or resized, before the
    // list is emptied; the columns are then rebuilt from these two lists with the new one
    // inserted.
    CaptureColumnLayout();
    FColumnCaptions.insert(index, caption);
    const TitleFieldInfo* field = FieldByCaption(caption);
    // The width passed in counts only when the caption matches no title field.
    FColumnWidths.insert(index, QString::number(field ? TitleColumnWidth(lvItems, field->field) : width));
    ClearList();
    lvItems->setColumnCount(0);
    for (int i = 0; i < FColumnCaptions.size(); ++i)
        AddListColumn(FColumnCaptions[i], FColumnWidths[i].toInt());
    cboInizialeChange();
    UpdateColumnMenus();
}

void TfrmMain::Salvaimpostazioni1Click() {
    SettingsStore store;
    // Old entries go first, because LoadColumnLayout counts the stored captions. After 8 saved
    // columns, saving 6 would otherwise leave entries 6 and 7 behind, and they would come back at
    // the next load.
    store.DeleteSubkey(kCaptionKey);
    store.DeleteSubkey(kWidthKey);
    const QHeaderView* header = lvItems->horizontalHeader();
    const QStringList captions = ColumnCaptions();
    for (int visual = 0; visual < captions.size(); ++visual) {
        store.WriteText(kCaptionKey + u'/' + QString::number(visual), captions[visual]);
        store.WriteInt(kWidthKey + u'/' + QString::number(visual),
                       header->sectionSize(header->logicalIndex(visual)));
    }
    store.Sync();
}

void TfrmMain::Resettaimpostazioni1Click() {
    SettingsStore store;
    // With the saved layout gone, the next LoadColumnLayout falls back to the defaults as well,
    // not just the list on screen now.
    store.DeleteSubkey(kLayoutKey);
    store.Sync();
    SetDefaultColumns();
    // Needed after SetDefaultColumns, which clears the list along with its columns.
    cboInizialeChange();
}

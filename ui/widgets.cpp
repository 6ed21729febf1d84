/*
 * Helpers that size, label and fill the controls of the windows. Sizes designed for the 8-point
 * dialog font grow with the font in use and never shrink. A report list is made by NewReportList,
 * filled by AddReportRow and read by ReportCell; what ties the first to the last is the
 * untranslated caption kept under Qt::UserRole in each header item. WidenForColumns fits a window
 * around such a list.
 */
#include "ui/widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QValidator>
#include <algorithm>

#include "common/formats.h"
#include "data/title_fields.h"

namespace {
// Average character width of the 8-point dialog font the pixel sizes were designed for.
constexpr double kDesignCharWidth = 6.0;

// Trims only what is drawn and measured: the model keeps its blanks, so ReportCell still returns
// them.
class TrimmedTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = WithoutTrailingBlanks(option->text);
    }
};
}  // namespace

namespace {
// Cuts what goes past the limit from the text just typed or pasted, which ends at the cursor, as
// a maximum length does; a character is never cut in half.
class CharacterLimit : public QValidator {
  public:
    CharacterLimit(int most, QObject* parent) : QValidator(parent), FMost(most) {}
    // Corrects the text itself and returns Acceptable either way. With a limit of 5, pasting "XY"
    // into "abcde" after the "c" gives "abcXYde" with the cursor at 5: excess is 2, start goes
    // from 5 to 3, "XY" is removed and the cursor lands at 3.
    State validate(QString& input, int& pos) const override {
        qsizetype excess = CharacterCount(input) - FMost;
        if (excess <= 0) return Acceptable;
        qsizetype start = std::clamp<qsizetype>(pos, 0, input.size());
        const qsizetype end = start;
        // One pass for each character: a surrogate pair takes two units off start but only one off
        // excess.
        for (; excess > 0 && start > 0; --excess)
            start -=
                (start > 1 && input.at(start - 1).isLowSurrogate() && input.at(start - 2).isHighSurrogate())
                    ? 2
                    : 1;
        input.remove(start, end - start);
        // Reached when the text before the cursor was too short to absorb the whole excess.
        if (excess > 0) input = FirstCharacters(input, FMost);
        pos = static_cast<int>(std::min<qsizetype>(start, input.size()));
        return Acceptable;
    }

  private:
    int FMost;
};
}  // namespace

void LimitCharacters(QLineEdit* edit, int most) {
    // setValidator takes no ownership, so the edit is made the parent too. An edit holds one
    // validator, and this replaces the one it had.
    edit->setValidator(new CharacterLimit(most, edit));
}

void Bold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

int ScaledWidth(const QWidget* widget, int designWidth) {
    // An average character of 8 pixels gives 8 / 6, so a design width of 100 becomes 133; below 6
    // pixels the scale stays 1.
    const double scale = std::max(1.0, widget->fontMetrics().averageCharWidth() / kDesignCharWidth);
    return static_cast<int>(designWidth * scale + 0.5);
}

QSize ScaledSize(const QWidget* widget, const QSize& designSize) {
    // The classic dialog font is 13 pixels high.
    const double across = std::max(1.0, widget->fontMetrics().averageCharWidth() / kDesignCharWidth);
    const double down = std::max(1.0, widget->fontMetrics().height() / 13.0);
    return QSize(static_cast<int>(designSize.width() * across + 0.5),
                 static_cast<int>(designSize.height() * down + 0.5));
}

int ColumnWidth(const QWidget* view, const QString& caption, int designWidth, const QString& typical) {
    const QFontMetrics metrics = view->fontMetrics();
    // Room for the cell's margins, and in the header for the sort arrow too.
    const int cellRoom = metrics.averageCharWidth() * 2;
    const int headerRoom = cellRoom + metrics.height();
    // With 8-pixel average characters and a 16-pixel line, cellRoom is 16 and headerRoom 32: a
    // design width of 60 (80 scaled), a 70-pixel caption (102) and a 90-pixel typical value (106)
    // give 106.
    return std::max({ScaledWidth(view, designWidth), metrics.horizontalAdvance(caption) + headerRoom,
                     typical.isEmpty() ? 0 : metrics.horizontalAdvance(typical) + cellRoom});
}

int TitleColumnWidth(const QWidget* view, TitleField field) {
    const TitleFieldInfo& info = InfoOf(field);
    return ColumnWidth(view, ShownCaption(info.caption), info.width, TypicalText(field));
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    QString name = text;
    name.remove(u'&');
    buddy->setAccessibleName(name.trimmed());
    return label;
}

void SetReportView(QTableView* view) {
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->horizontalHeader()->setStretchLastSection(true);
    // A view does not own its delegate; as a child of the view, the delegate is destroyed with it.
    view->setItemDelegate(new TrimmedTextDelegate(view));
    view->verticalHeader()->setVisible(false);
    // Taken from the font of this moment, so the view's font has to be set before the call.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void WidenForColumns(QWidget* window, QAbstractScrollArea* list, int columnsWidth) {
    int needed = columnsWidth + 2 * list->frameWidth();
    // A vertical bar that appears later would take its width from the columns, so its room is
    // counted now.
    if (list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        needed += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The window's layout tells the width it needs once the list asks for that much; the
    // sizes its layouts keep are told to be read again each time.
    const auto relayout = [&] {
        for (QWidget* w = list; w && w != window; w = w->parentWidget()) w->updateGeometry();
    };
    // The larger minimum is only a probe, put back once minimumSizeHint has been read, so that the
    // list can still be made narrower afterwards.
    const int before = list->minimumWidth();
    list->setMinimumWidth(needed);
    relayout();
    int width = std::max(window->width(), window->minimumSizeHint().width());
    list->setMinimumWidth(before);
    relayout();
    if (const QScreen* screen = window->screen())
        width = std::min(width, screen->availableGeometry().width());
    if (width > window->width()) window->resize(width, window->height());
}

QTableWidget* NewReportList(const char* name, const ReportColumns& columns, QWidget* parent) {
    auto* list = Named(new QTableWidget(parent), name);
    SetReportView(list);
    list->setColumnCount(static_cast<int>(columns.size()));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // A title field's caption is shown in the user's language and stays the column's key.
        auto* header = new QTableWidgetItem(ShownCaption(columns[i].first));
        header->setData(Qt::UserRole, columns[i].first);
        list->setHorizontalHeaderItem(i, header);
        if (columns[i].second > 0)
            list->setColumnWidth(i, ColumnWidth(list, header->text(), columns[i].second));
    }
    return list;
}

void AddReportRow(QTableWidget* list, const QStringList& cells) {
    // Cells beyond the last column are dropped, and missing ones get no item, which ReportCell
    // reads as empty. Sorting must be off meanwhile: setItem could otherwise move the row between
    // two cells.
    const int row = list->rowCount();
    list->insertRow(row);
    for (int i = 0; i < cells.size() && i < list->columnCount(); ++i)
        list->setItem(row, i, new QTableWidgetItem(cells[i]));
}

QString ReportCell(const QTableWidget* list, int row, const QString& caption) {
    if (row < 0 || row >= list->rowCount()) return QString();
    for (int i = 0; i < list->columnCount(); ++i) {
        const QTableWidgetItem* header = list->horizontalHeaderItem(i);
        if (header && header->data(Qt::UserRole).toString() == caption) {
            const QTableWidgetItem* cell = list->item(row, i);
            return cell ? cell->text() : QString();
        }
    }
    return QString();
}

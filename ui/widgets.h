#pragma once

#include <QLatin1StringView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QTableView;
class QTableWidget;
class QWidget;

// Gives a control the name the program knows it by.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

void Bold(QWidget* widget);

class QLineEdit;
// At most this many characters as a user counts them (an emoji is one), where a maximum length
// would count its two UTF-16 halves.
void LimitCharacters(QLineEdit* edit, int most);

// A width designed in pixels for the classic 8-point dialog font, scaled to the font in use.
int ScaledWidth(const QWidget* widget, int designWidth);
// A window size designed in pixels for that font, scaled the same way in both directions.
QSize ScaledSize(const QWidget* widget, const QSize& designSize);
// The width a list column needs: its design width scaled, and never less than what its caption
// and a typical value take to show whole.
int ColumnWidth(const QWidget* view, const QString& caption, int designWidth, const QString& typical = {});
enum class TitleField;
// The width of a list column showing a title field.
int TitleColumnWidth(const QWidget* view, TitleField field);
// A label that names buddy for the keyboard ("&" mnemonics) and for screen readers.
class QLabel;
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent = nullptr);

// Makes a table a read-only list in report view: grid lines, whole-row selection, one row at a
// time, no row numbers; Tab leaves it in one step, the last column takes the free width, and a
// fixed-width value is drawn without the blanks that pad it.
void SetReportView(QTableView* view);
// Widens a window not shown yet so that its list shows columns of that total width without a
// horizontal scroll bar, within the width of the screen.
class QAbstractScrollArea;
void WidenForColumns(QWidget* window, QAbstractScrollArea* list, int columnsWidth);
// A report-view list with the columns given as caption and width (0 keeps the default width).
// The caption is the column's key; its header shows ShownCaption of it.
using ReportColumns = std::vector<std::pair<QString, int>>;
QTableWidget* NewReportList(const char* name, const ReportColumns& columns, QWidget* parent = nullptr);
// Appends a row with the cells in column order.
void AddReportRow(QTableWidget* list, const QStringList& cells);
// The cell of a row under the column of that key; empty when there is no such row or column.
QString ReportCell(const QTableWidget* list, int row, const QString& caption);

#pragma once

#include <QLatin1StringView>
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

// Makes a table a read-only list in report view: grid lines, whole-row selection, one row at a
// time, no row numbers.
void SetReportView(QTableView* view);
// A report-view list with the columns given as caption and width (0 keeps the default width).
using ReportColumns = std::vector<std::pair<QString, int>>;
QTableWidget* NewReportList(const char* name, const ReportColumns& columns, QWidget* parent = nullptr);
// Appends a row with the cells in column order.
void AddReportRow(QTableWidget* list, const QStringList& cells);
// The cell of a row under a column caption; empty when there is no such row or column.
QString ReportCell(const QTableWidget* list, int row, const QString& caption);

#pragma once

#include <QString>

#include "data/statistics.h"

class QChart;
class QWidget;

// How a chart of figures is drawn: upright bars, lying bars (for long names) or a pie.
enum class ChartShape { Columns, Bars, Pie };

// A chart of the charted series of the figures; the caller owns it.
QChart* NewFiguresChart(const StatFigures& figures, ChartShape shape);

// Saves what a chart's view shows, at its size: as SVG when the name ends in ".svg", as PNG
// otherwise. Never half a file. Throws AppError.
void SaveChartPicture(QWidget* chartView, const QString& path);

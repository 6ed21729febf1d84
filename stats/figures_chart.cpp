#include "stats/figures_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QPainter>
#include <QPieSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/app_error.h"
#include "data/text_file.h"

namespace {
// Beyond this many bars the figures beside them would overlap: lying bars give each figure the
// chart's width, upright ones only their own narrow share of it.
constexpr qsizetype kMostLabelledBars = 11;
constexpr qsizetype kMostLabelledUprightBars = 8;
// Beyond this many upright bars their names are turned to be read whole.
constexpr qsizetype kMostLevelNames = 8;

double Drawn(double value) {
    return std::isnan(value) ? 0.0 : value;
}

QChart* PieChart(const StatFigures& figures) {
    auto* chart = new QChart;
    auto* pie = new QPieSeries(chart);
    const StatSeries& series = figures.series.front();
    for (int r = 0; r < figures.categories.size(); ++r) {
        QPieSlice* slice = pie->append(figures.categories[r] + QStringLiteral(": ") + figures.Text(0, r),
                                       Drawn(series.values[size_t(r)]));
        slice->setLabelVisible(slice->value() > 0);
    }
    chart->addSeries(pie);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}
// The axis draws its names as rich text and keeps one of equal names: each is escaped, and a
// name met again (two titles of one name, two removed recipients) gets its number in the list.
QStringList AxisLabels(const QStringList& names) {
    QStringList labels;
    QHash<QString, int> seen;
    for (const QString& name : names) {
        const int times = ++seen[name];
        labels.append((times == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(times)).toHtmlEscaped());
    }
    return labels;
}
}  // namespace

QChart* NewFiguresChart(const StatFigures& figures, ChartShape shape) {
    if (shape == ChartShape::Pie) return PieChart(figures);
    auto* chart = new QChart;
    const bool lying = shape == ChartShape::Bars;
    QAbstractBarSeries* bars = lying ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries(chart))
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries(chart));
    // Lying bars are drawn from the bottom up: reversed, the first category stands on top.
    const QStringList& labels = figures.axisNames.isEmpty() ? figures.categories : figures.axisNames;
    QStringList categories = AxisLabels(labels.first(figures.charted < 0 ? labels.size() : figures.charted));
    if (lying) std::reverse(categories.begin(), categories.end());
    double highest = 0;
    bool averages = false;
    int charted = 0;
    for (const StatSeries& series : figures.series) {
        if (!series.charted) continue;
        ++charted;
        averages = averages || series.average;
        auto* set = new QBarSet(series.name);
        set->setLabelColor(Qt::black);
        for (qsizetype r = 0; r < categories.size(); ++r) {
            const size_t row = size_t(lying ? categories.size() - 1 - r : r);
            set->append(Drawn(series.values[row]));
            highest = std::max(highest, Drawn(series.values[row]));
        }
        bars->append(set);
    }
    // Beside one series only: two figures side by side crowd each other.
    bars->setLabelsVisible(charted == 1 &&
                           categories.size() <= (lying ? kMostLabelledBars : kMostLabelledUprightBars));
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Whole numbers in full, however large; averages to three figures.
    bars->setLabelsPrecision(averages ? 3 : 15);
    chart->addSeries(bars);

    auto* names = new QBarCategoryAxis(chart);
    names->append(categories);
    // Many upright bars leave each name little width: turned, it is read whole.
    if (!lying && categories.size() > kMostLevelNames &&
        std::any_of(categories.begin(), categories.end(),
                    [](const QString& name) { return name.size() > 2; }))
        names->setLabelsAngle(-90);
    auto* values = new QValueAxis(chart);
    // Room above the highest bar for its figure.
    values->setRange(0, highest > 0 ? highest * 1.12 : 1);
    values->setLabelFormat(averages ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    values->applyNiceNumbers();
    chart->addAxis(names, lying ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, lying ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(names);
    bars->attachAxis(values);
    chart->legend()->setVisible(charted > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void SaveChartPicture(QWidget* chartView, const QString& path) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(chartView->size());
        svg.setViewBox(QRect(QPoint(0, 0), chartView->size()));
        svg.setTitle(chartView->accessibleName());
        QPainter painter(&svg);
        chartView->render(&painter);
    } else {
        const QImage picture = chartView->grab().toImage();
        if (!picture.save(&bytes, "PNG"))
            throw AppError(
                QCoreApplication::translate("FiguresChart", "Impossibile creare l'immagine del grafico."));
    }
    WriteFileReplacing(path, bytes.data());
}

#include "stats/figures_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "common/app_error.h"
#include "data/text_file.h"

namespace {
// Beyond this many bars the figures beside them would overlap: lying bars give each figure the
// chart's width, upright ones only their own narrow share of it.
constexpr qsizetype kMostLabelledBars = 11;
constexpr qsizetype kMostLabelledUprightBars = 8;
// The names beside lying bars keep to this share of the chart's width: past a little more, the
// chart cuts them.
constexpr qreal kNamesShare = 0.38;

double Drawn(double value) {
    return std::isnan(value) ? 0.0 : value;
}

// A name met again (two titles of one name, two removed recipients) gets its number in the list:
// an axis keeps one of equal names.
QStringList Distinct(const QStringList& names) {
    QStringList distinct;
    QHash<QString, int> seen;
    for (const QString& name : names) {
        const int times = ++seen[name];
        distinct.append(times == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(times));
    }
    return distinct;
}

// A text as a chart draws it (rich text), broken at its blanks into lines no wider than width,
// no more than most of them: what does not fit ends in an ellipsis.
QString Fitted(const QString& text, const QFontMetricsF& metrics, qreal width, int most) {
    width = std::max(width, 4 * metrics.averageCharWidth());
    QStringList lines;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The last line takes the rest, cut below.
        if (!lines.isEmpty() &&
            (lines.size() == most || metrics.horizontalAdvance(lines.last() + u' ' + word) <= width))
            lines.last() += u' ' + word;
        else
            lines.append(word);
    }
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width).toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

// Fits texts to a chart's size whenever the chart is laid out at a new one.
template <typename Fit>
void FitToSize(QChart* chart, QObject* owner, Fit fit) {
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, owner, [chart, fit] {
        if (!chart->size().isEmpty()) fit(chart->size());
    });
}

// The pie as large as leaves each label room beyond its arm, which reaches past the edge by 0.15
// of the radius and then runs level, the label beyond it.
void RoomForLabels(QChart* chart, QPieSeries* pie) {
    QObject::connect(chart, &QChart::plotAreaChanged, pie, [pie](const QRectF& area) {
        const qreal side = std::min(area.width(), area.height());
        if (side <= 0) return;
        qreal radius = side * 0.35;
        for (const QPieSlice* slice : pie->slices()) {
            if (!slice->isLabelVisible()) continue;
            const QFontMetricsF metrics(slice->labelFont());
            const qreal angle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
            const qreal across = std::abs(std::sin(angle)) * 1.15;
            const qreal along = std::abs(std::cos(angle)) * 1.15;
            // The label's margins besides its letters.
            const qreal wide = metrics.horizontalAdvance(slice->label()) + metrics.height();
            const qreal high = 1.5 * metrics.lineSpacing();
            if (across > 0) radius = std::min(radius, (area.width() / 2 - wide) / across);
            if (along > 0) radius = std::min(radius, (area.height() / 2 - high) / along);
        }
        pie->setPieSize(std::clamp(2 * radius / side, 0.25, 0.7));
    });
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
    RoomForLabels(chart, pie);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Names beside lying bars, in as many lines as each bar's share of the height holds.
QAbstractAxis* LyingNames(QChart* chart, const QStringList& names) {
    auto* axis = new QBarCategoryAxis(chart);
    QStringList escaped;
    for (const QString& name : names) escaped.append(name.toHtmlEscaped());
    axis->append(escaped);
    // The chart would cut a name to one line where two lines hold it whole.
    axis->setTruncateLabels(false);
    FitToSize(chart, axis, [axis, names](const QSizeF& size) {
        const QFontMetricsF metrics(axis->labelsFont());
        // About three quarters of the chart's height are bars.
        const int lines =
            std::clamp(int(size.height() * 0.75 / double(names.size()) / metrics.lineSpacing()), 1, 3);
        QStringList labels;
        for (const QString& name : names) {
            QString label = Fitted(name, metrics, size.width() * kNamesShare, lines);
            // Two names cut alike stay two.
            while (labels.contains(label)) label += QStringLiteral("&#8203;");
            labels.append(label);
        }
        if (labels != axis->categories()) axis->setCategories(labels);
    });
    return axis;
}

// Names under upright bars, as many as the width holds whole, evenly spaced: a name turned
// upright or cut to its first letters is read by nobody. A slightly smaller letter is tried
// before leaving names out. Spaced anew when the chart is resized.
QAbstractAxis* SpacedNames(QChart* chart, const QStringList& names) {
    auto* axis = new QCategoryAxis(chart);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(false);
    axis->setTruncateLabels(false);
    QStringList escaped;
    for (const QString& name : names) escaped.append(name.toHtmlEscaped());
    const QFont font = axis->labelsFont();
    const qsizetype count = names.size();
    const auto space = [axis, names, escaped, font, count](qreal width) {
        const auto stepWith = [&](const QFont& letter) {
            const QFontMetricsF metrics(letter);
            qreal widest = 0;
            for (const QString& name : names) widest = std::max(widest, metrics.horizontalAdvance(name));
            const qreal room = widest + metrics.averageCharWidth();
            return width > 0 ? std::max<qsizetype>(1, qsizetype(std::ceil(room * double(count) / width)))
                             : count;
        };
        QFont smaller = font;
        smaller.setPointSizeF(font.pointSizeF() * 0.85);
        const bool small = stepWith(font) > 1 && stepWith(smaller) == 1;
        const qsizetype step = small ? 1 : stepWith(font);
        if (axis->property("step").toLongLong() == step && (axis->labelsFont() == smaller) == small) return;
        axis->setProperty("step", step);
        axis->setLabelsFont(small ? smaller : font);
        for (const QString& label : axis->categoriesLabels()) axis->remove(label);
        for (qsizetype i = 0; i < count; i += step) axis->append(escaped[i], double(i));
        axis->setStartValue(-0.5);
        axis->setRange(-0.5, double(count) - 0.5);
    };
    space(0);
    QObject::connect(chart, &QChart::plotAreaChanged, axis,
                     [space](const QRectF& area) { space(area.width()); });
    return axis;
}

// A legend below the chart shares its width among its entries: when they do not fit side by
// side, a long name takes two lines.
void FittedLegend(QChart* chart, const QList<QBarSet*>& sets, const QStringList& names) {
    FitToSize(chart, chart->legend(), [chart, sets, names](const QSizeF& size) {
        const QFontMetricsF metrics(chart->legend()->font());
        // Each entry's mark and the blanks around it.
        const qreal mark = 2 * metrics.lineSpacing();
        const qreal room = size.width() * 0.9;
        qreal oneLine = 0;
        for (const QString& name : names) oneLine += metrics.horizontalAdvance(name) + mark;
        const qreal share = room / double(names.size()) - mark;
        for (qsizetype i = 0; i < sets.size(); ++i) {
            qreal widestWord = 0;
            for (const QString& word : names[i].split(u' '))
                widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
            const QString label =
                Fitted(names[i], metrics, oneLine <= room ? room : std::max(share, widestWord), 2);
            if (sets[i]->label() != label) sets[i]->setLabel(label);
        }
    });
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
    QStringList categories = Distinct(labels.first(figures.charted < 0 ? labels.size() : figures.charted));
    if (lying) std::reverse(categories.begin(), categories.end());
    double highest = 0;
    bool averages = false;
    QList<QBarSet*> sets;
    QStringList setNames;
    for (const StatSeries& series : figures.series) {
        if (!series.charted) continue;
        averages = averages || series.average;
        auto* set = new QBarSet(series.name.toHtmlEscaped());
        set->setLabelColor(Qt::black);
        for (qsizetype r = 0; r < categories.size(); ++r) {
            const size_t row = size_t(lying ? categories.size() - 1 - r : r);
            set->append(Drawn(series.values[row]));
            highest = std::max(highest, Drawn(series.values[row]));
        }
        bars->append(set);
        sets.append(set);
        setNames.append(series.name);
    }
    // Beside one series only: two figures side by side crowd each other.
    bars->setLabelsVisible(sets.size() == 1 &&
                           categories.size() <= (lying ? kMostLabelledBars : kMostLabelledUprightBars));
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Whole numbers in full, however large; averages to three figures.
    bars->setLabelsPrecision(averages ? 3 : 15);
    chart->addSeries(bars);

    QAbstractAxis* names = lying ? LyingNames(chart, categories) : SpacedNames(chart, categories);
    auto* values = new QValueAxis(chart);
    // Room above the highest bar for its figure.
    values->setRange(0, highest > 0 ? highest * 1.12 : 1);
    values->setLabelFormat(averages ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    // Lying bars leave their figures a narrow width: fewer marks, so that they stand apart.
    if (lying) values->setTickCount(3);
    values->applyNiceNumbers();
    // Counts step by whole numbers: no two marks read "1".
    if (!averages && values->max() < values->tickCount() - 1) {
        const int top = int(std::ceil(values->max()));
        values->setMax(top);
        values->setTickCount(top + 1);
    }
    chart->addAxis(names, lying ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, lying ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(names);
    bars->attachAxis(values);
    // Counts grouped as the table groups them; averages as the table writes them, with a point.
    chart->setLocalizeNumbers(!averages);
    chart->setLocale(QLocale());
    chart->legend()->setVisible(sets.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (sets.size() > 1) FittedLegend(chart, sets, setNames);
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

// Times what the export window does on a large catalogue: the group list of each element that
// can group, and the three writers over every present title, each with its output size.
// usage: export_bench <folder holding Discarium.mdb>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/database.h"
#include "export/export_writers.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ReadTimeZoneOnce();
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: export_bench <folder of Discarium.mdb>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    QTemporaryDir out(folder + QStringLiteral("../export-XXXXXX"));
    try {
        auto db = Database::Open(folder + QStringLiteral("Discarium.mdb"));
        QElapsedTimer timer;
        for (const ExportElement& element : ExportElements()) {
            if (!IsGroupable(element.field)) continue;
            timer.restart();
            qint64 longest = 0;
            QElapsedTimer sinceAlive;
            sinceAlive.start();
            const auto alive = [&] { longest = std::max(longest, sinceAlive.restart()); };
            // As in the export window, the engine's ticks repaint from inside a long statement.
            const EngineTicks ticks(*db, alive);
            const QList<GroupValue> values = GroupValues(*db, element.field, false, false, alive);
            longest = std::max(longest, sinceAlive.elapsed());
            std::printf(
                "group list %-18s %8lld values  %8.1f ms  longest without keep-alive or tick %lld ms\n",
                qPrintable(element.caption), static_cast<long long>(values.size()),
                timer.nsecsElapsed() / 1e6, static_cast<long long>(longest));
        }
        const struct {
            const char* name;
            ExportResult (*write)(Database&, const ExportOptions&, const ExportReport&);
        } writers[] = {
            {"page.htm", WriteHtmlExport}, {"list.txt", WriteTextExport}, {"list.csv", WriteCsvExport}};
        for (const auto& writer : writers) {
            ExportOptions options;
            options.file = out.filePath(QString::fromLatin1(writer.name));
            options.pageTitle = QStringLiteral("Elenco personale CD/DVD:");
            for (const ExportElement& element : ExportElements()) options.elements.append(element.field);
            options.dataFolder = folder;
            options.styleSheet = QStringLiteral(DISCARIUM_SOURCE_DIR "/resources/style.css");
            qint64 longest = 0;
            QElapsedTimer sinceReport;
            sinceReport.start();
            ExportReport report;
            qint64 first = -1;
            report.progress = [&](qint64, qint64) {
                if (first < 0) first = sinceReport.elapsed();
                longest = std::max(longest, sinceReport.restart());
            };
            timer.restart();
            const EngineTicks ticks(*db, [&] { longest = std::max(longest, sinceReport.restart()); });
            const ExportResult result = writer.write(*db, options, report);
            std::printf(
                "%-8s %8lld titles  %8.1f ms  %7.1f MB  first report %lld ms, after the last %lld ms, "
                "longest between reports or ticks %lld ms  peak %ld kB\n",
                writer.name, static_cast<long long>(result.totals.titles), timer.nsecsElapsed() / 1e6,
                QFileInfo(options.file).size() / 1e6, static_cast<long long>(first),
                static_cast<long long>(sinceReport.elapsed()), static_cast<long long>(longest), PeakKb());
        }
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}

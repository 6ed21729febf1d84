// Times what the export window does on a large catalogue: the group list of each element that
// can group, and the three writers over every present title, each with its output size, its process
// CPU time (all threads) and wall time beside the same file written by bare code (export_bare.h),
// whose bytes must be the same.
// usage: export_bench <folder holding Discarium.mdb> [html|text|csv|groups ...]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench/bench_support.h"
#include "bench/export_bare.h"
#include "common/app_error.h"
#include "data/database.h"
#include "data/work_aside.h"
#include "export/export_writers.h"
#include "ui/application.h"

namespace {
double CpuMs() {
    return ProcessCpuSeconds() * 1e3;
}

struct Cost {
    double cpuMs = 0, wallMs = 0;
};

template <typename Work>
Cost Measure(Work work) {
    QElapsedTimer wall;
    const double cpu = CpuMs();
    wall.start();
    work();
    return {CpuMs() - cpu, wall.nsecsElapsed() / 1e6};
}

// The first byte at which two files differ; -1 when they are the same.
qint64 FirstDifference(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return 0;
    qint64 at = 0;
    for (;;) {
        const QByteArray x = fa.read(1 << 20), y = fb.read(1 << 20);
        if (x != y) {
            qint64 i = 0;
            while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
            return at + i;
        }
        if (x.isEmpty()) return -1;
        at += x.size();
    }
}
}  // namespace

int main(int argc, char** argv) {
    ReadTimeZoneOnce();
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: export_bench <folder of Discarium.mdb>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    QStringList only;
    for (int i = 2; i < argc; ++i) only.append(QString::fromLocal8Bit(argv[i]));
    const auto wanted = [&](const char* what) {
        return only.isEmpty() || only.contains(QLatin1StringView(what));
    };
    // Dates as an Italian system writes them, which the bare writers copy.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTemporaryDir out(folder + QStringLiteral("../export-XXXXXX"));
    try {
        auto db = Database::Open(folder + QStringLiteral("Discarium.mdb"));
        QElapsedTimer timer;
        for (const ExportElement& element : ExportElements()) {
            if (!IsGroupable(element.field) || !wanted("groups")) continue;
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
        const QString pageTitle = QStringLiteral("Elenco personale CD/DVD:");
        const QDate today(2026, 12, 16);
        // The goals per title: 2 s for 100,000 titles in a web page, 1 s in a text file, 5 s for
        // 1,000,000 in a CSV file, the cost of the same files written by a script (Python's csv
        // writer for the last). The C++ pair beside them shows what a writer of bytes alone costs.
        const struct {
            const char* name;
            const char* kind;
            ExportResult (*write)(Database&, const ExportOptions&, const ExportReport&);
            std::function<void(const QString&)> bare;
            double goalUsPerTitle;
        } writers[] = {
            {"page.htm", "html", WriteHtmlExport,
             [&](const QString& path) { WriteBareHtml(*db, path, pageTitle, today); }, 20},
            {"list.txt", "text", WriteTextExport,
             [&](const QString& path) { WriteBareText(*db, path, pageTitle, today); }, 10},
            {"list.csv", "csv", WriteCsvExport, [&](const QString& path) { WriteBareCsv(*db, path); }, 5}};
        for (const auto& writer : writers) {
            if (!wanted(writer.kind)) continue;
            ExportOptions options;
            options.file = out.filePath(QString::fromLatin1(writer.name));
            options.pageTitle = pageTitle;
            options.today = today;
            for (const ExportElement& element : ExportElements()) options.elements.append(element.field);
            options.dataFolder = folder;
            options.styleSheet = QStringLiteral(DISCARIUM_SOURCE_DIR "/resources/style.css");
            // As the export window runs it: on a connection of its own, progress sent back to
            // this loop at most every 20 ms.
            Stretches stretches;
            double longest = 0;
            ExportResult result;
            const Cost cost = Measure([&] {
                const LoopWatch watch(stretches);
                RunAside(*db, AsideAccess::Reads, QEventLoop::ExcludeUserInputEvents,
                         [&](Database& own, const SendBack& sendBack) {
                             ReportPace pace;
                             ExportReport report;
                             report.status = [&](const QString&) { sendBack([] {}); };
                             report.progress = [&](qint64 position, qint64 maximum) {
                                 if (position < maximum && !pace.Due()) return;
                                 sendBack([] {});
                             };
                             result = writer.write(own, options, report);
                         });
                longest = stretches.LongestMs();
            });
            const QString barePath = options.file + QStringLiteral(".bare");
            const Cost bare = Measure([&] { writer.bare(barePath); });
            const qint64 difference = FirstDifference(options.file, barePath);
            const double goal = writer.goalUsPerTitle * double(result.totals.titles) / 1e3;
            std::printf(
                "%-8s %8lld titles  %7.1f MB  CPU %8.1f ms (wall %8.1f)  bare C++ CPU %8.1f ms (wall %8.1f)  "
                "%4.2fx  goal CPU <= %.0f ms: %s  %s\n"
                "         longest stretch without the loop running %.0f ms (goal 50)  peak %ld kB\n",
                writer.name, static_cast<long long>(result.totals.titles),
                QFileInfo(options.file).size() / 1e6, cost.cpuMs, cost.wallMs, bare.cpuMs, bare.wallMs,
                cost.cpuMs / bare.cpuMs, goal, cost.cpuMs <= goal ? "met" : "NOT met",
                difference < 0 ? "same bytes as bare"
                               : qPrintable(QStringLiteral("DIFFERS from bare at byte %1").arg(difference)),
                longest, PeakKb());
            QFile::remove(barePath);
            QFile::remove(options.file);
        }
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}

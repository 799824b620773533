// Load time of the demo database: the first scale is the baseline, each further
// scale is reported as a ratio to it.
//   bench_db [SCALE...]        (default: 1 10)
#include "db/loader/DatabaseLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace quorin::db;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> scales;
    for (const QString &arg : app.arguments().mid(1))
        if (arg.toInt() > 0)
            scales << arg.toInt();
    if (scales.isEmpty())
        scales = {1, 10};

    QTemporaryDir dir;
    double baseline = 0;
    for (int scale : scales) {
        LoadOptions options;
        options.demoScale = scale;
        QElapsedTimer timer;
        timer.start();
        try {
            DatabaseLoader::create(dir.filePath(QStringLiteral("demo%1.fdb").arg(scale)),
                                   DatabaseLoader::standardScripts(true), options);
        } catch (const LoadError &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const double seconds = timer.elapsed() / 1000.0;
        if (baseline == 0)
            baseline = seconds;
        std::printf("demo x%-3d %8.2f s   ratio %6.2f\n", scale, seconds, seconds / baseline);
    }
    return 0;
}

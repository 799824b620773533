// quorin-dbload: creates a Firebird database file from the scripts under db/.
//   quorin-dbload [--overwrite] [--demo] [--scale N] [--password P] FILE [SCRIPT...]
// Without scripts it loads schema.sql and procedures.sql, and demo.sql with --demo.
#include "db/loader/DatabaseLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace quorin::db;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LoadOptions options;
    bool demo = false;
    QString target;
    QStringList scripts;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--overwrite"))
            options.overwrite = true;
        else if (a == QLatin1String("--demo"))
            demo = true;
        else if (a == QLatin1String("--scale") && i + 1 < args.size())
            options.demoScale = args.at(++i).toInt();
        else if (a == QLatin1String("--password") && i + 1 < args.size())
            options.password = args.at(++i);
        else if (target.isEmpty())
            target = a;
        else
            scripts << a;
    }
    if (target.isEmpty() || options.demoScale < 1) {
        std::fprintf(stderr, "usage: quorin-dbload [--overwrite] [--demo] [--scale N] "
                             "[--password P] FILE [SCRIPT...]\n");
        return 2;
    }
    if (scripts.isEmpty())
        scripts = DatabaseLoader::standardScripts(demo);
    QElapsedTimer timer;
    timer.start();
    try {
        DatabaseLoader::create(target, scripts, options);
    } catch (const LoadError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s created in %.2f s\n", qPrintable(target), timer.elapsed() / 1000.0);
    return 0;
}

// quorin-dbload: creates a Firebird database file from the scripts under db/, or
// refreshes the index statistics of an existing database.
//   quorin-dbload [--overwrite] [--demo] [--scale N] [--user U] [--password P] FILE [SCRIPT...]
//   quorin-dbload --refresh-statistics [--user U] [--password P] DATABASE
// Without scripts it loads schema.sql and procedures.sql, and demo.sql with --demo.
#include "db/loader/DatabaseLoader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace quorin::db;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a Quorin database file from the SQL scripts under db/ (schema.sql and "
        "procedures.sql, and demo.sql with --demo), or refreshes the index statistics "
        "of an existing database."));
    parser.addHelpOption();
    const QCommandLineOption overwrite(QStringLiteral("overwrite"), QStringLiteral("Replace an existing file."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Load the demo data too."));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Size factor of the demo data."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user."),
                                  QStringLiteral("U"), QStringLiteral("SYSDBA"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Database password."),
                                      QStringLiteral("P"), QStringLiteral("masterkey"));
    const QCommandLineOption refresh(QStringLiteral("refresh-statistics"),
                                     QStringLiteral("Recompute the selectivity of every index of DATABASE "
                                                    "(after a large import, for instance)."));
    parser.addOptions({overwrite, demo, scale, user, password, refresh});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The database file to create (or, "
                                                                        "with --refresh-statistics, the database)."));
    parser.addPositionalArgument(QStringLiteral("SCRIPT"), QStringLiteral("Scripts to run in place of the "
                                                                          "standard ones."), QStringLiteral("[SCRIPT...]"));
    // parse, unlike process, returns on an unknown option, so the tool prints the error and the
    // help itself and exits with 2.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }

    LoadOptions options;
    options.overwrite = parser.isSet(overwrite);
    options.user = parser.value(user);
    options.password = parser.value(password);
    bool scaleIsNumber = false;
    // A scale of "abc" gives 0 with scaleIsNumber false; "0" passes as a number but fails the
    // lower bound below.
    options.demoScale = parser.value(scale).toInt(&scaleIsNumber);
    // FILE comes first, then any scripts.
    QStringList scripts = parser.positionalArguments();
    // Every usage error exits with 2: no FILE, a scale that is not a whole number of at least 1,
    // or --refresh-statistics with anything besides its one DATABASE.
    if (scripts.isEmpty() || !scaleIsNumber || options.demoScale < 1
        || (parser.isSet(refresh) && scripts.size() != 1)) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    // Removed so that scripts holds only the scripts to run.
    const QString target = scripts.takeFirst();

    // Times either the refresh or the whole load, argument checks excluded.
    QElapsedTimer timer;
    timer.start();
    try {
        // The refresh uses only the user and password; --overwrite, --demo and --scale have no
        // effect on it.
        if (parser.isSet(refresh)) {
            DatabaseLoader::refreshIndexStatistics(target, options);
            std::printf("%s: index statistics refreshed in %.2f s\n", qPrintable(target), timer.elapsed() / 1000.0);
            return 0;
        }
        // --demo counts only when no scripts are given; scripts on the command line replace the
        // standard list entirely.
        if (scripts.isEmpty())
            scripts = DatabaseLoader::standardScripts(parser.isSet(demo));
        DatabaseLoader::create(target, scripts, options);
    } catch (const LoadError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Reached only after create returned without throwing.
    std::printf("%s created in %.2f s\n", qPrintable(target), timer.elapsed() / 1000.0);
    return 0;
}

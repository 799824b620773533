// Start-up to the shown main window, against a bare Qt program that opens one window
// and one database connection. Each start runs in a fresh process (this program run
// again in a child mode), so engine and library loading count as they do for a user.
//   bench_startup [RUNS]
#include "app/Startup.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/Connection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

int runChild(const QString &mode, int argc, char **argv)
{
    QApplication app(argc, argv);
    if (mode == QLatin1String("--bare")) {
        quorin::ConnectionParams params;
        params.database = qEnvironmentVariable("BENCH_DATABASE");
        QSqlDatabase db = quorin::addFirebirdConnection(QStringLiteral("bare"), params);
        QMainWindow window;
        if (!db.open())
            return 1;
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }
    // Any box would mean a broken installation, not a start worth timing.
    quorin::ScriptedDialogs dialogs;
    if (!startQuorin({QStringLiteral("1"), QStringLiteral("ADMIN")}) || !dialogs.shown().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogs.texts().join(QLatin1Char('\n'))));
        return 1;
    }
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int result = QApplication::exec();
    shutdownQuorin();
    return result;
}

double medianStartMs(const QString &program, const QString &mode, int runs)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (QProcess::execute(program, {mode}) != 0) {
            std::fprintf(stderr, "%s run failed\n", qPrintable(mode));
            return -1;
        }
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && (QByteArray(argv[1]) == "--bare" || QByteArray(argv[1]) == "--quorin"))
        return runChild(QString::fromLatin1(argv[1]), argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;

    // A demo installation in a scratch folder shared by the children.
    QTemporaryDir dir;
    const QString driveC = dir.path() + QStringLiteral("/C");
    qputenv("QUORIN_DRIVE_C", driveC.toUtf8());
    const QString database = quorin::mapWindowsPath(QStringLiteral("C:\\QVT\\Banco\\QVT.GDB"));
    QDir().mkpath(QFileInfo(database).absolutePath());
    // Created by the loader in its own process: this one never opens the database.
    if (QProcess::execute(QStringLiteral(QUORIN_DBLOAD), {database}) != 0)
        return 1;
    QDir().mkpath(driveC + QStringLiteral("/QVT/Executavel"));
    QImage logo(400, 150, QImage::Format_RGB32);
    logo.fill(Qt::white);
    logo.save(driveC + QStringLiteral("/QVT/Executavel/logo.bmp"), "BMP");
    qputenv("BENCH_DATABASE", database.toUtf8());

    // The program reads dbxconnections.ini beside itself.
    QFile ini(QCoreApplication::applicationDirPath() + QStringLiteral("/dbxconnections.ini"));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(QStringLiteral("[QVT]\r\nDatabase=%1\r\nUser_Name=SYSDBA\r\nPassword=bench0001\r\n")
                  .arg(database).toUtf8());
    ini.close();

    const QString self = QCoreApplication::applicationFilePath();
    const double bare = medianStartMs(self, QStringLiteral("--bare"), runs);
    const double quorin = medianStartMs(self, QStringLiteral("--quorin"), runs);
    QFile::remove(ini.fileName());
    if (bare <= 0 || quorin <= 0)
        return 1;
    std::printf("start-up to the shown main window (median of %d)\n", runs);
    std::printf("  bare Qt window + connection: %8.1f ms\n", bare);
    std::printf("  Quorin:                      %8.1f ms\n", quorin);
    std::printf("  ratio Quorin / bare:         %8.2f (goal <= 2.00)\n", quorin / bare);
    return 0;
}

// Start-up to the main window's first paint on the demo installation, against a bare
// Qt program that opens one window and one database connection. Each start runs in a
// fresh process (this program run again in a child mode), so engine and library
// loading count as they do for a user; the child says "painted" when its window is
// first painted, and the two kinds of start take turns so that load on the machine
// hits both alike.
//   bench_startup [RUNS]
#include "app/Startup.h"
#include "shell/unt_principal.h"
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
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Tells the parent, once, that the window has been painted.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_told) {
            m_told = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_told = false;
};

int runChild(const QString &mode, int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint painted;
    if (mode == QLatin1String("--bare")) {
        quorin::ConnectionParams params;
        params.database = qEnvironmentVariable("BENCH_DATABASE");
        params.password = qEnvironmentVariable("BENCH_PASSWORD");
        QSqlDatabase db = quorin::addFirebirdConnection(QStringLiteral("bare"), params);
        QMainWindow window;
        if (!db.open())
            return 1;
        window.installEventFilter(&painted);
        window.show();
        return QApplication::exec();
    }
    // Any box would mean a broken installation, not a start worth timing.
    quorin::ScriptedDialogs dialogs;
    if (!startQuorin({QStringLiteral("1"), QStringLiteral("ADMIN"), QStringLiteral("qvt2024")})
        || !dialogs.shown().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogs.texts().join(QLatin1Char('\n'))));
        return 1;
    }
    frm_quorin->installEventFilter(&painted);
    const int result = QApplication::exec();
    shutdownQuorin();
    return result;
}

// From the process's start to its "painted"; negative when the child failed.
double startToPaintMs(const QString &program, const QString &mode)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(program, {mode});
    double ms = -1;
    while (child.waitForReadyRead(30000)) {
        if (child.readAllStandardOutput().contains("painted")) {
            ms = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    child.waitForFinished(30000);
    if (child.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

double median(QList<double> times)
{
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

    // A demo installation in a scratch folder shared by the children; the program
    // reads dbxconnections.ini beside itself, which the demo set-up writes here.
    QTemporaryDir dir;
    qputenv("QUORIN_DRIVE_C", (dir.path() + QStringLiteral("/C")).toUtf8());
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QProcess::execute(QStringLiteral(QUORIN_DEMO_SETUP), {programFolder, QStringLiteral("--rebuild")}) != 0)
        return 1;
    const QString ini = programFolder + QStringLiteral("/dbxconnections.ini");
    const QString database = quorin::mapWindowsPath(QStringLiteral("C:\\QVT\\Banco\\QVT.GDB"));
    const QSettings settings(ini, QSettings::IniFormat);
    qputenv("BENCH_DATABASE", database.toUtf8());
    qputenv("BENCH_PASSWORD", settings.value(QStringLiteral("QVT/Password")).toString().toUtf8());

    const QString self = QCoreApplication::applicationFilePath();
    QList<double> bareTimes, quorinTimes;
    for (int i = 0; i < runs; ++i) {
        bareTimes << startToPaintMs(self, QStringLiteral("--bare"));
        quorinTimes << startToPaintMs(self, QStringLiteral("--quorin"));
        if (bareTimes.last() <= 0 || quorinTimes.last() <= 0)
            return 1;
    }
    // The installation's files beside the program go with it.
    QFile::remove(ini);
    QFile::remove(programFolder + QStringLiteral("/quorin.key"));
    const double bare = median(bareTimes);
    const double quorin = median(quorinTimes);
    std::printf("start-up to the main window's first paint, demo database (median of %d, alternating)\n", runs);
    std::printf("  bare Qt window + connection: %8.1f ms\n", bare);
    std::printf("  Quorin:                      %8.1f ms\n", quorin);
    std::printf("  ratio Quorin / bare:         %8.2f (goal <= 2.00)\n", quorin / bare);
    return 0;
}

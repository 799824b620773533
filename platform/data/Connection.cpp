#include "platform/data/Connection.h"

#include "platform/core/AbortError.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/ServerAnswer.h"

#include <QDir>
#include <QSqlError>
#include <atomic>

namespace quorin {

QString firebirdDatabaseName(const QString &settingsValue)
{
    const QString value = settingsValue.trimmed();
    return isDrivePath(value) ? mapWindowsPath(value) : value;
}

QSqlDatabase addFirebirdConnection(const QString &connectionName, const ConnectionParams &params)
{
    // Qt SQL sets up its list of drivers the first time any thread asks for one, and
    // then registers the list's clean-up for the program's end, with no lock: two
    // threads adding their first connections at the same moment can both register it,
    // and at the end the clean-up then registers itself again and again, so that the
    // program never exits. The first ask happens here, once, while other threads wait.
    static const bool driversListed = QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"));
    Q_UNUSED(driversListed);
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(firebirdDatabaseName(params.database));
    db.setUserName(params.user);
    db.setPassword(params.password);
    QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (!params.role.isEmpty() && params.role.compare(QLatin1String("RoleName"), Qt::CaseInsensitive) != 0)
        options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + params.role;
    db.setConnectOptions(options);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return db;
}

namespace {

std::atomic<int> connectsUnderWay = 0;

// Counts a connect while it lasts.
class ConnectUnderWay
{
public:
    ConnectUnderWay() { ++connectsUnderWay; }
    ~ConnectUnderWay() { --connectsUnderWay; }
    ConnectUnderWay(const ConnectUnderWay &) = delete;
    ConnectUnderWay &operator=(const ConnectUnderWay &) = delete;
};

// Why the engine could not open a database file, in Portuguese, where its text tells:
// the system's reason it quotes ("No such file or directory"), or a file that is no
// database (a text, or one shorter than a database's first page). Empty for any
// other text.
QString openFailureReason(const QString &engineText)
{
    if (engineText.contains(QLatin1String("is not a valid database"))
        || engineText.contains(QLatin1String("File size is less than expected")))
        return QStringLiteral("O arquivo não é um banco de dados");
    // The driver joins the engine's lines with " - "; the system's words are one of them.
    for (const QString &part : engineText.split(QStringLiteral(" - "))) {
        if (const int errorNumber = systemErrorNumber(part.trimmed()))
            return systemErrorText(errorNumber);
    }
    return {};
}

// The reason first, in Portuguese where it is known (else the driver's summary), then
// the engine's own text on a line of its own, for whoever looks after the installation.
QString openFailureText(const QSqlError &error)
{
    const QString detail = error.databaseText().trimmed();
    QString reason = openFailureReason(detail);
    if (reason.isEmpty())
        reason = error.driverText().trimmed();
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return detail.isEmpty() ? reason : reason + QLatin1Char('\n') + detail;
}

[[noreturn]] void throwOpenError(const QSqlDatabase &db)
{
    const QSqlError error = db.lastError();
    // The embedded engine of another process has the file.
    if (error.databaseText().contains(QLatin1String("Database already opened with engine instance")))
        throw UnavailableDatabase(QStringLiteral("O banco de dados \"%1\" está em uso por outro programa.")
                                      .arg(QDir::toNativeSeparators(db.databaseName())));
    throw UserError(openFailureText(error));
}

} // namespace

void openOrThrow(QSqlDatabase &db)
{
    if (db.isOpen())
        return;
    if (db.databaseName().trimmed().isEmpty())
        throw UserError(QStringLiteral("Unable to complete network request to host \"\".\n"
                                       "The database name is empty."));
    const ConnectUnderWay connecting;
    expectServerAnswer(db.databaseName(), db.userName(), db.password());
    if (!db.open())
        throwOpenError(db);
}

bool connectInProgress()
{
    return connectsUnderWay > 0;
}

} // namespace quorin

#include "platform/data/Connection.h"

#include "platform/core/AbortError.h"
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

[[noreturn]] void throwOpenError(const QSqlDatabase &db)
{
    const QSqlError error = db.lastError();
    // The embedded engine of another process has the file.
    if (error.databaseText().contains(QLatin1String("Database already opened with engine instance")))
        throw UnavailableDatabase(QStringLiteral("O banco de dados \"%1\" está em uso por outro programa.")
                                      .arg(QDir::toNativeSeparators(db.databaseName())));
    throw UserError(error.text());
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

/*
 * Builds a Firebird database file from SQL scripts. create makes an empty database through the
 * client API, then opens a connection of its own on it. On that connection it sets the demo size
 * factor, runs each script and refreshes index statistics, and it removes the file if any of these
 * steps fails. runScript groups data statements into transactions and commits before each
 * definition statement, so definitions run outside an explicit transaction. Errors are thrown as
 * LoadError.
 */
#include "db/loader/DatabaseLoader.h"

#include "db/loader/SqlScript.h"
#include "platform/data/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <exception>
#include <functional>
#include <ibase.h>

namespace quorin::db {

namespace {

QString statusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *vector = status;
    // fb_interpret advances the vector one message at a time and returns 0 after the last, so
    // every message of the status lands on its own line.
    while (fb_interpret(buffer, sizeof buffer, &vector)) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

void createEmptyDatabase(const QString &path, const LoadOptions &options)
{
    // A single quote in the path is doubled so it cannot end the SQL string literal.
    const QString quotedPath = QString(path).replace(QLatin1Char('\''), QLatin1String("''"));
    const QByteArray sql = QStringLiteral(
        "CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252")
        .arg(quotedPath, options.user, options.password).toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    // With no database handle, execute_immediate runs CREATE DATABASE in dialect 3 and leaves the
    // new database attached to handle, which is detached just below.
    if (isc_dsql_execute_immediate(status, &handle, &transaction, 0, sql.constData(), 3, nullptr))
        throw LoadError(QStringLiteral("%1: %2").arg(path, statusText(status)).toStdString());
    isc_detach_database(status, &handle);

    // A scratch database needs no synchronous writes; a shared one keeps its server's setting.
    // The page cache (8192 pages of 16 KB) holds a year of the reports' invoices, so
    // their time grows with the data rather than with reads from disk.
    char dpb[] = {isc_dpb_version1, isc_dpb_force_write, 1, 0,
                  isc_dpb_set_page_buffers, 4, 0x00, 0x20, 0x00, 0x00};
    // The settings in the buffer take effect by attaching once with it, and the attachment is
    // closed straight after.
    if (!isc_attach_database(status, 0, QFile::encodeName(path).constData(), &handle,
                             short(sizeof dpb), dpb))
        isc_detach_database(status, &handle);
}

// The demo generator reads its size factor from the session context. The select
// list is evaluated when its row is fetched, so the row is fetched.
void setDemoScale(QSqlDatabase &db, int scale)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'DEMO_SCALE', %1) "
                                   "FROM RDB$DATABASE").arg(scale))
        || !query.next())
        throw LoadError(QStringLiteral("DEMO_SCALE: %1").arg(query.lastError().text()).toStdString());
}

// The pattern is anchored at the start and case-insensitive, so "create table" matches while an
// INSERT that mentions CREATE further on does not.
bool isDefinition(const QString &statement)
{
    static const QRegularExpression ddl(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|COMMENT|GRANT|REVOKE|DECLARE|SET\\s+GENERATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(statement).hasMatch();
}

} // namespace

QStringList DatabaseLoader::standardScripts(bool withDemo)
{
    // The directory comes from a build definition. The schema runs before the procedures, and the
    // demo data runs last.
    const QString dir = QStringLiteral(QUORIN_DB_SCRIPTS_DIR);
    QStringList scripts{dir + QStringLiteral("/schema.sql"), dir + QStringLiteral("/procedures.sql")};
    if (withDemo)
        scripts << dir + QStringLiteral("/demo.sql");
    return scripts;
}

void DatabaseLoader::runScript(QSqlDatabase &db, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw LoadError(QStringLiteral("%1: cannot be read").arg(file).toStdString());
    const auto statements = splitScript(QString::fromUtf8(in.readAll()));
    const QString name = QFileInfo(file).fileName();

    bool inTransaction = false;
    auto commit = [&](int line) {
        if (inTransaction && !db.commit())
            throw LoadError(QStringLiteral("%1:%2: %3").arg(name).arg(line)
                                .arg(db.lastError().text()).toStdString());
        inTransaction = false;
    };

    int lastLine = 0;
    for (const ScriptStatement &st : statements) {
        lastLine = st.line;
        // A script's COMMIT statement ends the open transaction through the driver instead of
        // being sent as SQL.
        if (st.text.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
            || st.text.compare(QLatin1String("COMMIT WORK"), Qt::CaseInsensitive) == 0) {
            commit(st.line);
            continue;
        }
        // For "INSERT; CREATE TABLE; INSERT; COMMIT", the first insert opens a transaction and the
        // CREATE commits it and runs on its own. The second insert then opens a new transaction,
        // and COMMIT closes it.
        if (isDefinition(st.text))
            commit(st.line);
        else if (!inTransaction)
            inTransaction = db.transaction();
        QSqlQuery query(db);
        if (!query.exec(st.text)) {
            const QString message = query.lastError().text();
            if (inTransaction)
                db.rollback();
            throw LoadError(QStringLiteral("%1:%2: %3").arg(name).arg(st.line).arg(message)
                                .toStdString());
        }
    }
    // Commits whatever data statements follow the script's last COMMIT.
    commit(lastLine);
}

void DatabaseLoader::refreshIndexStatistics(QSqlDatabase &db)
{
    QStringList indexes;
    {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            throw LoadError(query.lastError().text().toStdString());
        while (query.next())
            indexes << query.value(0).toString();
    }
    for (const QString &index : indexes) {
        QSqlQuery query(db);
        const QString quoted = QString(index).replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (!query.exec(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(quoted)))
            throw LoadError(QStringLiteral("%1: %2").arg(index, query.lastError().text()).toStdString());
    }
}

namespace {
// Opens a connection of its own on the database, runs the work and removes the
// connection again, also after an error.
void withConnection(const QString &database, const LoadOptions &options,
                    const std::function<void(QSqlDatabase &)> &work)
{
    // A fresh name for each call keeps this connection apart from any other registered one.
    const QString connectionName = QStringLiteral("loader-") + QUuid::createUuid().toString();
    std::exception_ptr failure;
    {
        ConnectionParams params;
        params.database = database;
        params.user = options.user;
        params.password = options.password;
        QSqlDatabase db = addFirebirdConnection(connectionName, params);
        try {
            if (!db.open())
                throw LoadError(QStringLiteral("%1: %2").arg(database, db.lastError().text()).toStdString());
            work(db);
        } catch (...) {
            failure = std::current_exception();
        }
        // db must be closed and out of scope before removeDatabase, which otherwise reports the
        // connection as still in use. That is why the error is held and rethrown only afterwards.
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (failure)
        std::rethrow_exception(failure);
}
} // namespace

void DatabaseLoader::refreshIndexStatistics(const QString &database, const LoadOptions &options)
{
    withConnection(database, options, [](QSqlDatabase &db) { refreshIndexStatistics(db); });
}

void DatabaseLoader::create(const QString &path, const QStringList &scripts,
                            const LoadOptions &options)
{
    if (QFileInfo::exists(path)) {
        if (!options.overwrite)
            throw LoadError(QStringLiteral("%1 already exists; it is not overwritten unless asked")
                                .arg(path).toStdString());
        // The old file is removed first because CREATE DATABASE fails on an existing file.
        QFile::remove(path);
    }
    createEmptyDatabase(path, options);

    try {
        withConnection(path, options, [&](QSqlDatabase &db) {
            // The scale is set before the scripts because the demo generator reads it from the
            // session context, which belongs to this same connection.
            setDemoScale(db, options.demoScale);
            for (const QString &script : scripts)
                runScript(db, script);
            refreshIndexStatistics(db);
        });
    } catch (...) {
        // A half-built database would pass for a good one at the next load.
        QFile::remove(path);
        throw;
    }
}

} // namespace quorin::db

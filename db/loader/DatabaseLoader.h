#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <stdexcept>

namespace quorin::db {

class LoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct LoadOptions {
    bool overwrite = false;      // replace an existing file
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    int demoScale = 1;           // the demo generator's size factor
};

// Creates Firebird database files from the SQL scripts under db/.
class DatabaseLoader
{
public:
    // db/schema.sql and db/procedures.sql, and db/demo.sql when withDemo.
    static QStringList standardScripts(bool withDemo);

    // Creates a new database file (embedded engine) and runs the scripts in order.
    // Throws LoadError; a failing statement is named by its file and line.
    static void create(const QString &path, const QStringList &scripts,
                       const LoadOptions &options = {});

    // Runs one script on an open connection: DDL commits statement by statement,
    // data statements commit together at COMMIT or at the end of the file.
    static void runScript(QSqlDatabase &db, const QString &file);

    // Recomputes the selectivity of every user index. Indexes created before their
    // data keep a selectivity of 0 and the optimiser then picks poor join orders.
    static void refreshIndexStatistics(QSqlDatabase &db);
    // The same on an existing database (a local path or host:path).
    static void refreshIndexStatistics(const QString &database, const LoadOptions &options);
};

} // namespace quorin::db

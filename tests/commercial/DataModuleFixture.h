#pragma once

#include "platform/data/DataModule.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// An installation whose named connection "QVT" points at a fresh copy of the shared
// database, where the data modules load.
class DataModuleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = env.copyDatabase(quorin::test::Template::Schema);
        env.writeSettings(database);
    }

    // Runs a statement on the module's own connection.
    static void run(quorin::data::DataModule &module, const QString &sql)
    {
        QSqlQuery q(module.SQLCntBanco().database());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    static QString scalar(quorin::data::DataModule &module, const QString &sql)
    {
        QSqlQuery q(module.SQLCntBanco().database());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<no row>");
        return q.value(0).toString();
    }

    // Prepares every statement and procedure call of a module; the failures, one a line.
    static QString unpreparable(quorin::data::DataModule &module)
    {
        QStringList failures;
        for (quorin::data::SqlQuery *statement : module.statements()) {
            try {
                statement->prepare();
            } catch (const std::exception &e) {
                failures << QString::fromStdString(e.what()) + QStringLiteral("\n  in: ")
                        + statement->sql().simplified().left(120);
            }
        }
        return failures.join(QLatin1Char('\n'));
    }

    quorin::test::TestEnvironment env;
    QString database;
};

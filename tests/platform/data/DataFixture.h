/*
 * Gives each data-layer test its own copy of the schema database, opened under the connection name
 * data_test, with ITEM and GRUPO created on it. TearDown closes and unregisters that name so the
 * next test can open it again. run executes statements that must succeed, scalar reads one value
 * back as text, and connection hands the same named connection to the classes under test.
 */
#pragma once

#include "platform/data/SqlQuery.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// A fresh database with the tables the data-layer tests work on.
class DataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_env.copyDatabase(quorin::test::Template::Schema);
        m_db = quorin::test::TestEnvironment::open(QStringLiteral("data_test"), m_path);
        run("CREATE TABLE ITEM (COD_EMP INTEGER NOT NULL, COD_ITEM INTEGER NOT NULL, "
            "DES_ITEM VARCHAR(40), VLR_PRECO NUMERIC(15,2), QTD NUMERIC(15,3), PRC_TAB NUMERIC(15,6), "
            "DAT_CAD DATE, FLAG CHAR(1), OBS VARCHAR(20), PRIMARY KEY (COD_EMP, COD_ITEM))");
        run("CREATE TABLE GRUPO (COD_GRUPO INTEGER NOT NULL PRIMARY KEY, DES_GRUPO VARCHAR(30))");
    }

    void TearDown() override
    {
        m_db.close();
        // The handle is dropped before removeDatabase, because Qt keeps the connection and warns
        // while any QSqlDatabase still refers to it.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("data_test"));
    }

    void run(const char *sql) { run(QString::fromUtf8(sql)); }
    void run(const QString &sql)
    {
        QSqlQuery q(m_db);
        // An ASSERT inside a helper only returns from run, so the test goes on; the message
        // carries the engine's error and the statement.
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    // The first column of the first row, as the database writes it (exact text for NUMERIC).
    QString scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        // A failed query and an empty result both give the marker text, so the comparison fails
        // and shows it.
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<no row>");
        return q.value(0).toString();
    }

    quorin::data::ConnectionSource connection()
    {
        return quorin::data::connectionNamed(QStringLiteral("data_test"));
    }

    quorin::test::TestEnvironment m_env;
    QString m_path;
    QSqlDatabase m_db;
};

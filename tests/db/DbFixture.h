#pragma once

#include "tests/support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

// A fresh copy of a template database with one open connection, and shorthands for
// the statements the tests run on it.
class DbFixture : public ::testing::Test
{
protected:
    void open(quorin::test::Template kind)
    {
        m_path = m_env.copyDatabase(kind);
        m_db = quorin::test::TestEnvironment::open(QStringLiteral("db-test"), m_path);
    }
    void TearDown() override
    {
        if (m_db.isValid())
            m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("db-test"));
    }

    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    }
    void execAll(const QStringList &statements)
    {
        for (const QString &sql : statements)
            exec(sql);
    }
    // Runs a statement that must fail and returns the database's message.
    QString failure(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (q.exec(sql)) {
            ADD_FAILURE() << "expected an error from " << sql.toStdString();
            return {};
        }
        return q.lastError().text();
    }
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    QString text(const QString &sql) { return scalar(sql).toString().trimmed(); }

    quorin::test::TestEnvironment m_env;
    QString m_path;
    QSqlDatabase m_db;
};

#pragma once

#include "fiscal/sped/SpedData.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QStringList>
#include <gtest/gtest.h>

// An installation with the month of March 2024 in its database (sped_month.sql) and
// its taxpayer and accountant in sped.ini, as the fiscal file tests need it.
class SpedFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the test's own connection.
    void exec(const QString &sql);

    static QString identification(); // the sped.ini of these tests
    void writeIdentification(const QString &text);

    static quorin::sped::SpedOptions march(bool inventory = false);
    // Writes the file for the options and checks it as the validator would (a fault is
    // a test failure); the notices shown go to `notices`.
    QByteArray generate(const quorin::sped::SpedOptions &options);
    QString sped(const QString &name) const { return env.driveC() + QStringLiteral("/SPED/") + name; }

    static QByteArray readFile(const QString &path);
    // A file kept beside the tests (the expected files).
    static QString testData(const QString &name);

    quorin::test::TestEnvironment env;
    QString database;
    QSqlDatabase db;
    QStringList notices;
};

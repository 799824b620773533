#pragma once

#include "commercial/filterwindows/ReportTarget.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/md_modulo.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

// What the windows passed to the report project, one line per call:
// "DT_INICIO=13/02/2026", "run rptvndvendedor".
class RecordedReportCalls : public quorin::commercial::ReportTarget
{
public:
    void SetReportParam(const QString &name, const QString &value) override { calls << name + '=' + value; }
    void RunReport(const QString &name) override { calls << "run " + name; }
    QStringList calls;
};

// The general and the commercial data module on a fresh copy of the shared database,
// the clock at 15 March 2026 and the report calls recorded.
class WindowsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = env.copyDatabase(templateKind);
        env.writeSettings(database);
        dm_modulo = new Tdm_modulo(env.programFolder());
        if (templateKind == quorin::test::Template::Schema)
            addSellers();
        dmQuorin = new TdmQuorin();
        quorin::Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        quorin::commercial::ReportTarget::install(&report);
    }

    // Company 1 with two sellers, one with an apostrophe in the name.
    static void addSellers()
    {
        execute("INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA) VALUES (1, 'QVT CIRURGICA LTDA', 'QVT')");
        execute("INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 7, 'ANA D''ÁVILA')");
        execute("INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 12, 'BRUNO COSTA')");
    }

    void TearDown() override
    {
        quorin::commercial::ReportTarget::install(nullptr);
        quorin::Clock::setFixed(QDateTime());
        delete dmQuorin;
        dmQuorin = nullptr;
        delete dm_modulo;
        dm_modulo = nullptr;
    }

    static void execute(const QString &sql)
    {
        QSqlQuery q(dm_modulo->conexao());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    quorin::test::Template templateKind = quorin::test::Template::Schema;
    quorin::test::TestEnvironment env;
    QString database;
    quorin::ScriptedDialogs dialogs;
    RecordedReportCalls report;
};

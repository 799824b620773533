/*
 * Gives each production order test its own copy of the schema database, opened on the connection
 * named "orders", with the clock fixed for the whole test. SetUp must run before sql, value, count
 * or insertOrder touch db. TearDown undoes the fixed clock and drops every handle before removing
 * the connection by name. insertOrder writes one ORDEM_PRODUCAO row from an OrderRow, whose
 * defaults fill what a test leaves unset.
 */
#pragma once

#include "platform/core/Clock.h"
#include "production/orders/ProductionOrder.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// A fresh schema database with a plain connection, and helpers that write and read
// production order rows directly.
class OrderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = env.copyDatabase(quorin::test::Template::Schema);
        db = quorin::test::TestEnvironment::open(QStringLiteral("orders"), path);
        quorin::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
    }
    void TearDown() override
    {
        quorin::Clock::setFixed(QDateTime());
        db.close();
        // db is reset before removeDatabase because Qt warns and keeps the connection in use while
        // any QSqlDatabase handle to it lives.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("orders"));
    }

    // Runs a statement with values bound by name; fails the test on an error.
    QSqlQuery sql(const QString &text, const QVariantMap &values = {})
    {
        QSqlQuery query(db);
        query.prepare(text);
        quorin::production::bindValues(query, values);
        // A failed exec records a nonfatal failure, so the test goes on with an inactive query.
        if (!query.exec())
            ADD_FAILURE() << query.lastError().text().toStdString() << "\n" << text.toStdString();
        return query;
    }

    QVariant value(const QString &text, const QVariantMap &values = {})
    {
        QSqlQuery query = sql(text, values);
        // Returns the first column of the first row, or a null QVariant when no row comes back.
        return query.next() ? query.value(0) : QVariant();
    }

    struct OrderRow {
        QString order;
        int material;
        QString lot;
        int status = 0;
        QString situacao = QStringLiteral("GERADA");
        QString pp = QStringLiteral("G");
        QString rhp = QStringLiteral("G");
        QString lote = QStringLiteral("G");
        int product = 100;
        QString qtd = QStringLiteral("100");
    };

    void insertOrder(const OrderRow &r)
    {
        // Columns missing from OrderRow take literals in the statement, and each :name is bound
        // from the map.
        sql(QStringLiteral("INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, DATA_INCLUSAO_OP, COD_PROD_ACAB,"
                           " TIPO_ESTERILIZACAO, QTD_PRODUCAO, CUSTO_PRODUTO, COD_PROD_MATPRI,"
                           " NUM_LOTE_MATPRIM, TIPO_MAT_PRIMA, QTD_PROD_MATPRI, CUSTO_MAT_PRIMA,"
                           " COD_USU_GERACAO, SITUACAO, STATUS, COD_PP, COD_RHP, COD_LOTE, SITUACAO_LAUDO)"
                           " VALUES (:O, DATE '2024-03-01', :P, 'ETO', :Q, 1, :M, :L, 'PRIMARIA', 1, 1, 1,"
                           " :SIT, :ST, :PP, :RHP, :LOTE, 'G')"),
            {{"O", r.order}, {"P", r.product}, {"Q", r.qtd}, {"M", r.material}, {"L", r.lot},
             {"SIT", r.situacao}, {"ST", r.status}, {"PP", r.pp}, {"RHP", r.rhp}, {"LOTE", r.lote}});
    }

    // A missing row converts to 0.
    int count(const QString &text, const QVariantMap &values = {}) { return value(text, values).toInt(); }

    quorin::test::TestEnvironment env;
    QString path;
    QSqlDatabase db;
};

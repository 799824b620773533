#pragma once

#include "production/orders/ProductionOrder.h"
#include "tests/production/OrderFixture.h"

// The demo database, whose RHPs stand at every status of the road from the lot to the
// sale: 43 ("1226043", lot 143L26) has its lot; 41 and 42 wait for a shipment; shipment
// 20 (RHPs of orders 38 and 39) is invoiced twice and ready to come back; shipment 19
// (36, 37) is in quarantine; shipment 18 (34, 35) awaits the test report; 32
// ("1026032") is approved and 33 failed. Steps run as user 7.
class RoadFixture : public OrderFixture
{
protected:
    static constexpr int User = 7;

    void SetUp() override
    {
        path = env.copyDatabase(quorin::test::Template::Demo);
        db = quorin::test::TestEnvironment::open(QStringLiteral("orders"), path);
        quorin::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0)));
    }

    // The RHPs of a demo order number.
    QString rhpOf(int order)
    {
        return value("SELECT FIRST 1 COD_RHP FROM ORDEM_PRODUCAO WHERE COD_ORDEM_PROD = :O",
                     {{"O", QString::number(order)}})
            .toString();
    }

    int statusOf(const QString &rhp)
    {
        return count("SELECT MAX(STATUS) FROM ORDEM_PRODUCAO WHERE COD_RHP = :R", {{"R", rhp}});
    }

    // The status changes logged for the RHP, in order: "1>2 2>3".
    QString logOf(const QString &rhp)
    {
        QSqlQuery q = sql("SELECT STATUS_ANTERIOR, STATUS_NOVO FROM LOG_MOV_OP WHERE COD_RHP = :R"
                          " ORDER BY DATA, HORARIO, STATUS_ANTERIOR",
                          {{"R", rhp}});
        QStringList steps;
        while (q.next())
            steps << q.value(0).toString() + '>' + q.value(1).toString();
        return steps.join(' ');
    }

    // Everything the road's steps write, as one figure that any change alters.
    QString fingerprint()
    {
        return value("SELECT (SELECT COUNT(*) FROM LOG_MOV_OP) || '|' || (SELECT COUNT(*) FROM PEDIDO_CAB)"
                     " || '|' || (SELECT COUNT(*) FROM PEDIDO_ITEM) || '|' || (SELECT COUNT(*) FROM ESTOQUE_LOTE_VENDA)"
                     " || '|' || (SELECT SUM(COALESCE(QTD_UTILIZADA, 0)) FROM ESTOQUE_LOTE)"
                     " || '|' || (SELECT SUM(HASH(COD_ORDEM_PROD || COD_PROD_MATPRI || NUM_LOTE_MATPRIM || STATUS"
                     "     || SITUACAO || SITUACAO_LAUDO || COALESCE(COD_REMESSA_ESTERILIZACAO, 0)"
                     "     || COALESCE(DATA_ENVIO_ESTERILIZACAO, '') || COALESCE(DATA_RETORNO_ESTERILIZACAO, '')"
                     "     || COALESCE(NUM_LAUDO_ESTERILIZACAO, '') || COALESCE(DATA_ENVIO_TESTE_ESTERILIDADE, '')"
                     "     || COALESCE(COD_EMP_RESP_TESTE_ESTERILIDADE, 0) || COALESCE(DATA_RET_TESTE_ESTERILIDADE, '')"
                     "     || COALESCE(NUM_LAUDO_TESTE_ESTERILIDADE, '') || COALESCE(DATA_LIBERACAO_VENDA, ''))"
                     "     / 1000) FROM ORDEM_PRODUCAO) FROM RDB$DATABASE")
            .toString();
    }

    // Marks the shipment's order invoiced, with the given number of invoices.
    void invoice(int order, int invoices)
    {
        sql("UPDATE PEDIDO_CAB SET SIT_FATURADO = 'S' WHERE COD_EMP = 1 AND COD_PEDIDO = :P", {{"P", order}});
        for (int i = 0; i < invoices; ++i)
            sql("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PEDIDO, DAT_EMISSAO, STA_DEV_CANCEL)"
                " VALUES (1, :N, '01', :P, DATE '2026-12-14', 'N')",
                {{"N", 900000 + order * 10 + i}, {"P", order}});
    }
};

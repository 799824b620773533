/*
 * Checks the demo template database in two ways. One test runs SQL probes that each return the
 * single value 1 when the demo holds what some window or report needs, such as accented company
 * names, twelve months of invoices or orders in every status. The other builds a fresh database
 * from the standard scripts and compares per-table fingerprints with the fixture's copy, so
 * regenerating the demo must give identical data.
 */
#include "db/loader/DatabaseLoader.h"
#include "tests/db/DbFixture.h"

#include <QSqlRecord>

// Each test starts from a fresh copy of the demo template opened by the base fixture.
class DemoTest : public DbFixture
{
protected:
    void SetUp() override { open(quorin::test::Template::Demo); }

    // Counts and checksums of the generated tables; equal fingerprints, equal data.
    static QStringList fingerprint(QSqlDatabase &db)
    {
        // Each query gives a count and sums per table; MOD(HASH(...), 1000003) bounds each row's
        // hash before summing so the total stays small, and sums ignore row order. COALESCE keeps
        // a null column from turning the whole concatenation, and so that row's hash, into null.
        static const char *const queries[] = {
            "SELECT COUNT(*), SUM(MOD(HASH(NOM_RAZAO_SOCIAL || COD_CNPJ_CIC || COALESCE(DAT_ULT_COMPRA, '')), 1000003)) FROM CLIENTE",
            "SELECT COUNT(*), SUM(MOD(HASH(DES_PRODUTO || QTD_EST || QTD_A_FATURAR || VLR_CUE), 1000003)) FROM PRODUTO",
            "SELECT COUNT(*), SUM(VLR_TOT_NOTA), SUM(MOD(HASH(COALESCE(CHAVE_NFE, '') || DAT_EMISSAO), 1000003)) FROM NOTA_CAB",
            "SELECT COUNT(*), SUM(QTD_VENDA * VLR_PRC_TABELA), SUM(MOD(HASH(COALESCE(NUM_LOTE, '-')), 1000003)) FROM NOTA_ITENS",
            "SELECT COUNT(*), SUM(QTD_VENDA), SUM(MOD(HASH(COALESCE(NUM_LOTE, '-')), 1000003)) FROM PEDIDO_ITEM",
            "SELECT COUNT(*), SUM(VLR_TITULO), SUM(MOD(HASH(COALESCE(DAT_PGTO_TOTAL, '')), 1000003)) FROM CONTA_RECEBER",
            "SELECT COUNT(*), SUM(VLR_TITULO) FROM CONTA_PAGAR",
            "SELECT COUNT(*), SUM(QTD_ESTOQUE) FROM ESTOQUE_DIARIO",
            "SELECT COUNT(*), SUM(MOD(HASH(COD_PP || COD_RHP || COD_LOTE || NUM_LOTE_MATPRIM || STATUS), 1000003)) FROM ORDEM_PRODUCAO",
            "SELECT COUNT(*), SUM(QTD - QTD_UTILIZADA) FROM ESTOQUE_LOTE",
            "SELECT COUNT(*), SUM(VND_MES1 + VND_MES6 + VND_MES12 + FAT_MES3) FROM HIST_PRODUTO",
            "SELECT COUNT(*), SUM(MOD(HASH(PER_COMISSAO || DAT_ATUALIZACAO), 1000003)) FROM COMISSAO_VENDEDOR",
            "SELECT COUNT(*), SUM(MOD(HASH(DATA || HORA || NOME_CONTATO), 1000003)) FROM AGENDA",
            "SELECT COUNT(*), SUM(COALESCE(QTD_ATENDIDA, -1)) FROM MB_VENDA_DETALHES",
            "SELECT COUNT(*), SUM(VLR_CODIGO) FROM CONTROLE_NUM",
        };
        QStringList rows;
        for (const char *sql : queries) {
            QSqlQuery q(db);
            // A failing or empty query records a failure and is skipped, so the remaining rows are
            // still compared.
            if (!q.exec(sql) || !q.next()) {
                ADD_FAILURE() << sql << "\n" << q.lastError().text().toStdString();
                continue;
            }
            QStringList values;
            // All columns of the single result row, joined by spaces into one string per query.
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char(' '));
        }
        return rows;
    }
};

TEST_F(DemoTest, HoldsWhatTheWindowsAndReportsNeed)
{
    // Each probe uses HAVING or EXISTS so it yields one row with 1 only when every condition
    // holds; otherwise no row, an invalid QVariant and 0. RDB$DATABASE is Firebird's one-row
    // system table, giving EXISTS checks a single row.
    const struct {
        const char *what;
        const char *sql; // returns 1 when the demo holds it
    } cases[] = {
        {"two companies, names with accents",
         "SELECT 1 FROM EMPRESA WHERE NOM_RAZAO_SOCIAL IN ('QVT INDÚSTRIA DE PRODUTOS CIRÚRGICOS LTDA', "
         "'QVT DISTRIBUIÇÃO DE MATERIAIS HOSPITALARES LTDA') HAVING COUNT(*) = 2"},
        {"about 200 products of every kind",
         "SELECT 1 FROM PRODUTO HAVING COUNT(*) BETWEEN 180 AND 230 AND COUNT(DISTINCT TIPO_PROD) = 5"},
        {"finished products with packagings, prices, formulas and photos",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM PRODUTO P JOIN EMBALAGEM E ON E.COD_EMP = P.COD_EMP "
         "AND E.COD_PRODUTO = P.COD_PRODUTO JOIN TABELA_PRECO T ON T.COD_PROD_EMB = P.COD_PRODUTO || E.COD_EMBALAGEM "
         "JOIN FORM_PROD F ON F.COD_PROD_ACAB = P.COD_PRODUTO WHERE P.TIPO_PROD = 'PA' AND P.IMAGEM IS NOT NULL "
         "AND P.COD_SIT_PRODUTO IN (3, 4) AND T.COD_TABELA_VENDA = 1 AND T.VLR_PRECO_AVISTA > 0)"},
        {"about 300 customers in several states, cities and districts",
         "SELECT 1 FROM CLIENTE C JOIN BAIRRO B ON B.COD_BAIRRO = C.COD_SETOR "
         "HAVING COUNT(*) >= 290 AND COUNT(DISTINCT C.DES_UF) >= 10 AND COUNT(DISTINCT C.COD_CIDADE) >= 20"},
        {"users bound to sellers", "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM USUARIO U "
         "JOIN VENDEDOR V ON V.COD_EMP = U.COD_EMP AND V.COD_VENDEDOR = U.COD_VENDEDOR)"},
        {"carriers and suppliers", "SELECT 1 FROM FORNECEDOR HAVING SUM(IIF(TRANSPORTADORA = 'S', 1, 0)) >= 3 "
         "AND SUM(IIF(TIP_STA = 'N', 1, 0)) >= 1"},
        {"twelve months of invoices up to 12 December",
         "SELECT 1 FROM NOTA_CAB HAVING COUNT(DISTINCT EXTRACT(MONTH FROM DAT_EMISSAO)) = 12 "
         "AND MIN(DAT_EMISSAO) >= '2026-01-01' AND MAX(DAT_EMISSAO) <= '2026-12-12'"},
        {"series 01, OC and 11, cancelled invoices",
         "SELECT 1 FROM NOTA_CAB HAVING COUNT(DISTINCT COD_SERIE) = 3 AND SUM(IIF(STA_DEV_CANCEL = 'S', 1, 0)) > 0"},
        {"sale types 4 and 5 and bonuses",
         "SELECT 1 FROM NOTA_CAB N JOIN COND_PGTO C ON C.COD_COND_PGTO = N.COD_COND_PGTO "
         "HAVING SUM(IIF(N.COD_TIP_VENDA = 4, 1, 0)) > 0 AND SUM(IIF(N.COD_TIP_VENDA = 5, 1, 0)) > 0 "
         "AND SUM(IIF(C.BONIFICACAO = 'S', 1, 0)) > 0"},
        {"quotes, open and cancelled orders",
         "SELECT 1 FROM PEDIDO_CAB HAVING SUM(IIF(ORCAMENTO = 'S', 1, 0)) > 0 "
         "AND SUM(IIF(SIT_FATURADO = 'N' AND STA_CANCELADO = 'N' AND COALESCE(ORCAMENTO, 'N') <> 'S', 1, 0)) > 0 "
         "AND SUM(IIF(STA_CANCELADO = 'S', 1, 0)) > 0"},
        {"open and paid receivables and payables",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NULL) "
         "AND EXISTS (SELECT 1 FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NOT NULL) "
         "AND EXISTS (SELECT 1 FROM CONTA_PAGAR P JOIN CONTA C ON C.COD_CONTA = P.COD_CONTA "
         "WHERE C.COD_GRUPO = 100 AND P.DAT_PGTO_TOTAL IS NOT NULL) "
         "AND EXISTS (SELECT 1 FROM CONTA_PAGAR P JOIN CONTA C ON C.COD_CONTA = P.COD_CONTA "
         "WHERE C.COD_GRUPO <> 100 AND C.TIPO = 'D' AND P.DAT_PGTO_TOTAL IS NOT NULL)"},
        {"a daily stock snapshot up to 12 December",
         "SELECT 1 FROM ESTOQUE_DIARIO HAVING COUNT(DISTINCT DATA) = 346 AND MAX(DATA) = '2026-12-12' "
         "AND SUM(IIF(QTD_ESTOQUE = 0, 1, 0)) > 0"},
        {"raw-material lots with stock, used by orders",
         "SELECT 1 FROM ESTOQUE_LOTE HAVING SUM(IIF(QTD > QTD_UTILIZADA, 1, 0)) > 0 "
         "AND SUM(IIF(NUM_LOTE_UTILIZACAO IS NOT NULL, 1, 0)) > 0"},
        {"production orders in every status, a failed test report",
         "SELECT 1 FROM ORDEM_PRODUCAO HAVING COUNT(DISTINCT STATUS) = 7 "
         "AND SUM(IIF(SITUACAO_LAUDO = 'REPROVADO', 1, 0)) > 0 AND SUM(IIF(COD_PP = 'G', 1, 0)) > 0"},
        {"a shipment ready to come back from sterilisation",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ORDEM_PRODUCAO O JOIN PEDIDO_CAB P "
         "ON P.COD_PEDIDO = O.COD_PEDIDO_ENV_ESTERILIZACAO JOIN NOTA_CAB N ON N.COD_PEDIDO = P.COD_PEDIDO "
         "WHERE O.STATUS = 2 AND P.SIT_FATURADO = 'S')"},
        {"losses, leftovers and log rows",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM PERDA_PRODUCAO WHERE TIPO_OPERACAO = 'D') "
         "AND EXISTS (SELECT 1 FROM PERDA_PRODUCAO WHERE TIPO_OPERACAO = 'S') "
         "AND EXISTS (SELECT 1 FROM LOG_MOV_OP WHERE STATUS_ANTERIOR = STATUS_NOVO)"},
        {"released lots sold on invoices",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM NOTA_ITENS I JOIN ESTOQUE_LOTE_VENDA L "
         "ON L.COD_LOTE = I.NUM_LOTE)"},
        {"freight, kilometres and contacts",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM CONTROLE_FRETE WHERE DATA_PAGAMENTO IS NULL) "
         "AND EXISTS (SELECT 1 FROM CONTROLE_FRETE WHERE DATA_PAGAMENTO IS NOT NULL) "
         "AND EXISTS (SELECT 1 FROM CONTROLE_KM) AND EXISTS (SELECT 1 FROM AGENDA)"},
        {"mobile sales with cuts and new mobile customers",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM MB_VENDA_DETALHES "
         "WHERE QUANTIDADE <> COALESCE(QTD_ATENDIDA, 0)) AND EXISTS (SELECT 1 FROM MB_LOG_CONEXAO) "
         "AND EXISTS (SELECT 1 FROM MB_CLIENTE WHERE FLAG_NOVO = 'S') AND EXISTS (SELECT 1 FROM VW_MB_PRODUTO) "
         "AND EXISTS (SELECT 1 FROM VW_MB_FOTO_PRODUTO)"},
        {"incoming invoices with their items",
         "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM NOTA_CAB_ENT C JOIN NOTA_ITENS_ENT I "
         "ON I.COD_EMP = C.COD_EMP AND I.COD_NOTA_FISCAL = C.COD_NOTA_FISCAL AND I.COD_FORNECEDOR = C.COD_FORNECEDOR "
         "WHERE CHAR_LENGTH(C.CHAVE) = 44)"},
        {"monthly history and commissions of every month",
         "SELECT 1 FROM COMISSAO_VENDEDOR HAVING COUNT(DISTINCT COD_MES) = 12 AND "
         "(SELECT SUM(VND_MES1 + VND_MES12) FROM HIST_PRODUTO WHERE COD_ANO = 2026) > 0"},
        {"every counter in use",
         "SELECT 1 FROM CONTROLE_NUM WHERE COD_EMP = 1 AND DES_CODIGO IN ('COD_ORDEM_PRODUCAO', 'COD_PP', "
         "'COD_RHP', 'COD_LOTE', 'COD_REMESSA_ESTERILIZACAO', 'COD_PEDIDO', 'COD_NOTA_FATURA', 'COD_AGENDA', "
         "'COD_PRODUTO') HAVING COUNT(*) = 9"},
        {"the order counter is past every order",
         "SELECT 1 FROM CONTROLE_NUM WHERE DES_CODIGO = 'COD_PEDIDO' "
         "AND VLR_CODIGO >= (SELECT MAX(COD_PEDIDO) FROM PEDIDO_CAB)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scalar(c.sql).toInt(), 1) << c.what;
}

TEST_F(DemoTest, EveryLoadGivesTheSameData)
{
    // The fresh database sits under the test root beside the fixture's copy.
    const QString fresh = m_env.root() + QStringLiteral("/fresh.fdb");
    quorin::db::DatabaseLoader::create(fresh, quorin::db::DatabaseLoader::standardScripts(true));
    QStringList loaded;
    {
        QSqlDatabase db = quorin::test::TestEnvironment::open(QStringLiteral("fresh"), fresh);
        loaded = fingerprint(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fresh"));
    // Equal lists mean every table kept the same counts, totals and hashed contents.
    EXPECT_EQ(loaded, fingerprint(m_db));
}

/*
 * Tests the TdmQuorin data module against a fresh copy of the schema database that
 * DataModuleFixture points the settings at. Each test builds its own module after those settings
 * exist, seeds rows with run and reads results back with scalar, both on the module's own
 * connection. Together the tests check that the statements of the commercial, production and
 * fiscal modules prepare, that components resolve by name, that client datasets write edits back,
 * that calculated report fields divide safely, and that report datasets are registered with
 * ReportDataRegistry.
 */
#include "DataModuleFixture.h"

#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"

#include "commercial/unt_dm_quorin.h"
#include "fiscal/unt_dm_fiscal.h"
#include "platform/data/ReportDataRegistry.h"
#include "production/unt_dm_producao.h"

#include <memory>

using namespace quorin::data;

class DmQuorin : public DataModuleFixture
{
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        // Built only after the base SetUp has written the settings, because loading the module
        // already opens sdsTabelaVenda on the database those settings name.
        module = std::make_unique<TdmQuorin>();
    }

    // A pointer rather than a plain member: members are constructed before SetUp runs, which would
    // be before the settings file exists.
    std::unique_ptr<TdmQuorin> module;
};

TEST_F(DmQuorin, EveryStatementOfTheThreeModulesPreparesOnTheSharedDatabase)
{
    // unpreparable joins one line per failure, so an empty string means every statement prepared,
    // and a mismatch prints the failures themselves.
    EXPECT_EQ(unpreparable(*module), "");
    // The production and fiscal modules are built on the stack and load from the same settings as
    // the commercial one.
    TdmProducao producao;
    EXPECT_EQ(unpreparable(producao), "");
    TdmFiscal fiscal;
    EXPECT_EQ(unpreparable(fiscal), "");
}

TEST_F(DmQuorin, ComponentsAreFoundByTheirNames)
{
    EXPECT_TRUE(module->sds("sdsTabelaVenda").isActive()); // opened while the module loads
    // Not every named dataset opens on load: this one stays closed until something opens it.
    EXPECT_FALSE(module->sds("sdsvendedor").isActive());
    EXPECT_EQ(module->cds("cdsFreteNf").objectName(), "cdsFreteNf");
    // The lookup by name and Qt's findChild return the same object, so cds resolves through the
    // module's child objects rather than keeping a copy.
    EXPECT_EQ(module->findChild<ClientDataSet *>("cdsConsultaProduto"), &module->cds("cdsConsultaProduto"));
    EXPECT_EQ(module->query("SQLDSFreteNf").params().count(), 3);
    EXPECT_EQ(module->storedProc("SQLStrdPrcVoltaEstoque").storedProcName(), "PRC_SOMA_ESTOQUE");
    // An unknown name throws UserError instead of handing back a null reference.
    EXPECT_THROW(module->cds("cdsNada"), quorin::UserError);
}

TEST_F(DmQuorin, CostAndMarginAreSavedWhateverTheStockDid)
{
    run(*module, "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (1, 'QVT')");
    run(*module, "INSERT INTO GRUPO_PRODUTO (COD_EMP, COD_GRUPO_PRODUTO, DES_NOM) VALUES (1, 1, 'FIOS')");
    run(*module, "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 7, 'Forn')");
    run(*module, "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_GRUPO_PRODUTO, COD_FORNECEDOR, "
                 "QTD_UND_CX, QTD_EST, QTD_A_FATURAR, VLR_CUE, MARGEM) "
                 "VALUES (1, 100, 'FIO 3-0', 1, 7, 24, 480, 48, 10.5, 30)");
    ClientDataSet &cds = module->cds("cdsConsultaProduto");
    module->query("SQLDSConsultaProduto").paramByName("EMP").setAsString("1");
    module->query("SQLDSConsultaProduto").paramByName("CODPROD").setAsString("100");
    cds.open();
    ASSERT_EQ(cds.recordCount(), 1);
    // Display text uses a decimal comma and two places: the stored 10.5 shows as "10,50".
    EXPECT_EQ(cds.fieldByName("VLR_CUE")->displayText(), "10,50");
    EXPECT_EQ(cds.fieldByName("MARGEM")->displayLabel(), "% Margem");

    // Another program moves the stock and the reserve meanwhile.
    run(*module, "UPDATE PRODUTO SET QTD_EST = 456, QTD_A_FATURAR = 0 WHERE COD_PRODUTO = 100");
    // The edit starts after the outside update has moved QTD_EST and QTD_A_FATURAR. The apply
    // still succeeds and QTD_EST stays 456, so it neither rewrites the stock columns nor fails on
    // their changed values.
    cds.edit();
    cds.fieldByName("MARGEM")->setAsString("35,5");
    cds.fieldByName("VLR_CUE")->setAsString("11,125");
    cds.post();
    const ApplyResult result = cds.applyUpdates();
    EXPECT_TRUE(result.ok()) << result.errorText().toStdString();
    // Each column keeps its own scale: MARGEM two places (35.50), VLR_CUE three (11.125 from the
    // typed "11,125"), QTD_EST three (456.000).
    EXPECT_EQ(scalar(*module, "SELECT MARGEM || '/' || VLR_CUE || '/' || QTD_EST FROM PRODUTO"),
              "35.50/11.125/456.000");
}

TEST_F(DmQuorin, InvoiceItemsOfOneProductAreFlaggedTogether)
{
    run(*module, "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO) VALUES (1, 5, 'AGULHA')");
    run(*module, "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PEDIDO) VALUES (1, 900, '01', 77)");
    run(*module, "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, QTD_VENDA) VALUES (1, 77, 5, 10)");
    for (const char *lot : {"L1", "L2"})
        run(*module, QStringLiteral("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, "
                                    "COD_PRODUTO, COD_PEDIDO, NUM_LOTE, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC) "
                                    "VALUES (1, 900, '01', '51', 5, 77, '%1', 5, 2, 0.5)")
                         .arg(lot));
    SqlQuery &query = module->query("SQLDSConsultaNfItens");
    query.paramByName("COD_EMP").setAsInteger(1);
    query.paramByName("COD_NF").setAsInteger(900);
    query.paramByName("COD_SERIE").setAsString("01");
    ClientDataSet &items = module->cds("cdsConsultaNfItens");
    items.open();
    // The two lots L1 and L2 of product 5 come back grouped, and their lines add up to 15,00 in
    // VLR_TOT.
    ASSERT_EQ(items.recordCount(), 1); // both lines of the product as one row
    EXPECT_EQ(items.fieldByName("VLR_TOT")->displayText(), "15,00");
    items.edit();
    items.fieldByName("STA_DEV_CANCEL")->setAsString("S");
    items.post();
    const ApplyResult result = items.applyUpdates();
    EXPECT_TRUE(result.ok()) << result.errorText().toStdString();
    // One edited grouped row is applied as a single update that reaches both underlying NOTA_ITENS
    // lines, reported as the first entry of result.rows.
    EXPECT_EQ(result.rows.value(0).rowsAffected, 2);
    EXPECT_EQ(scalar(*module, "SELECT COUNT(*) FROM NOTA_ITENS WHERE STA_DEV_CANCEL = 'S'"), "2");
}

TEST_F(DmQuorin, CalculatedFieldsDivideWithoutFailingOnZero)
{
    SimpleDataSet &comvend = module->addReportDataSet(
        "sdscomvend",
        "SELECT CAST(5 AS NUMERIC(15,2)) AS COMISSAO, CAST(200 AS NUMERIC(15,2)) AS VNDTOT FROM RDB$DATABASE "
        "UNION ALL SELECT 1.23, 0 FROM RDB$DATABASE "
        "UNION ALL SELECT 1, 3 FROM RDB$DATABASE",
        "Rvdscomvend");
    comvend.open();
    // Row by row: 5 of 200 gives 2,50; a zero VNDTOT leaves PERCENT blank instead of failing; 1 of
    // 3 gives 33,33.
    const char *percents[] = {"2,50", "", "33,33"};
    for (const char *expected : percents) {
        EXPECT_EQ(comvend.fieldByName("PERCENT")->displayText(), expected);
        comvend.next();
    }

    SimpleDataSet &medio = module->addReportDataSet(
        "sdsvlrmedioprod",
        "SELECT CAST(2.5 AS NUMERIC(15,3)) AS TOTQTDEVND, CAST(100 AS NUMERIC(15,2)) AS TOTVND, "
        "CAST(50 AS NUMERIC(15,2)) AS CUETOT FROM RDB$DATABASE "
        "UNION ALL SELECT 3.5, 100, 50 FROM RDB$DATABASE "
        "UNION ALL SELECT 0.4, 100, 50 FROM RDB$DATABASE "
        "UNION ALL SELECT 2.51, 100, 50 FROM RDB$DATABASE",
        "Rvdsvlrmdprod");
    medio.open();
    const struct {
        const char *medio;
        const char *custo;
    } averages[] = {{"50,00", "25,00"}, {"25,00", "12,50"}, {"", ""}, {"33,33", "16,67"}};
    for (const auto &expected : averages) {
        EXPECT_EQ(medio.fieldByName("VLR_MEDIO")->displayText(), expected.medio);
        EXPECT_EQ(medio.fieldByName("VLR_CUE_MEDIO")->displayText(), expected.custo);
        medio.next();
    }
    // The report engine reaches both through their connections.
    EXPECT_EQ(ReportDataRegistry::instance().connectionDataSet("Rvdsvlrmdprod"), &medio);
    // Registering the dataset also attaches an open handler under the connection name, which
    // openConnection uses.
    EXPECT_TRUE(ReportDataRegistry::instance().hasOpenHandler("Rvdsvlrmdprod"));
}

TEST_F(DmQuorin, AFillerThatCannotConvertStopsTheOpening)
{
    SimpleDataSet &ds = module->addReportDataSet(
        "sdsTeste", "SELECT COD_CLIENTE FROM CLIENTE WHERE COD_VENDEDOR = :COD_VENDEDOR", "RvdsTeste");
    // beforeOpen runs inside the opening, so the empty text set here is converted for the integer
    // parameter only when openConnection is called.
    ds.beforeOpen = [](DataSet &opening) {
        static_cast<SimpleDataSet &>(opening).paramByName("COD_VENDEDOR").setAsString("");
    };
    try {
        ReportDataRegistry::instance().openConnection("RvdsTeste");
        // Reached only if openConnection returns normally.
        FAIL() << "opened";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.text(), "'' is not a valid integer value");
    }
    // The failed conversion leaves the dataset closed rather than half open.
    EXPECT_FALSE(ds.isActive());
}

// Every sales, commission and profitability report dataset opens through its report
// data connection on the demonstration database and gives the reports exactly the
// columns they read by name.
#include "reportdata_fixture.h"

#include "platform/data/ReportDataRegistry.h"

using quorin::data::ReportDataRegistry;

namespace {

// Builds twelve column names by appending 1 to 12 to the prefix with no zero padding, so "QTD_MES"
// yields QTD_MES1 through QTD_MES12; the monthly datasets below splice these runs between their
// other columns.
QStringList months(const char *prefix)
{
    QStringList names;
    // The months run in ascending order because the test compares column lists in order, so
    // QTD_MES10 must follow QTD_MES9.
    for (int m = 1; m <= 12; ++m)
        names << QString::fromLatin1(prefix) + QString::number(m);
    return names;
}

// These are the leading customer columns shared by several sales datasets, which append their own
// tail; names such as NOM_FANTASIA_1 are expected exactly as spelled.
const QStringList CustomerRow = {"COD_CLIENTE", "NOM_RAZAO_SOCIAL", "COD_EMP", "NOM_FANTASIA", "DAT_ULT_COMPRA",
                                 "VLR_ULT_COMPRA", "DES_ENDERECO", "DES_FONE", "DES_NOME", "DES_BAIRRO",
                                 "NOM_CONTATO", "NOM_FANTASIA_1"};
// These are the item columns shared by the product-level datasets; sdsvndclieprodAgrup appends
// PERC_DESC and sdsvndclieprodvend prepends the seller columns.
const QStringList ItemRow = {"COD_EMP", "COD_NOTA_FISCAL", "COD_SERIE", "COD_PROD_EMB", "DES_EMBALAGEM",
                             "QTD_VENDA", "VLR_PRC_TABELA", "VLR_DESC", "COD_EMP_1", "COD_NOTA_FISCAL_1",
                             "COD_CLIENTE", "COD_SERIE_1", "DAT_EMISSAO", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL",
                             "DES_PRODUTO", "COD_PRODUTO", "TOTITEM"};
// This is the sales totals tail for the seller, product, client and product-line datasets.
const QStringList Sales = {"TOTVND", "TOTCUE", "TOTQTDEVND"};
// This is the average payment term tail, appended after each sdsvndprzmd variant's own key
// columns.
const QStringList Terms = {"PRZ_MEDIO", "TOTVND", "TOTQTDEVND", "CUETOT"};
// These commission sums sit between the key columns and PERCENT, or ahead of the packaging columns
// in sdscomvndclieprod.
const QStringList CommissionSums = {"COMISSAO", "VNDTOT", "PERC"};
// This is the profitability tail shared by sdscmv, sdsCmvCliente and sdsCmvVend, after four key
// columns each.
const QStringList Profit = {"TOTVND", "TOTCUEADM", "TOTDARF", "TOTOUTROSIMP", "TOTCUE", "TOTICMS", "LUCRLIQ"};

// The columns of each dataset, in the order the reports see them.
const QHash<QString, QStringList> &expectedColumns()
{
    // The map is built once, on the first call, and each entry is assembled with QStringList
    // concatenation. For example, sdsvndcliente is the 12 CustomerRow names plus 3 more, giving
    // 15. sdsVndprodmes is COD_ANO, 12 QTD_MES, COD_PRODUTO, 12 VND_MES, 12 FAT_MES and 10
    // trailing names, giving 48.
    static const QHash<QString, QStringList> columns = {
        {"sdsvndcliente", CustomerRow + QStringList{"COD_VENDEDOR", "NOM_VENDEDOR", "TOTNOTA"}},
        {"sdsvndclieprod", ItemRow},
        {"sdsFichaCliente", {"COD_CNPJ_CIC", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA", "NOM_CONTATO", "DES_FONE", "DES_CELULAR",
                             "DES_E_MAIL", "DES_ENDERECO", "DES_BAIRRO", "DES_CIDADE", "DES_UF", "INF_COMERCIAIS_1",
                             "INF_COMERCIAIS_2", "INF_COMERCIAIS_3", "INF_COMERCIAIS_4"}},
        {"sdsvndclieprodAgrup", ItemRow + QStringList{"PERC_DESC"}},
        {"sdsvndclieprodvend", QStringList{"COD_VENDEDOR", "NOM_VENDEDOR"} + ItemRow},
        {"sdsVndClieProdIndividual", ItemRow},
        {"sdsvndvendedor", QStringList{"NOM_FANTASIA", "NOM_VENDEDOR", "COD_PRODUTO", "DES_PRODUTO", "COD_EMP"} + Sales},
        {"sdsvndvendprod",
         QStringList{"NOM_FANTASIA", "COD_VENDEDOR", "NOM_VENDEDOR", "COD_PRODUTO", "DES_PRODUTO", "COD_EMP"} + Sales},
        {"sdsvndprodclie", QStringList{"NOM_FANTASIA", "COD_CLIENTE", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA_1",
                                       "COD_PRODUTO", "DES_PRODUTO", "COD_EMP"}
                               + Sales + QStringList{"COD_NOTA_FISCAL", "COD_SERIE", "DAT_EMISSAO"}},
        {"sdsvndlinha", QStringList{"NOM_FANTASIA", "COD_PRODUTO", "DES_PRODUTO", "COD_EMP", "COD_GRUPO_PRODUTO",
                                    "DES_NOM"} + Sales},
        {"sdsRelvndforn", {"NOM_FANTASIA", "COD_EMP", "COD_FORNECEDOR", "NOM_RAZAO_SOCIAL", "TOTVND", "TOTQTDEVND",
                           "CUETOT"}},
        {"sdsvndcidade", CustomerRow + QStringList{"COD_CIDADE", "TOTNOTA"}},
        {"sdsvndcidsinte", {"NOM_FANTASIA", "DES_NOME", "COD_CIDADE", "DES_NOM", "TOTNOTA"}},
        {"sdsvndtipsint", {"NOM_FANTASIA", "DES_NOM", "COD_TIP_CLIENTE", "TOTNOTA"}},
        {"sdsVndSinteticoRegiao", {"REGIAO", "QTD_VENDA", "TOTITEM"}},
        {"sdsVndAnaliticoRegiao", {"NOM_FANTASIA", "REGIAO", "CIDADE", "COD_UF", "COD_CLIENTE", "NOM_RAZAO_SOCIAL",
                                   "QTD_VENDA", "TOTITEM"}},
        {"sdsVendaRede", {"COD_CLIENTE", "NOM_RAZAO_SOCIAL", "COD_EMP", "NOM_FANTASIA", "DAT_ULT_COMPRA",
                          "VLR_ULT_COMPRA", "DES_ENDERECO", "DES_FONE", "NOM_CONTATO", "NOM_FANTASIA_1", "NOME_REDE",
                          "TOTNOTA"}},
        {"sdsvndprzmd", QStringList{"NOM_FANTASIA", "COD_EMP"} + Terms},
        {"sdsvndprzmdvend", QStringList{"NOM_FANTASIA", "COD_EMP", "COD_VENDEDOR", "NOM_VENDEDOR"} + Terms},
        {"sdsvndprzmdclie", QStringList{"NOM_FANTASIA", "COD_EMP", "COD_VENDEDOR", "NOM_VENDEDOR", "COD_CLIENTE",
                                        "NOM_RAZAO_SOCIAL", "NOM_FANTASIA_1"} + Terms},
        {"sdsvndclienvend", CustomerRow + QStringList{"COD_CIDADE", "NOM_VENDEDOR", "TOTNOTA"}},
        {"sdsvndclievendanalitico", QStringList{"COD_NOTA_FISCAL", "COD_SERIE", "DAT_EMISSAO"} + CustomerRow
                                        + QStringList{"COD_CIDADE", "NOM_VENDEDOR", "TOTNOTA"}},
        {"sdsvndprodutosvend", {"COD_VENDEDOR", "NOM_VENDEDOR", "COD_PRODUTO", "DES_PRODUTO", "NOM_FANTASIA", "COD_EMP",
                                "TOTVND", "TOTQTDEVND", "PRCMEDVLR", "CUETOT", "CUEMED"}},
        {"sdsBoni", {"COD_EMP", "COD_CLIENTE", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA_1", "TOTNOTA",
                     "NOM_VENDEDOR", "COD_VENDEDOR"}},
        {"sdsBoniProd", {"COD_PRODUTO", "DES_PRODUTO", "NOM_FANTASIA", "COD_EMP", "COD_VENDEDOR", "NOM_VENDEDOR",
                         "TOTVND", "TOTQTDEVND", "CUETOT"}},
        {"sdscomvend", QStringList{"COD_VENDEDOR", "NOM_VENDEDOR", "NOM_FANTASIA"} + CommissionSums
                           + QStringList{"PERCENT"}},
        {"sdscomvndcliente", QStringList{"COD_VENDEDOR", "NOM_VENDEDOR", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL"}
                                 + CommissionSums + QStringList{"PERCENT"}},
        {"sdscomvndforn", QStringList{"COD_VENDEDOR", "NOM_VENDEDOR", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL"}
                              + CommissionSums + QStringList{"PERCENT"}},
        {"sdscomvndclieprod", QStringList{"COD_VENDEDOR", "NOM_VENDEDOR", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL",
                                          "COD_PRODUTO", "DES_PRODUTO", "PER_COMISSAO", "COD_NOTA_FISCAL",
                                          "COD_SERIE", "DAT_EMISSAO"}
                                  + CommissionSums + QStringList{"COD_PROD_EMB", "DES_EMBALAGEM", "QTD_VENDA"}},
        {"sdsComissaoLiquidez", {"COD_CLIENTE", "NOM_RAZAO_SOCIAL", "COD_VENDEDOR", "NOM_VENDEDOR", "COD_NOTA_FISCAL",
                                 "COD_PARC", "COD_VENDEDOR_1", "DAT_CADASTRO", "DAT_VENCIMENTO", "DAT_PGTO_TOTAL",
                                 "VLR_RECEBIDO", "VLR_COMISSAO", "PER_COM"}},
        {"sdsComissaoPedido", {"COD_PEDIDO", "DAT_CADASTRO", "COD_NOTA_FISCAL", "COD_SERIE", "DAT_EMISSAO",
                               "COD_CLIENTE", "NOM_RAZAO_SOCIAL", "COD_VENDEDOR", "NOM_VENDEDOR", "VLR_TOT_NOTA",
                               "PERC_COM", "VLR_COM"}},
        {"sdsvlrmedioprod", {"COD_PRODUTO", "DES_PRODUTO", "NOM_FANTASIA", "COD_EMP", "NOM_VENDEDOR", "TOTVND",
                             "TOTQTDEVND", "PRCMEDVLR", "CUETOT", "CUEMED", "VLR_MEDIO", "VLR_CUE_MEDIO"}},
        {"sdscmv", QStringList{"COD_PRODUTO", "DES_PRODUTO", "NOM_FANTASIA", "COD_EMP"} + Profit},
        {"sdsCmvCliente", QStringList{"COD_CLIENTE", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA", "COD_EMP"} + Profit},
        {"sdsCmvVend", QStringList{"COD_VENDEDOR", "NOM_VENDEDOR", "NOM_FANTASIA", "COD_EMP"} + Profit},
        {"sdsVndprodmes", QStringList{"COD_ANO"} + months("QTD_MES") + QStringList{"COD_PRODUTO"} + months("VND_MES")
                              + months("FAT_MES")
                              + QStringList{"DAT_ULT_ENTRADA", "QTD_ULT_ENTRADA", "QTDENTCX", "DES_PRODUTO",
                                            "QTDESTCX", "TOTALCX", "TOTALVENDA", "TOTALCUSTO", "COD_FORNECEDOR",
                                            "NOM_RAZAO_SOCIAL"}},
        {"sdsVndanualforn", QStringList{"COD_ANO", "COD_FORNECEDOR", "NOM_RAZAO_SOCIAL"} + months("QTD")
                                + months("VND") + months("CUE")
                                + QStringList{"QTDENTCX", "QTDESTCX", "TOTALCX", "TOTALVENDA", "TOTALCUSTO"}},
    };
    // The reference points at a function-local static, so it stays valid for the rest of the run.
    return columns;
}

} // namespace

// The class is left empty and only gives these tests their own suite name over the fixture's load
// and dataSet helpers.
class ReportDataColumns : public ReportDataFixture
{
};

TEST_F(ReportDataColumns, EveryDataSetOpensThroughItsConnectionWithTheCataloguedColumns)
{
    // The database must be loaded first. It copies the demonstration database, writes its settings
    // and creates the data module, and dataSet() below dereferences that module.
    load(quorin::test::Template::Demo);
    // The sales table and the catalogue must hold the same number of datasets. A table row with no
    // catalogue entry still fails below, because value() then returns an empty list.
    ASSERT_EQ(reportdata::salesReportDataSets().size(), expectedColumns().size());
    for (const reportdata::ReportDataSetRow &row : reportdata::salesReportDataSets()) {
        // Every failure inside this iteration is labelled with the dataset name.
        SCOPED_TRACE(row.dataSet.toStdString());
        FilterWindowStandIn window(row.window);
        // The period covers a whole year of the demonstration data.
        window.setPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
        // The first code field gets a per-window demonstration code, such as "5006" for
        // frm_vndvendedorprod, or "3" for any window not listed.
        window.setText("DBEdit1", sampleCode(row.window));
        // "3" fills the second code line edit.
        window.setText("DBEdit2", "3");
        // CmBxAno is an editable combo box, so the year is set as its edit text rather than by
        // choosing an item.
        window.setText("CmBxAno", "2026");
        // The client code line edit gets client 1.
        window.setText("dbedtcodcliente", "1");

        // Both lookups below go through the same registry singleton.
        auto &registry = ReportDataRegistry::instance();
        // The registry must hand out the module's own dataset object by name. The comparison is by
        // address, so a copy would fail it.
        ASSERT_EQ(registry.dataSet(row.dataSet), &dataSet(row.dataSet));
        // The connection named in the table must resolve to that same dataset object.
        ASSERT_EQ(registry.connectionDataSet(row.connection), &dataSet(row.dataSet));
        // The dataset is opened exactly as a report run does, with openConnection and then
        // restoreConnection, and any exception fails the row.
        ASSERT_NO_THROW(registry.restoreConnection(registry.openConnection(row.connection)));
        // Column names are compared in order against the catalogue entry.
        EXPECT_EQ(fieldNames(dataSet(row.dataSet)), expectedColumns().value(row.dataSet));
        // With the filters set above, the demonstration data must yield at least one record, so an
        // empty result fails the row.
        EXPECT_GT(dataSet(row.dataSet).recordCount(), 0);
    }
}

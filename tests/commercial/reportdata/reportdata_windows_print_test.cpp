// The stock, register, logistics, order, exchange, purchase and fiscal reports, from
// their real window to the PDF file: the window's print button passes the
// parameters and runs the report, the report's dataset reads the window, and the
// layout prints every row of it on the demonstration database.
#include "reportdata_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/filterwindows/FilterWindowTable.h"
#include "commercial/filterwindows/ReportTarget.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// window is the class name passed to createFilterWindow. texts are typed into QLineEdits found by
// object name. items check a radio button by its index within a group box. f12 presses F12 in
// edtCarga before printing.
struct PrintCase {
    const char *window;
    const char *report;
    const char *dataSet;
    const char *title;
    QList<QPair<const char *, const char *>> texts; // control, typed text
    QList<QPair<const char *, int>> items;          // radio group, chosen item
    bool f12 = false;
};

// The list is built once, on the first call. report only names the PDF file and the page check:
// the window's print button decides which report actually runs. Tfrm_troca and Tfrm_RomaneioCarga
// each appear twice, with a different radio choice, load number or F12 press, and each time a
// different dataset or title is expected.
const QList<PrintCase> &cases()
{
    static const QList<PrintCase> list = {
        {"Tfrm_estoque_atual", "rptprodgeral", "sdsProduto", "Relátorio de estoque atual", {}, {}},
        {"Tfrm_estoque_forn", "rptrelprodforn", "sdsProdForn", "Estoque por fornecedor", {{"dbedtcodforn", "1"}}, {}},
        {"Tfrm_listacontagemforn", "rptlistacontagemforn", "sdslistacontagemforn", "Lista de contagem por fornecedor",
         {{"dbedtcodemp", "1"}}, {}},
        {"Tfrm_prodsemctf", "rptrelprodsemctf", "sdsrelprodsemctf", "Rel. Produtos sem C.T.F", {{"CodUf", "SP"}}, {}},
        {"Tfrm_cue_forn", "rptrelcueforn", "sdsrelcueforn", "Relatorio de custo por fornecedor",
         {{"dbedtcodforn", "1"}}, {}},
        {"Tfrm_posicao_est", "rptPosicaoEst", "sdsPosicaoEst", "Posição de estoque por data", {}, {{"rdgProdRev", 1}}},
        {"Tfrm_clientes_redes", "rpt_clientes_rede", "sdsClientesCadRede",
         "Rel. de Clientes Cadastrados por Rede de Vendas", {{"DBEdit1", "1"}, {"DBEdit2", "1"}}, {}},
        {"Tfrm_clientes_vendedor", "rpt_clientes_cad_vendedor", "sdsClientesCadVend",
         "Rel. de Clientes Cadastrados por Vendedor", {{"DBEdit1", "1"}, {"DBEdit2", "3"}}, {}},
        {"Tfrm_rel_frete", "rptrelfrete", "sdsRelFrete", "Rel. de fretes em aberto", {}, {}},
        {"Tfrm_rel_fretes_pagos", "rptrelfretespagos", "sdsRelFretesPagos", "Rel. Fretes pagos", {}, {}},
        {"Tfrm_cont_km", "rptrelkmrodado", "sdsRelKmRodado", "Relatório de kilometragem rodada",
         {{"DBEdit1", "DTR2E34"}}, {}},
        {"Tfrm_romaneio", "rptromaneio", "sdsRomaneio", "Romaneio de carga Brontel", {{"edtCarga", "1206"}}, {}},
        {"Tfrm_RomaneioCarga", "rptRomaneioNovo", "sdsRomaneioNew", "Novo Romaneio de Cargas",
         {{"edtCarga", "1206"}}, {}},
        {"Tfrm_RomaneioCarga", "rptRomaneioNovo", "sdsRomaneioNew", "Série: OC", {{"edtCarga", "1314"}}, {}, true},
        {"Tfrm_rel_cargas", "rptRelCargas", "sdsRelCargas", "Relatório de cargas por entregador",
         {{"DBEdtCodEnt", "1"}}, {}},
        {"Tfrm_listaclienewmb", "rptrelclienewmb", "sdsClieNewMb", "Lista clientes novos via mobile", {}, {}},
        {"Tfrm_cortes_mb", "rptcortespedmb", "sdsCortesPedMb", "Cortes de produtos", {}, {}},
        {"Tfrm_pedidos", "rptpedidos", "sdsPedidos", "Pedidos por vendedor", {}, {}},
        {"Tfrm_Orc_Abertos", "rptOrcAbertos", "sdsOrcAbertos", "Orçamentos em aberto.", {}, {}},
        {"Tfrm_sugcompras", "rptsugcompras", "sdsSugCompras", "Sugestão de compras", {{"DBEdit1", "1"}},
         {{"RadioGroup1", 0}}},
        {"Tfrm_troca", "rptreltroca", "sdsreltroca", "Troca de mercadoria", {{"DBEdtCodcond", "8"}}, {{"RdGrpOp", 0}}},
        {"Tfrm_troca", "rptTrocaSint", "sdsRelTrocaSint", "Troca de mercadoria - sintético", {{"DBEdtCodcond", "8"}},
         {{"RdGrpOp", 1}}},
        {"Tfrm_notascanceladas", "rptnfcanceladas", "sdsNFCanceladas", "Rel. Notas Canceladas", {}, {}},
        {"Tfrm_notasemitidas", "rptnfemitidas", "sdsNFEmitidas", "Notas Fiscias Emitidas", {}, {}},
        {"Tfrm_espelho_nf_ent", "rptespelhonfent", "sdsEspelhoNFEnt", "Rel. de espelho de Nota Fiscal de Entrada",
         {{"dbedtForn", "1"}, {"edtNumNf", "1110"}, {"edtSerie", "1"}}, {}},
        {"Tfrm_rel_nota_remessa", "rptrelNotasRemessa", "sdsNotasRemessa", "Relatório de Notas Fiscais por Remessa",
         {{"DBEdit1", "102"}}, {{"RdGrpOp", 1}}},
        {"Tfrm_notasentradas", "rptRelNotasEntrada", "sdsNotasEntradas", "Notas Fiscais de Entrada", {}, {}},
    };
    return list;
}

// Each shared list serves two datasets, so a change here changes what both of those reports must
// expose.
const QStringList FreightColumns = {"COD_EMP", "NUM_NOTA", "COD_FORNECEDOR", "DATA_EMISSAO", "DATA_COLETA", "VLR_NOTA",
                                   "PESO_NOTA", "VLR_FRETE", "FRETE_PAGO", "NOME_COLETADOR", "PLACA_VEICULO",
                                   "DATA_PAGAMENTO", "COD_SERIE", "OBSERVACAO", "NUMERO_CN", "OBSERVACAO_BX", "VLR_PAGO",
                                   "NOM_RAZAO_SOCIAL", "NOM_RAZAO_SOCIAL_1"};
const QStringList CustomerRegister = {
    "COD_EMP", "COD_CLIENTE", "COD_CNPJ_CIC", "DES_RG", "COD_INSC_ESTADUAL", "COD_INSC_MUNICIPAL", "NOM_RAZAO_SOCIAL",
    "NOM_FANTASIA", "DES_ENDERECO", "DES_COMPLEMENTO_ENDERECO", "COD_SETOR", "COD_CIDADE", "DES_CEP", "DES_UF",
    "DES_FONE", "DES_FAX", "NOM_CONTATO", "COD_TIPO_CLIENTE", "COD_VENDEDOR", "DAT_CADASTRO", "DAT_ULT_COMPRA",
    "VLR_LIMITE_CREDITO", "COD_SIT_CREDITO", "COD_ROTA_ENTREGA", "DES_E_MAIL", "COD_STA", "VLR_POTEN_COMPRA",
    "COD_CLASSIFICACAO_ABC", "DES_OBS", "TIP_PESSOA", "COD_TIP_DOC", "VLR_ULT_COMPRA", "COD_REDE", "COD_REDE_1",
    "NOME_REDE", "NOM_VENDEDOR", "RAZAO_EMPRESA", "NOME_CIDADE", "DES_BAIRRO"};
const QStringList OrderColumns = {"COD_VENDEDOR", "NOM_VENDEDOR", "COD_PEDIDO", "COD_CLIENTE", "SIT_FATURADO",
                                  "NOM_RAZAO_SOCIAL", "NOM_FANTASIA", "DAT_CADASTRO", "DATA_ENTREGA", "OBSERVACAO",
                                  "VLR_TOTAL_BRUTO"};
// Both exchange lists end with these three sums, appended with QStringList's operator+.
const QStringList ExchangeSums = {"TOTVND", "TOTCUE", "TOTQTDEVND"};

// The columns the reports read by name, in order.
const QHash<QString, QStringList> &expectedColumns()
{
    // Every dataset named in cases() has an entry here. value() returns an empty list for a
    // missing key, so a new case needs a new entry. The comparison with fieldNames is
    // order-sensitive.
    static const QHash<QString, QStringList> columns = {
        {"sdsProduto", {"COD_PRODUTO", "DES_PRODUTO", "QTD_EST", "QTD_UND_CX", "QTDCX"}},
        {"sdslistacontagemforn", {"COD_PRODUTO", "DES_PRODUTO", "QTD_UND_CX", "NOM_FANTASIA", "COD_FORNECEDOR", "DES_NOM"}},
        {"sdsProdForn", {"COD_PRODUTO", "DES_PRODUTO", "QTD_EST", "QTD_UND_CX", "QTD_A_FATURAR", "QTDDISP",
                         "NOM_RAZAO_SOCIAL", "QTDCX"}},
        {"sdsrelcueforn", {"COD_PRODUTO", "DES_PRODUTO", "QTD_UND_CX", "MARGEM", "VLR_CUE", "CUE_UNIT",
                           "VLR_PRC_VND_UNIT", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA_1", "QTD_EST", "ESTATU",
                           "CUETOTAL", "VLRTOTVND", "MARGEM_1"}},
        {"sdsrelprodsemctf", {"COD_PRODUTO", "DES_PRODUTO"}},
        {"sdsPosicaoEst", {"COD_PRODUTO", "DES_PRODUTO", "QTD_ESTOQUE", "VLR_CUSTO", "VLRTOTAL"}},
        {"sdsClientesCadRede", CustomerRegister},
        {"sdsClientesCadVend", CustomerRegister},
        {"sdsRelFrete", FreightColumns},
        {"sdsRelFretesPagos", FreightColumns},
        {"sdsRelKmRodado", {"COD_PLACA", "DES_VEICULO", "DATA", "KM_FINAL", "KM_INICIAL", "VLR_LITRO_KM", "KM_RODADO",
                            "VLR_TOTAL"}},
        {"sdsRomaneio", {"COD_NOTA_FISCAL", "COD_SERIE", "COD_CARGA", "COD_CLIENTE", "COD_PEDIDO", "NOM_RAZAO_SOCIAL",
                         "NOM_FANTASIA", "NOM_CONTATO", "DES_ENDERECO", "DES_BAIRRO", "DES_NOME", "COD_TIP_DOC",
                         "COD_TIP_VENDA", "COD_COND_PGTO", "DAT_EMISSAO", "COD_PROD_EMB", "QTD_VENDA",
                         "VLR_INDENIZACAO", "TOTAL", "DES_PRODUTO", "COD_ENTREGADOR", "NOM_ENTREGADOR", "DES_TIP",
                         "DES_TIP_DOC", "DES_COND_PGTO"}},
        {"sdsRomaneioNew", {"COD_NOTA_FISCAL", "COD_SERIE", "COD_CARGA", "COD_CLIENTE", "COD_PEDIDO", "COD_VENDEDOR",
                            "NOM_RAZAO_SOCIAL", "NOM_FANTASIA", "NOM_CONTATO", "COD_CNPJ_CIC", "DES_UF", "DES_NOME",
                            "COD_TIP_DOC", "COD_TIP_VENDA", "TIPO_DOC", "COD_COND_PGTO", "DAT_EMISSAO", "VLR_TITULO",
                            "COD_DOC", "COD_PARC", "DAT_VENCIMENTO", "COD_ENTREGADOR", "NOM_ENTREGADOR", "DES_TIP",
                            "DES_TIP_DOC", "DES_COND_PGTO"}},
        {"sdsRelCargas", {"COD_PEDIDO", "DAT_EMISSAO", "VLR_TOT_NOTA", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA", "COD_CARGA",
                          "COD_CLIENTE", "NOM_ENTREGADOR", "COD_ENTREGADOR", "DES_BAIRRO", "DES_NOME"}},
        {"sdsClieNewMb", {"ID", "ID_CID", "CNPJ_CPF", "TIPO_CLIENTE", "RAZAO", "FANTASIA", "LOUGRAD", "NR", "COMPLEMT",
                          "BAIRRO", "UF", "CIDADE", "CEP", "INC_ESTADUAL", "FONE", "CELULAR", "IMAIL", "DATA_CAD", "ROTA",
                          "FLAG_NOVO", "FLAG_ALTER", "DATA_ALTER", "CONTATO", "VENDEDOR", "TIP_CLIENTE",
                          "VLR_PRIMEIRA_COMPRA", "OBS"}},
        {"sdsCortesPedMb", {"DESC_PROD", "ID", "ID_CLIENTE", "ID_USUARIO", "ID_FORM_PG", "CNPJ_CPF_CLI", "CLIENT",
                            "DATA_VENDA", "VALOR_VENDA", "DESCONTO", "VALOR_FINAL", "SINCRONIZADO", "STATUS_VENDA",
                            "DATA_PED", "OBS", "ROTA", "ID_TP_VENDA", "ID_TP_DOC", "VALOR_ATENDIDO", "ID_1",
                            "ID_VENDA_CABECALHO", "ITEM", "ID_PRODUTO", "DESC_PROD_1", "UN", "VALOR_UNITARIO",
                            "QUANTIDADE", "TOTAL_ITEM", "DESCONTO_1", "VALOR_TOTAL", "ST", "SINCRONIZADO_1", "DATA_PED_1",
                            "VL_DESCONTO", "QTD_ATENDIDA", "QTD_ATEND", "ESTOQUE"}},
        {"sdsPedidos", OrderColumns},
        {"sdsOrcAbertos", OrderColumns},
        {"sdsNFCanceladas", {"COD_CLIENTE", "NOM_RAZAO_SOCIAL", "COD_EMP", "NOM_FANTASIA", "VLR_TOT_NOTA", "DAT_EMISSAO",
                             "COD_CFOP", "COD_NOTA_FISCAL", "COD_SERIE"}},
        {"sdsNFEmitidas", {"COD_CLIENTE", "COD_NOTA_FISCAL", "DAT_EMISSAO", "NOM_RAZAO_SOCIAL", "VLR_TOT_NOTA",
                           "COD_SERIE", "DES_TIP", "STA_DEV_CANCEL", "SITUACAO_NFE"}},
        {"sdsNotasRemessa", {"NUM_REMESSA", "DAT_EMISSAO", "COD_NOTA_FISCAL", "COD_SERIE", "COD_CLIENTE",
                             "NOM_RAZAO_SOCIAL", "COD_PROD_EMB", "DES_PRODUTO", "DES_EMBALAGEM", "QTD_VENDA",
                             "VLR_PRC_TABELA", "TOT_NOTA"}},
        {"sdsNotasEntradas",
         {"COD_EMP", "COD_NOTA_FISCAL", "COD_SERIE", "DAT_EMISSAO", "DAT_ENTRADA", "COD_TIP_VENDA", "COD_VENDEDOR",
          "COD_COMPRADOR", "COD_FORNECEDOR", "VLR_TOT_NOTAR", "VLR_TOT_NOTA", "VLR_TOT_MERCR", "VLR_TOT_MERC",
          "VLR_FRETE", "VLR_DESC", "VLR_BASE_ICMS", "VLR_ICMS", "VLR_ISENTO", "VLR_BASE_ICMSR", "VLR_ICMS_SUBS",
          "VLR_IPI", "VLR_TOT_VOL", "VLR_TOT_PESO", "COD_PEDIDO", "COD_TIP_DOC", "OBS_MENSAGEM", "VLR_DESCONTO_I",
          "VLR_DESCONTO_II", "COD_USU_ENTRADA", "COD_USU_CANCELAMENTO", "COD_CFOP", "COD_COND_PGTO", "COD_PLACA",
          "STA_DEV_CANCEL", "TIP_FRETE", "CHAVE", "VLR_OUTRAS_DESPESAS", "VLR_SEGURO", "VLR_FRETE_FOB", "VLR_BASE_PIS",
          "VLR_BASE_COFINS", "VLR_PIS", "VLR_COFINS", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA"}},
        {"sdsEspelhoNFEnt", {"COD_NOTA_FISCAL", "COD_SERIE", "DAT_ENTRADA", "DAT_EMISSAO", "VLR_TOT_NOTA", "VLR_F_CIF",
                             "VLR_F_FOB", "VLR_IPI", "VLR_TOT_MERC", "CHAVE", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA",
                             "COD_PRODUTO", "DES_PRODUTO", "QTD_UND_CX", "QTD_COMPRA", "VLR_CUE_PENULTIMO", "MARGEM",
                             "MARG_ATU", "PRC_SUG", "ALT_PRC", "VLR_PRC_VND_UNIT", "VLR_CUE", "VLR_CUE_1",
                             "VLR_PRC_TABELA", "VLR_TOTAL"}},
        {"sdsreltroca", QStringList{"NOM_FANTASIA", "COD_NOTA_FISCAL", "COD_SERIE", "COD_CLIENTE", "NOM_RAZAO_SOCIAL",
                                    "COD_PRODUTO", "DES_PRODUTO", "COD_EMP"} + ExchangeSums},
        {"sdsRelTrocaSint", QStringList{"NOM_FANTASIA", "COD_NOTA_FISCAL", "COD_SERIE", "COD_CLIENTE",
                                        "NOM_RAZAO_SOCIAL", "COD_EMP"} + ExchangeSums},
        {"sdsSugCompras", {"COD_PRODUTO", "DES_PRODUTO", "QTD_EST", "QTD_UND_CX", "NOM_FANTASIA", "NOM_RAZAO_SOCIAL",
                           "QTDDIASVND", "QTDDIASEST", "TOTVND", "PRCMEDVLR", "CUETOT", "CUEMED", "TOTQTDEVND",
                           "TOTQTDEVNDDIA", "ESTOQUEDIAS", "SUGCOMPRAS", "CUEADM", "IMPUNIC", "COMISSAO", "LUCRLIQ"}},
    };
    return columns;
}

// Checks the item-th radio button among the group's children, in the order findChildren returns
// them. The group must exist and hold more than item radio buttons, because neither lookup is
// checked.
void choose(QDialog &window, const char *group, int item)
{
    window.findChild<QGroupBox *>(group)->findChildren<QRadioButton *>().at(item)->setChecked(true);
}

} // namespace

// SetUp publishes the module through dmQuorin and installs target, so a window's print button runs
// reports on this fixture's project. TearDown removes both before the members are destroyed. The
// member order system, project, target follows their constructor dependencies.
class ReportWindowsPrint : public ReportDataFixture
{
protected:
    void SetUp() override
    {
        load(quorin::test::Template::Demo);
        dmQuorin = module.get();
        report_test::installRepositoryProject();
        quorin::commercial::ReportTarget::install(&target);
    }
    void TearDown() override
    {
        quorin::commercial::ReportTarget::install(nullptr);
        dmQuorin = nullptr;
    }

    // A new window of the class, shown, with the year 2026 as its period.
    std::unique_ptr<QDialog> openWindow(const char *className)
    {
        // Windows that have no DateTimePicker1 or DateTimePicker2 keep their own default dates.
        // Where the pickers exist, the period runs from 2026-01-01 to 2026-12-12.
        std::unique_ptr<QDialog> window(quorin::commercial::createFilterWindow(QString::fromLatin1(className)));
        window->show();
        if (auto *start = window->findChild<QDateEdit *>("DateTimePicker1"))
            start->setDate(QDate(2026, 1, 1));
        if (auto *end = window->findChild<QDateEdit *>("DateTimePicker2"))
            end->setDate(QDate(2026, 12, 12));
        return window;
    }

    // The number an independent query counts.
    int count(const QString &sql)
    {
        // This runs on the module's own connection. A failed query only records a failure and then
        // returns value(0).toInt(), which is 0 for an invalid value.
        QSqlQuery query(module->SQLCntBanco().database());
        EXPECT_TRUE(query.exec(sql) && query.next()) << sql.toStdString();
        return query.value(0).toInt();
    }

    // Presses the print button with the PDF file chosen and returns the file's text.
    QString print(QDialog &window, const QString &report)
    {
        // Removing the old file first means the text read afterwards can only come from this
        // click.
        const QString pdf = env.root() + QStringLiteral("/%1.pdf").arg(report);
        QFile::remove(pdf);
        report_test::chooseFile(dialogs, "RvPDF", pdf);
        // The print button is looked up through the member windowClass, not through window, so
        // callers must set windowClass to the window's class before calling print.
        const auto *definition = quorin::commercial::findFilterWindowSpec(windowClass);
        window.findChild<QAbstractButton *>(definition->printButton)->click();
        return report_test::pdfText(pdf);
    }

    quorin::ScriptedDialogs dialogs;
    quorin::report::ReportSystem system;
    quorin::report::ReportProject project{system};
    quorin::commercial::ProjectReportTarget target{project};
    // Set by each test before print. It must name the same class the window was created from.
    QString windowClass;
};

TEST_F(ReportWindowsPrint, EveryReportPrintsAllRowsOfTheDataSetItsWindowFeeds)
{
    // SCOPED_TRACE labels every failure with the window and report, since some windows appear in
    // more than one case.
    for (const PrintCase &c : cases()) {
        SCOPED_TRACE(std::string(c.window) + " " + c.report);
        windowClass = QString::fromLatin1(c.window);
        auto window = openWindow(c.window);
        for (const auto &[control, text] : c.texts)
            window->findChild<QLineEdit *>(control)->setText(QString::fromUtf8(text));
        for (const auto &[group, item] : c.items)
            choose(*window, group, item);
        if (c.f12)
            QTest::keyClick(window->findChild<QLineEdit *>("edtCarga"), Qt::Key_F12);

        const QString text = print(*window, QString::fromLatin1(c.report));
        // An empty text means no PDF was read. The scripted dialogs' messages are printed to show
        // what the window reported instead.
        ASSERT_FALSE(text.isEmpty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.left(300).toStdString();
        expectEveryPageNamesItsGroups(QString::fromLatin1(c.report), text);
        EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de")));

        // The dataset is looked up after printing, so it holds the rows the report was fed from
        // this window's filters.
        quorin::data::SimpleDataSet &rows = dataSet(QString::fromLatin1(c.dataSet));
        if (!rows.isActive())
            rows.open(); // the stock list's connection closes it after the report
        EXPECT_GT(rows.recordCount(), 0) << text.left(600).toStdString();
        // The columns must match expectedColumns exactly and in the same order.
        EXPECT_EQ(fieldNames(rows), expectedColumns().value(QString::fromLatin1(c.dataSet)));
        // Same total line as in the layout tests; its captured count must equal the dataset's
        // recordCount.
        const auto total = QRegularExpression(QStringLiteral("Total geral \\((\\d+) linhas?\\)")).match(text);
        ASSERT_TRUE(total.hasMatch()) << text.right(300).toStdString();
        EXPECT_EQ(total.captured(1).toInt(), rows.recordCount());
        // Every case leaves its dataset closed. The second Tfrm_RomaneioCarga case reuses
        // sdsRomaneioNew with another load.
        rows.close();
    }
}

// The datasets no report window of ours feeds: the lot sales of the production
// window, the catalogue's photo, the bar-code labels and the invoice picked in the
// outgoing-invoice query.
TEST_F(ReportWindowsPrint, DataSetsOfOtherWindowsOpenWithTheirColumns)
{
    FilterWindowStandIn lotSales(QStringLiteral("frm_ProdVendLote"));
    lotSales.setPeriod(QDate(2026, 1, 1), QDate(2026, 12, 12));
    openForReport(QStringLiteral("RvDsProdVendLote"));
    EXPECT_EQ(fieldNames(dataSet("sdsProdVendLote")),
              QStringList({"NOM_FANTASIA", "COD_PROD_EMB", "DES_PRODUTO", "COD_EMP", "NUM_LOTE", "DATA_PRODUCAO",
                           "TOTQTDEVND", "QTDDISLOTE", "QTDRESLOTE"}));
    EXPECT_GT(dataSet("sdsProdVendLote").recordCount(), 0);
    // Only the catalogue's columns are checked; its row count is not.
    openForReport(QStringLiteral("RvDsCatalogo"));
    EXPECT_EQ(fieldNames(dataSet("sdsCatalogo")), QStringList({"ID", "IMAGEM", "DAT_CADASTRO", "DAT_ALTERACAO"}));

    openForReport(QStringLiteral("RvdsCodBarras"));
    EXPECT_EQ(fieldNames(dataSet("sdsCodBarras")),
              QStringList({"COD_EMP", "COD_PRODUTO", "DES_PRODUTO", "COD_BARRA", "QTD_UND_CX"}));
    // NULL barcodes fail TRIM(COD_BARRA) <> '', so the independent count takes only products with
    // a non-blank barcode.
    EXPECT_EQ(dataSet("sdsCodBarras").recordCount(),
              count("SELECT COUNT(*) FROM PRODUTO WHERE TRIM(COD_BARRA) <> ''"));

    // The query window holds the number and series of the invoice picked last.
    QSqlQuery picked(module->SQLCntBanco().database());
    // Picks the invoice item with the highest number, as the invoice whose number and series the
    // query window holds.
    ASSERT_TRUE(picked.exec("SELECT FIRST 1 COD_NOTA_FISCAL, COD_SERIE FROM NOTA_ITENS ORDER BY COD_NOTA_FISCAL DESC")
                && picked.next());
    // held registers invoiceQuery under "frm_consulta_nf" until the end of the test, so the
    // properties set next are what the dataset finds when opened.
    QDialog invoiceQuery;
    quorin::commercial::HeldAsGlobal held(QStringLiteral("frm_consulta_nf"), &invoiceQuery);
    invoiceQuery.setProperty("CodNotaSelecionada", picked.value(0).toInt());
    invoiceQuery.setProperty("SerieNotaSelecionada", picked.value(1).toString());
    openForReport(QStringLiteral("RvDsNotaFatura"));
    EXPECT_EQ(fieldNames(dataSet("sdsNotaFatura")),
              QStringList({"COD_EMP", "COD_NOTA_FISCAL", "COD_SERIE", "DAT_EMISSAO", "COD_PEDIDO", "STA_DEV_CANCEL",
                           "VLR_TOT_NOTA", "COD_CLIENTE", "NOM_RAZAO_SOCIAL", "COD_CNPJ_CIC", "DES_ENDERECO",
                           "DES_BAIRRO", "DES_CID", "COD_UF", "DES_CEP", "DES_FONE", "NOM_RAZAO_SOCIAL_1",
                           "COD_CNPJ", "DES_ENDERECO_1", "BEMITENTE", "CEMITENTE", "EEMITENTE", "CEPEMP",
                           "DES_FONE_1", "COD_PROD_EMB", "DES_PRODUTO", "DES_EMBALAGEM", "QTD_VENDA",
                           "VLR_PRC_TABELA", "VLR_DESC", "TOT_ITEM"}));
    // Every item of the picked invoice must be listed, and the check that follows rules out an
    // invoice with no items.
    EXPECT_EQ(dataSet("sdsNotaFatura").recordCount(),
              count(QStringLiteral("SELECT COUNT(*) FROM NOTA_ITENS WHERE COD_NOTA_FISCAL = %1 AND COD_SERIE = '%2'")
                        .arg(picked.value(0).toInt())
                        .arg(picked.value(1).toString())));
    EXPECT_GT(dataSet("sdsNotaFatura").recordCount(), 0);
}

// The current stock lists the finished products of both companies, so its header names
// no one company.
TEST_F(ReportWindowsPrint, TheCurrentStockSaysWhoseProductsItLists)
{
    windowClass = QStringLiteral("Tfrm_estoque_atual");
    auto window = openWindow("Tfrm_estoque_atual");
    const QString text = print(*window, QStringLiteral("rptprodgeral"));
    // The header must state that it lists every company's finished products.
    EXPECT_TRUE(text.contains(QStringLiteral("Produtos acabados de todas as empresas"))) << text.left(400).toStdString();
    QSqlQuery companies(module->SQLCntBanco().database());
    ASSERT_TRUE(companies.exec("SELECT NOM_RAZAO_SOCIAL FROM EMPRESA"));
    // No company's trimmed name may appear anywhere in the text. Each name is reported on its own
    // when it does appear.
    while (companies.next())
        EXPECT_FALSE(text.contains(companies.value(0).toString().trimmed())) << companies.value(0).toString().toStdString();
    // The demonstration data must have finished products with QTD_EST above -1 in exactly two
    // companies, so the header's "all companies" covers more than one.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT COD_EMP) FROM PRODUTO WHERE TIPO_PROD = 'PA' AND QTD_EST > -1"), 2);
}

// One label per volume in every size, each with its number out of the volumes typed.
TEST_F(ReportWindowsPrint, DispatchLabelsPrintOneLabelPerVolume)
{
    windowClass = QStringLiteral("Tfrm_etqdespacho");
    auto window = openWindow("Tfrm_etqdespacho");
    // Load 14 with 3 volumes typed; RdGrpPedido item 0 is checked once for all three sizes.
    window->findChild<QLineEdit *>("edtCarga")->setText("14");
    window->findChild<QLineEdit *>("edtQtdVol")->setText("3");
    choose(*window, "RdGrpPedido", 0);
    const char *const reports[] = {"rptEtqDesp1006", "rptEtqDespacho", "rptEtqDesp1005"};
    // Size item 0 goes with rptEtqDesp1006, 1 with rptEtqDespacho and 2 with rptEtqDesp1005. These
    // names only choose the PDF file, so they must stay in the same order as the group's buttons.
    for (int size = 0; size < 3; ++size) {
        SCOPED_TRACE(reports[size]);
        choose(*window, "RdGrpTamanho", size);
        const QString text = print(*window, QString::fromLatin1(reports[size]));
        // With 3 volumes typed, each size must print exactly three labels, each with one
        // "DESTINATÁRIO".
        EXPECT_EQ(text.count(QStringLiteral("DESTINATÁRIO")), 3) << text.toStdString();
        // Out of the volumes typed, not the invoice's own count (19).
        for (const char *volume : {"Volume 1/3", "Volume 2/3", "Volume 3/3"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(volume)));
        // The number typed in edtCarga must appear on the labels as the invoice number.
        EXPECT_TRUE(text.contains(QStringLiteral("Nota fiscal 14")));
    }
}

// The layouts of the sales, commission and profitability reports print every row of
// their dataset on the demonstration database, through the report engine into PDF.
#include "reportdata_fixture.h"

#include "platform/core/AbortError.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Each entry names the report that RunReport runs, the connection used to look up its row in
// salesReportDataSets(), and text that must appear in that report's PDF. Several entries share a
// title, such as the three "Relatorio rentabilidade" reports, so the title check alone does not
// tell them apart.
struct LayoutCase {
    const char *report;
    const char *connection; // the connection that feeds its rows
    const char *title;
};

// Connection names are compared exactly and case-sensitively, so each spelling here must match its
// row's connection. rptvndprodmes and rptvendaanual both use RvdsVndprodmes, so that one dataset
// is checked against two layouts.
const LayoutCase Layouts[] = {
    {"rptvndcliente", "Rvdsvndcliente", "Rel. venda por cliente"},
    {"rptvndclieprod", "Rvdsvndclieprod", "Rel. venda de produto por cliente"},
    {"rptrelvndclieagrup", "RvdsvndclieprodAgrup", "Rel. de venda agrupado por cliente"},
    {"rptvndclieprodvend", "RvDsvndclieprodvend", "Rel. Venda produto por cliente"},
    {"rptVndClieIndividual", "RvDsVndClieProdIndividual", "Venda Individual por cliente"},
    {"rptvndvendedor", "Rvdsvndvendedor", "Rel. Venda por vendedor"},
    {"rptvndvendprod", "Rvdsvndvendprod", "Venda por vendedor/produto"},
    {"rptvndprodclie", "Rvdsvndprodclie", "Venda por vendedor/produto"},
    {"rptvndlinha", "Rvdsvndlinha", "Rel. Venda por linha"},
    {"rptvndforn", "RvdsRelvndforn", "Rel. Venda por fornecedor"},
    {"rptrelvndcidade", "RvdsRelVndCidade", "Rel. Venda por cidade"},
    {"rptvndcidadesint", "rvdsvndcidsint", "Relatório de venda sintético por cidade"},
    {"rptvndtipsint", "rvdsvndtipsint", "Rel. sintético de venda por tipo de cliente"},
    {"rptVndSinteticoRegiao", "RvDsVndSinteticoRegiao", "Relatório por região"},
    {"rptVndAnaliticoRegiao", "RvDsVndAnaliticoRegiao", "Relatório por região"},
    {"rpt_venda_rede", "RvVendaRede", "Rel. de vendas por rede de vendas"},
    {"rptvndprzmed", "Rvdsvndprzmd", "Rel. venda por prazo médio"},
    {"rptvndprzmedvend", "Rvdsvndprzmdvend", "Rel. venda por prazo médio"},
    {"rptvndprzmedclie", "Rvdsvndprzmdclie", "Rel. venda por prazo médio"},
    {"rptvnd_vend_cliente", "Rvdsvndclienvend", "Rel. de Venda por vendedor"},
    {"rptvndclievendanalitico", "RvDsvndclievendanalitico", "Rel. de Venda por vendedor analítico"},
    {"rptvndprodutosvend", "Rvdsvndprodutosvend", "Rel. Vendas de produtos por vendedor"},
    {"rptrelboni", "Rvdsbonifi", "Relatorio de bonificação a clientes"},
    {"rptrelboniprod", "RvDsBoniProd", "Relatório de bonificação por produto."},
    {"rptcomvend", "Rvdscomvend", "Relatório de comissão"},
    {"rptcomvndcliente", "Rvdscomvndcliente", "Rel. de comissao por vendedor/cliente"},
    {"rptcomvndforn", "rvdscomvndforn", "Rel. de comissao por vendedor/fornecedor"},
    {"rptcomvndclieprod", "Rvdscomvndclieprod", "Rel. de comissao por vendedor/cliente/produto"},
    {"rptcomliquidez", "RvDsComissaoLiquidez", "Comissão por liquidez"},
    {"rptcompedido", "RvDsComissaoPedido", "Rel. Comissão por pedido."},
    {"rptvlrmdprod", "Rvdsvlrmdprod", "Rel. preço médio por produto"},
    {"rptcmv", "Rvdscmv", "Relatorio rentabilidade"},
    {"rptcmvcliente", "RvdsCmvCliente", "Relatorio rentabilidade"},
    {"rptcmvvend", "RvdsCmvVend", "Relatorio rentabilidade"},
    {"rptvndprodmes", "RvdsVndprodmes", "Relatório anual de venda: quantidade"},
    {"rptvendaanual", "RvdsVndprodmes", "Relatório anual de venda: venda e custo"},
    {"rptvendaanualforn", "RvdsVndAnualForn", "Relatório anual de venda por fornecedor"},
};

} // namespace

// project is built from system, so system must stay declared before project for it to be
// constructed first.
class ReportDataLayouts : public ReportDataFixture
{
protected:
    quorin::ScriptedDialogs dialogs;
    quorin::report::ReportSystem system;
    quorin::report::ReportProject project{system};
};

TEST_F(ReportDataLayouts, EveryReportPrintsAllRowsOfItsDataSet)
{
    load(quorin::test::Template::Demo);
    report_test::installRepositoryProject();
    // The parameters are set once, before the loop, so every layout runs with the same period,
    // seller 3, product, customer, city, company, network and year.
    const QList<QPair<const char *, const char *>> parameters = {
        {"DT_INICIO", "01/01/2026"}, {"DT_FIM", "31/12/2026"}, {"COD_VENDEDOR", "3"}, {"COD_VEND", "3"},
        {"cod_prod", "5006"},        {"cod_clie", "5027"},     {"cod_cidade", "5"},   {"COD_EMP", "1"},
        {"COD_REDE", "3"},           {"Ano", "2026"}};
    for (const auto &[name, value] : parameters)
        project.SetReportParam(QString::fromLatin1(name), QString::fromLatin1(value));

    for (const LayoutCase &layout : Layouts) {
        SCOPED_TRACE(layout.report);
        const auto &rows = reportdata::salesReportDataSets();
        // Finds the sales dataset row whose connection matches this layout, which supplies the
        // filter window's name and the dataset to count.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const reportdata::ReportDataSetRow &r) {
            return r.connection == QLatin1String(layout.connection);
        });
        // An ASSERT ends the whole test, so one unknown connection leaves all later layouts
        // unchecked.
        ASSERT_NE(row, rows.end());
        FilterWindowStandIn window(row->window);
        window.setPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
        window.setText("DBEdit1", sampleCode(row->window));
        window.setText("DBEdit2", "3");
        window.setText("CmBxAno", "2026");

        // Each report gets its own file under the test root, and the scripted "RvPDF" dialog
        // answers with that path.
        const QString pdf = env.root() + QStringLiteral("/%1.pdf").arg(layout.report);
        report_test::chooseFile(dialogs, "RvPDF", pdf);
        project.RunReport(QString::fromLatin1(layout.report));

        const QString text = report_test::pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromUtf8(layout.title))) << text.left(300).toStdString();
        expectEveryPageNamesItsGroups(QString::fromLatin1(layout.report), text);
        EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de")));
        // Matches both "Total geral (1 linha)" and "Total geral (12 linhas)". With "(12 linhas)"
        // the capture is 12, which must equal the dataset's recordCount.
        const auto total = QRegularExpression(QStringLiteral("Total geral \\((\\d+) linhas?\\)")).match(text);
        ASSERT_TRUE(total.hasMatch()) << text.right(300).toStdString();
        EXPECT_EQ(total.captured(1).toInt(), dataSet(row->dataSet).recordCount());
        // This rules out a trivial pass in which an empty dataset prints "(0 linhas)".
        EXPECT_GT(dataSet(row->dataSet).recordCount(), 0);
    }
}

// The Schema template is loaded, and the window is given only a period, so the seller code the
// report needs is blank.
TEST_F(ReportDataLayouts, ABlankRequiredCodeStopsTheReportWithoutOutput)
{
    load(quorin::test::Template::Schema);
    report_test::installRepositoryProject();
    FilterWindowStandIn window(QStringLiteral("frm_cmpclie"));
    window.setPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
    const QString pdf = env.root() + QStringLiteral("/rptvndcliente.pdf");
    report_test::chooseFile(dialogs, "RvPDF", pdf);
    // The report must stop by throwing UserError with this exact message. If it returns normally,
    // the test is marked failed. Any other exception type is not caught here.
    try {
        project.RunReport(QStringLiteral("rptvndcliente"));
        ADD_FAILURE() << "the report ran";
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Código do vendedor: informe um número."));
    }
    // A path was scripted for the file dialog, so this shows that the report stopped before
    // writing anything.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

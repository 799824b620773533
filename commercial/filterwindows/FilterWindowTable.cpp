/*
 * Holds the table of report filter windows, one FilterWindowSpec per window class. Each row gives
 * the window's caption, period kind, code fields, edits, check boxes and radio groups, the report
 * parameters in the order they are passed, the reports it can run, and the datasets that read the
 * window. The table is built once, on the first call to filterWindowSpecs, and kept in a static
 * vector, so pointers and references into it stay valid until the program exits. Small helpers
 * build the pieces many rows share, such as the seller code field and the pair of period
 * parameters.
 */
#include "commercial/filterwindows/FilterWindowTable.h"

namespace quorin::commercial {

namespace {

using P = ReportParameter;
using S = ReportParameter::Source;
using Use = VariantGroup::Use;

CodeFilter seller(bool optional = false)
{
    // The seller code goes in DBEdit1, with its name combo over sdsvendedor. It is required unless
    // optional is passed, as in the bonus and per-seller product rows.
    return {.edit = QStringLiteral("DBEdit1"), .combo = QStringLiteral("DBLookupComboBox1"),
            .list = QStringLiteral("sdsvendedor"), .keyField = QStringLiteral("COD_VENDEDOR"),
            .shownField = QStringLiteral("NOM_VENDEDOR"), .codeLabel = QStringLiteral("Vendedor"),
            .nameLabel = QStringLiteral("Nome do Vendedor"), .optional = optional};
}

// The seller of the commission windows, kept in the window's own CdsLocal.
CodeFilter localSeller()
{
    // Optional, with localField set, so FilterWindow binds dbedtCodVend to a CdsLocal field named
    // COD_VENDEDOR and keeps it in step with the combo.
    return {.edit = QStringLiteral("dbedtCodVend"), .combo = QStringLiteral("DBLkpCBVendedor"),
            .list = QStringLiteral("sdsvendedor"), .keyField = QStringLiteral("COD_VENDEDOR"),
            .shownField = QStringLiteral("NOM_VENDEDOR"), .codeLabel = QStringLiteral("Código"),
            .nameLabel = QStringLiteral("Nome do vendedor"), .optional = true,
            .localField = QStringLiteral("COD_VENDEDOR"),
            .editHint = QStringLiteral("Deixe o campo Cód. Vendedor em branco para consultar todos os vendedor"),
            .comboHint = QStringLiteral("Deixe o campo Cód. Vendedor em branco para consultar todos os vendedores")};
}

CodeFilter company()
{
    // beforePeriod places the company above the pickers. It uses DBEdit1 and DBLookupComboBox1
    // like seller does, so a row pairing the two must rename one of them.
    return {.edit = QStringLiteral("DBEdit1"), .combo = QStringLiteral("DBLookupComboBox1"),
            .list = QStringLiteral("sdsEmp"), .keyField = QStringLiteral("COD_EMP"),
            .shownField = QStringLiteral("NOM_RAZAO_SOCIAL"), .codeLabel = QStringLiteral("Cód. Emp."),
            .nameLabel = QStringLiteral("Razão Social da Empresa"), .beforePeriod = true};
}

CodeFilter network()
{
    // Uses DBEdit2 and DBLookupComboBox2, so it can share a row with company.
    return {.edit = QStringLiteral("DBEdit2"), .combo = QStringLiteral("DBLookupComboBox2"),
            .list = QStringLiteral("sdsRedeVendas"), .keyField = QStringLiteral("COD_REDE"),
            .shownField = QStringLiteral("DES_NOME"), .codeLabel = QStringLiteral("Cód. Rede"),
            .nameLabel = QStringLiteral("Nome da Rede de Vendas")};
}

CodeFilter supplier(const QString &edit)
{
    // Only the edit name changes between rows; the combo is always DBLookupComboBox1.
    return {.edit = edit, .combo = QStringLiteral("DBLookupComboBox1"), .list = QStringLiteral("sdsFornecedor"),
            .keyField = QStringLiteral("COD_FORNECEDOR"), .shownField = QStringLiteral("NOM_RAZAO_SOCIAL"),
            .codeLabel = QStringLiteral("Cód.Forn."), .nameLabel = QStringLiteral("Razão do fornecedor")};
}

// The two pickers under the names the report reads.
std::vector<P> period(const QString &start, const QString &end, std::vector<P> more = {})
{
    // The start and end dates come first, then the extra parameters in their given order. For
    // example, period("dt_inicio", "dt_fim", {text("cod_vendedor")}) passes dt_inicio, dt_fim,
    // then cod_vendedor.
    std::vector<P> parameters{{start, S::StartDate, {}, {}}, {end, S::EndDate, {}, {}}};
    parameters.insert(parameters.end(), more.begin(), more.end());
    return parameters;
}

P text(const QString &name, const QString &control = QStringLiteral("DBEdit1"))
{
    // Reads the named control, DBEdit1 by default, and passes its text as it stands.
    return {name, S::ControlText, control, {}};
}

VariantGroup variants(std::vector<QString> items, Use use = Use::ChoosesReport)
{
    // Only the items and the use are set. With the default ChoosesReport, item i runs reports[i],
    // so a row's reports must follow its items in order.
    VariantGroup group;
    group.items = std::move(items);
    group.use = use;
    return group;
}

VariantGroup zeroStockChoice()
{
    // Sim comes first and is checked on show. The group gives a parameter instead of picking a
    // report, and zeroStockParameter reads it under the same name.
    return {.name = QStringLiteral("RadioGroup1"), .caption = QStringLiteral("  Imprime estoque zerado  "),
            .items = {QStringLiteral("Sim"), QStringLiteral("Não")}, .use = Use::GivesParameter,
            .itemOnShow = 0, .columns = 2};
}

PlainEdit number(const QString &name, const QString &label, const QString &subject)
{
    // Only the name, label and subject are filled; the rest keep PlainEdit's defaults.
    return {.name = name, .label = label, .subject = subject};
}

P zeroStockParameter()
{
    // Item 0 (Sim) passes "-1" and item 1 (Não) passes "0" as QTD. With no item checked, the last
    // value, "0", is used.
    return {QStringLiteral("QTD"), S::ItemValue, QStringLiteral("RadioGroup1"),
            {QStringLiteral("-1"), QStringLiteral("0")}};
}

std::vector<FilterWindowSpec> buildTable()
{
    // BitBtn1 is reused as the cancel button's name in rows whose print button has another name.
    const QString BitBtn1 = QStringLiteral("BitBtn1");
    // The yearly sales row has no period. Its only parameter, Ano, is the shown text of the
    // CmBxAno control, and its option group's use is left at VariantGroup's default.
    std::vector<FilterWindowSpec> t;

    // --- Sales -------------------------------------------------------------
    t.push_back({.className = "Tfrm_vndprodmes", .globalName = "frm_vndprodmes",
                 .caption = "Q.V.T - [Relátorio anual de venda.", .area = Area::Sales,
                 .groups = {{.name = "rdgpoOpcao", .caption = "  Selecione a opção do relatório  ",
                             .items = {"   Somente Quantidade", "   Preço de custo/Venda",
                                       "   Sintetico por fornecedor"}}},
                 .parameters = {text("Ano", "CmBxAno")},
                 .reports = {"rptvndprodmes", "rptvendaanual", "rptvendaanualforn"},
                 .readBy = {"sdsVndprodmes", "sdsVndanualforn"}, .printCaption = "OK"});
    // ByMenu leaves the pickers as they are at show. The seller is required and its code goes out
    // as cod_vendedor after the two dates.
    t.push_back({.className = "Tfrm_cmpclie", .globalName = "frm_cmpclie", .caption = "Rel. venda por cliente",
                 .area = Area::Sales, .period = Period::ByMenu, .codes = {seller()},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_vendedor")}),
                 .reports = {"rptvndcliente"}, .readBy = {"sdsvndcliente"}});
    // Dates only, with no code to check; the print button's caption is OK.
    t.push_back({.className = "TFrm_vndclieprod", .globalName = "Frm_vndclieprod",
                 .caption = "Rel. venda de produto por cliente", .area = Area::Sales, .period = Period::ByMenu,
                 .parameters = period("dt_inicio", "dt_fim"), .reports = {"rptvndclieprod"},
                 .readBy = {"sdsvndclieprod"}, .printCaption = "OK"});
    // The product code is required and passed as cod_prod. Por Vendedor runs rptvndvendprod and
    // Por Cliente runs rptvndprodclie; with no item chosen, nothing runs.
    t.push_back({.className = "Tfrm_vndvendedorprod", .globalName = "frm_vndvendedorprod",
                 .caption = "Venda por vendedor/produto", .area = Area::Sales, .period = Period::ByMenu,
                 .codes = {{.edit = "DBEdit1", .combo = "DBLookupComboBox1", .list = "sdsprod",
                            .keyField = "COD_PRODUTO", .shownField = "DES_PRODUTO", .codeLabel = "Cód.Prod.",
                            .nameLabel = "Descrição do produto"}},
                 .groups = {variants({"  Por Vendedor", "  Por Cliente"})},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_prod")}),
                 .reports = {"rptvndvendprod", "rptvndprodclie"}, .readBy = {"sdsvndvendprod", "sdsvndprodclie"}});
    // The seller code is optional and lives in edt_codvendedor, passed as cod_vend. The print
    // button is btnGerar, while the cancel button is named BitBtn1 and captioned Voltar. The
    // pickers are labelled De and à.
    t.push_back({.className = "Tfrm_prcmedio2", .globalName = "frm_prcmedio2",
                 .caption = "Rel. preço médio por produto", .area = Area::Sales, .period = Period::ByMenu,
                 .startLabel = "De", .endLabel = "à",
                 .codes = {{.edit = "edt_codvendedor", .combo = "", .list = "", .keyField = "COD_VENDEDOR",
                            .shownField = "NOM_VENDEDOR", .codeLabel = "Vendedor", .nameLabel = "",
                            .optional = true}},
                 .parameters = period("DT_INICIO", "DT_FIM", {text("cod_vend", "edt_codvendedor")}),
                 .reports = {"rptvlrmdprod"}, .readBy = {"sdsvlrmedioprod"}, .printButton = "btnGerar",
                 .cancelButton = BitBtn1, .cancelCaption = "Voltar"});
    // closesAfterPrint makes the window accept once the report has run.
    t.push_back({.className = "Tfrm_vndlinha", .globalName = "frm_vndlinha", .caption = "Rel. Venda por linha",
                 .area = Area::Sales, .period = Period::ByMenu, .parameters = period("DT_INICIO", "DT_FIM"),
                 .reports = {"rptvndlinha"}, .readBy = {"sdsvndlinha"}, .printButton = "btnGerar",
                 .printCaption = "OK", .cancelButton = BitBtn1, .closesAfterPrint = true});
    // The print button is named btnChama and the cancel button BitBtn1.
    t.push_back({.className = "Tfrm_vndvendedor", .globalName = "frm_vndvendedor",
                 .caption = "Rel. Venda por vendedor", .area = Area::Sales, .period = Period::ByMenu,
                 .parameters = period("DT_INICIO", "DT_FIM"), .reports = {"rptvndvendedor"},
                 .readBy = {"sdsvndvendedor"}, .printButton = "btnChama", .cancelButton = BitBtn1});
    // Only the two dates are passed, under upper-case names.
    t.push_back({.className = "Tfrm_rel_venda_forn", .globalName = "frm_rel_venda_forn",
                 .caption = "Rel. Venda por fornecedor", .area = Area::Sales, .period = Period::ByMenu,
                 .parameters = period("DT_INICIO", "DT_FIM"), .reports = {"rptvndforn"},
                 .readBy = {"sdsRelvndforn"}});
    // MonthOnShow fills the current month at show. The city code is required and passed as
    // cod_cidade.
    t.push_back({.className = "Tfrm_vnd_cidade", .globalName = "frm_vnd_cidade", .caption = "Rel. Venda por cidade",
                 .area = Area::Sales, .period = Period::MonthOnShow,
                 .codes = {{.edit = "DBEdit1", .combo = "DBLookupComboBox1", .list = "sdscidade",
                            .keyField = "COD_CIDADE", .shownField = "DES_NOME", .codeLabel = "Código",
                            .nameLabel = "Nome da Cidade"}},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_cidade")}),
                 .reports = {"rptrelvndcidade"}, .readBy = {"sdsvndcidade"}});
    // The seller is optional, so a blank code passes an empty COD_VEND. windowHint becomes the
    // window's tool tip.
    t.push_back({.className = "Tfrm_bonifi", .globalName = "frm_bonifi",
                 .caption = "Relatorio de bonificação a clientes", .area = Area::Sales, .period = Period::ByMenu,
                 .startLabel = "Data Inicial :", .endLabel = "Data Final :", .codes = {seller(true)},
                 .parameters = period("DT_INICIO", "DT_FIM", {text("COD_VEND")}), .reports = {"rptrelboni"},
                 .readBy = {"sdsBoni"}, .windowHint = "Para todos os vendedores deixe o campo vendedor vazio."});
    // The three items pick the general, per-seller and per-client reports in that order. The print
    // button is named BtBtnprzmd.
    t.push_back({.className = "Tfrm_rel_vnd_przmedio", .globalName = "frm_rel_vnd_przmedio",
                 .caption = "Rel. venda por prazo médio", .area = Area::Sales, .period = Period::MonthOnShow,
                 .groups = {variants({"  Prazo Médio Geral", "  Prazo Médio por Vendedor",
                                      "  Prazo Médio por Cliente"})},
                 .parameters = period("DT_INICIO", "DT_FIM"),
                 .reports = {"rptvndprzmed", "rptvndprzmedvend", "rptvndprzmedclie"},
                 .readBy = {"sdsvndprzmd", "sdsvndprzmdvend", "sdsvndprzmdclie"}, .printButton = "BtBtnprzmd"});
    // Current month at show; the seller is required.
    t.push_back({.className = "Tfrm_vnd_vend_cliente", .globalName = "frm_vnd_vend_cliente",
                 .caption = "Rel. de Venda por vendedor", .area = Area::Sales, .period = Period::MonthOnShow,
                 .codes = {seller()}, .parameters = period("dt_inicio", "dt_fim", {text("cod_vendedor")}),
                 .reports = {"rptvnd_vend_cliente"}, .readBy = {"sdsvndclienvend"}});
    // Same layout as the per-client sales row, but the seller may be left blank.
    t.push_back({.className = "Tfrm_produto_vnd", .globalName = "frm_produto_vnd",
                 .caption = "Rel. Vendas de produtos por vendedor", .area = Area::Sales, .period = Period::ByMenu,
                 .codes = {seller(true)}, .parameters = period("dt_inicio", "dt_fim", {text("cod_vendedor")}),
                 .reports = {"rptvndprodutosvend"}, .readBy = {"sdsvndprodutosvend"}});
    // The parameters are listed by hand because COD_EMP must come before the dates and COD_REDE
    // after them. The company sits above the pickers and the network below.
    t.push_back({.className = "Tfrm_venda_redes", .globalName = "frm_venda_redes",
                 .caption = "Rel. de vendas por rede de vendas", .area = Area::Sales, .period = Period::ByMenu,
                 .codes = {company(), network()},
                 .parameters = {text("COD_EMP"), {"dt_inicio", S::StartDate, {}, {}}, {"dt_fim", S::EndDate, {}, {}},
                                text("COD_REDE", "DBEdit2")},
                 .reports = {"rpt_venda_rede"}, .readBy = {"sdsVendaRede"}});
    // TodayOnShow sets both pickers to today.
    t.push_back({.className = "Tfrm_vnd_cid_sint", .globalName = "frm_vnd_cid_sint",
                 .caption = "Relatório de venda sintético por cidade", .area = Area::Sales,
                 .period = Period::TodayOnShow, .parameters = period("dt_inicio", "dt_fim"),
                 .reports = {"rptvndcidadesint"}, .readBy = {"sdsvndcidsinte"}});
    // Same as the row above, for the report by client type.
    t.push_back({.className = "Tfrm_rel_tip_sint", .globalName = "frm_rel_tip_sint",
                 .caption = "Rel. sintético de venda por tipo de cliente", .area = Area::Sales,
                 .period = Period::TodayOnShow, .parameters = period("dt_inicio", "dt_fim"),
                 .reports = {"rptvndtipsint"}, .readBy = {"sdsvndtipsint"}});
    // Dates only.
    t.push_back({.className = "Tfrm_vndprodcliente", .globalName = "frm_vndprodcliente",
                 .caption = "Rel. de venda agrupado por cliente", .area = Area::Sales, .period = Period::ByMenu,
                 .parameters = period("dt_inicio", "dt_fim"), .reports = {"rptrelvndclieagrup"},
                 .readBy = {"sdsvndclieprodAgrup"}});
    // Same controls as the per-client bonus row, but it runs the per-product bonus report.
    t.push_back({.className = "Tfrm_bonifi_itens", .globalName = "frm_bonifi_itens",
                 .caption = "Relatório de bonificação por produto.", .area = Area::Sales, .period = Period::ByMenu,
                 .startLabel = "Data Inicial :", .endLabel = "Data Final :", .codes = {seller(true)},
                 .parameters = period("DT_INICIO", "DT_FIM", {text("COD_VEND")}), .reports = {"rptrelboniprod"},
                 .readBy = {"sdsBoniProd"}});
    // The seller is required and passed as cod_vend.
    t.push_back({.className = "Tfrm_vnd_vend_prodclievend", .globalName = "frm_vnd_vend_prodclievend",
                 .caption = "Rel. Venda produto por cliente", .area = Area::Sales, .period = Period::ByMenu,
                 .codes = {seller()}, .parameters = period("dt_inicio", "dt_fim", {text("cod_vend")}),
                 .reports = {"rptvndclieprodvend"}, .readBy = {"sdsvndclieprodvend"}});
    // The two items pick the regional summary and the regional detail reports. It reuses the print
    // button name BtBtnprzmd.
    t.push_back({.className = "Tfrm_rel_vnd_regiao", .globalName = "frm_rel_vnd_regiao",
                 .caption = "Relatório por região", .area = Area::Sales, .period = Period::MonthOnShow,
                 .groups = {variants({"  Sintetico por região do Brasil", "  Analítico por região/cidade/cliente"})},
                 .parameters = period("DT_INICIO", "DT_FIM"),
                 .reports = {"rptVndSinteticoRegiao", "rptVndAnaliticoRegiao"},
                 .readBy = {"sdsVndSinteticoRegiao", "sdsVndAnaliticoRegiao"}, .printButton = "BtBtnprzmd"});
    // localField gives this client code a CdsLocal. The parameter is still read from the DBEdit1
    // text, as cod_clie.
    t.push_back({.className = "Tfrm_rel_VndClieProdIndividual", .globalName = "frm_rel_VndClieProdIndividual",
                 .caption = "Venda Individual por cliente", .area = Area::Sales, .period = Period::MonthOnShow,
                 .codes = {{.edit = "DBEdit1", .combo = "DBLookupComboBox1", .list = "sdsCliente",
                            .keyField = "COD_CLIENTE", .shownField = "NOM_RAZAO_SOCIAL", .codeLabel = "Código",
                            .nameLabel = "Razão Social do Cliente", .localField = "COD_CLIENTE"}},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_clie")}),
                 .reports = {"rptVndClieIndividual"}, .readBy = {"sdsVndClieProdIndividual"}});
    {
        // A copy of the optional seller with its own edit hint. The row passes both the typed code
        // and the combo's shown name, as NOM_VEND.
        CodeFilter analyticSeller = seller(true);
        analyticSeller.editHint = " Deixe o código em branco  para listar a venda de todos vendedores";
        t.push_back({.className = "Tfrm_vnd_vend_cliente_analitico", .globalName = "frm_vnd_vend_cliente_analitico",
                     .caption = "Rel. de Venda por vendedor analítico", .area = Area::Sales,
                     .period = Period::MonthOnShow, .codes = {analyticSeller},
                     .parameters = period("dt_inicio", "dt_fim",
                                          {text("COD_VENDEDOR"), text("NOM_VEND", "DBLookupComboBox1")}),
                     .reports = {"rptvndclievendanalitico"}, .readBy = {"sdsvndclievendanalitico"}});
    }

    // --- Commission and profitability ---------------------------------------
    t.push_back({.className = "TFrm_comvend", .globalName = "Frm_comvend", .caption = "Relatório de comissão",
                 .area = Area::Commission, .period = Period::ByMenu, .parameters = period("dt_inicio", "dt_fim"),
                 .reports = {"rptcomvend"}, .readBy = {"sdscomvend"}, .cancelCaption = "Cancelar",
                 .notice = Notice::ProductPercentagesOnShow});
    // The group is ShownOnly, so it neither picks a report nor passes a value. The
    // product-percentage notice appears at print.
    t.push_back({.className = "Tfrm_comvndcliente", .globalName = "frm_comvndcliente",
                 .caption = "Rel. de comissao por vendedor/cliente", .area = Area::Commission,
                 .period = Period::ByMenu, .codes = {seller()},
                 .groups = {variants({"  Por Vendedor", "  Por Cliente"}, Use::ShownOnly)},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_vendedor")}),
                 .reports = {"rptcomvndcliente"}, .readBy = {"sdscomvndcliente"},
                 .notice = Notice::ProductPercentagesOnPrint});
    // The seller is required, and the product-percentage notice appears at print.
    t.push_back({.className = "Tfrm_comvndforn", .globalName = "frm_comvndforn",
                 .caption = "Rel. de comissao por vendedor/fornecedor", .area = Area::Commission,
                 .period = Period::ByMenu, .codes = {seller()},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_vendedor")}),
                 .reports = {"rptcomvndforn"}, .readBy = {"sdscomvndforn"},
                 .notice = Notice::ProductPercentagesOnPrint});
    // The group is Disabled, so it is shown greyed out. The current month is filled at show.
    t.push_back({.className = "Tfrm_comvndclieprod", .globalName = "frm_comvndclieprod",
                 .caption = "Rel. de comissao por vendedor/cliente/produto", .area = Area::Commission,
                 .period = Period::MonthOnShow, .codes = {seller()},
                 .groups = {variants({"  Por Vendedor", "  Por Cliente"}, Use::Disabled)},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_vendedor")}),
                 .reports = {"rptcomvndclieprod"}, .readBy = {"sdscomvndclieprod"},
                 .notice = Notice::ProductPercentagesOnPrint});
    // Uses the CdsLocal seller, whose code is read from dbedtCodVend as COD_VENDEDOR. This row has
    // no notice.
    t.push_back({.className = "Tfrm_com_liquidez", .globalName = "frm_com_liquidez",
                 .caption = "Comissão por liquidez", .area = Area::Commission, .period = Period::MonthOnShow,
                 .codes = {localSeller()},
                 .parameters = period("dt_inicio", "dt_fim", {text("COD_VENDEDOR", "dbedtCodVend")}),
                 .reports = {"rptcomliquidez"}, .readBy = {"sdsComissaoLiquidez"}});
    // The only row with the order-percentage notice, shown at print. Its Analítico/Sintético group
    // is disabled.
    t.push_back({.className = "Tfrm_com_pedido", .globalName = "frm_com_pedido",
                 .caption = "Rel. Comissão por pedido.", .area = Area::Commission, .period = Period::MonthOnShow,
                 .codes = {localSeller()}, .groups = {variants({"  Analítico", "  Sintético"}, Use::Disabled)},
                 .parameters = period("dt_inicio", "dt_fim", {text("COD_VENDEDOR", "dbedtCodVend")}),
                 .reports = {"rptcompedido"}, .readBy = {"sdsComissaoPedido"},
                 .notice = Notice::OrderPercentagesOnPrint});
    // The group is written out with only its name and items, so whether it picks among the three
    // reports rests on VariantGroup's default use.
    t.push_back({.className = "Tfrm_cmv", .globalName = "frm_cmv", .caption = "Relatorio rentabilidade",
                 .area = Area::Commission, .period = Period::ByMenu,
                 .groups = {{.name = "RdGrpRent", .items = {"  Por Produto", "  Por Cliente", "  Por Vendedor"}}},
                 .parameters = period("DT_INICIO", "DT_FIM"), .reports = {"rptcmv", "rptcmvcliente", "rptcmvvend"},
                 .readBy = {"sdscmv", "sdsCmvCliente", "sdsCmvVend"}});

    // --- Stock, products and customer lists ---------------------------------
    t.push_back({.className = "Tfrm_estoque_atual", .globalName = "frm_estoque_atual",
                 .caption = "Relátorio de estoque atual", .area = Area::StockAndCustomers,
                 .groups = {zeroStockChoice()}, .parameters = {zeroStockParameter()}, .reports = {"rptprodgeral"},
                 .readBy = {"sdsProduto"}});
    // The supplier code is passed first as cod_forn, then the zero-stock choice as QTD.
    t.push_back({.className = "Tfrm_estoque_forn", .globalName = "frm_estoque_forn",
                 .caption = "Estoque por fornecedor", .area = Area::StockAndCustomers,
                 .codes = {supplier("dbedtcodforn")}, .groups = {zeroStockChoice()},
                 .parameters = {text("cod_forn", "dbedtcodforn"), zeroStockParameter()},
                 .reports = {"rptrelprodforn"}, .readBy = {"sdsProdForn"}});
    // The supplier code lives in an edit named dbedtcodemp.
    t.push_back({.className = "Tfrm_listacontagemforn", .globalName = "frm_listacontagemforn",
                 .caption = "Lista de contagem por fornecedor", .area = Area::StockAndCustomers,
                 .codes = {supplier("dbedtcodemp")}, .parameters = {text("cod_forn", "dbedtcodemp")},
                 .reports = {"rptlistacontagemforn"}, .readBy = {"sdslistacontagemforn"},
                 .printCaption = "Impiimir"});
    // numeric is false, so letters are allowed in the state code typed into CodUf.
    t.push_back({.className = "Tfrm_prodsemctf", .globalName = "frm_prodsemctf",
                 .caption = "Rel. Produtos sem C.T.F", .area = Area::StockAndCustomers,
                 .codes = {{.edit = "CodUf", .combo = "DBLookupComboBox1", .list = "sdsUf", .keyField = "COD_UF",
                            .shownField = "DES_NOM", .codeLabel = "Cód.UF", .nameLabel = "Nome do estado",
                            .numeric = false}},
                 .parameters = {text("CODUF", "CodUf")}, .reports = {"rptrelprodsemctf"},
                 .readBy = {"sdsrelprodsemctf"}});
    // Supplier code only, with no period.
    t.push_back({.className = "Tfrm_cue_forn", .globalName = "frm_cue_forn",
                 .caption = "Relatorio de custo por fornecedor", .area = Area::StockAndCustomers,
                 .codes = {supplier("dbedtcodforn")}, .parameters = {text("cod_forn", "dbedtcodforn")},
                 .reports = {"rptrelcueforn"}, .readBy = {"sdsrelcueforn"}});
    // OneDateToday gives a single picker set to today, passed as DataEst. Sim (checked on show)
    // passes "PA" and Não passes the whole "MP, ME, MC, BD" text as one value.
    t.push_back({.className = "Tfrm_posicao_est", .globalName = "frm_posicao_est",
                 .caption = "Posição de estoque por data", .area = Area::StockAndCustomers,
                 .period = Period::OneDateToday, .startLabel = "Posição de estoque em: ",
                 .groups = {{.name = "rdgProdRev", .caption = " Somente produto revenda  ", .items = {" Sim", " Não"},
                             .use = Use::GivesParameter, .itemOnShow = 0, .columns = 2}},
                 .parameters = {{"DataEst", S::StartDate, {}, {}},
                                {"tpprod", S::ItemValue, "rdgProdRev", {"PA", "MP, ME, MC, BD"}}},
                 .reports = {"rptPosicaoEst"}, .readBy = {"sdsPosicaoEst"}});
    // Company and network with no period. COD_EMP is read from DBEdit1 and COD_REDE from DBEdit2.
    t.push_back({.className = "Tfrm_clientes_redes", .globalName = "frm_clientes_redes",
                 .caption = "Rel. de Clientes Cadastrados por Rede de Vendas", .area = Area::StockAndCustomers,
                 .codes = {company(), network()}, .parameters = {text("COD_EMP"), text("COD_REDE", "DBEdit2")},
                 .reports = {"rpt_clientes_rede"}, .readBy = {"sdsClientesCadRede"}});
    {
        // The seller moves to DBEdit2 and DBLookupComboBox2, because company already holds the
        // names ending in 1.
        CodeFilter secondSeller = seller();
        secondSeller.edit = "DBEdit2";
        secondSeller.combo = "DBLookupComboBox2";
        secondSeller.codeLabel = "Cód. Vend.";
        t.push_back({.className = "Tfrm_clientes_vendedor", .globalName = "frm_clientes_vendedor",
                     .caption = "Rel. de Clientes Cadastrados por Vendedor", .area = Area::StockAndCustomers,
                     .codes = {company(), secondSeller},
                     .parameters = {text("COD_EMP"), text("COD_VENDEDOR", "DBEdit2")},
                     .reports = {"rpt_clientes_cad_vendedor"}, .readBy = {"sdsClientesCadVend"}});
    }

    // Dates only, with the current month filled at show.
    t.push_back({.className = "Tfrm_ProdVendLote", .globalName = "frm_ProdVendLote",
                 .caption = "Produtos faturados por lote", .area = Area::StockAndCustomers,
                 .period = Period::MonthOnShow, .parameters = period("dt_inicio", "dt_fim"),
                 .reports = {"rptProdVendLote"}, .readBy = {"sdsProdVendLote"}});

    // --- Freight, loads, labels, mobile, orders and exchanges ---------------
    t.push_back({.className = "Tfrm_rel_frete", .globalName = "frm_rel_frete", .caption = "Rel. de fretes em aberto",
                 .area = Area::Logistics, .period = Period::ByMenu, .parameters = period("DAT_INICIO", "DAT_FIM"),
                 .reports = {"rptrelfrete"}, .readBy = {"sdsRelFrete"}});
    // The parameters use the DAT_ prefix, like the open-freight row.
    t.push_back({.className = "Tfrm_rel_fretes_pagos", .globalName = "frm_rel_fretes_pagos",
                 .caption = "Rel. Fretes pagos", .area = Area::Logistics, .period = Period::ByMenu,
                 .parameters = period("DAT_INICIO", "DAT_FIM"), .reports = {"rptrelfretespagos"},
                 .readBy = {"sdsRelFretesPagos"}});
    // numeric is false, so the plate code may hold letters.
    t.push_back({.className = "Tfrm_cont_km", .globalName = "frm_cont_km",
                 .caption = "Relatório de kilometragem rodada", .area = Area::Logistics, .period = Period::ByMenu,
                 .codes = {{.edit = "DBEdit1", .combo = "DBLookupComboBox1", .list = "sdsVeiculo",
                            .keyField = "COD_PLACA", .shownField = "DES_VEICULO", .codeLabel = "Placa",
                            .nameLabel = "Descrição do Veículo", .numeric = false}},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_placa")}), .reports = {"rptrelkmrodado"},
                 .readBy = {"sdsRelKmRodado"}});
    // No period: the edtCarga text is passed as COD_CARGA.
    t.push_back({.className = "Tfrm_romaneio", .globalName = "frm_romaneio", .caption = "Romaneio de carga Brontel",
                 .area = Area::Logistics, .edits = {number("edtCarga", "Número da Carga", "o número da carga")},
                 .parameters = {text("COD_CARGA", "edtCarga")}, .reports = {"rptromaneio"},
                 .readBy = {"sdsRomaneio"}});
    // The delivery person's code is in DBEdtCodEnt and passed as cod_ent.
    t.push_back({.className = "Tfrm_rel_cargas", .globalName = "frm_rel_cargas",
                 .caption = "Relatório de cargas por entregador", .area = Area::Logistics, .period = Period::ByMenu,
                 .codes = {{.edit = "DBEdtCodEnt", .combo = "DBLookupComboBox1", .list = "sdsEntregador",
                            .keyField = "COD_ENTREGADOR", .shownField = "NOM_ENTREGADOR", .codeLabel = "Cód. Ent.",
                            .nameLabel = "Nome do Entregador"}},
                 .parameters = period("dt_inicio", "dt_fim", {text("cod_ent", "DBEdtCodEnt")}),
                 .reports = {"rptRelCargas"}, .readBy = {"sdsRelCargas"}});
    // COD_SERIE comes from the window property SerieRomaneio. If that property was never set, an
    // empty string is passed.
    t.push_back({.className = "Tfrm_RomaneioCarga", .globalName = "frm_RomaneioCarga",
                 .caption = "Novo Romaneio de Cargas", .area = Area::Logistics,
                 .edits = {number("edtCarga", "Número da Carga", "o número da carga")},
                 .parameters = {text("COD_CARGA", "edtCarga"), {"COD_SERIE", S::Property, "SerieRomaneio", {}}},
                 .reports = {"rptRomaneioNovo"}, .readBy = {"sdsRomaneioNew"}});
    // Only the volume count is passed, as NumReg; the invoice number is checked but not passed.
    // RdGrpTamanho lines up with the three reports, and RdGrpPedido is ShownOnly, with Não checked
    // on show.
    t.push_back({.className = "Tfrm_etqdespacho", .globalName = "frm_etqdespacho", .caption = "Etiqueta de despacho",
                 .area = Area::Logistics,
                 .edits = {{.name = "edtCarga", .label = "Número da Nota",
                            .hint = "[Informe o número da nota fiscal]", .subject = "o número da nota fiscal"},
                           {.name = "edtQtdVol", .label = "Qtd. de Volumes",
                            .hint = "[Informe a quantidade de volumes da nota fiscal]",
                            .subject = "a quantidade de volumes"}},
                 .groups = {{.name = "RdGrpTamanho", .caption = "  Tamanho da etiqueta  ",
                             .items = {"10 cm X 6 cm", "10 cm X 18 cm", "10 cm X 5 cm"}, .columns = 3},
                            {.name = "RdGrpPedido", .caption = "  Imprimir etiqueta de pedido?  ",
                             .items = {"  Sim", "  Não"}, .use = Use::ShownOnly, .itemOnShow = 1, .columns = 2}},
                 .parameters = {text("NumReg", "edtQtdVol")},
                 .reports = {"rptEtqDesp1006", "rptEtqDespacho", "rptEtqDesp1005"}, .readBy = {"sdsEtqDespacho"},
                 .cancelCaption = "Cancelar"});
    // No controls besides the buttons and no parameters: print just runs the one report.
    t.push_back({.className = "Tfrm_listaclienewmb", .globalName = "frm_listaclienewmb",
                 .caption = "Lista clientes novos via mobile", .area = Area::Logistics,
                 .reports = {"rptrelclienewmb"}, .readBy = {"sdsClieNewMb"}});
    // The print button is btnChama1 and the cancel button BitBtn1.
    t.push_back({.className = "Tfrm_cortes_mb", .globalName = "frm_cortes_mb", .caption = "Cortes de produtos",
                 .area = Area::Logistics, .period = Period::ByMenu, .parameters = period("DT_INICIO", "DT_FIM"),
                 .reports = {"rptcortespedmb"}, .readBy = {"sdsCortesPedMb"}, .printButton = "btnChama1",
                 .cancelButton = BitBtn1});
    // The seller is optional. Both its code and the combo's shown name are passed.
    t.push_back({.className = "Tfrm_pedidos", .globalName = "frm_pedidos", .caption = "Pedidos por vendedor",
                 .area = Area::Logistics, .period = Period::MonthOnShow, .codes = {seller(true)},
                 .parameters = period("dt_inicio", "dt_fim",
                                      {text("COD_VENDEDOR"), text("NOM_VEND", "DBLookupComboBox1")}),
                 .reports = {"rptpedidos"}, .readBy = {"sdsPedidos"}});
    // Dates only, with the current month filled at show.
    t.push_back({.className = "Tfrm_Orc_Abertos", .globalName = "frm_Orc_Abertos",
                 .caption = "Orçamentos em aberto.", .area = Area::Logistics, .period = Period::MonthOnShow,
                 .parameters = period("dt_inicio", "dt_fim"), .reports = {"rptOrcAbertos"},
                 .readBy = {"sdsOrcAbertos"}});
    // The supplier sits above the pickers, and the edits start at 90 and 60. Não is checked on
    // show, so by default QTD is "0", while Sim passes "-999999". The parameters go out as dates,
    // both day counts, cod_forn, then QTD.
    t.push_back({.className = "Tfrm_sugcompras", .globalName = "frm_sugcompras", .caption = "Sugestão de compras",
                 .area = Area::Logistics, .period = Period::ByMenu,
                 .codes = {{.edit = "DBEdit1", .combo = "DBLookupComboBox1", .list = "sdsFornecedor",
                            .keyField = "COD_FORNECEDOR", .shownField = "NOM_RAZAO_SOCIAL", .codeLabel = "Cód.Forn",
                            .nameLabel = "Razão social fornecedor", .beforePeriod = true}},
                 .edits = {{.name = "edtDiasVenda", .label = "Calcular giro de estoque dos últimos",
                            .suffix = "dias de venda.", .initial = "90",
                            .subject = "os dias de venda"},
                           {.name = "edtQtdDiasEst", .label = "Calcular estoque para ", .suffix = "dias.",
                            .initial = "60", .subject = "os dias de estoque"}},
                 .groups = {{.name = "RadioGroup1", .caption = "  Imprime sugestão menor que zero  ",
                             .items = {"Sim", "Não"}, .use = Use::GivesParameter, .itemOnShow = 1, .columns = 2}},
                 .parameters = period("dt_inicio", "dt_fim",
                                      {text("QtdDiasVnd", "edtDiasVenda"), text("QtdDiasEst", "edtQtdDiasEst"),
                                       text("cod_forn"),
                                       {"QTD", S::ItemValue, "RadioGroup1", {"-999999", "0"}}}),
                 .reports = {"rptsugcompras"}, .readBy = {"sdsSugCompras"}});
    // The condition code edit is read-only, so the code comes from the combo. The unnamed two-item
    // group lines up with the detailed and the summary report.
    t.push_back({.className = "Tfrm_troca", .globalName = "frm_troca", .caption = "Troca de mercadoria",
                 .area = Area::Logistics, .period = Period::ByMenu,
                 .codes = {{.edit = "DBEdtCodcond", .combo = "DBLookupComboBox1", .list = "sdsCondPagto",
                            .keyField = "COD_COND_PGTO", .shownField = "DES_COND_PGTO", .codeLabel = "Código",
                            .nameLabel = "Descrição da condição", .readOnly = true}},
                 .groups = {{.items = {"  Analítico", "  Sintético"}, .columns = 2}},
                 .parameters = period("DT_INICIO", "DT_FIM", {text("COD_COND", "DBEdtCodcond")}),
                 .reports = {"rptreltroca", "rptTrocaSint"}, .readBy = {"sdsreltroca", "sdsRelTrocaSint"},
                 .printButton = "btnChama", .cancelButton = BitBtn1});

    // --- Fiscal lists (251-Fiscal) ------------------------------------------
    t.push_back({.className = "Tfrm_notascanceladas", .globalName = "frm_notascanceladas",
                 .caption = "Rel. Notas Canceladas", .area = Area::Fiscal, .period = Period::ByMenu,
                 .parameters = period("dt_inicio", "dt_fim"), .reports = {"rptnfcanceladas"},
                 .readBy = {"sdsNFCanceladas"}});
    // The three check boxes pass no parameter. They can only be read by name through the registry.
    t.push_back({.className = "Tfrm_notasemitidas", .globalName = "frm_notasemitidas",
                 .caption = "Notas Fiscias Emitidas", .area = Area::Fiscal, .period = Period::ByMenu,
                 .checks = {{"ChckBxContab", "Relatório para contabilidade"},
                            {"ChckBxVenda", "Somente notas de venda"},
                            {"ChckBxCanceladas", "Imprime notas canceladas"}},
                 .parameters = period("dt_inicio", "dt_fim"), .reports = {"rptnfemitidas"},
                 .readBy = {"sdsNFEmitidas"}, .cancelCaption = "Cancelar"});
    // COD_EMP is always the fixed "1". The series edit has wholeNumber turned off, so it is passed
    // unchecked. The supplier code in dbedtForn is required and passed last.
    t.push_back({.className = "Tfrm_espelho_nf_ent", .globalName = "frm_espelho_nf_ent",
                 .caption = "Rel. de espelho de Nota Fiscal de Entrada", .area = Area::Fiscal,
                 .codes = {{.edit = "dbedtForn", .combo = "DBLookupComboBox1", .list = "sdsFornecedor",
                            .keyField = "COD_FORNECEDOR", .shownField = "NOM_RAZAO_SOCIAL",
                            .codeLabel = "Cód. Forn", .nameLabel = "Razão Social Fornecedor"}},
                 .edits = {number("edtNumNf", "Núm. Nota", "o número da nota"),
                           {.name = "edtSerie", .label = "Série Nota", .wholeNumber = false}},
                 .parameters = {{"COD_EMP", S::Fixed, {}, {"1"}}, text("COD_NOTA", "edtNumNf"),
                                text("COD_SERIE", "edtSerie"), text("COD_FORN", "dbedtForn")},
                 .reports = {"rptespelhonfent"}, .readBy = {"sdsEspelhoNFEnt"}});
    // The remittance code is optional, read-only and not numeric. The group's two items and the
    // row's two report entries line up by index, and NUM_REM is read from DBEdit1.
    t.push_back({.className = "Tfrm_rel_nota_remessa", .globalName = "frm_rel_nota_remessa",
                 .caption = "Relatório de Notas Fiscais por Remessa", .area = Area::Fiscal,
                 .codes = {{.edit = "DBEdit1", .combo = "DBLookupComboBox1", .list = "sdsNumRem",
                            .keyField = "NUM_REMESSA", .shownField = "NUM_REMESSA;DAT_CADASTRO",
                            .codeLabel = "Nº Remessa", .nameLabel = "Número e data da remessa",
                            .optional = true, .numeric = false, .readOnly = true}},
                 .groups = {variants({"  Analítico", "  Sintético"})},
                 .parameters = {text("NUM_REM")}, .reports = {"rptrelNotasRemessa", "rptrelNotasRemessa"},
                 .readBy = {"sdsNotasRemessa"}, .cancelCaption = "Cancelar"});
    // Dates only; the cancel button's caption is Cancelar.
    t.push_back({.className = "Tfrm_notasentradas", .globalName = "frm_notasentradas",
                 .caption = "Notas Fiscais de Entrada", .area = Area::Fiscal, .period = Period::ByMenu,
                 .parameters = period("dt_inicio", "dt_fim"), .reports = {"rptRelNotasEntrada"},
                 .readBy = {"sdsNotasEntradas"}, .cancelCaption = "Cancelar"});
    return t;
}

} // namespace

const std::vector<FilterWindowSpec> &filterWindowSpecs()
{
    // Built on the first call only, since C++ initializes a static local once, even when the first
    // calls run at the same time.
    static const std::vector<FilterWindowSpec> table = buildTable();
    return table;
}

const FilterWindowSpec *findFilterWindowSpec(const QString &className)
{
    // A linear search that compares class names exactly, case included, so "TFrm_comvend" and
    // "Tfrm_comvend" differ. The first match is returned, and nullptr when none matches.
    for (const FilterWindowSpec &definition : filterWindowSpecs()) {
        if (definition.className == className)
            return &definition;
    }
    return nullptr;
}

} // namespace quorin::commercial

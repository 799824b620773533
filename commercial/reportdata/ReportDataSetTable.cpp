#include "commercial/reportdata/ReportDataSetTable.h"

#include <QRegularExpression>

namespace reportdata {

namespace {

ReportParam start(const char *name)
{
    return {QString::fromLatin1(name), ParamSource::Date, QStringLiteral("DateTimePicker1"), {}};
}

ReportParam end(const char *name)
{
    return {QString::fromLatin1(name), ParamSource::Date, QStringLiteral("DateTimePicker2"), {}};
}

ReportParam code(const char *name, const char *control, const char *label)
{
    return {QString::fromLatin1(name), ParamSource::Code, QString::fromLatin1(control), QString::fromUtf8(label)};
}

const char *const Seller = "Código do vendedor";

ReportParam sellerOrAll(const char *name, const char *control)
{
    return {QString::fromLatin1(name), ParamSource::CodeOrAll, QString::fromLatin1(control), QString::fromUtf8(Seller)};
}

} // namespace

const QVector<ReportDataSetRow> &salesReportDataSets()
{
    static const QVector<ReportDataSetRow> rows = {
        // Sales by customer, seller, product and line
        {"sdsvndcliente", "Rvdsvndcliente", "frm_cmpclie",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_VENDEDOR", "DBEdit1", Seller)}, {}},
        {"sdsvndclieprod", "Rvdsvndclieprod", "Frm_vndclieprod", {start("dt_inicio"), end("dt_fim")}, {}},
        {"sdsvndclieprodAgrup", "RvdsvndclieprodAgrup", "frm_vndprodcliente", {start("dt_inicio"), end("dt_fim")},
         {}},
        {"sdsvndclieprodvend", "RvDsvndclieprodvend", "frm_vnd_vend_prodclievend",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_VEND", "DBEdit1", Seller)}, {}},
        {"sdsVndClieProdIndividual", "RvDsVndClieProdIndividual", "frm_rel_VndClieProdIndividual",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_CLIE", "DBEdit1", "Código do cliente")}, {}},
        {"sdsvndvendedor", "Rvdsvndvendedor", "frm_vndvendedor", {start("DT_INICIO"), end("DT_FIM")},
         {{"TOTQTDEVND", "#####"}}},
        {"sdsvndvendprod", "Rvdsvndvendprod", "frm_vndvendedorprod",
         {start("dt_inicio"), end("dt_fim"), code("cod_prod", "DBEdit1", "Código do produto")}, {}},
        {"sdsvndprodclie", "Rvdsvndprodclie", "frm_vndvendedorprod",
         {start("dt_inicio"), end("dt_fim"), code("cod_prod", "DBEdit1", "Código do produto")}, {}},
        {"sdsvndlinha", "Rvdsvndlinha", "frm_vndlinha", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsRelvndforn", "RvdsRelvndforn", "frm_rel_venda_forn", {start("DT_INICIO"), end("DT_FIM")}, {}},

        // Sales by place, customer type, network, payment term and seller list
        {"sdsvndcidade", "RvdsRelVndCidade", "frm_vnd_cidade",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_CIDADE", "DBEdit1", "Código da cidade")}, {}},
        {"sdsvndcidsinte", "rvdsvndcidsint", "frm_vnd_cid_sint", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsvndtipsint", "rvdsvndtipsint", "frm_rel_tip_sint", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsVndSinteticoRegiao", "RvDsVndSinteticoRegiao", "frm_rel_vnd_regiao",
         {start("dt_inicio"), end("dt_fim")}, {{"QTD_VENDA", "##,#0"}}},
        {"sdsVndAnaliticoRegiao", "RvDsVndAnaliticoRegiao", "frm_rel_vnd_regiao",
         {start("dt_inicio"), end("dt_fim")}, {{"QTD_VENDA", "##,#0"}}},
        {"sdsVendaRede", "RvVendaRede", "frm_venda_redes",
         {code("COD_EMP", "DBEdit1", "Código da empresa"), start("DT_INICIO"), end("DT_FIM"),
          code("COD_REDE", "DBEdit2", "Código da rede")},
         {}},
        {"sdsvndprzmd", "Rvdsvndprzmd", "frm_rel_vnd_przmedio", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsvndprzmdvend", "Rvdsvndprzmdvend", "frm_rel_vnd_przmedio", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsvndprzmdclie", "Rvdsvndprzmdclie", "frm_rel_vnd_przmedio", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsvndclienvend", "Rvdsvndclienvend", "frm_vnd_vend_cliente",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_VENDEDOR", "DBEdit1", Seller)}, {}},
        {"sdsvndclievendanalitico", "RvDsvndclievendanalitico", "frm_vnd_vend_cliente_analitico",
         {start("DT_INICIO"), end("DT_FIM"), sellerOrAll("COD_VENDEDOR", "DBEdit1"),
          {"NOM_VEND", ParamSource::Text, "DBLookupComboBox1", {}}},
         {}},
        {"sdsvndprodutosvend", "Rvdsvndprodutosvend", "frm_produto_vnd",
         {start("DT_INICIO"), end("DT_FIM"), sellerOrAll("COD_VENDEDOR", "DBEdit1")},
         {{"TOTQTDEVND", "##,##0.00"}}},

        // Bonus sales
        {"sdsBoni", "Rvdsbonifi", "frm_bonifi", {start("DT_INICIO"), end("DT_FIM"), sellerOrAll("COD_VEND", "DBEdit1")},
         {}},
        {"sdsBoniProd", "RvDsBoniProd", "frm_bonifi_itens",
         {start("DT_INICIO"), end("DT_FIM"), sellerOrAll("COD_VEND", "DBEdit1")}, {}},

        // Commissions
        {"sdscomvend", "Rvdscomvend", "Frm_comvend", {start("dt_inicio"), end("dt_fim")}, {}},
        {"sdscomvndcliente", "Rvdscomvndcliente", "frm_comvndcliente",
         {start("DT_INICIO"), end("DT_FIM"), code("cod_vendedor", "DBEdit1", Seller)}, {}},
        {"sdscomvndforn", "rvdscomvndforn", "frm_comvndforn",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_VENDEDOR", "DBEdit1", Seller)}, {}},
        {"sdscomvndclieprod", "Rvdscomvndclieprod", "frm_comvndclieprod",
         {start("DT_INICIO"), end("DT_FIM"), code("COD_VENDEDOR", "DBEdit1", Seller)},
         {{"COMISSAO", "##,#0.0000"}}},
        {"sdsComissaoLiquidez", "RvDsComissaoLiquidez", "frm_com_liquidez",
         {start("dt_inicio"), end("dt_fim"), sellerOrAll("COD_VENDEDOR", "dbedtCodVend")}, {}},
        {"sdsComissaoPedido", "RvDsComissaoPedido", "frm_com_pedido",
         {start("DT_INICIO"), end("DT_FIM"), sellerOrAll("COD_VENDEDOR", "dbedtCodVend")}, {}},

        // Prices, costs and profitability
        {"sdsvlrmedioprod", "Rvdsvlrmdprod", "frm_prcmedio2",
         {start("dt_inicio"), end("dt_fim"),
          {"cod_vend", ParamSource::CodeOrZero, "edt_codvendedor", QString::fromUtf8(Seller)}},
         {{"TOTQTDEVND", "##,##0.00"}}},
        {"sdscmv", "Rvdscmv", "frm_cmv", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsCmvCliente", "RvdsCmvCliente", "frm_cmv", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsCmvVend", "RvdsCmvVend", "frm_cmv", {start("DT_INICIO"), end("DT_FIM")}, {}},

        // Customer record sheet
        {"sdsFichaCliente", "rvDsFichaCliente", "frm_comp_cliente",
         {code("COD_CLIENTE", "dbedtcodcliente", "Código do cliente")}, {}},

        // Monthly history
        {"sdsVndprodmes", "RvdsVndprodmes", "frm_vndprodmes", {code("ano", "CmBxAno", "Ano")}, {}},
        {"sdsVndanualforn", "RvdsVndAnualForn", "frm_vndprodmes", {code("ano", "CmBxAno", "Ano")}, {}},
    };
    return rows;
}

QString columnFormat(const QString &column)
{
    static const QRegularExpression money(QStringLiteral(
        "^(TOT(NOTA|ITEM|VND|CUE|CUEADM|DARF|OUTROSIMP|ICMS|ALVENDA|ALCUSTO)|CUETOT|VNDTOT|COMISSAO|PRCMEDVLR|CUEMED|"
        "LUCRLIQ|PERC|PERC_DESC|PER_COM|PERC_COM|PER_COMISSAO|VLR_.*|VND_MES\\d+|FAT_MES\\d+|VND\\d+|CUE\\d+)$"));
    static const QRegularExpression boxes(QStringLiteral("^(QTD_MES\\d+|QTD\\d+|TOTALCX|QTDENTCX|QTDESTCX)$"));
    static const QRegularExpression date(QStringLiteral("^(DAT_.*)$"));
    if (money.match(column).hasMatch())
        return QStringLiteral("#,0.00");
    if (boxes.match(column).hasMatch())
        return QStringLiteral("#,0");
    if (column == QLatin1String("TOTQTDEVND"))
        return QStringLiteral("##,##0.00");
    if (date.match(column).hasMatch())
        return QStringLiteral("dd/mm/yyyy");
    return {};
}

} // namespace reportdata

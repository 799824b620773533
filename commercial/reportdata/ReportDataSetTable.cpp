/*
 * Describes, in two static tables, the report datasets and how each one's parameters are filled,
 * and picks a default display format for a column by its name. Each row gives the dataset name,
 * the report connection name, a third name, the parameter list and its own column formats, with an
 * optional open mode. Each ReportParam is a parameter name, a source kind, the control or key it
 * is read from, a label and a list of values, and the small helpers below build the common kinds.
 */
#include "commercial/reportdata/ReportDataSetTable.h"

#include <QRegularExpression>

namespace reportdata {

namespace {

// Dates: start reads DateTimePicker1 and end DateTimePicker2, so every row's period uses those two
// control names.
ReportParam start(const char *name)
{
    return {QString::fromLatin1(name), ParamSource::Date, QStringLiteral("DateTimePicker1"), {}};
}

ReportParam end(const char *name)
{
    return {QString::fromLatin1(name), ParamSource::Date, QStringLiteral("DateTimePicker2"), {}};
}

// A code read from the named control; the label is converted from UTF-8, so accented labels such
// as Seller keep their letters.
ReportParam code(const char *name, const char *control, const char *label)
{
    return {QString::fromLatin1(name), ParamSource::Code, QString::fromLatin1(control), QString::fromUtf8(label)};
}

const char *const Seller = "Código do vendedor";

// Same as code but of kind CodeOrAll, with the seller label fixed.
ReportParam sellerOrAll(const char *name, const char *control)
{
    return {QString::fromLatin1(name), ParamSource::CodeOrAll, QString::fromLatin1(control), QString::fromUtf8(Seller)};
}

// Plain text from the control, with no label.
ReportParam text(const char *name, const char *control)
{
    return {QString::fromLatin1(name), ParamSource::Text, QString::fromLatin1(control), {}};
}

// A choice over a group control, carrying the list of values its options give.
ReportParam choice(const char *name, const char *group, QStringList values)
{
    return {QString::fromLatin1(name), ParamSource::Choice, QString::fromLatin1(group), {}, std::move(values)};
}

// A series or sale-type check box: the value when clear, nothing when ticked.
ReportParam clearGives(const char *name, const char *box, const char *value)
{
    // The values are ticked first, clear second; the CAN row of sdsNFEmitidas writes them out
    // directly, giving S when its box is ticked and an empty string when clear.
    return {QString::fromLatin1(name), ParamSource::Check, QString::fromLatin1(box), {},
            {QString(), QString::fromLatin1(value)}};
}

ReportParam fixed(const char *name, const char *value)
{
    // A constant: no control, and its one value is always sent.
    return {QString::fromLatin1(name), ParamSource::Fixed, {}, {}, {QString::fromLatin1(value)}};
}

const char *const Supplier = "Código do fornecedor";

// The payment condition of the exchanges.
ReportParam condition()
{
    return code("COD_COND", "DBEdtCodcond", "Código da condição de pagamento");
}

// Print zero stock: "Sim" lists the stock above -1, "Não" above 0.
ReportParam zeroStock()
{
    return choice("QTD", "RadioGroup1", {"-1", "0"});
}

// Shared by the two stock rows; neither column name matches a columnFormat pattern, so without
// these they would get no format.
const QVector<ColumnFormat> StockBoxes = {{"QTDCX", "#,0.00"}, {"QTDDISP", "#,0.00"}};

} // namespace

// Function-local static built on the first call, so the row references registerReportDataSets
// keeps in its lambdas stay valid.
const QVector<ReportDataSetRow> &salesReportDataSets()
{
    // Rows read as dataset, connection, third name, parameters, formats. Parameter names, upper or
    // lower case, are those of each statement, so DT_INICIO and dt_inicio both occur. Several
    // datasets share one third name, as sdsvndvendprod and sdsvndprodclie share
    // frm_vndvendedorprod. Sellers come either as a required code or through sellerOrAll as
    // CodeOrAll; sdsvlrmedioprod alone uses CodeOrZero, and sdsvndclievendanalitico also sends the
    // seller combo's text as NOM_VEND.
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

// Function-local static like the sales table; rows that give no open mode keep the row's default,
// while sdsProduto names ReportOpen::Default itself.
const QVector<ReportDataSetRow> &otherReportDataSets()
{
    // Besides the helper-built parameters this table uses WindowValue sources, whose control slot
    // holds a key such as SerieRomaneio or CodNotaSelecionada, and constants: sdsEspelhoNFEnt
    // always sends COD_EMP 1. In sdsNFEmitidas, COD_SER01, COD_SER11, SIM and NCAN are fixed,
    // COD_SEROC is OC only while ChckBxContab is clear, NAO is N only while ChckBxVenda is clear,
    // and CAN is S only while ChckBxCanceladas is ticked. sdsSugCompras offers -999999 or 0 where
    // the stock rows offer zeroStock's -1 or 0.
    static const QVector<ReportDataSetRow> rows = {
        // Stock and products
        {"sdsProduto", "rvdsRel", "frm_estoque_atual", {zeroStock()}, StockBoxes, quorin::data::ReportOpen::Default},
        {"sdslistacontagemforn", "Rvdslistacontagemforn", "frm_listacontagemforn",
         {code("cod_forn", "dbedtcodemp", Supplier)}, {}},
        {"sdsProdForn", "RvdsProForn", "frm_estoque_forn", {code("cod_forn", "dbedtcodforn", Supplier), zeroStock()},
         StockBoxes},
        {"sdsrelcueforn", "Rvdsrelcueforn", "frm_cue_forn", {code("COD_FORN", "dbedtcodforn", Supplier)}, {}},
        {"sdsrelprodsemctf", "RvdsRelprodsemctf", "frm_prodsemctf", {text("CODUF", "CodUf")}, {}},
        {"sdsPosicaoEst", "rvDsPosicaoEst", "frm_posicao_est", {start("DATA")}, {}},

        // Customers
        {"sdsClientesCadRede", "RvdsClientesCadRede", "frm_clientes_redes",
         {code("COD_EMP", "DBEdit1", "Código da empresa"), code("COD_REDE", "DBEdit2", "Código da rede")}, {}},
        {"sdsClientesCadVend", "RvClientesCadVend", "frm_clientes_vendedor",
         {code("COD_EMP", "DBEdit1", "Código da empresa"), code("COD_VENDEDOR", "DBEdit2", Seller)}, {}},

        // Freight, kilometres, loads and dispatch labels
        {"sdsRelFrete", "RvdsRelFrete", "frm_rel_frete", {start("DAT_INICIO"), end("DAT_FIM")}, {}},
        {"sdsRelFretesPagos", "RvdsRelFretesPagos", "frm_rel_fretes_pagos", {start("DAT_INICIO"), end("DAT_FIM")},
         {}},
        {"sdsRelKmRodado", "RvdsRelKmRodado", "frm_cont_km",
         {start("DT_INICIO"), end("DT_FIM"), text("COD_PLACA", "DBEdit1")}, {{"KM_RODADO", "#,0"}}},
        {"sdsRomaneio", "RvdsRomaneio", "frm_romaneio", {code("COD_CARGA", "edtCarga", "Número da carga")}, {}},
        {"sdsRomaneioNew", "RvDsRomaneioNew", "frm_RomaneioCarga",
         {code("COD_CARGA", "edtCarga", "Número da carga"),
          {"COD_SERIE", ParamSource::WindowValue, "SerieRomaneio", {}}},
         {}},
        {"sdsRelCargas", "RvdsRelCargas", "frm_rel_cargas",
         {code("COD_ENT", "DBEdtCodEnt", "Código do entregador"), start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsEtqDespacho", "RvdsEtqDespacho", "frm_etqdespacho",
         {code("NUMREG", "edtQtdVol", "Quantidade de volumes"), code("NUMNOTA", "edtCarga", "Número da nota"),
          text("CS", "edtCS")},
         {}},

        // Mobile sales
        {"sdsClieNewMb", "RvdsClieNewMb", "frm_listaclienewmb", {}, {}},
        {"sdsCortesPedMb", "RvdsCortesPedMb", "frm_cortes_mb", {start("dt_inicio"), end("dt_fim")}, {}},

        // Orders and quotes
        {"sdsPedidos", "RvDsPedidos", "frm_pedidos",
         {start("DT_INICIO"), end("DT_FIM"), sellerOrAll("COD_VENDEDOR", "DBEdit1"),
          text("NOM_VEND", "DBLookupComboBox1")},
         {}},
        {"sdsOrcAbertos", "RvDsOrcAbertos", "frm_Orc_Abertos", {start("DT_INICIO"), end("DT_FIM")}, {}},

        // Fiscal lists
        {"sdsNFCanceladas", "RvdsNFCanceladas", "frm_notascanceladas", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsNFEmitidas", "RvdsNFEmitidas", "frm_notasemitidas",
         {start("DT_INICIO"), end("DT_FIM"), fixed("COD_SER01", "01"), clearGives("COD_SEROC", "ChckBxContab", "OC"),
          fixed("COD_SER11", "11"), fixed("SIM", "S"), clearGives("NAO", "ChckBxVenda", "N"),
          {"CAN", ParamSource::Check, "ChckBxCanceladas", {}, {"S", ""}}, fixed("NCAN", "N")},
         {}},
        {"sdsNotasRemessa", "RvdsNotasRemessa", "frm_rel_nota_remessa", {text("NUM_REM", "DBEdit1")}, {}},
        {"sdsNotasEntradas", "RvDsNotasEntradas", "frm_notasentradas", {start("DT_INICIO"), end("DT_FIM")}, {}},
        {"sdsEspelhoNFEnt", "RvdsEspelhoNFEnt", "frm_espelho_nf_ent",
         {fixed("COD_EMP", "1"), code("COD_NOTA", "edtNumNf", "Número da nota"), text("COD_SERIE", "edtSerie"),
          code("COD_FORN", "dbedtForn", Supplier)},
         {}},

        // Lists no report of ours reads: the catalogue's photo, the bar-code labels and
        // the invoice picked in the outgoing-invoice query
        {"sdsCatalogo", "RvDsCatalogo", "", {}, {}},
        {"sdsCodBarras", "RvdsCodBarras", "", {}, {}},
        {"sdsNotaFatura", "RvDsNotaFatura", "frm_consulta_nf",
         {{"COD_NOTA", ParamSource::WindowValue, "CodNotaSelecionada", {}},
          {"COD_SERIE", ParamSource::WindowValue, "SerieNotaSelecionada", {}}},
         {}},

        // Exchanges, purchase suggestion and products sold by lot
        {"sdsreltroca", "RvdsRelTroca", "frm_troca", {start("DT_INICIO"), end("DT_FIM"), condition()}, {}},
        {"sdsRelTrocaSint", "RvDsRelTrocaSint", "frm_troca", {start("DT_INICIO"), end("DT_FIM"), condition()}, {}},
        {"sdsSugCompras", "RvdsSugCompras", "frm_sugcompras",
         {start("DT_INICIO"), end("DT_FIM"), code("QtdDiasVnd", "edtDiasVenda", "Dias de venda"),
          code("QtdDiasEst", "edtQtdDiasEst", "Dias de estoque"), code("COD_FORN", "DBEdit1", Supplier),
          choice("QTD", "RadioGroup1", {"-999999", "0"})},
         {{"ESTOQUEDIAS", "####"}, {"TOTQTDEVND", "#,0"}, {"TOTQTDEVNDDIA", "#,0.00"}, {"SUGCOMPRAS", "#,0"}}},
        {"sdsProdVendLote", "RvDsProdVendLote", "frm_ProdVendLote", {start("DT_INICIO"), end("DT_FIM")},
         {{"TOTQTDEVND", "#,0"}, {"QTDDISLOTE", "#,0"}, {"QTDRESLOTE", "#,0"}}},
    };
    return rows;
}

// Default display format by column name, tried in order: money, box counts, TOTQTDEVND, dates; a
// name matching none gets an empty format. VLR_PRECO_AVISTA gives #,0.00 through VLR_.*, TOTALCX
// gives #,0 because money's TOTAL alternative must end the name, TOTQTDEVND misses both patterns
// and gets ##,##0.00, DAT_EMISSAO gives dd/mm/yyyy, and DATA or QTD_VENDA get nothing unless a row
// supplies one.
QString columnFormat(const QString &column)
{
    // QRegularExpression::match searches anywhere in the string, so ^ and $ make each pattern
    // cover the whole name; the patterns are compiled once as statics. The \d+ forms take numbered
    // columns such as VND_MES3, FAT_MES12 or CUE7.
    static const QRegularExpression money(QStringLiteral(
        "^(TOT(NOTA|ITEM|VND|CUE|CUEADM|DARF|OUTROSIMP|ICMS|ALVENDA|ALCUSTO)|CUETOT|VNDTOT|COMISSAO|PRCMEDVLR|CUEMED|"
        "LUCRLIQ|PERC|TOTAL|TOT_NOTA|VLRTOTAL|CUETOTAL|VLRTOTVND|CUE_UNIT|PRC_SUG|MARG_ATU|CUEADM|IMPUNIC|"
        "PERC_DESC|PER_COM|PERC_COM|PER_COMISSAO|VLR_.*|VND_MES\\d+|FAT_MES\\d+|VND\\d+|CUE\\d+)$"));
    // Box counts: numbered monthly or plain QTD columns, such as QTD_MES5 or QTD3, and three fixed
    // names.
    static const QRegularExpression boxes(QStringLiteral("^(QTD_MES\\d+|QTD\\d+|TOTALCX|QTDENTCX|QTDESTCX)$"));
    static const QRegularExpression date(QStringLiteral("^(DAT_.*)$"));
    if (money.match(column).hasMatch())
        return QStringLiteral("#,0.00");
    if (boxes.match(column).hasMatch())
        return QStringLiteral("#,0");
    // Exact name, checked after the patterns, neither of which matches it.
    if (column == QLatin1String("TOTQTDEVND"))
        return QStringLiteral("##,##0.00");
    if (date.match(column).hasMatch())
        return QStringLiteral("dd/mm/yyyy");
    // An empty format, which setColumnFormats still sets on the field.
    return {};
}

} // namespace reportdata

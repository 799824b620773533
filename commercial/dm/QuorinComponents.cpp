/*
 * Holds the commercial data module's components as static tables, each built on first call and
 * returned by reference for the rest of the program. The lookup lists pair a list name with the
 * statement it reads. Each chain names the SQL dataset, its provider and its client dataset, then
 * typed parameters, then what is written back and settings for named fields. The stored procedures
 * pair a component name with a procedure and its parameters. The four functions share no state
 * beyond these constants.
 */
#include "commercial/dm/QuorinComponents.h"

using quorin::data::ChainSpec;
using quorin::data::FieldType;
using quorin::data::ProcSpec;

namespace dmquorin {

namespace {
// Short aliases keep the table rows readable; Dec is used only by the procedure parameters.
constexpr FieldType Int = FieldType::Integer;
constexpr FieldType Text = FieldType::String;
constexpr FieldType Date = FieldType::Date;
constexpr FieldType Dec = FieldType::Decimal;
// Money is shared by most value fields; a few fields use "#0.00" instead.
const QString Money = QStringLiteral("##,#0.00");
} // namespace

// A list's name and its statement can differ: sdsprod, sdsConsProd and sdsConsProdmatpri all read
// "produtos".
const QVector<LookupList> &lookupLists()
{
    static const QVector<LookupList> lists = {
        {"sdsEmp", "sdsEmp"},
        {"sdsvendedor", "sdsvendedor"},
        {"sdsFornecedor", "sdsFornecedor"},
        {"sdsCliente", "sdsCliente"},
        {"sdsprod", "produtos"},
        {"sdsConsProd", "produtos"},
        {"sdsConsProdmatpri", "produtos"},
        {"sdsConsProdMP", "sdsConsProdMP"},
        {"sdscidade", "sdscidade"},
        {"sdsUf", "sdsUf"},
        {"sdsRedeVendas", "sdsRedeVendas"},
        {"sdsSitProduto", "sdsSitProduto"},
        {"sdsTabelaVenda", "sdsTabelaVenda"},
        {"sdsVeiculo", "sdsVeiculo"},
        {"sdsEntregador", "sdsEntregador"},
        {"sdsNumRem", "sdsNumRem"},
        {"sdsCondPagto", "sdsCondPagto"},
    };
    return lists;
}

// These chains write nothing back. Where fields follow, the table, key list and written-field list
// are left empty ({}) and the three flags are false; rows such as sqldsBuscaCarga stop after the
// parameters and take the defaults. A field entry is a name, then optionally a caption and a
// format; {"VLR_TOT_NOTA", {}, "#0.00"} sets only the format. Some entries also carry a false
// fourth member, as COD_GRUPO in the last chain. Parameter names keep the case their rows give,
// lower case in some.
const QVector<ChainSpec> &consultationChains()
{
    static const QVector<ChainSpec> chains = {
        {"SQLDSFreteNf", "dspFreteNf", "cdsFreteNf", {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_SERIE", Text}},
         {}, {}, {}, false, false, false,
         {{"VLR_TOT_NOTA", {}, "#0.00"}, {"VLR_TOT_PESO", {}, "#0.00"}}},
        {"sqldsConsNF", "dspconsNF", "cdsConsNf",
         {{"COD_EMP", Int}, {"COD_CLIENTE", Int}, {"DAT_INICIAL", Date}, {"DAT_FINAL", Date}},
         {}, {}, {}, false, false, false,
         {{"VLR_TOT_NOTA", {}, Money}, {"DAT_EMISSAO", {}, "dd/mm/yyyy"}}},
        {"sqldsConsItensNf", "dspConsItensNf", "cdsConsItensNf",
         {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_SERIE", Text}}, {}, {}, {}, false, false, false,
         {{"VLR_PRC_TABELA", {}, Money}, {"VLR_DESC", {}, Money}, {"VLR_INDENIZACAO", {}, Money}}},
        {"sdsConsultaNfEntrada", "dspConsNfEntrada", "cdsConsNfEntrada",
         {{"COD_EMP", Int}, {"COD_FORNECEDOR", Int}, {"DAT_INICIAL", Date}, {"DAT_FINAL", Date}},
         {}, {}, {}, false, false, false, {{"VLR_TOT_NOTA", {}, Money}}},
        {"sdsConsNfItensEntrada", "dspConsNfItensEntrada", "cdsConsNfItensEntrada",
         {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_SERIE", Text}, {"COD_FORNECEDOR", Int}}, {}, {}, {}, false, false, false,
         {{"VLR_CUE", {}, Money}}},
        {"sdsConsultaMoviEstoque", "dspConsultaMoviEstoque", "cdsConsultaMoviEstoque",
         {{"COD_PROD", Text}, {"DATA_MOVIMENTO", Date}}},
        {"sqldsEstDiario", "dspEstDiario", "cdsEstDiario", {{"COD_PROD", Int}, {"DATA_ESTOQUE", Date}}},
        {"sqldsconsnfitens", "dspconsnfitens", "cdsconsnfitens", {{"COD_PROD", Int}, {"DATA_INICIAL", Date}}},
        {"sqldsconsnfent", "dspconsnfent", "cdsconsnfent", {{"COD_PROD", Int}, {"DATA_INICIAL", Date}}},
        {"sqldsConsSitProd", "dspConsSitProd", "cdsConsSitProd",
         {{"COD_PRODUTO", Text}, {"COD_FORN", Text}, {"COD_SIT_PROD", Text}}},
        {"sqldsconsvndclievend", "dspconsvndclievend", "cdsconsvndclievend",
         {{"DT_INICIO", Date}, {"DT_FIM", Date}, {"COD_VENDEDOR", Int}}, {}, {}, {}, false, false, false,
         {{"TOTNOTA", {}, Money}, {"VLR_ULT_COMPRA", {}, Money}}},
        {"sqldsConsClientesCad", "dspConsClientesCad", "cdsConsClientesCad",
         {{"COD_EMP", Int}, {"COD_VENDEDOR", Text}, {"NOM_VEND", Text}}, {}, {}, {}, false, false, false,
         {{"VLR_ULT_COMPRA", {}, Money}}},
        {"sqldsConsPreco", "dspConsPreco", "cdsConsPreco", {{"DESC_PROD", Text}, {"COD_TAB", Int}, {"QTD", Int}},
         {}, {}, {}, false, false, false, {{"VLR_PRECO_AVISTA", {}, Money}}},
        {"sqldsBuscaPed", "dspBuscaPed", "cdsBuscaPed", {{"COD_PED", Int}}, {}, {}, {}, false, false, false,
         {{"VLR_TOTAL_BRUTO", {}, Money}}},
        {"sqldsBuscaCarga", "dspBuscaCarga", "cdsBuscaCarga", {{"COD_CARGA", Int}}},
        {"sqldsConsConexaoMob", "dspConsConexaoMob", "cdsConsConexaoMob",
         {{"cod_vend", Text}, {"dt_inicio", Date}, {"dt_fim", Date}}},
        {"sqldsConsPed", "dspConsPed", "cdsConsPed", {{"HOJE", Date}}},
        {"sqldsFichafinan", "dspFichaFinan", "cdsFichaFinan", {{"EMP", Int}, {"CODCLIE", Int}}, {}, {}, {}, false,
         false, false,
         {{"VLR_NOTA", {}, Money}, {"VLR_TITULO", {}, Money}, {"VLR_ABATIMENTO", {}, Money},
          {"VLR_RECEBIDO", {}, Money}}},
        {"sqldsConsProdMP", "dspConsProdMP", "cdsConsProdMP", {{"EMP", Int}, {"CODPROD", Int}}},
        {"sqlDsConsMovGerencial", "dspConsMovGerencial", "cdsConsMovGerencial",
         {{"dt_inicio", Date}, {"dt_fim", Date}}, {}, {}, {}, false, false, false,
         {{"COD_GRUPO", "Cód. Grupo"}, {"DES_GRUPO", "Descrição do Grupo"}, {"TOTMOV", "Total Movimento", Money}}},
        {"sqlDsConsMovGerConta", "dspConsMovGerConta", "cdsConsMovGerConta",
         {{"dt_inicio", Date}, {"dt_fim", Date}, {"cod_grupo", Text}}, {}, {}, {}, false, false, false,
         {{"COD_GRUPO", {}, {}, false},
          {"COD_CONTA", "Cód. Conta"},
          {"DES_CONTA", "Desc. Conta"},
          {"NOM_RAZAO_SOCIAL", "Razão Fornecedor"},
          {"DAT_PGTO_TOTAL", "Dt. Pagto.", "dd/mm/yyyy"},
          {"TOTMOV", "Vlr. Movimento", Money},
          {"DES_OBS", "Obs. Lançamento"}}},
    };
    return chains;
}

// After the parameters, each row names the table written to, the key fields that locate a row and
// the fields written back. SQLDSAltcodproduto has no parameters and no keys. SQLDSCompCliente and
// several others give only the table. SQLDSControleFrete and SQLDSPagarFrete both write
// CONTROLE_FRETE, but one names the invoice parameter NUM_NOTA and the other COD_NF. Only
// SQLDSConsultaNfItens sets its first flag to true. Changing a key list changes which rows a save
// touches.
const QVector<ChainSpec> &writableChains()
{
    static const QVector<ChainSpec> chains = {
        // Cost and margin find their product by its key: a stock or reserve moved by
        // another program does not make the save miss the product.
        {"SQLDSConsultaProduto", "dspConsultaProduto", "cdsConsultaProduto", {{"EMP", Int}, {"CODPROD", Int}},
         "PRODUTO", {"COD_EMP", "COD_PRODUTO"}, {"MARGEM", "VLR_CUE"}, false, false, false,
         {{"COD_EMP", {}, {}, false},
          {"COD_PRODUTO", "Cód.Produto"},
          {"DES_PRODUTO", "Descrição do Produto"},
          {"QTD_UND_CX", "Qtd.Un.Cx."},
          {"MARGEM", "% Margem", "#0.00"},
          {"VLR_CUE", "Valor Custo", "#0.00"},
          {"QTD_EST", "Qtde. Estoque"},
          {"QTD_A_FATURAR", "Qtde. A Faturar"}}},
        {"SQLDSAltcodproduto", "dspAltcodproduto", "cdsAltcodproduto", {}, "CONTROLE_NUM", {}, {"VLR_CODIGO"},
         false, false, false,
         {{"COD_EMP", {}, {}, false}, {"DES_CODIGO", "Código produto"}, {"VLR_CODIGO", "Código atual"}}},
        {"SQLDSAltParamEmp", "dspAltParamEmp", "cdsAltParamEmp", {{"COD_EMP", Int}}, "PARAM_EMP", {}, {},
         false, false, false,
         {{"PER_COFINS", {}, Money}, {"PER_PIS", {}, Money}, {"PER_CUSTO_OPERACIONAL", {}, Money},
          {"PER_DARF", {}, Money}, {"PER_OUTROS_IMP", {}, Money}, {"PER_JURO_ATRAZO", {}, Money},
          {"PER_IMPOSTO_UNICO", {}, Money}}},
        {"SQLDSCompCliente", "dspCompCliente", "cdsCompCliente", {{"COD_EMP", Int}, {"COD_CLIENTE", Int}},
         "COMP_CLIENTE"},
        {"SQLDSCompFornecedor", "dspCompFornecedor", "cdsCompFornecedor",
         {{"COD_EMP", Int}, {"COD_FORNECEDOR", Int}}, "COMP_FORNECEDOR"},
        {"SQLDSControleFrete", "dspControleFrete", "cdsControleFrete",
         {{"COD_EMP", Int}, {"NUM_NOTA", Int}, {"COD_FORNECEDOR", Int}, {"COD_SERIE", Text}}, "CONTROLE_FRETE"},
        {"SQLDSPagarFrete", "dspPagarFrete", "cdsPagarFrete",
         {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_FORNECEDOR", Int}, {"COD_SERIE", Text}}, "CONTROLE_FRETE"},
        {"SQLDSConsultaNf", "dspConsultaNf", "cdsConsultaNf", {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_SERIE", Text}},
         "NOTA_CAB", {"COD_EMP", "COD_NOTA_FISCAL", "COD_SERIE", "SITUACAO_NFE"}, {"STA_DEV_CANCEL"}},
        // One row stands for every item of its product and packaging in the invoice.
        {"SQLDSConsultaNfItens", "dspConsultaNfItens", "cdsConsultaNfItens",
         {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_SERIE", Text}}, "NOTA_ITENS",
         {"COD_PROD_EMB", "COD_NOTA_FISCAL", "COD_SERIE", "COD_EMP"}, {"STA_DEV_CANCEL"}, true, false, false,
         {{"COD_PROD_EMB", "CÓD.PRODUTO"},
          {"DES_PRODUTO", "DESCRIÇÃO"},
          {"DES_EMBALAGEM", "EMBALAGEM"},
          {"QTD_VENDA", "QTDE."},
          {"VLR_UNIT", "VLR UNIT.", Money},
          {"VLR_TOT", "VLR TOTAL", Money},
          {"COD_NOTA_FISCAL", "COD. NF."},
          {"STA_DEV_CANCEL", "CANCELADA"},
          {"COD_SERIE", {}, {}, false},
          {"COD_EMP", {}, {}, false}}},
        {"SQLDSConsultaTitulo", "dspConsultaTitulo", "cdsConsultaTitulo",
         {{"COD_EMP", Int}, {"COD_NF", Int}, {"COD_CLIE", Int}, {"COD_PEDIDO", Int}, {"COD_CARGA", Int}},
         "CONTA_RECEBER", {"COD_DOC", "COD_PARC", "COD_CLIENTE", "COD_EMP"}, {"STA_CANCELADO"}, false, false,
         false,
         {{"COD_DOC", "DOC"},
          {"COD_PARC", "PARC"},
          {"COD_CLIENTE", "CLIENTE"},
          {"DAT_CADASTRO", "DATA CAD.", "dd/mm/yyyy"},
          {"DAT_VENCIMENTO", "DATA VENCTO", "dd/mm/yyyy"},
          {"VLR_TITULO", "VLR TITULO", Money},
          {"COD_PEDIDO", "PEDIDO"},
          {"COD_CARGA", "CARGA"},
          {"COD_NOTA_FISCAL", "CÓD. NF"},
          {"NOM_RAZAO_SOCIAL", {}, {}, false},
          {"COD_EMP", {}, {}, false},
          {"VLR_NOTA", {}, {}, false},
          {"STA_CANCELADO", {}, {}, false}}},
        {"SQLDSConsultaPedido", "dspConsultaPedido", "cdsConsultaPedido", {{"COD_EMP", Int}, {"COD_PEDIDO", Int}},
         "PEDIDO_CAB", {"COD_EMP", "COD_PEDIDO"}, {"STA_CANCELADO"}},
    };
    return chains;
}

// history is one parameter list shared by the four history procedures. Changing it changes the
// parameters of all four.
const QVector<ProcSpec> &storedProcedures()
{
    static const QVector<quorin::data::ParamSpec> history = {
        {"COD_ANO", Int}, {"COD_MES", Int}, {"DAT_ATUAL", Date}, {"DAT_FIM", Date}};
    // The component name and the procedure name do not always match: SQLStrdPrcComissaoVendedor
    // calls PRC_COMISSAO_VENDEDOR_2, and SQLStrdPrcVoltaEstoque calls PRC_SOMA_ESTOQUE.
    static const QVector<ProcSpec> procs = {
        {"SQLStrdPrcHistProduto", "PRC_HIST_PRODUTO", history},
        {"SQLStrdPrcHistProduto2", "PRC_HIST_PRODUTO_2", history},
        {"SQLStrdPrcHistProdVend", "PRC_HIST_PRODUTO_VEND", history},
        {"SQLStrdPrcHistProdVend2", "PRC_HIST_PRODUTO_VEND_2", history},
        {"SQLStrdPrcComissaoVendedor", "PRC_COMISSAO_VENDEDOR_2", {{"COD_USUARIO", Int}, {"ANO", Int}, {"MES", Int}}},
        {"SQLStrdPrcVoltaEstoque", "PRC_SOMA_ESTOQUE", {{"COD_EMP", Int}, {"COD_PRODUTO", Int}, {"QTD_ESTOQUE", Dec}}},
        {"spRecalculaReserva", "PRC_RECALCULA_RESERVA", {{"COD_EMP", Int}}},
        {"StrdPrcTransPed", "PRC_ALT_NUM_CARGA",
         {{"COD_EMP", Int}, {"COD_PEDIDO", Int}, {"COD_NEW_CARGA", Int}, {"COD_NEW_ENTREGADOR", Int}}},
    };
    return procs;
}

} // namespace dmquorin

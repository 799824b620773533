/*
 * Builds the outgoing and incoming invoice query windows from one InvoiceQueryWindow fed two
 * specs. The outgoing spec is for customers and the incoming one for suppliers. Each spec gives
 * the captions, the party table, key and lookup, the invoice and item chains, and the grid
 * columns. The two subclasses add nothing but their spec.
 */
#include "fiscal/consulta_nf/unt_consulta_nf.h"

// Both start null.
Tfrm_consulta_nf *frm_consulta_nf = nullptr;
Tfrm_consulta_nf_entrada *frm_consulta_nf_entrada = nullptr;

using quorin::fiscal::InvoiceQuerySpec;

namespace {

// Values are positional in InvoiceQuerySpec's field order, so adding or moving a field there
// shifts every string here.
const InvoiceQuerySpec Outgoing{
    "frm_consulta_nf", "Consulta Nota Fiscal de Saída",
    "edt_codcli", "Cód. Cliente", "btn_buscacli", "edt_nomecli", "Razão social do cliente ",
    "spbConsultaNf",
    "CLIENTE", "COD_CLIENTE", "sdsCliente", "Cliente não encontrado.", "Consulta clientes",
    "cdsConsNf", "cdsConsItensNf",
    {{"DAT_EMISSAO", "Data de Emissão"},
     {"COD_NOTA_FISCAL", "Nota Fiscal"},
     {"COD_SERIE", "Serie"},
     {"COD_CARGA", "Cód. Carga", true},
     {"COD_PEDIDO", "Núm. Pedido", true},
     {"COD_CLIENTE", "Cód. Cliente"},
     {"NOM_RAZAO_SOCIAL", "Razão Social do Cliente"},
     {"VLR_TOT_NOTA", "Valor Total "},
     {"STA_DEV_CANCEL", "Cancelada"},
     {"DES_COND_PGTO", "Condição de Pagamento"},
     {"DES_TIP", "Tipo de Saída"}},
    {{"COD_PROD_EMB", "Cód. Produto"},
     {"DES_PRODUTO", "Descriçao do Produto"},
     {"DES_EMBALAGEM", "Embalagem"},
     {"QTD_VENDA", "Qtd. Venda"},
     {"VLR_PRC_TABELA", "Vlr. Preço Tabela"},
     {"VLR_DESC", "Vlr. Desconto"},
     {"VLR_INDENIZACAO", "Vlr. Liquido"}},
    true};

// Incoming grids open with the entry date and add the supplier's fantasy name. The trailing false
// marks the incoming kind.
const InvoiceQuerySpec Incoming{
    "frm_consulta_nf_entrada", "Consulta Nota fiscal de entrada",
    "edt_codfor", "Cód. Forn.", "btn_buscafor", "edt_nomefor", "Razão social do fornecedor",
    "spbConsultaNfEntrada",
    "FORNECEDOR", "COD_FORNECEDOR", "sdsFornecedor", "Fornecedor não encontrado.", "Consulta fornecedores",
    "cdsConsNfEntrada", "cdsConsNfItensEntrada",
    {{"DAT_ENTRADA", "Data Entrada"},
     {"DAT_EMISSAO", "Data Emissão"},
     {"COD_NOTA_FISCAL", "Nota Fiscal"},
     {"COD_SERIE", "Série"},
     {"COD_FORNECEDOR", "Cód. Forn."},
     {"NOM_RAZAO_SOCIAL", "Razão Social do Fornecedor"},
     {"NOM_FANTASIA", "Nome Fantasia"},
     {"VLR_TOT_NOTA", "Total Nota"},
     {"STA_DEV_CANCEL", "Cancelada"}},
    {{"COD_PROD_EMB", "Cód. Produto"},
     {"DES_PRODUTO", "Descrição do Produto"},
     {"QTD_COMPRA", "Qtd. Compra"},
     {"VLR_CUE", "Vlr. Custo"}},
    false};

} // namespace

// The window keeps only a reference to its spec (m_spec). That works because Outgoing and Incoming
// are namespace-level constants that outlive every window.
Tfrm_consulta_nf::Tfrm_consulta_nf(QWidget *parent)
    : InvoiceQueryWindow(Outgoing, parent)
{
}

Tfrm_consulta_nf_entrada::Tfrm_consulta_nf_entrada(QWidget *parent)
    : InvoiceQueryWindow(Incoming, parent)
{
}

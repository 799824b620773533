/*
 * Holds the table of query windows and finds a row by its class name. Each QueryWindowSpec row
 * gives a window its code fields, period, labels, optional price filters, a fill step, the no-data
 * message, the grid columns and the export and exit flags. Each fill step first checks the codes
 * its row requires, ending the search through QueryWindow::stop, and then writes the chain's named
 * parameters from the window's fields. The table is built on first use and never changed
 * afterwards, so pointers and references into it stay valid for the rest of the program.
 */
#include "commercial/queries/QueryWindowTable.h"

#include "commercial/queries/QueryWindow.h"
#include "platform/core/Clock.h"
#include "platform/data/Params.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quorin::commercial {

namespace {

using C = QueryCode;

// Messages shared by several rows: the first two go with a missing company, the last two fill a
// row's noData slot.
const QString SelectCompany = QStringLiteral("É necessario selecionar a empresa ...");
const QString FillEverything = QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ...");
const QString NotFound = QStringLiteral("Movimento não encontrado !");
const QString NoData = QStringLiteral("Não foi encontrado nenhum dado para a pesquisa !");

// Each field lists, in order: the code, its label, the objectName of the code edit, that of the
// lookup combo, the dmQuorin list behind the combo, the list's key field and the field the combo
// shows.
const QueryCodeField Company{C::Company, "Cód. Empresa", "dbedtCodEmp", "DBLkpCBxRazaoEmp", "sdsEmp", "COD_EMP",
                             "NOM_RAZAO_SOCIAL"};
const QueryCodeField Seller{C::Seller, "Cód. Vendedor", "dbedtCodVend", "DBLkpCBxVendedor", "sdsvendedor",
                            "COD_VENDEDOR", "NOM_VENDEDOR"};
const QueryCodeField Product{C::Product, "Cód. Produto", "dbedtCodProd", "DBLkpCBxProduto", "sdsprod",
                             "COD_PRODUTO", "DES_PRODUTO"};
// ListedProduct has Product's code, label and controls but another list, sdsConsProd; only the
// product-situation row uses it, and every other product field is Product.
const QueryCodeField ListedProduct{C::Product, "Cód. Produto", "dbedtCodProd", "DBLkpCBxProduto", "sdsConsProd",
                                   "COD_PRODUTO", "DES_PRODUTO"};
const QueryCodeField Supplier{C::Supplier, "Cód. Forn.", "dbedtCodForn", "DBLkpCBxFornecedor", "sdsFornecedor",
                              "COD_FORNECEDOR", "NOM_RAZAO_SOCIAL"};
const QueryCodeField Situation{C::Situation, "Cód. Situação", "dbedtCodSit", "DBLkpCBxSituacao", "sdsSitProduto",
                               "COD_SIT_PRODUTO", "DES_SIT_PRODUTO"};
const QueryCodeField SaleTable{C::SaleTable, "Cód. Tabela", "dbedtCodTab", "DBLkpCBxTabela", "sdsTabelaVenda",
                               "COD_TABELA_VENDA", "DES_NOM"};

// The seller windows end without searching when their code is missing, telling why
// only when the company is blank too.
void requireBoth(QueryWindow &w, QueryCode required, QueryCode other)
{
    // A filled required code lets the search go on. Otherwise stop always ends it with the focus
    // on the company; the message is SelectCompany only when the other code is blank too, and an
    // empty message makes stop show nothing. For the sales row (required Seller, other Company),
    // company 1 with no seller ends silently, while both blank shows SelectCompany.
    if (!w.codeText(required).isEmpty())
        return;
    w.stop(w.codeText(other).isEmpty() ? SelectCompany : QString(), C::Company);
}

// Rows are brace-initialised by position in the member order of QueryWindowSpec: class, global
// name, caption, chain, codes, period, start and end labels, priceFilters, fill, noData, columns,
// then exports and closesOnExit, whose defaults of false and true hold when a row stops early.
QVector<QueryWindowSpec> makeSpecs()
{
    QVector<QueryWindowSpec> specs;

    // Stock movements: the company is required, but only the product and the start date go to the
    // statement; a blank product is sent as an empty string.
    specs.append({"Tfrm_consulta_movi_estoque", "frm_consulta_movi_estoque", "Consulta Movimento de Estoque",
                  "cdsConsultaMoviEstoque", {Company, Product}, QueryPeriod::StartToday, "Data Inicial", {}, false,
                  [](QueryWindow &w) {
                      if (w.codeText(C::Company).isEmpty())
                          w.stop(SelectCompany, C::Company);
                      w.params().paramByName("COD_PROD").setAsString(w.codeText(C::Product));
                      w.params().paramByName("DATA_MOVIMENTO").setAsDate(w.startDate());
                  },
                  NotFound,
                  {{"COD_PRODUTO", "Código"},
                   {"DES_PRODUTO", "Descrição do Produto"},
                   {"DAT_MOVIMENTO", "Data"},
                   {"HORA_MOVI", "Horário Movim."},
                   {"QTD_EST_ATUAL", "Qtd. Est. Atual"},
                   {"QTD_EST_ANTERIOR", "Estq. Antes Movim."},
                   {"QTD_MOVIMENTO", "Qtd. Movimento"},
                   {"TIP_MOVIMENTO", "Tipo de Movimento"},
                   {"NOM_USUARIO", "Nome do Usuário"},
                   {"NUM_LOTE", "Número do lote"}}});

    // Product situation: no code is required, so any blank code reaches its parameter as an empty
    // string; the trailing false, false leaves out the export and turns off closesOnExit.
    specs.append({"Tfrm_Cons_Sit_Prod", "frm_Cons_Sit_Prod", "Consulta situação do produto", "cdsConsSitProd",
                  {ListedProduct, Supplier, Situation}, QueryPeriod::None, {}, {}, false,
                  [](QueryWindow &w) {
                      w.params().paramByName("COD_PRODUTO").setAsString(w.codeText(C::Product));
                      w.params().paramByName("COD_FORN").setAsString(w.codeText(C::Supplier));
                      w.params().paramByName("COD_SIT_PROD").setAsString(w.codeText(C::Situation));
                  },
                  NoData,
                  {{"COD_PRODUTO", "Cód. Produto"},
                   {"DES_PRODUTO", "Descrição do Produto"},
                   {"COD_FORNECEDOR", "Cód. Forn."},
                   {"NOM_RAZAO_SOCIAL", "Razão Social do  Fornecedor"},
                   {"COD_SIT_PRODUTO", "Cód. Situação"},
                   {"DES_SIT_PRODUTO", "Descrição da Situação"},
                   {"QTD_EST", "Qtd. Estoque"},
                   {"QTD_A_FATURAR", "Qtd. a Faturar"}},
                  false, false});

    // Sales by seller: requireBoth ends the search without a seller; the company is checked but
    // not sent, only the seller and both dates are. The trailing true turns on the export.
    specs.append({"Tfrm_cons_vnd_clie_vnd", "frm_cons_vnd_clie_vnd", "Consulta vendas de clientes por vendedor",
                  "cdsconsvndclievend", {Company, Seller}, QueryPeriod::TodayToToday, "Data Inicial", "Data Final",
                  false,
                  [](QueryWindow &w) {
                      requireBoth(w, C::Seller, C::Company);
                      w.params().paramByName("COD_VENDEDOR").setAsString(w.codeText(C::Seller));
                      w.params().paramByName("DT_INICIO").setAsDate(w.startDate());
                      w.params().paramByName("DT_FIM").setAsDate(w.endDate());
                  },
                  NotFound,
                  {{"COD_CLIENTE", "Cód. Cliente"},
                   {"NOM_RAZAO_SOCIAL", "Razão Social do Cliente"},
                   {"NOM_FANTASIA", "Nome de Fantasia do Cliente"},
                   {"DAT_ULT_COMPRA", "Data Ult Compra"},
                   {"VLR_ULT_COMPRA", "Vlr. Ult. Compra"},
                   {"TOTNOTA", "Total Compra Período"},
                   {"DES_ENDERECO", "Endereço do Cliente"},
                   {"DES_CIDADE", "Cidade"},
                   {"DES_BAIRRO", "Bairro"},
                   {"NOM_CONTATO", "Nome do Contato"},
                   {"DES_FONE", "Fone do Cliente"},
                   {"COD_VENDEDOR", "Cód. Vendedor"},
                   {"NOM_VENDEDOR", "Nome do Vendedor"},
                   {"DES_TIPO_CLIENTE", "Tipo Cliente"},
                   {"COD_REDE", "Cód. Rede"},
                   {"DES_REDE", "Nome Rede"}},
                  true});

    // Customers by seller: here the company is the required code and the seller the other, so a
    // blank company with a seller filled ends silently. Both codes are sent, with the seller's
    // name taken from the lookup combo's text.
    specs.append({"Tfrm_clie_cad_vend", "frm_clie_cad_vend", "Consulta clientes cadastrados por vendedor",
                  "cdsConsClientesCad", {Company, Seller}, QueryPeriod::None, {}, {}, false,
                  [](QueryWindow &w) {
                      requireBoth(w, C::Company, C::Seller);
                      w.params().paramByName("COD_EMP").setAsString(w.codeText(C::Company));
                      w.params().paramByName("COD_VENDEDOR").setAsString(w.codeText(C::Seller));
                      w.params().paramByName("NOM_VEND").setAsString(w.comboText(C::Seller));
                  },
                  NotFound,
                  {{"COD_CLIENTE", "Cód. Cliente"},
                   {"COD_CNPJ_CIC", "Cnpj/Cpf Cliente"},
                   {"NOM_RAZAO_SOCIAL", "Razão Social do Cliente"},
                   {"NOM_FANTASIA", "Fantasia do Cliente"},
                   {"NOM_CONTATO", "Nome Contato"},
                   {"DES_FONE", "Fone do Cliente"},
                   {"DES_E_MAIL", "E-mail do Cliente"},
                   {"DAT_CADASTRO", "Data de Cadastro"},
                   {"DAT_ULT_COMPRA", "Data Últ. Compra"},
                   {"VLR_ULT_COMPRA", "Vlr. Últ. Compra"},
                   {"COD_REDE", "Cód. Rede"},
                   {"DES_REDE", "Nome da Rede de Venda"},
                   {"NOM_VENDEDOR", "Nome do Vendedor"},
                   {"DES_TIPO_CLIENTE", "Tipo de Cliente"},
                   {"DES_ENDERECO", "Endereço do Cliente"},
                   {"DES_CIDADE", "Cidade"},
                   {"DES_BAIRRO", "Bairro."}},
                  true});

    // Price query, the only row with priceFilters. A blank table code ends the search with no
    // message and the focus on that code. The description goes as typed, and QTD is 0 when the
    // stock box is ticked and -1 when not; the striped box is not read here.
    specs.append({"Tfrm_cons_preco", "frm_cons_preco", "Q.V.T - Consulta preço de produto / estoque", "cdsConsPreco",
                  {SaleTable}, QueryPeriod::None, {}, {}, true,
                  [](QueryWindow &w) {
                      if (w.codeText(C::SaleTable).isEmpty())
                          w.stop(QString(), C::SaleTable);
                      w.params().paramByName("COD_TAB").setAsString(w.codeText(C::SaleTable));
                      w.params().paramByName("DESC_PROD").setAsString(w.descriptionEdit()->text());
                      w.params().paramByName("QTD").setAsInteger(w.stockBox()->isChecked() ? 0 : -1);
                  },
                  NoData,
                  {{"COD_PROD_EMB", "Cód. Produto"},
                   {"DES_PRODUTO", "Descrição do Produto"},
                   {"DES_EMBALAGEM", "Embalagem"},
                   {"QTD_EST", "Estoque"},
                   {"QTD_A_FATURAR", "Reserva"},
                   {"EST_DISP", "Estoque Disponível"},
                   {"VLR_PRECO_AVISTA", "Preço à Vista"}}});

    // Mobile connections: nothing is required, so a blank seller goes as an empty string; these
    // lowercase names are the ones paramByName must find among this chain's parameters.
    specs.append({"Tfrm_cons_conexao_mob", "frm_cons_conexao_mob", "Consulta conexão mobile", "cdsConsConexaoMob",
                  {Seller}, QueryPeriod::CurrentMonth, "Data Inicial:", "Data Final:", false,
                  [](QueryWindow &w) {
                      w.params().paramByName("cod_vend").setAsString(w.codeText(C::Seller));
                      w.params().paramByName("dt_inicio").setAsDate(w.startDate());
                      w.params().paramByName("dt_fim").setAsDate(w.endDate());
                  },
                  "Não foi encontrado nenhum registro para a pesquisa !",
                  {{"DATA", "Data"},
                   {"HORAS", "Horas"},
                   {"COD_VENDEDOR", "Cód. Vend."},
                   {"NOM_VENDEDOR", "Nome Vendedor"},
                   {"TIPO_SINCRONISMO", "Tipo de Sicronismo"},
                   {"VERSAO", "Versão"}}});

    // Open orders: HOJE comes from Clock::today() at search time, as the row has no period fields.
    // The two totals columns are marked hidden by their third member; the export is on and
    // closesOnExit off.
    specs.append({"Tfrm_consulta_ped", "frm_consulta_ped", "Consulta pedidos em aberto", "cdsConsPed", {Company},
                  QueryPeriod::None, {}, {}, false,
                  [](QueryWindow &w) {
                      if (w.codeText(C::Company).isEmpty())
                          w.stop(FillEverything, C::Company);
                      w.params().paramByName("HOJE").setAsDate(Clock::today());
                  },
                  "Pedidos não encontrados !",
                  {{"COD_PEDIDO", "Cód. Pedido"},
                   {"DAT_CADASTRO", "Data do Pedido"},
                   {"DATA_ENTREGA", "Previsão de Entrega"},
                   {"DIAS", "Dias em Atraso"},
                   {"COD_CLIENTE", "Cód. Cliente"},
                   {"NOM_RAZAO_SOCIAL", "Razão Social do Cliente"},
                   {"NOM_FANTASIA", "Fantasia do Cliente"},
                   {"DES_CIDADE", "Cidade"},
                   {"COD_UF", "UF"},
                   {"VLR_TOTAL_BRUTO", "Total Bruto", true},
                   {"VLR_TOTAL_DESC", "Total Desconto", true}},
                  true, false});
    return specs;
}

} // namespace

// A function-local static, so only the first call builds the table, with initialisation C++ makes
// thread-safe, and it lives until the program ends.
const QVector<QueryWindowSpec> &queryWindowSpecs()
{
    static const QVector<QueryWindowSpec> specs = makeSpecs();
    return specs;
}

// Linear scan returning the first row whose className matches exactly, or nullptr; the pointer is
// into the static table and so never dangles.
const QueryWindowSpec *findQueryWindowSpec(const QString &className)
{
    for (const QueryWindowSpec &definition : queryWindowSpecs()) {
        if (definition.className == className)
            return &definition;
    }
    return nullptr;
}

} // namespace quorin::commercial

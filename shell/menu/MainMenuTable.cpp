/*
 * The main menu table: each row gives its parent's name, caption, component name and action, and
 * optionally a target, data set names, a period preset, a notice, the notice's text and a hidden
 * flag. buildMainMenu reads the rows in order, so each SubMenu row must come before the rows that
 * name it as their parent. findMenuEntry looks a row up by its component name.
 */
#include "shell/menu/MainMenuTable.h"

namespace quorin::menu {

namespace {

using enum ItemAction;
using enum Preset;

// The text of the Notice::Message on the "Código produto" row.
constexpr const char *kCodigoProdutoWarning = "A T E N Ç Ã O : Cuidado com códigos já existentes.";
// The text of the Notice::Message on the "Parametro empresa" row.
constexpr const char *kParametroEmpresaWarning =
    "A T E N Ç Ã O : Alterando dados, muitas informações mudarão.";

// Rows with no parent name are the top-level menus. The fifth field is a window class for Window,
// a report name for Report, or the text shown for Message. The sixth lists data set names
// separated by spaces, and an empty one still holds its place when a preset follows. Fields left
// out take the struct's defaults. Only "Código produto" sets the last flag (storedHidden) to true.
// Rows with action Nothing, such as "N1" with its single-space caption, get no click from
// buildMainMenu. The same caption under two menus uses two names, such as "Comissoporvendedor1"
// and "Comissoporvendedor2".
const MenuEntry kEntries[] = {
    // 211-Producao
    {"", "211-Producao", "Arquivo", SubMenu},
    {"Arquivo", "&Processamento", "Sair1", SubMenu},
    {"Sair1", "Fórmula", "Frmula1", Window, "Tfrm_formprod",
     "dmProducao.sdsProdAcab dmProducao.sdsProdMatPrima"},
    {"Sair1", "Planejar Produção", "GerarOrdemdeProduo1", Window, "Tfrm_ordemProducao"},
    {"Sair1", "Gerar planejamento da produção", "Gerarplanejamentodaproduo1", Window, "Tfrm_GerarPP"},
    {"Sair1", "Gerar RHP", "GerarRHP1", Window, "Tfrm_gerar_RHP"},
    {"Sair1", "Gerar Lote / Corrigir data Fabricação e Vencimento", "GerarLote1", Window,
     "Tfrm_gerar_lote"},
    {"Sair1", "Movimentação de perdas na RHP", "Manunteodaordemdeproduo1", Window,
     "Tfrm_ManOrdemProducao"},
    {"Sair1", "Movimentação da situação da  ordem de produção", "Movimentaodasituaodaordemdeproduo1",
     Window, "Tfrm_MovSitOrdemProducao"},
    {"Sair1", "Gerar Remessa para Esterilização", "GerarRemessaparaEsterilizao1", Window,
     "Tfrm_GeraRemessaEsterilizacao"},
    {"Sair1", "Liberar RHP para venda", "LiberarRHPparavenda1", Window, "Tfrm_liberar_rhp_venda"},
    {"Arquivo", "Relatórios", "Relatrios1", SubMenu},
    {"Relatrios1", "RHP por situação", "Ordemdeproduoemaberto1", Window, "Tfrm_rel_rhps"},
    {"Relatrios1", "Perdas da produção", "Perdasdaproduo1", Window, "Tfrm_rel_perdas"},
    {"Relatrios1", "Ordem de produção enviadas para esterilização",
     "Ordemdeproduoenviadasparaesterilizao1", Nothing},
    {"Relatrios1", "Ordem de produção em quarentena", "OrdemdeProduoemquarentena1", Nothing},
    {"Relatrios1", "Estoque de Matéria Prima disponível", "EstoquedeMatriaPrimadisponvel1", Window,
     "Tfrm_RelMatPrimDisp"},

    // 221-Rel. comercial
    {"", "221-Rel. comercial", "Relatorios", SubMenu},
    {"Relatorios", "Venda Produto mês a mês", "VendaProdutomesames1", Window, "Tfrm_vndprodmes",
     "sdsVndprodmes", EmptyYear},
    {"Relatorios", "Venda por cliente/vendedor", "Vendaporcliente1", Window, "Tfrm_cmpclie",
     "sdsvndcliente", TodayToToday},
    {"Relatorios", "Venda analítco por cidade", "Vendaporcidade1", Window, "Tfrm_vnd_cidade",
     "sdsvndcidade", TodayToToday},
    {"Relatorios", "Venda sintético por cidade", "Vendasintticoporcidade1", Window,
     "Tfrm_vnd_cid_sint"},
    {"Relatorios", "Venda produto por cliente individual", "Vendaprodutoporclienteindividual1",
     Window, "Tfrm_rel_VndClieProdIndividual"},
    {"Relatorios", "Venda produto por cliente", "Vendaprodutoporcliente1", Window,
     "TFrm_vndclieprod", "sdsvndclieprod", TodayToToday},
    {"Relatorios", "Venda produto por cliente/vendedor", "Vendaprodutoporclientevendedor1", Window,
     "Tfrm_vnd_vend_prodclievend", "sdsvndclieprodvend", CurrentMonth},
    {"Relatorios", "Venda produto por cliente agrupado", "VendaprodutoporclienteAgrupadoporcliente1",
     Window, "Tfrm_vndprodcliente", "sdsvndclieprodAgrup", TodayToToday},
    {"Relatorios", "Comissoes", "Comissoes1", SubMenu},
    {"Comissoes1", "Comissão por vendedor", "Comissoporvendedor2", Window, "TFrm_comvend",
     "sdscomvend", TodayToToday},
    {"Comissoes1", "Comissão por vendedor/cliente", "Comissoporvendedorcliente2", Window,
     "Tfrm_comvndcliente", "sdscomvndcliente", TodayToToday, Notice::Commission},
    {"Comissoes1", "Comissão por vendedor/fornecedor", "Comissoporvendedorfornecedor2", Window,
     "Tfrm_comvndforn", "sdscomvndforn", TodayToToday, Notice::Commission},
    {"Comissoes1", "Comissão por vendedor/cliente/produto", "Comissoporvendedorclienteproduto1",
     Window, "Tfrm_comvndclieprod", "sdscomvndclieprod", CurrentMonth, Notice::Commission},
    {"Comissoes1", "Comissão por liquidez", "Comissoporliquidez1", Window, "Tfrm_com_liquidez"},
    {"Comissoes1", "Comissão por pedido", "Comissoporpedido1", Window, "Tfrm_com_pedido"},
    {"Relatorios", "Comissão por vendedor", "Comissoporvendedor1", Nothing},
    {"Relatorios", "Comissão por vendedor/cliente", "Comissoporvendedorcliente1", Window,
     "Tfrm_comvndcliente", "sdscomvndcliente", TodayToToday},
    {"Relatorios", "Comissão por vendedor/fornecedor", "Comissoporvendedorfornecedor1", Window,
     "Tfrm_comvndforn", "sdscomvndforn", TodayToToday},
    {"Relatorios", "Rentabilidade", "CMV1", Window, "Tfrm_cmv", "sdscmv", TodayToToday},
    {"Relatorios", "Venda por vendedor produto", "Vendaporvendedorproduto1", Window,
     "Tfrm_vndvendedorprod", "", TodayToToday},
    {"Relatorios", "Preço médio de venda por produto", "Preomdiodevendaporproduto1", Window,
     "Tfrm_prcmedio2", "sdsvlrmedioprod", Last30Days},
    {"Relatorios", "Venda por linha de produto", "Vendaporlinhadeproduto1", Window, "Tfrm_vndlinha",
     "sdsvndlinha", Last30Days},
    {"Relatorios", "Venda por vendedor", "Vendaporvendedor1", Window, "Tfrm_vndvendedor",
     "sdsvndvendedor", Last30Days},
    {"Relatorios", "Venda por fornecedor", "Vendaporfornecedor1", Window, "Tfrm_rel_venda_forn",
     "sdsRelvndforn", TodayToToday},
    {"Relatorios", "Sugestão de compras", "Sugestodecompras1", Window, "Tfrm_sugcompras",
     "sdsSugCompras", Last180Days},
    {"Relatorios", "Bonificação a clientes", "Bonificacao", Window, "Tfrm_bonifi", "sdsBoni",
     TodayToToday},
    {"Relatorios", "Bonificação por produto", "Bonificaoporproduto1", Window, "Tfrm_bonifi_itens",
     "sdsBoniProd", CurrentMonth},
    {"Relatorios", "Troca de mercadoria", "rocademercadoria1", Window, "Tfrm_troca", "sdsreltroca",
     Last30Days},
    {"Relatorios", "Venda por prazo médio", "Vendaporprazomdio1", Window, "Tfrm_rel_vnd_przmedio",
     "sdsvndprzmd", TodayToToday},
    {"Relatorios", "Venda por vendedor cliente", "Vendaporvendedorcliente1", Window,
     "Tfrm_vnd_vend_cliente", "sdsvndclienvend", TodayToToday},
    {"Relatorios", "Venda por vendedor cliente - Analítico", "Vendaporvendedorcliente2", Window,
     "Tfrm_vnd_vend_cliente_analitico"},
    {"Relatorios", "Venda de produtos por vendedor", "Vendadeprodutosporvendedor1", Window,
     "Tfrm_produto_vnd", "sdsvndprodutosvend", TodayToToday},
    {"Relatorios", "Venda por rede de vendas", "Vendaporredecliente1", Window, "Tfrm_venda_redes",
     "sdsVendaRede", TodayToToday},
    {"Relatorios", "Venda sintético por tipo de cliente", "Vendaportipodecliente1", Window,
     "Tfrm_rel_tip_sint"},
    {"Relatorios", "Venda por região do Brasil", "VendaporregiodoBrasil1", Window,
     "Tfrm_rel_vnd_regiao"},
    {"Relatorios", "Pedidos / Orçamentos", "Pedidos1", SubMenu},
    {"Pedidos1", "Em aberto", "Emaberto1", Report, "rptpedidosaberto"},
    {"Pedidos1", "Em aberto por produto", "Emabertoporproduto1", Report, "rptpedidosabertoprod"},
    {"Pedidos1", "Todos por vendedor", "odosporvendedor1", Window, "Tfrm_pedidos"},
    {"Pedidos1", "Orçamentos em aberto", "Oramentosemaberto1", Window, "Tfrm_Orc_Abertos"},

    // 231-Rel. Cadastros
    {"", "231-Rel. Cadastros", "RelCadastros1", SubMenu},
    {"RelCadastros1", "Clientes por vendedor", "Clientesporvendedor1", Window,
     "Tfrm_clientes_vendedor", "sdsClientesCadVend"},
    {"RelCadastros1", "Clientes por rede de vendas", "Clientesporrededevendas1", Window,
     "Tfrm_clientes_redes", "sdsClientesCadRede"},
    {"RelCadastros1", "Clientes Novos Via Mobile", "ClientesNovosViaMobile1", Window,
     "Tfrm_listaclienewmb"},

    // 241-Rel. produtos
    {"", "241-Rel. produtos", "Relatoriosestoque1", SubMenu},
    {"Relatoriosestoque1", "Estoque atual", "Estoqueatual", Window, "Tfrm_estoque_atual",
     "sdsProduto"},
    {"Relatoriosestoque1", "Estoque por fornecedor", "Estoqueporfornecedor1", Window,
     "Tfrm_estoque_forn", "sdsFornecedor"},
    {"Relatoriosestoque1", "Lista para contagem", "listaparacontagem", Report, "rptrelprod"},
    {"Relatoriosestoque1", "Lista para contagem por fornecedor", "Listaparacontagemporfornecedor1",
     Window, "Tfrm_listacontagemforn", "sdslistacontagemforn"},
    {"Relatoriosestoque1", "Custo por produto", "Custoporproduto1", Report, "rptrelcue"},
    {"Relatoriosestoque1", "Custo produto por fornecedor", "Custoprodutoporfornecedor1", Window,
     "Tfrm_cue_forn", "sdsrelcueforn"},
    {"Relatoriosestoque1", "Produto sem cadastro fiscal", "Produtosemcadastrofiscal1", Window,
     "Tfrm_prodsemctf", "sdsrelprodsemctf"},
    {"Relatoriosestoque1", "Produto sem comissão cadastrada", "Produtosemcadastrodecomisso1", Report,
     "rptrelprodsemcomissao"},
    {"Relatoriosestoque1", "Código de barra produto", "Cdigodebarraproduto1", Message,
     "Função bloqueada para executar neste SO"},
    {"Relatoriosestoque1", "Produtos cortados via pedidos mobile", "Produtoscortadosviapedidosmobile1",
     Window, "Tfrm_cortes_mb", "", CurrentMonth},
    {"Relatoriosestoque1", "Rastreabilidade por lote", "Rastreabilidadeporlote1", Window,
     "Tfrm_rastreabilidade"},
    {"Relatoriosestoque1", "Rastreabilidade Inversa por lote", "RastreabilidadeInversaporlote1",
     Window, "Tfrm_rastreabilidade_Inversa"},
    {"Relatoriosestoque1", "Posição de estoque por data", "Posiodeestoquepordata1", Window,
     "Tfrm_posicao_est"},
    {"Relatoriosestoque1", "Catalogo de produtos", "Catalogodeprodutos1", Window, "Tunt_catalogo"},
    {"Relatoriosestoque1", "Produtos vendidos por lote", "Produtosvendidosporlote1", Window,
     "Tfrm_ProdVendLote"},

    // 251-Fiscal
    {"", "251-Fiscal", "RelFiscal1", SubMenu},
    {"RelFiscal1", "2511 - Notas Canceladas", "NotasCanceladas1", Window, "Tfrm_notascanceladas",
     "sdsNFCanceladas", TodayToToday},
    {"RelFiscal1", "2512 - Notas Fiscais Emitidas", "NotasFiscaisEmitidas1", Window,
     "Tfrm_notasemitidas", "sdsNFEmitidas", CurrentMonth},
    {"RelFiscal1", "2513 - Espelho de nota fiscal de entrada", "N2513Espelhodenotafiscaldeentrada1",
     Window, "Tfrm_espelho_nf_ent"},
    {"RelFiscal1", "2514 - Notas fiscais emitidas por remessa", "N2514Notasficaisemitidasporremessa1",
     Window, "Tfrm_rel_nota_remessa", "sdsNumRem"},
    {"RelFiscal1", "2515 - Notas fiscais de entrada", "N2515Notasfiscaisdeentrada1", Window,
     "Tfrm_notasentradas", "sdsNotasEntradas", CurrentMonth},
    {"RelFiscal1", "2516 - SPED Fiscal", "N2516SPEDFISCAL1", Window, "Tfrm_sped"},
    {"RelFiscal1", "2517 - Resumo apuração ICMS", "N2517ResumoapuraoICMS1", Window,
     "Tfrm_apuracao_icms"},

    // 261-Consultas
    {"", "261-Consultas", "Consultas", SubMenu},
    {"Consultas", "Nota Fiscal Saída", "NotaFiscal1", Window, "Tfrm_consulta_nf",
     "cdsConsNf cdsConsItensNf"},
    {"Consultas", "Nota Fiscal Entrada", "NotaFiscalEntrada1", Window, "Tfrm_consulta_nf_entrada",
     "cdsConsNfEntrada cdsConsNfItensEntrada"},
    {"Consultas", "Consulta Movimento Estoque", "ConsultaMovimentoEstoque1", Window,
     "Tfrm_consulta_movi_estoque", "cdsConsultaMoviEstoque"},
    {"Consultas", "Consulta Situação do Produto", "ConsultaSituaodoProduto1", Window,
     "Tfrm_Cons_Sit_Prod", "cdsConsSitProd"},
    {"Consultas", "Consulta venda de cliente por vendedor (Excel)",
     "Consultavendadeclienteporvendedor1", Window, "Tfrm_cons_vnd_clie_vnd"},
    {"Consultas", "Consulta clientes cadastrados por vendedor (Excel)",
     "ConsultaclientescadastradosporvendedorExcel1", Window, "Tfrm_clie_cad_vend"},
    {"Consultas", "Consulta Preço de Venda / Estoque", "ConsultaPreodeVendaEstoque1", Window,
     "Tfrm_cons_preco"},
    {"Consultas", "Consulta Conexão Mobile", "ConsultaConexoMobile1", Window,
     "Tfrm_cons_conexao_mob", "sdsvendedor"},
    {"Consultas", "Consulta Rastreabilidade Inversa por Lote", "ConsultaRastreabilidadeInversaporlote1",
     Window, "Tfrm_Cons_Rast_Inv"},
    {"Consultas", "Consulta Movimentos Realizados por RHP", "ConsultaMovimentosRealizadosporRHP1",
     Window, "Tfrm_Cons_Perdas_RHP"},
    {"Consultas", "Consulta Pedidos a entregar", "ConsultaPedidosaentregar1", Window,
     "Tfrm_consulta_ped"},
    {"Consultas", "Balancete - Resultado Geral", "BalanceteResultadoGeral1", Window,
     "Tfrm_cons_balancete"},

    // 271-Manutenção
    {"", "271-Manutenção", "Alteracusto1", SubMenu},
    {"Alteracusto1", "Custo e margem do produto", "Custoemargemdoproduto1", Window,
     "Tfrm_cue_margem", "cdsConsultaProduto"},
    {"Alteracusto1", "Estoque por lote", "Estoqueporlote1", Window, "Tfrm_Est_Lote"},
    {"Alteracusto1", "Cancela Nota Fiscal", "CancelaNotaFiscal1", Window, "Tfrm_cancela_nf",
     "cdsConsultaNf cdsConsultaNfItens cdsConsultaTitulo"},
    {"Alteracusto1", "Código produto", "Cdigoproduto1", Window, "Tfrm_altcodproduto",
     "cdsAltcodproduto", None, Notice::Message, kCodigoProdutoWarning, true},
    {"Alteracusto1", "Parametro empresa", "Parametroempresa1", Window, "Tfrm_altparamemp",
     "cdsAltParamEmp", None, Notice::Message, kParametroEmpresaWarning},
    {"Alteracusto1", "Complemento cliente", "Complementocliente1", Window, "Tfrm_comp_cliente",
     "cdsCompCliente"},
    {"Alteracusto1", "Complemento fornecedor", "Complementofornecedor1", Window,
     "Tfrm_com_fornecedor", "cdsCompFornecedor"},
    {"Alteracusto1", "Transferir pedido de carga", "ransferirpedidodecarga1", Window,
     "Tfrm_trans_carga"},

    // 281-Controle Entregas/Frete
    {"", "281-Controle Entregas/Frete", "Controlefrete1", SubMenu},
    {"Controlefrete1", "Cadastra frete", "Cadastrafrete1", Window, "Tfrm_cad_frete_nf",
     "cdsCompFornecedor cdsFreteNf"},
    {"Controlefrete1", "Baixa fretes pagos", "Baixafretespagos1", Window, "Tfrm_bx_frete_pg",
     "cdsCompFornecedor cdsFreteNf"},
    {"Controlefrete1", "Relátorio de fretes", "Reltoriodefretes1", Window, "Tfrm_rel_frete",
     "sdsRelFrete", TodayToToday},
    {"Controlefrete1", "Relátorios de fretes pagos", "Relatoriosdefretespagos", Window,
     "Tfrm_rel_fretes_pagos", "sdsRelFretesPagos", TodayToToday},
    {"Controlefrete1", "Relatório de kilometros rodados", "Relatriodekilometrosrodados1", Window,
     "Tfrm_cont_km", "sdsRelKmRodado", Last30Days},
    {"Controlefrete1", "Romaneio Carga Brontel", "RomaneioCargaBrontel1", Window, "Tfrm_romaneio"},
    {"Controlefrete1", "Relatório de cargas por entregador", "Relatriodecargasporentregador1",
     Window, "Tfrm_rel_cargas", "sdsRelCargas", Last30Days},
    {"Controlefrete1", "Romaneio de Cargas Novo", "RomaneiodeCargasNovo1", Window,
     "Tfrm_RomaneioCarga"},
    {"Controlefrete1", "Etiqueta de despacho", "Etiquetadedespacho1", Window, "Tfrm_etqdespacho"},

    // 211-CRM
    {"", "211-CRM", "CRM", SubMenu},
    {"CRM", "Iniciar Atendimento", "IniciarAtendimento1", Window, "Tfrm_agenda"},

    // 291-Atualização de dados
    {"", "291-Atualização de dados", "Atualizaodedados1", SubMenu},
    {"Atualizaodedados1", "Atualiza Dados Comissão\\Produtos", "AtualizaDados1", Window,
     "TFrm_Atualizacao", "", TodayToToday},
    {"Atualizaodedados1", " ", "N1", Nothing},
    {"Atualizaodedados1", "Recalcula Reserva Produtos", "RecalculaReserva1", Window,
     "Tfrm_recalc_reserva"},

    // 201-Controle Acesso
    {"", "201-Controle Acesso", "ControleAcesso1", SubMenu},
    {"ControleAcesso1", "Cadastro de Usuarios", "CadastrodeUsuarios1", AccessWindow},
    {"ControleAcesso1", "Cadastro de Perfil", "CadastrodePerfil1", AccessWindow},
};

} // namespace

// The span covers the whole static array in its display order and stays valid for the life of the
// program.
std::span<const MenuEntry> mainMenuEntries()
{
    return kEntries;
}

// Linear search in table order, where the first match wins. A second row with the same name would
// never be found, so names must stay unique.
const MenuEntry *findMenuEntry(const QString &name)
{
    // Names are compared as Latin-1, and every name in the table is plain letters and digits.
    for (const MenuEntry &entry : kEntries)
        if (name == QLatin1String(entry.name))
            return &entry;
    // An unknown name gives nullptr, which callers must check.
    return nullptr;
}

} // namespace quorin::menu

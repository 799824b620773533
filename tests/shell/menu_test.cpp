/*
 * Tests the main menu that buildMainMenu puts into a QMenuBar. It checks the exact item tree and
 * which items are enabled by what MenuDispatch has registered. It also checks that a window entry
 * shows its notice, closes its datasets, sets its date preset from the fixed Clock and shows the
 * window modally, and how report and handler-less entries behave. Registrations live in
 * MenuDispatch rather than in one menu, so a menu built later sees them, and TearDown clears them
 * together with the fixed clock. Windows are registered through the global pointers frm_fake and
 * frm_plain; the dispatch creates the window into the pointer and, as the tests check, sets it
 * back to null once the window is freed.
 */
#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/DataSet.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/menu/CommissionNotice.h"
#include "shell/menu/MainMenuBuilder.h"
#include "shell/menu/MainMenuTable.h"
#include "shell/menu/MenuDispatch.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>

using quorin::menu::MenuDispatch;

namespace {

// The menu as the users see it: each item indented under its menu, "caption = name".
const QStringList kExpectedMenu = {
    "211-Producao = Arquivo",
    "  &Processamento = Sair1",
    "    Fórmula = Frmula1",
    "    Planejar Produção = GerarOrdemdeProduo1",
    "    Gerar planejamento da produção = Gerarplanejamentodaproduo1",
    "    Gerar RHP = GerarRHP1",
    "    Gerar Lote / Corrigir data Fabricação e Vencimento = GerarLote1",
    "    Movimentação de perdas na RHP = Manunteodaordemdeproduo1",
    "    Movimentação da situação da  ordem de produção = Movimentaodasituaodaordemdeproduo1",
    "    Gerar Remessa para Esterilização = GerarRemessaparaEsterilizao1",
    "    Liberar RHP para venda = LiberarRHPparavenda1",
    "  Relatórios = Relatrios1",
    "    RHP por situação = Ordemdeproduoemaberto1",
    "    Perdas da produção = Perdasdaproduo1",
    "    Ordem de produção enviadas para esterilização = Ordemdeproduoenviadasparaesterilizao1",
    "    Ordem de produção em quarentena = OrdemdeProduoemquarentena1",
    "    Estoque de Matéria Prima disponível = EstoquedeMatriaPrimadisponvel1",
    "221-Rel. comercial = Relatorios",
    "  Venda Produto mês a mês = VendaProdutomesames1",
    "  Venda por cliente/vendedor = Vendaporcliente1",
    "  Venda analítco por cidade = Vendaporcidade1",
    "  Venda sintético por cidade = Vendasintticoporcidade1",
    "  Venda produto por cliente individual = Vendaprodutoporclienteindividual1",
    "  Venda produto por cliente = Vendaprodutoporcliente1",
    "  Venda produto por cliente/vendedor = Vendaprodutoporclientevendedor1",
    "  Venda produto por cliente agrupado = VendaprodutoporclienteAgrupadoporcliente1",
    "  Comissoes = Comissoes1",
    "    Comissão por vendedor = Comissoporvendedor2",
    "    Comissão por vendedor/cliente = Comissoporvendedorcliente2",
    "    Comissão por vendedor/fornecedor = Comissoporvendedorfornecedor2",
    "    Comissão por vendedor/cliente/produto = Comissoporvendedorclienteproduto1",
    "    Comissão por liquidez = Comissoporliquidez1",
    "    Comissão por pedido = Comissoporpedido1",
    "  Comissão por vendedor = Comissoporvendedor1",
    "  Comissão por vendedor/cliente = Comissoporvendedorcliente1",
    "  Comissão por vendedor/fornecedor = Comissoporvendedorfornecedor1",
    "  Rentabilidade = CMV1",
    "  Venda por vendedor produto = Vendaporvendedorproduto1",
    "  Preço médio de venda por produto = Preomdiodevendaporproduto1",
    "  Venda por linha de produto = Vendaporlinhadeproduto1",
    "  Venda por vendedor = Vendaporvendedor1",
    "  Venda por fornecedor = Vendaporfornecedor1",
    "  Sugestão de compras = Sugestodecompras1",
    "  Bonificação a clientes = Bonificacao",
    "  Bonificação por produto = Bonificaoporproduto1",
    "  Troca de mercadoria = rocademercadoria1",
    "  Venda por prazo médio = Vendaporprazomdio1",
    "  Venda por vendedor cliente = Vendaporvendedorcliente1",
    "  Venda por vendedor cliente - Analítico = Vendaporvendedorcliente2",
    "  Venda de produtos por vendedor = Vendadeprodutosporvendedor1",
    "  Venda por rede de vendas = Vendaporredecliente1",
    "  Venda sintético por tipo de cliente = Vendaportipodecliente1",
    "  Venda por região do Brasil = VendaporregiodoBrasil1",
    "  Pedidos / Orçamentos = Pedidos1",
    "    Em aberto = Emaberto1",
    "    Em aberto por produto = Emabertoporproduto1",
    "    Todos por vendedor = odosporvendedor1",
    "    Orçamentos em aberto = Oramentosemaberto1",
    "231-Rel. Cadastros = RelCadastros1",
    "  Clientes por vendedor = Clientesporvendedor1",
    "  Clientes por rede de vendas = Clientesporrededevendas1",
    "  Clientes Novos Via Mobile = ClientesNovosViaMobile1",
    "241-Rel. produtos = Relatoriosestoque1",
    "  Estoque atual = Estoqueatual",
    "  Estoque por fornecedor = Estoqueporfornecedor1",
    "  Lista para contagem = listaparacontagem",
    "  Lista para contagem por fornecedor = Listaparacontagemporfornecedor1",
    "  Custo por produto = Custoporproduto1",
    "  Custo produto por fornecedor = Custoprodutoporfornecedor1",
    "  Produto sem cadastro fiscal = Produtosemcadastrofiscal1",
    "  Produto sem comissão cadastrada = Produtosemcadastrodecomisso1",
    "  Código de barra produto = Cdigodebarraproduto1",
    "  Produtos cortados via pedidos mobile = Produtoscortadosviapedidosmobile1",
    "  Rastreabilidade por lote = Rastreabilidadeporlote1",
    "  Rastreabilidade Inversa por lote = RastreabilidadeInversaporlote1",
    "  Posição de estoque por data = Posiodeestoquepordata1",
    "  Catalogo de produtos = Catalogodeprodutos1",
    "  Produtos vendidos por lote = Produtosvendidosporlote1",
    "251-Fiscal = RelFiscal1",
    "  2511 - Notas Canceladas = NotasCanceladas1",
    "  2512 - Notas Fiscais Emitidas = NotasFiscaisEmitidas1",
    "  2513 - Espelho de nota fiscal de entrada = N2513Espelhodenotafiscaldeentrada1",
    "  2514 - Notas fiscais emitidas por remessa = N2514Notasficaisemitidasporremessa1",
    "  2515 - Notas fiscais de entrada = N2515Notasfiscaisdeentrada1",
    "  2516 - SPED Fiscal = N2516SPEDFISCAL1",
    "  2517 - Resumo apuração ICMS = N2517ResumoapuraoICMS1",
    "261-Consultas = Consultas",
    "  Nota Fiscal Saída = NotaFiscal1",
    "  Nota Fiscal Entrada = NotaFiscalEntrada1",
    "  Consulta Movimento Estoque = ConsultaMovimentoEstoque1",
    "  Consulta Situação do Produto = ConsultaSituaodoProduto1",
    "  Consulta venda de cliente por vendedor (Excel) = Consultavendadeclienteporvendedor1",
    "  Consulta clientes cadastrados por vendedor (Excel) = ConsultaclientescadastradosporvendedorExcel1",
    "  Consulta Preço de Venda / Estoque = ConsultaPreodeVendaEstoque1",
    "  Consulta Conexão Mobile = ConsultaConexoMobile1",
    "  Consulta Rastreabilidade Inversa por Lote = ConsultaRastreabilidadeInversaporlote1",
    "  Consulta Movimentos Realizados por RHP = ConsultaMovimentosRealizadosporRHP1",
    "  Consulta Pedidos a entregar = ConsultaPedidosaentregar1",
    "  Balancete - Resultado Geral = BalanceteResultadoGeral1",
    "271-Manutenção = Alteracusto1",
    "  Custo e margem do produto = Custoemargemdoproduto1",
    "  Estoque por lote = Estoqueporlote1",
    "  Cancela Nota Fiscal = CancelaNotaFiscal1",
    "  Código produto = Cdigoproduto1",
    "  Parametro empresa = Parametroempresa1",
    "  Complemento cliente = Complementocliente1",
    "  Complemento fornecedor = Complementofornecedor1",
    "  Transferir pedido de carga = ransferirpedidodecarga1",
    "281-Controle Entregas/Frete = Controlefrete1",
    "  Cadastra frete = Cadastrafrete1",
    "  Baixa fretes pagos = Baixafretespagos1",
    "  Relátorio de fretes = Reltoriodefretes1",
    "  Relátorios de fretes pagos = Relatoriosdefretespagos",
    "  Relatório de kilometros rodados = Relatriodekilometrosrodados1",
    "  Romaneio Carga Brontel = RomaneioCargaBrontel1",
    "  Relatório de cargas por entregador = Relatriodecargasporentregador1",
    "  Romaneio de Cargas Novo = RomaneiodeCargasNovo1",
    "  Etiqueta de despacho = Etiquetadedespacho1",
    "211-CRM = CRM",
    "  Iniciar Atendimento = IniciarAtendimento1",
    "291-Atualização de dados = Atualizaodedados1",
    "  Atualiza Dados Comissão\\Produtos = AtualizaDados1",
    "    = N1",
    "  Recalcula Reserva Produtos = RecalculaReserva1",
    "201-Controle Acesso = ControleAcesso1",
    "  Cadastro de Usuarios = CadastrodeUsuarios1",
    "  Cadastro de Perfil = CadastrodePerfil1",
};

// Writes each action as two spaces per depth, its caption, " = " and its object name, and recurses
// into submenus, so the output has the form of kExpectedMenu.
void describe(const QList<QAction *> &actions, int depth, QStringList &out)
{
    for (const QAction *a : actions) {
        out << QString(depth * 2, ' ') + a->text() + " = " + a->objectName();
        if (a->menu())
            describe(a->menu()->actions(), depth + 1, out);
    }
}

// A window with the controls the menu presets.
class FakeWindow : public quorin::QuorinWindow
{
public:
    // The starting values are markers. A preset must replace the dates of both pickers, keep the
    // 10:30 time of the first, and leave the year combo on "2007" unless the entry asks for an
    // empty year.
    FakeWindow()
    {
        setObjectName("frm_fake");
        DateTimePicker1 = new QDateTimeEdit(QDateTime(QDate(2000, 1, 1), QTime(10, 30)), this);
        DateTimePicker1->setObjectName("DateTimePicker1");
        DateTimePicker2 = new QDateEdit(QDate(2000, 1, 2), this);
        DateTimePicker2->setObjectName("DateTimePicker2");
        CmBxAno = new QComboBox(this);
        CmBxAno->setObjectName("CmBxAno");
        CmBxAno->setEditable(true);
        CmBxAno->addItems({"2006", "2007", "2008"});
        CmBxAno->setCurrentIndex(1);
    }
    QDateTimeEdit *DateTimePicker1;
    QDateEdit *DateTimePicker2;
    QComboBox *CmBxAno;
};

// Null until the dispatch creates the window into it; the tests expect it to be null again after
// each open.
FakeWindow *frm_fake = nullptr;

// A window without pickers.
class PlainWindow : public quorin::QuorinWindow
{
};
// Registered for an entry that has a preset, so that opening fails because the window has no
// pickers.
PlainWindow *frm_plain = nullptr;

} // namespace

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override { quorin::menu::buildMainMenu(&menu); }
    // Resets the fixed clock and clears every registration, so each test starts with nothing
    // registered.
    void TearDown() override
    {
        quorin::Clock::setFixed({});
        MenuDispatch::clear();
    }

    // Searches the whole menu tree by object name and returns null for a name that is not in it.
    QAction *item(const QString &name) const { return menu.findChild<QAction *>(name); }

    // Declared before menu, so the recorder is built first and destroyed last.
    quorin::ScriptedDialogs dialogs;
    QMenuBar menu;
};

TEST_F(MenuTest, HoldsEveryItemInOrderWithItsCaptionAndName)
{
    QStringList built;
    describe(menu.actions(), 0, built);
    EXPECT_EQ(built.size(), 127);
    // Runs to the longer of the two lists, and value() gives an empty string past the end, so a
    // missing or extra item shows as a mismatch at its position.
    for (int i = 0; i < std::max(built.size(), kExpectedMenu.size()); ++i)
        EXPECT_EQ(built.value(i), kExpectedMenu.value(i)) << "item " << i + 1;

    // Only "Código produto" is hidden as stored.
    QStringList hidden;
    // Actions with an empty object name are skipped; every named one except Cdigoproduto1 must be
    // visible.
    for (const QAction *a : menu.findChildren<QAction *>())
        if (!a->objectName().isEmpty() && !a->isVisible())
            hidden << a->objectName();
    EXPECT_EQ(hidden, QStringList{"Cdigoproduto1"});
}

TEST_F(MenuTest, AnItemIsUsableOnlyOnceWhatItRunsIsRegistered)
{
    const struct {
        const char *name;
        bool enabled;
    } before[] = {
        {"Relatorios", true},          {"Comissoes1", true},
        {"Vendaporvendedor1", false},  {"Emaberto1", false},
        {"Cdigodebarraproduto1", true}, {"Comissoporvendedor1", true},
        {"N1", true},                  {"CadastrodeUsuarios1", true},
    };
    // Before anything is registered, menus and items that need no registration are enabled, while
    // the window entry Vendaporvendedor1 and the report entry Emaberto1 are not.
    for (const auto &c : before)
        EXPECT_EQ(item(c.name)->isEnabled(), c.enabled) << c.name;

    // Registering one window enables that window entry, and setting a report runner enables report
    // entries such as Emaberto1 and listaparacontagem. The unregistered window entry
    // Vendaporvendedorproduto1 stays off.
    MenuDispatch::registerWindow("Vendaporvendedor1", frm_fake);
    MenuDispatch::setReportRunner([](const QString &) {});
    EXPECT_TRUE(item("Vendaporvendedor1")->isEnabled());
    EXPECT_TRUE(item("Emaberto1")->isEnabled());
    EXPECT_TRUE(item("listaparacontagem")->isEnabled());
    EXPECT_FALSE(item("Vendaporvendedor2") && item("Vendaporvendedor2")->isEnabled());
    EXPECT_FALSE(item("Vendaporvendedorproduto1")->isEnabled());

    // A menu built later finds them usable too.
    QMenuBar later;
    // Registrations made before a menu is built apply to that menu too.
    quorin::menu::buildMainMenu(&later);
    EXPECT_TRUE(later.findChild<QAction *>("Vendaporvendedor1")->isEnabled());
}

// Every window entry of the menu: its notice first, then the window with its datasets
// closed and its preset set, shown modally, freed afterwards.
TEST_F(MenuTest, OpensEveryWindowWithItsNoticeAndPreset)
{
    using quorin::menu::Preset;
    // The window entries with a preset; every other one leaves the window's pickers alone.
    const struct {
        Preset preset;
        QStringList entries;
    } presets[] = {
        {Preset::TodayToToday,
         {"Vendaporcliente1", "Vendaporcidade1", "Vendaprodutoporcliente1", "VendaprodutoporclienteAgrupadoporcliente1",
          "Comissoporvendedor2", "Comissoporvendedorcliente2", "Comissoporvendedorfornecedor2",
          "Comissoporvendedorcliente1", "Comissoporvendedorfornecedor1", "CMV1", "Vendaporvendedorproduto1",
          "Vendaporfornecedor1", "Bonificacao", "Vendaporprazomdio1", "Vendaporvendedorcliente1",
          "Vendadeprodutosporvendedor1", "Vendaporredecliente1", "NotasCanceladas1", "Reltoriodefretes1",
          "Relatoriosdefretespagos", "AtualizaDados1"}},
        {Preset::Last30Days,
         {"Preomdiodevendaporproduto1", "Vendaporlinhadeproduto1", "Vendaporvendedor1", "rocademercadoria1",
          "Relatriodekilometrosrodados1", "Relatriodecargasporentregador1"}},
        {Preset::Last180Days, {"Sugestodecompras1"}},
        {Preset::CurrentMonth,
         {"Vendaprodutoporclientevendedor1", "Comissoporvendedorclienteproduto1", "Bonificaoporproduto1",
          "Produtoscortadosviapedidosmobile1", "NotasFiscaisEmitidas1", "N2515Notasfiscaisdeentrada1"}},
        {Preset::EmptyYear, {"VendaProdutomesames1"}},
    };
    // The three commission entries expect this notice.
    const QString commission = quorin::menu::commissionNoticeText(quorin::menu::CommissionBasis::ProductPercentages);
    const QHash<QString, QString> notices = {
        {"Comissoporvendedorcliente2", commission},
        {"Comissoporvendedorfornecedor2", commission},
        {"Comissoporvendedorclienteproduto1", commission},
        {"Cdigoproduto1", "A T E N Ç Ã O : Cuidado com códigos já existentes."},
        {"Parametroempresa1", "A T E N Ç Ã O : Alterando dados, muitas informações mudarão."},
    };
    // The pickers each period preset sets, on days that tell the presets apart: mid-month,
    // the last day of a month whose 30 days back is its first, and February of a leap year.
    const struct {
        // Worked days: from 15 March 2025, 30 days back is 13 February and 180 days back is 16
        // September 2024. From 31 March, 30 days back is 1 March. In February 2024 the current
        // month ends on the 29th.
        QDate today;
        Preset preset;
        QDate start;
        QDate end;
    } periods[] = {
        {{2025, 3, 15}, Preset::TodayToToday, {2025, 3, 15}, {2025, 3, 15}},
        {{2025, 3, 15}, Preset::Last30Days, {2025, 2, 13}, {2025, 3, 15}},
        {{2025, 3, 15}, Preset::Last180Days, {2024, 9, 16}, {2025, 3, 15}},
        {{2025, 3, 15}, Preset::CurrentMonth, {2025, 3, 1}, {2025, 3, 31}},
        {{2025, 3, 31}, Preset::TodayToToday, {2025, 3, 31}, {2025, 3, 31}},
        {{2025, 3, 31}, Preset::Last30Days, {2025, 3, 1}, {2025, 3, 31}},
        {{2025, 3, 31}, Preset::Last180Days, {2024, 10, 2}, {2025, 3, 31}},
        {{2025, 3, 31}, Preset::CurrentMonth, {2025, 3, 1}, {2025, 3, 31}},
        {{2024, 2, 10}, Preset::TodayToToday, {2024, 2, 10}, {2024, 2, 10}},
        {{2024, 2, 10}, Preset::Last30Days, {2024, 1, 11}, {2024, 2, 10}},
        {{2024, 2, 10}, Preset::Last180Days, {2023, 8, 14}, {2024, 2, 10}},
        {{2024, 2, 10}, Preset::CurrentMonth, {2024, 2, 1}, {2024, 2, 29}},
    };
    // Gives the preset of the first group that lists the entry, or None for an entry listed in no
    // group.
    const auto presetOf = [&](const QString &entry) {
        for (const auto &p : presets)
            if (p.entries.contains(entry))
                return p.preset;
        return Preset::None;
    };

    // The datasets the entries close, open before each click.
    QObject dmQuorin, dmProducao;
    // Named so that a token such as "dmProducao.X" in an entry's closes list resolves to this
    // module.
    dmQuorin.setObjectName("dmQuorin");
    dmProducao.setObjectName("dmProducao");
    MenuDispatch::registerDataModule(&dmQuorin);
    MenuDispatch::registerDataModule(&dmProducao);
    for (const quorin::menu::MenuEntry &entry : quorin::menu::mainMenuEntries()) {
        // Each entry's closes list is split on spaces. A token with the "dmProducao." prefix names
        // a dataset of the production module by the part after the dot; any other token names a
        // dataset of the general module. Each dataset gets one field, COD.
        for (const QString &token : QString::fromUtf8(entry.closes).split(' ', Qt::SkipEmptyParts)) {
            const bool production = token.startsWith("dmProducao.");
            auto *dataSet = new quorin::data::DataSet(production ? &dmProducao : &dmQuorin);
            dataSet->setObjectName(production ? token.mid(token.indexOf('.') + 1) : token);
            dataSet->addField({"COD"});
        }
    }
    // Every dataset made above, reopened before each click.
    const auto dataSets =
        dmQuorin.findChildren<quorin::data::DataSet *>() + dmProducao.findChildren<quorin::data::DataSet *>();

    QSet<QString> walked;
    for (const QDate today : {QDate(2025, 3, 15), QDate(2025, 3, 31), QDate(2024, 2, 10)}) {
        // Fixed at 09:00 on each day, so the period presets are computed from that day.
        quorin::Clock::setFixed(QDateTime(today, QTime(9, 0)));
        for (const quorin::menu::MenuEntry &entry : quorin::menu::mainMenuEntries()) {
            // Only window entries are opened here; reports and handler-less entries are covered by
            // the other tests.
            if (entry.action != quorin::menu::ItemAction::Window)
                continue;
            const QString name = QString::fromUtf8(entry.name);
            SCOPED_TRACE(name.toStdString() + " on " + today.toString(Qt::ISODate).toStdString());
            walked << name;
            const Preset preset = presetOf(name);
            // FakeWindow's starting dates, kept when no period row matches; entries with no
            // preset, and EmptyYear entries, match none.
            QDate start(2000, 1, 1), end(2000, 1, 2); // untouched
            for (const auto &p : periods) {
                if (p.today == today && p.preset == preset) {
                    start = p.start;
                    end = p.end;
                }
            }
            // Only EmptyYear clears the year; every other entry must leave "2007".
            const QString year = preset == Preset::EmptyYear ? "" : "2007";

            // Registered anew each time, since the previous open freed the window and set frm_fake
            // back to null.
            MenuDispatch::registerWindow(name, frm_fake);
            // Reopens all datasets, so the check below can tell which ones the entry closed.
            for (auto *dataSet : dataSets)
                dataSet->createDataSet();
            dialogs.clear();
            QPointer<FakeWindow> shown;
            // Runs when the window is shown modally, so it sees the state after the notice, the
            // closing and the preset; returning 1 ends the modal call with that result.
            dialogs.onModal([&](QDialog *d) {
                shown = dynamic_cast<FakeWindow *>(d);
                EXPECT_EQ(frm_fake, d);
                EXPECT_EQ(frm_fake->DateTimePicker1->date(), start);
                EXPECT_EQ(frm_fake->DateTimePicker1->time(), QTime(10, 30));
                EXPECT_EQ(frm_fake->DateTimePicker2->date(), end);
                EXPECT_EQ(frm_fake->CmBxAno->currentText(), year);
                return 1;
            });
            // trigger does nothing on a disabled action, so the item hidden as stored is also
            // enabled.
            if (!item(name)->isVisible()) { // as a right on "Código produto" shows it
                item(name)->setVisible(true);
                item(name)->setEnabled(true);
            }
            item(name)->trigger();

            const QString notice = notices.value(name);
            // One record for the modal call, plus one for a notice, which comes first.
            ASSERT_EQ(dialogs.shown().size(), notice.isEmpty() ? 1 : 2);
            EXPECT_EQ(dialogs.shown().last().kind, "modal");
            if (!notice.isEmpty()) {
                const auto &shownNotice = dialogs.shown().first();
                EXPECT_EQ(shownNotice.text, notice);
                const bool isCommission = notice == commission;
                // Commission notices carry their own title and a warning icon; the other two
                // notices use the title "Quorin" and no icon.
                EXPECT_EQ(shownNotice.title, isCommission ? QString("Informações importantes sobre comissão.")
                                                          : QString("Quorin"));
                EXPECT_EQ(shownNotice.icon, isCommission ? quorin::MessageIcon::Warning : quorin::MessageIcon::None);
            }
            // The QPointer goes null once the window object is deleted.
            EXPECT_TRUE(shown.isNull()) << "the window is freed when it closes";
            EXPECT_EQ(frm_fake, nullptr);
            // Vendaporvendedor1 closes sdsvndvendedor, while sdsSugCompras, which this entry does
            // not name, stays open.
            if (name == "Vendaporvendedor1") {
                EXPECT_FALSE(dmQuorin.findChild<quorin::data::DataSet *>("sdsvndvendedor")->isActive());
                EXPECT_TRUE(dmQuorin.findChild<quorin::data::DataSet *>("sdsSugCompras")->isActive());
            }
        }
    }
    // No entry named above is missing from the menu's window entries.
    for (const auto &p : presets)
        for (const QString &entry : p.entries)
            EXPECT_TRUE(walked.contains(entry)) << entry.toStdString();
    // Together with the loop above, this makes a name mistyped in the tables fail here instead of
    // silently testing nothing.
    for (const QString &entry : notices.keys())
        EXPECT_TRUE(walked.contains(entry)) << entry.toStdString();
}

TEST_F(MenuTest, TheCommissionNoticeHasSevenLines)
{
    const QStringList lines =
        quorin::menu::commissionNoticeText(quorin::menu::CommissionBasis::ProductPercentages).split('\n');
    // The notice is split on newlines into seven lines; the second, fourth and sixth lines are
    // each 69 spaces.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QString("1. Antes de rodar o relátorio, atualize os dados."));
    EXPECT_EQ(lines[1], QString(69, ' '));
    EXPECT_EQ(lines[3], QString(69, ' '));
    EXPECT_EQ(lines[5], QString(69, ' '));
    EXPECT_EQ(lines[6], QString("\"Rel. Produtos > Produtos sem comissão cadastrada\""));
}

TEST_F(MenuTest, AnErrorWhileOpeningAWindowEndsTheActionSilently)
{
    // In the first case the factory throws a UserError instead of returning a window. In the
    // second, Vendaporvendedorproduto1 has the TodayToToday preset, which the PlainWindow without
    // pickers cannot take. In the third, no data module is registered in this test, so the
    // datasets Vendaporlinhadeproduto1 closes cannot be found.
    const struct {
        const char *what;
        const char *item;
        std::function<void()> registerIt;
    } cases[] = {
        {"the window cannot be created", "Vendaporlinhadeproduto1",
         [] {
             MenuDispatch::registerWindow("Vendaporlinhadeproduto1",
                                          []() -> QDialog * { throw quorin::UserError("falhou"); }, [] {});
         }},
        {"the window lacks its pickers", "Vendaporvendedorproduto1",
         [] { MenuDispatch::registerWindow("Vendaporvendedorproduto1", frm_plain); }},
        {"its dataset cannot be found", "Vendaporlinhadeproduto1",
         [] { MenuDispatch::registerWindow("Vendaporlinhadeproduto1", frm_fake); }},
    };
    // Each case must end with no box shown and both global window pointers null.
    for (const auto &c : cases) {
        c.registerIt();
        dialogs.clear();
        item(c.item)->trigger();
        EXPECT_TRUE(dialogs.shown().isEmpty()) << c.what << ": " << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(frm_plain, nullptr) << c.what;
        EXPECT_EQ(frm_fake, nullptr) << c.what;
    }
}

TEST_F(MenuTest, ReportsMessagesAndEntriesWithoutHandler)
{
    QStringList ran;
    // The runner records each report name and throws for rptrelcue, the report Custoporproduto1
    // runs.
    MenuDispatch::setReportRunner([&](const QString &report) {
        ran << report;
        if (report == "rptrelcue")
            throw quorin::UserError("Relatório falhou");
    });
    for (const char *name : {"Emaberto1", "Emabertoporproduto1", "listaparacontagem", "Produtosemcadastrodecomisso1",
                             "Custoporproduto1"})
        item(name)->trigger();
    // Each entry runs its own report, in trigger order; the throw becomes a single error box with
    // its text, and the four earlier reports show nothing.
    EXPECT_EQ(ran, QStringList({"rptpedidosaberto", "rptpedidosabertoprod", "rptrelprod", "rptrelprodsemcomissao",
                                "rptrelcue"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QString("Relatório falhou"));
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);

    dialogs.clear();
    // Entries without a handler, including the menu title Relatorios, do nothing and show nothing.
    for (const char *name : {"Ordemdeproduoenviadasparaesterilizao1", "OrdemdeProduoemquarentena1",
                             "Comissoporvendedor1", "N1", "Relatorios"})
        item(name)->trigger();
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Cdigodebarraproduto1 shows a fixed blocked-function message titled "Quorin" with no icon.
    item("Cdigodebarraproduto1")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QString("Função bloqueada para executar neste SO"));
    EXPECT_EQ(dialogs.shown().first().title, "Quorin");
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::None);
}

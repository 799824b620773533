#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "production/losses/unt_man_ordem_producao.h"
#include "production/lotstock/unt_Est_Lote.h"
#include "production/release/unt_liberar_rhp_venda.h"
#include "production/reports/unt_rel_rastreabilidade_inversa.h"
#include "production/shipment/unt_gera_remessa_esterilizacao.h"
#include "production/workflow/SterilisationWindows.h"
#include "production/workflow/unt_mov_sit_ordem_producao.h"
#include "shell/menu/MenuDispatch.h"
#include "platform/ui/EnterNavigation.h"
#include "tests/production/SterilisationWindowsFixture.h"
#include "tests/support/FocusTakingDialogs.h"
#include "tests/support/TableReads.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

// The three windows on the demo database, driven through their widgets.
class SterilisationWindows : public SterilisationWindowsFixture
{
protected:
    static QVariant value(const QString &sql)
    {
        QSqlQuery q(dm_modulo->conexao());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    // Space on every secondary lot of a material already chosen above: one lot each.
    static void keepOneLotPerMaterial(Tfrm_liberar_rhp_venda &window)
    {
        quorin::data::DataSet &lots = *window.DBGrid3->dataSet();
        int previous = 0;
        for (int row = 1; row <= lots.recordCount(); ++row) {
            lots.setRecNo(row);
            const int material = lots.fieldByName("COD_PRODUTO")->asInteger();
            if (material == previous) {
                QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
                QCoreApplication::sendEvent(window.DBGrid3, &space);
            }
            previous = material;
        }
    }

    // An RHP in production with its lot: the first tab of the status window lists it.
    static QString lottedRhp()
    {
        return value("SELECT FIRST 1 COD_RHP FROM ORDEM_PRODUCAO WHERE STATUS = 1"
                     " AND SITUACAO = 'ABERTA' AND COD_LOTE <> 'G'").toString();
    }

    static void leave(QWidget *field)
    {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
    }

    // The shipment window shown as in the program, a shipment started with "Nova".
    static void startShipment(Tfrm_GeraRemessaEsterilizacao &window)
    {
        quorin::EnterNavigation::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        window.BtBtnNova->click();
    }
};

TEST_F(SterilisationWindows, MenuEntriesOpenTheWindows)
{
    quorin::production::registerSterilisationWindows();
    for (const char *item : {"Movimentaodasituaodaordemdeproduo1", "GerarRemessaparaEsterilizao1",
                             "LiberarRHPparavenda1"})
        EXPECT_TRUE(quorin::menu::MenuDispatch::isAvailable(item)) << item;
}

// Tab 1 lists each RHP of the twice-invoiced shipment once, and its save checks the
// report number against its confirmation.
TEST_F(SterilisationWindows, SterilisationReturnConfirmsTheReportNumberAtSave)
{
    Tfrm_MovSitOrdemProducao window;
    window.PageControl1->setCurrentIndex(1);
    window.edtNumRemessa->setText("20");
    window.btnRetEsterilizacao->click();
    EXPECT_EQ(window.grdRetEsterilizacao->dataSet()->recordCount(), 2);
    EXPECT_TRUE(window.grpLaudoEsterilizacao->isEnabled());

    window.edtNumlaudoEst->setText("EB-20");
    window.edtConfNumlaudoEst->setText("EB-21");
    leave(window.edtConfNumlaudoEst);
    EXPECT_EQ(dialogs.lastText(), "Número do laudo não confere");
    window.btnSalvar->setEnabled(true); // enabled earlier by another tab
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "Número do laudo não confere ou não informado");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_REMESSA_ESTERILIZACAO = 20 AND STATUS = 3").toInt(), 0);

    window.edtConfNumlaudoEst->setText("EB-20");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "Data e Status de retorno de esterilização gravado com sucesso !");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_REMESSA_ESTERILIZACAO = 20"
                    " AND (STATUS <> 3 OR NUM_LAUDO_ESTERILIZACAO <> 'EB-20')").toInt(),
              0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM LOG_MOV_OP WHERE STATUS_ANTERIOR = 2 AND STATUS_NOVO = 3"
                    " AND DATA = DATE '2026-03-15'").toInt(),
              2);
    // The list is closed: a second save writes nothing.
    window.btnSalvar->click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM LOG_MOV_OP WHERE DATA = DATE '2026-03-15'").toInt(), 2);
}

// Tabs 1 to 3 show each RHP of the shipment once with the lowest number and the earliest
// date among its shipment order's invoices of company 1, and find them through that
// order: a search reads fewer invoices than the company has issued. With its invoices
// but not flagged invoiced, the order lists nothing.
TEST_F(SterilisationWindows, ShipmentTabsShowTheOrdersFirstInvoiceReadingOnlyItsInvoices)
{
    // Shipment 20's order (1881) has invoices 1380 (4 Dec) and 1381; a third one has a
    // higher number and an earlier date, and the other company's order 1881 an invoice
    // lower and earlier still.
    execute("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PEDIDO, DAT_EMISSAO, STA_DEV_CANCEL)"
            " VALUES (1, 1382, '01', 1881, DATE '2026-12-01', 'N')");
    execute("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PEDIDO, DAT_EMISSAO, STA_DEV_CANCEL)"
            " VALUES (2, 5, '01', 1881, DATE '2026-01-02', 'N')");
    const int invoices = value("SELECT COUNT(*) FROM NOTA_CAB WHERE COD_EMP = 1").toInt();

    Tfrm_MovSitOrdemProducao window;
    struct Tab {
        int index;
        QLineEdit *shipment;
        QPushButton *search;
        quorin::data::DBGrid *grid;
        const char *number;
        QStringList rows; // RHP, lot, invoice, issue date
        const char *nothing;
    };
    const Tab tabs[] = {
        {1, window.edtNumRemessa, window.btnRetEsterilizacao, window.grdRetEsterilizacao, "20",
         {"1126038|138K26|1380|2026-12-01", "1126039|139K26|1380|2026-12-01"},
         "Não existe Ordem de Produção a processar o retorno de remessa de esterilização!"},
        {2, window.edtNumRemTesteEst, window.btnBuscaRemTesteEst, window.grdEnvTesteEst, "19",
         {"1126036|136K26|1379|2026-11-23", "1126037|137K26|1379|2026-11-23"},
         "Não existe Ordem de Produção a processar remessa para teste de esterilidade !"},
        {3, window.edtNumRemRetTesteESt, window.btnBuscaRetTesteESt, window.grdRetTesteEst, "18",
         {"1126034|134K26|1378|2026-11-12", "1126035|135K26|1378|2026-11-12"},
         "Não existe Ordem de Produção a processar retorno do teste de esterilidade !"},
    };
    const QString flag = QStringLiteral("UPDATE PEDIDO_CAB SET SIT_FATURADO = '%1' WHERE COD_EMP = 1 AND COD_PEDIDO IN"
                                        " (SELECT COD_PEDIDO_ENV_ESTERILIZACAO FROM ORDEM_PRODUCAO"
                                        "  WHERE COD_REMESSA_ESTERILIZACAO = %2)");
    const QSqlDatabase production = dmProducao->SQLCntBanco().database();
    for (const Tab &tab : tabs) {
        SCOPED_TRACE(tab.index);
        window.PageControl1->setCurrentIndex(tab.index);
        tab.shipment->setText(tab.number);
        execute(flag.arg("N", tab.number));
        tab.search->click();
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(tab.nothing));
        EXPECT_EQ(tab.grid->dataSet()->recordCount(), 0);
        execute(flag.arg("S", tab.number));
        const qint64 before = quorin::test::recordsRead(production, "NOTA_CAB");
        tab.search->click();
        const qint64 read = quorin::test::recordsRead(production, "NOTA_CAB") - before;

        QStringList rows;
        quorin::data::DataSet &list = *tab.grid->dataSet();
        for (list.first(); !list.eof(); list.next())
            rows << QStringList{list.fieldByName("COD_RHP")->asString(), list.fieldByName("COD_LOTE")->asString(),
                                list.fieldByName("COD_NOTA_FISCAL")->asString(),
                                list.fieldByName("DAT_EMISSAO")->asDate().toString(Qt::ISODate)}
                        .join('|');
        EXPECT_EQ(rows, tab.rows);
        EXPECT_LT(read, invoices);
    }
}

// The lists the production windows only append to open with every column of their
// table and no row, without reading the table.
TEST_F(SterilisationWindows, AppendOnlyListsOpenWithoutReadingTheirTables)
{
    const struct {
        const char *list, *table;
    } lists[] = {
        {"cdsOrdemProd", "ORDEM_PRODUCAO"},       {"cdsLogMovOP", "LOG_MOV_OP"},
        {"cdsGeraPedido", "PEDIDO_CAB"},          {"cdsGeraPedItem", "PEDIDO_ITEM"},
        {"cdsIncluiEstLote", "ESTOQUE_LOTE_VENDA"}, {"cdsPerdasOP", "PERDA_PRODUCAO"},
    };
    const QSqlDatabase production = dmProducao->SQLCntBanco().database();
    for (const auto &l : lists) {
        SCOPED_TRACE(l.list);
        ASSERT_GT(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(l.table)).toInt(), 0);
        auto &list = dmProducao->cds(l.list);
        const qint64 before = quorin::test::recordsRead(production, l.table);
        list.open();
        EXPECT_EQ(quorin::test::recordsRead(production, l.table) - before, 0);
        EXPECT_EQ(list.recordCount(), 0);
        EXPECT_EQ(list.fieldCount(),
                  value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'")
                            .arg(l.table))
                      .toInt());
        list.close();
    }
}

TEST_F(SterilisationWindows, TestDispatchWantsAChosenLaboratory)
{
    Tfrm_MovSitOrdemProducao window;
    window.PageControl1->setCurrentIndex(2);
    window.edtNumRemTesteEst->setText("19");
    window.btnBuscaRemTesteEst->click();
    ASSERT_EQ(window.grdEnvTesteEst->dataSet()->recordCount(), 2);
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "Escolha a empresa responsável pelo teste de esterilidade.");
    ASSERT_TRUE(window.dbLkpCliente->setKeyValue(902));
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "Data e Status de envio para teste de esterilidade gravado com sucesso !");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_REMESSA_ESTERILIZACAO = 19"
                    " AND STATUS = 4 AND COD_EMP_RESP_TESTE_ESTERILIDADE = 902").toInt(),
              value("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_REMESSA_ESTERILIZACAO = 19").toInt());
}

TEST_F(SterilisationWindows, ShipmentRefusesBadInputThenSavesAndPrints)
{
    Tfrm_GeraRemessaEsterilizacao window;
    const int orders = value("SELECT COUNT(*) FROM PEDIDO_CAB").toInt();
    window.BtBtnNova->click();
    EXPECT_EQ(window.DBGrid1->dataSet()->recordCount(), 2);
    const QString shipment = window.edtNumRemessa->text();
    EXPECT_EQ(shipment, "22");

    struct Case {
        const char *boxes, *value;
        bool chooseBoth;
        const char *message;
    };
    const Case cases[] = {
        {"", "4,50", true, "Quantidade e valor devem ser preenchidos!"},
        {"12a", "4,50", true, "Quantidade não pode ser menor que 1 !"},
        {"12", "4,5x", true, "Valor unitário inválido: 4,5x"},
        {"12", "0,50", true, "Valor não pode ser menor que 1 !"},
        {"12", "1.500,00", false, "Escolha a empresa responsável pela esterilização."},
        {"999999999", "999.999.999,99", true, "Um número passa do limite que o banco de dados guarda."},
    };
    for (const Case &c : cases) {
        window.edtQtdCx->setText(c.boxes);
        window.edtVlrUnit->setText(c.value);
        if (c.chooseBoth) {
            window.dbLkpCliente->setKeyValue(901);
            window.dbLkpTransportadora->setKeyValue(10);
        } else {
            window.dbLkpCliente->clearChoice();
        }
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message)) << c.boxes << " " << c.value;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM PEDIDO_CAB").toInt(), orders);

    window.dbLkpCliente->setKeyValue(901);
    window.edtQtdCx->setText("12");
    window.edtVlrUnit->setText("1500");
    leave(window.edtVlrUnit);
    EXPECT_EQ(window.edtVlrUnit->text(), "1.500,00");
    EXPECT_EQ(window.edtTotNota->text(), "18000,00");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "Data e Número de remessa gravada com sucesso");
    EXPECT_EQ(value("SELECT VLR_TOTAL_BRUTO || '|' || COD_TRANSPORTADORA FROM PEDIDO_CAB"
                    " WHERE COD_PEDIDO = (SELECT MAX(COD_PEDIDO) FROM PEDIDO_CAB)").toString(),
              "18000.00|10");
    EXPECT_FALSE(window.btnSalvar->isEnabled());

    // A number that is not one is refused before the report asks for its output.
    dialogs.input("abc");
    window.BtBtnRemessa->click();
    EXPECT_EQ(dialogs.lastText(), "'abc' is not a valid integer value");
    EXPECT_TRUE(report.calls.isEmpty());

    dialogs.input(shipment);
    window.BtBtnRemessa->click();
    EXPECT_EQ(report.calls, QStringList({"COD_REMESSA=22", "run rptremessa"}));
    auto &rows = dmProducao->sds("sdsREMESSA");
    rows.close();
    rows.open();
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.fieldByName("QTD_CX")->asInteger(),
              value("SELECT TRUNC((QTD_PRODUCAO - QTD_RETIRA + QTD_SOMA) / 24) FROM ORDEM_PRODUCAO"
                    " WHERE COD_ORDEM_PROD = '41' ROWS 1").toInt());
}

TEST_F(SterilisationWindows, ReleaseFromSearchToLabels)
{
    Tfrm_liberar_rhp_venda window;
    window.edtNumRHP->setText("1026032");
    window.BtBtnBusca->click();
    EXPECT_EQ(window.edtQtdFinal->text(), "1621");
    EXPECT_EQ(window.edtQtdCxs->text(), "67");
    EXPECT_EQ(window.edtQtdSobra->text(), "13");
    EXPECT_TRUE(window.btnValidar->isEnabled());
    window.btnValidar->click(); // every lot is chosen after a search, two of one material among them
    EXPECT_EQ(dialogs.lastText(), "Não é permitido o mesmo item com lotes diferentes.\n"
                                  "Selecione somente um lote referente a um código de matéria prima");
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    keepOneLotPerMaterial(window);
    window.btnValidar->click();
    EXPECT_TRUE(window.btnSalvar->isEnabled());

    // A new search disables the release and clears the lists, whatever it finds.
    window.edtNumRHP->setText("1026033");
    window.BtBtnBusca->click();
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    EXPECT_FALSE(window.btnValidar->isEnabled());
    EXPECT_EQ(window.edtQtdFinal->text(), "");

    // Another RHP typed over the one searched clears the lists: neither is released.
    const auto search = [&] {
        window.edtNumRHP->setText("1026032");
        window.BtBtnBusca->click();
        keepOneLotPerMaterial(window);
        window.btnValidar->click();
        ASSERT_TRUE(window.btnSalvar->isEnabled());
    };
    search();
    window.edtNumRHP->setText("1026033");
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    EXPECT_FALSE(window.btnValidar->isEnabled());
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(window.DBGrid3->model()->rowCount(), 0);
    EXPECT_EQ(window.edtQtdFinal->text(), "");
    EXPECT_EQ(value("SELECT MIN(STATUS) FROM ORDEM_PRODUCAO WHERE COD_RHP = '1026032'").toInt(), 5);

    search();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "RHP liberada para venda!");
    EXPECT_EQ(value("SELECT MIN(STATUS) FROM ORDEM_PRODUCAO WHERE COD_RHP = '1026032'").toInt(), 6);
    EXPECT_EQ(value("SELECT QTD_EST FROM ESTOQUE_LOTE_VENDA WHERE COD_LOTE = '132J26'").toInt(), 67);
    EXPECT_EQ(value("SELECT MAX(STATUS) FROM ORDEM_PRODUCAO WHERE COD_RHP = '1026033'").toInt(), 5);

    struct Prompt {
        const char *rhp, *count, *message;
    };
    const Prompt refused[] = {
        {"abc", nullptr, "Permitido somente números"},
        {"1026032", "1", "Número de etiquetas não pode ser menor que 2"},
        {"1026032", "abc", "Permitido somente números"},
    };
    for (const Prompt &p : refused) {
        dialogs.input(p.rhp);
        if (p.count)
            dialogs.input(p.count);
        window.BitBtn2->click();
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(p.message)) << p.rhp << " " << p.count;
    }
    EXPECT_TRUE(report.calls.isEmpty());

    dialogs.input("1026032");
    dialogs.input("3");
    window.BitBtn2->click();
    EXPECT_EQ(report.calls, QStringList({"COD_RHP=1026032", "ImgProd=C:\\QVT\\Imagens\\Produtos\\1096.jpg",
                                         "ImgTpAg=C:\\QVT\\Imagens\\Agulhas\\12_35.bmp", "run rptEtqProd1235"}));
    // The rows the label dataset reads, kept apart from the count the next print offers.
    EXPECT_EQ(window.linhas_etiqueta, "2");
    EXPECT_EQ(window.etiquetas_informadas, "3");
    EXPECT_EQ(dmProducao->sds("sdsEtqProd").recordCount(), 2);
}

// "Movimentação de perdas na RHP" on RHP 1026032, which made 1632 units and holds 1621:
// a loss beyond that is refused in its error box, back in "Qtd. Mov." with the typing
// kept, and nothing is written; a loss within it is recorded as ever.
TEST_F(SterilisationWindows, ALossBeyondWhatTheRhpHoldsIsRefusedInItsQuantity)
{
    const QString movements = "SELECT COUNT(*) || '|' || SUM(QTD_PERDA) FROM PERDA_PRODUCAO";
    const QString before = value(movements).toString();
    Tfrm_ManOrdemProducao window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.edtNumRHP->setText("1026032");
    window.BtBtnBusca->click();
    window.edtCodFase->setText("2");
    window.edtObsPerda->setText("FIO ROMPIDO");
    window.edtQtdPerda->setText("1621,0001");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.shown().last().icon, quorin::MessageIcon::Error);
    EXPECT_EQ(dialogs.lastText(), "A perda de 1621,0001 passa do que a RHP 1026032 ainda possui: 1621 (a quantidade "
                                  "produzida menos as perdas e mais as sobras já lançadas).");
    EXPECT_TRUE(window.edtQtdPerda->hasFocus());
    EXPECT_EQ(window.edtQtdPerda->text(), "1621,0001");
    EXPECT_EQ(value(movements).toString(), before);

    window.edtQtdPerda->setText("11");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), "Manutenção incluida com sucesso");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PERDA_PRODUCAO WHERE COD_RHP = '1026032' AND QTD_PERDA = 11"
                    " AND TIPO_OPERACAO = 'D'").toInt(),
              1);
}

// "Liberar RHP para venda" for 1026032 after a loss beyond what it held (recorded before
// the check, or by another program): "Validar" refuses it, naming the final quantity,
// and leaves "Liberar RHP" disabled; nothing is written and the RHP stays at status 5.
TEST_F(SterilisationWindows, ReleaseRefusesAFinalQuantityBelowZeroAtValidar)
{
    QSqlQuery loss(dm_modulo->conexao());
    ASSERT_TRUE(loss.exec("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO)"
                          " VALUES ('1026032', 2, 99999999999, 'D')"));
    Tfrm_liberar_rhp_venda window;
    window.edtNumRHP->setText("1026032");
    window.BtBtnBusca->click();
    EXPECT_EQ(window.edtQtdFinal->text(), "-99999998378");
    keepOneLotPerMaterial(window);
    window.btnValidar->click();
    EXPECT_EQ(dialogs.lastText(), "A quantidade final da RHP 1026032 é -99999998378, menor que zero: a RHP não "
                                  "pode ser liberada para venda.\nCorrija as perdas lançadas na RHP.");
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ESTOQUE_LOTE_VENDA WHERE COD_LOTE = '132J26'").toInt(), 0);
    EXPECT_EQ(value("SELECT MIN(STATUS) || MAX(STATUS) FROM ORDEM_PRODUCAO WHERE COD_RHP = '1026032'").toString(), "55");
}

// Tab 0: a number longer than any RHP cannot be searched and is emptied for a new
// one; a blank field and an unknown RHP each say so.
TEST_F(SterilisationWindows, ReleaseSearchNamesAnUnreadableNumber)
{
    const QString tooLong = QStringLiteral("0326001-0326001-0326001");
    const struct {
        QString typed;
        QString message;
        QString left;
    } cases[] = {
        {"   ", "É necessario que o número da RHP esteja preenchido ...", "   "},
        {" " + tooLong + " ", "Número do lote inválido: " + tooLong, ""},
        {"99'01", "RHP não encontrada ou finalizada!", "99'01"},
    };
    for (const auto &c : cases) {
        Tfrm_MovSitOrdemProducao window;
        window.edtNumRHP->setText(c.typed);
        window.BtBtnBusca->click();
        EXPECT_EQ(dialogs.lastText(), c.message) << c.typed.toStdString();
        EXPECT_EQ(window.edtNumRHP->text(), c.left) << c.typed.toStdString();
        EXPECT_FALSE(window.btnSalvar->isEnabled()) << c.typed.toStdString();
    }
}

// Every code field of the production windows that follows a lookup list shows the code
// of the entry picked, the list's first entry as well as its last, once the window has
// made the list ready as the clerk does.
TEST_F(SterilisationWindows, CodeFieldsShowTheCodeOfTheFirstAndLastEntryPicked)
{
    struct Lookup {
        quorin::data::DBLookupComboBox *list;
        QLineEdit *code;
    };
    struct Case {
        const char *window;
        std::function<std::pair<std::unique_ptr<QWidget>, QVector<Lookup>>()> open;
    };
    const Case cases[] = {
        {"Gerar Remessa after Nova",
         [] {
             auto window = std::make_unique<Tfrm_GeraRemessaEsterilizacao>();
             window->BtBtnNova->click();
             const QVector<Lookup> lookups = {{window->dbLkpCliente, window->dbEdtCodClie},
                                              {window->dbLkpTransportadora, window->DBEdtCodTransportador}};
             return std::make_pair(std::unique_ptr<QWidget>(std::move(window)), lookups);
         }},
        {"Mov. situação, sterility test after a search",
         [] {
             auto window = std::make_unique<Tfrm_MovSitOrdemProducao>();
             window->PageControl1->setCurrentIndex(2);
             window->edtNumRemTesteEst->setText("19");
             window->btnBuscaRemTesteEst->click();
             const QVector<Lookup> lookups = {{window->dbLkpCliente, window->dbEdtCodClie}};
             return std::make_pair(std::unique_ptr<QWidget>(std::move(window)), lookups);
         }},
        {"Estoque por lote after Nova",
         [] {
             auto window = std::make_unique<Tfrm_Est_Lote>();
             window->btnNova->click();
             const QVector<Lookup> lookups = {{window->DBLkpCmbBxProd, window->edtCodProd},
                                              {window->DBLkpCmbBxForn, window->edtCodForn},
                                              {window->DBLkpCmbBxForn2, window->edtCodForn2}};
             return std::make_pair(std::unique_ptr<QWidget>(std::move(window)), lookups);
         }},
        {"Rastreabilidade inversa when shown",
         [] {
             auto window = std::make_unique<Tfrm_rastreabilidade_Inversa>();
             window->show();
             const QVector<Lookup> lookups = {{window->DBLkpCmbBxMatPrima, window->DBEdtCodProd}};
             return std::make_pair(std::unique_ptr<QWidget>(std::move(window)), lookups);
         }},
    };
    for (const Case &c : cases) {
        auto [window, lookups] = c.open();
        for (const Lookup &lookup : lookups) {
            const QString name = QString::fromUtf8(c.window) + " / " + lookup.list->objectName();
            ASSERT_GT(lookup.list->count(), 1) << name.toStdString();
            for (int entry : {0, lookup.list->count() - 1}) {
                lookup.code->clear();
                emit lookup.list->activated(entry); // the user picks the entry
                EXPECT_EQ(lookup.code->text(), lookup.list->itemData(entry).toString())
                    << name.toStdString() << " entry " << entry << " " << lookup.list->itemText(entry).toStdString();
            }
        }
    }
    // The first entries the clerks named.
    Tfrm_GeraRemessaEsterilizacao shipment;
    shipment.BtBtnNova->click();
    EXPECT_EQ(shipment.dbLkpCliente->itemText(0).toStdString(), "CASA DE SAÚDE BOA ESPERANÇA LTDA");
    EXPECT_EQ(shipment.dbLkpTransportadora->itemText(0).toStdString(), "EXPRESSO SÃO JOÃO TRANSPORTES LTDA");
}

// Each tab shown puts the focus in its number field, from "Gravar movimentação" (where a
// click leaves it) as from the field of the tab left.
TEST_F(SterilisationWindows, EveryTabShownTakesTheFocusToItsNumberField)
{
    Tfrm_MovSitOrdemProducao window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.PageControl1->setCurrentIndex(2);
    window.edtNumRemTesteEst->setText("19");
    window.btnBuscaRemTesteEst->click();
    ASSERT_TRUE(window.dbLkpCliente->setKeyValue(902));
    QTest::mouseClick(window.btnSalvar, Qt::LeftButton);
    ASSERT_EQ(dialogs.lastText(), "Data e Status de envio para teste de esterilidade gravado com sucesso !");
    ASSERT_EQ(QApplication::focusWidget(), window.edtNumRemTesteEst);

    QLineEdit *const numbers[] = {window.edtNumRHP, window.edtNumRemessa, window.edtNumRemTesteEst,
                                  window.edtNumRemRetTesteESt};
    for (int from : {0, 1, 2, 3}) {
        for (bool afterSave : {true, false}) {
            const int to = (from + 1) % 4;
            window.PageControl1->setCurrentIndex(from);
            (afterSave ? static_cast<QWidget *>(window.btnSalvar) : numbers[from])->setFocus();
            window.PageControl1->setCurrentIndex(to);
            EXPECT_EQ(QApplication::focusWidget(), numbers[to])
                << "from tab " << from << (afterSave ? " after a save" : " from its field");
        }
    }
}

// A save on any tab leaves the focus in that tab's number field, wherever the clerk had
// it (on "Gravar movimentação", or on "  Aprovado" when saving with Alt+G): the next
// number typed replaces the last one, and Space does not click "Gravar movimentação" again.
TEST_F(SterilisationWindows, EverySaveLeavesTheFocusInItsTabsNumberField)
{
    const QString lotted = lottedRhp();
    ASSERT_FALSE(lotted.isEmpty());
    Tfrm_MovSitOrdemProducao window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto reportNumber = [](QLineEdit *number, QLineEdit *confirmation, const char *text) {
        return [=] {
            number->setText(text);
            confirmation->setText(text);
            confirmation->setFocus();
        };
    };
    struct Case {
        int tab;
        QLineEdit *number;
        QString typed;
        QPushButton *search;
        std::function<void()> fill;
        QWidget *focusAtSave;
        const char *done;
    };
    const Case cases[] = {
        {0, window.edtNumRHP, lotted, window.BtBtnBusca, [] {}, window.btnSalvar,
         "Situação da RHP alterada com sucesso!"},
        {1, window.edtNumRemessa, "20", window.btnRetEsterilizacao,
         reportNumber(window.edtNumlaudoEst, window.edtConfNumlaudoEst, "EB-20"), window.btnSalvar,
         "Data e Status de retorno de esterilização gravado com sucesso !"},
        {2, window.edtNumRemTesteEst, "19", window.btnBuscaRemTesteEst,
         [&] { ASSERT_TRUE(window.dbLkpCliente->setKeyValue(902)); }, window.btnSalvar,
         "Data e Status de envio para teste de esterilidade gravado com sucesso !"},
        {3, window.edtNumRemRetTesteESt, "18", window.btnBuscaRetTesteESt,
         reportNumber(window.edtNumLaudo, window.edtConfLaudo, "LT-18"), window.rbAprovado,
         "Data e Status de retorno do teste de esterilidade gravado com sucesso !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        window.PageControl1->setCurrentIndex(c.tab);
        c.number->setText(c.typed);
        c.search->click();
        c.fill();
        c.focusAtSave->setFocus();
        ASSERT_TRUE(window.btnSalvar->isEnabled());
        QApplication::setActiveWindow(nullptr); // as while the save's message is shown
        window.btnSalvar->click();
        QApplication::setActiveWindow(&window);
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.done));
        EXPECT_EQ(QApplication::focusWidget(), c.number);
        dialogs.clear();
        if (QWidget *focus = QApplication::focusWidget()) {
            QTest::keyClicks(focus, "7");
            QTest::keyClick(focus, Qt::Key_Space);
        }
        EXPECT_EQ(dialogs.texts(), QStringList());
        EXPECT_EQ(c.number->text().trimmed(), "7");
    }
}

// A box count below 1 in "Gera Remessa para Esterilização", left with Tab or Enter, is
// told once while the message box takes the focus, and the focus stays in the field.
TEST_F(SterilisationWindows, ShipmentBoxesBelowOneAreToldOnce)
{
    quorin::test::FocusTakingDialogs boxes;
    Tfrm_GeraRemessaEsterilizacao window;
    startShipment(window);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        window.edtQtdCx->setFocus();
        window.edtQtdCx->clear();
        QTest::keyClicks(window.edtQtdCx, "0");
        boxes.clear();
        QTest::keyClick(window.edtQtdCx, key);
        EXPECT_EQ(boxes.texts(), QStringList{"Quantidade não pode ser menor que 1 !"});
        EXPECT_TRUE(window.edtQtdCx->hasFocus());
    }
}

// "Gera Remessa para Esterilização" after "Nova" with 0 boxes typed: its "Cancelar",
// clicked or by Alt+C, checks nothing in the boxes it discards, then or at the next key,
// and cancels the shipment as ever: the list closed, the save disabled, and only its own
// message.
TEST_F(SterilisationWindows, ShipmentCancelarChecksNothingInTheBoxesItDiscards)
{
    for (const bool byShortcut : {false, true}) {
        SCOPED_TRACE(byShortcut ? "Alt+C" : "a click on Cancelar");
        quorin::test::FocusTakingDialogs boxes;
        Tfrm_GeraRemessaEsterilizacao window;
        startShipment(window);
        ASSERT_TRUE(window.btnSalvar->isEnabled());
        window.edtQtdCx->setFocus();
        QTest::keyClicks(window.edtQtdCx, "0");
        boxes.clear();
        if (byShortcut)
            QTest::keyClick(window.edtQtdCx, Qt::Key_C, Qt::AltModifier);
        else
            QTest::mouseClick(window.btnCancelar, Qt::LeftButton);
        quorin::test::waitUntil([&] { return !boxes.texts().isEmpty(); }, 300);
        EXPECT_EQ(boxes.texts(), QStringList{"Operação cancelada com sucesso!"});
        EXPECT_FALSE(window.DBGrid1->dataSet()->isActive());
        EXPECT_FALSE(window.btnSalvar->isEnabled());
        EXPECT_TRUE(window.isVisible());
        // The boxes discarded are not checked at the next key either.
        boxes.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
    }
}

// "Processar retorno do laudo de esterilidade" with a confirmation that differs from the
// report number: Alt+G leaves the confirmation first, whose check tells it once and
// keeps the focus there, so the save does not run; with "Gravar movimentação" still
// disabled Alt+G does nothing, not even type a G; giving the window up (Escape, its
// "Sair" clicked or by Alt+S) checks nothing and closes it.
TEST_F(SterilisationWindows, AReportNumberNotConfirmedIsToldOnceAndGivingUpChecksNothing)
{
    quorin::test::FocusTakingDialogs boxes;
    enum class Way { AltG, Escape, ClickSair, AltS };
    const struct {
        const char *name;
        Way way;
        QStringList told;
        bool open;
        bool gravarEnabled = true; // by another tab before
    } cases[] = {
        {"Alt+G", Way::AltG, {"Número do laudo não confere"}, true},
        {"Alt+G with Gravar disabled", Way::AltG, {}, true, false},
        {"Escape", Way::Escape, {}, false},
        {"a click on Sair", Way::ClickSair, {}, false},
        {"Alt+S", Way::AltS, {}, false},
    };
    const int moves = value("SELECT COUNT(*) FROM LOG_MOV_OP").toInt();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Tfrm_MovSitOrdemProducao window;
        quorin::EnterNavigation::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        window.PageControl1->setCurrentIndex(3);
        window.edtNumRemRetTesteESt->setText("18");
        window.btnBuscaRetTesteESt->click();
        ASSERT_TRUE(window.grpLaudoTeste->isEnabled());
        window.btnSalvar->setEnabled(c.gravarEnabled);
        window.edtNumLaudo->setFocus();
        QTest::keyClicks(window.edtNumLaudo, "LTE-0038");
        QTest::keyClick(window.edtNumLaudo, Qt::Key_Tab);
        ASSERT_TRUE(window.edtConfLaudo->hasFocus());
        QTest::keyClicks(window.edtConfLaudo, "LTE-0039");
        boxes.clear();
        switch (c.way) {
        case Way::AltG:
            QTest::keyClick(window.edtConfLaudo, Qt::Key_G, Qt::AltModifier);
            break;
        case Way::Escape:
            QTest::keyClick(window.edtConfLaudo, Qt::Key_Escape);
            break;
        case Way::ClickSair:
            QTest::mouseClick(window.btnSair, Qt::LeftButton);
            break;
        case Way::AltS:
            QTest::keyClick(window.edtConfLaudo, Qt::Key_S, Qt::AltModifier);
            break;
        }
        // A shortcut clicks its button a moment after the key.
        quorin::test::waitUntil([&] { return !window.isVisible() || boxes.texts().size() > c.told.size(); }, 300);
        EXPECT_EQ(boxes.texts(), c.told);
        EXPECT_EQ(window.isVisible(), c.open);
        if (c.open)
            EXPECT_TRUE(window.edtConfLaudo->hasFocus());
        EXPECT_EQ(window.edtConfLaudo->text().toStdString(), "LTE-0039");
        EXPECT_EQ(value("SELECT COUNT(*) FROM LOG_MOV_OP").toInt(), moves);
    }
}

// Each tab shows, and saves, what the last search found for the number in its field: a
// refused number leaves none of the older RHP's data on the first tab, and another
// number typed over the one searched empties the tab's list, so a save then writes
// nothing for the number the field no longer names.
TEST_F(SterilisationWindows, MovementTabsShowAndSaveOnlyTheNumberSearched)
{
    const QString lotted = lottedRhp();
    ASSERT_FALSE(lotted.isEmpty());
    Tfrm_MovSitOrdemProducao window;
    window.show();
    QApplication::setActiveWindow(&window);
    const QList<QLabel *> rhpData = {window.lblCodProduto,   window.lblDesProduto,     window.lblReferencia,
                                     window.lblQuantidade,   window.lblDataProducao,   window.lblDataVencimento,
                                     window.lblHorario};
    const auto shown = [&] {
        QStringList texts;
        for (QLabel *label : rhpData)
            texts << label->text();
        texts.removeAll(QString());
        return texts;
    };
    const struct {
        const char *way;
        QString typed;
        bool searched;
    } refusals[] = {
        {"a blank number searched", "   ", true},
        {"a number too long for an RHP searched", "0326001-0326001-0326001", true},
        {"an RHP not found", "99'01", true},
        {"another RHP typed over the one found", "99'01", false},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.way);
        window.edtNumRHP->setText(lotted);
        window.BtBtnBusca->click();
        ASSERT_EQ(shown().size(), rhpData.size());
        window.edtNumRHP->setText(refusal.typed);
        if (refusal.searched)
            window.BtBtnBusca->click();
        EXPECT_EQ(shown(), QStringList());
    }

    const int logged = value("SELECT COUNT(*) FROM LOG_MOV_OP").toInt();
    const struct {
        int tab;
        QLineEdit *number;
        const char *shipment;
        QPushButton *search;
        quorin::data::DBGrid *list;
        QGroupBox *group;
    } tabs[] = {
        {0, window.edtNumRHP, nullptr, window.BtBtnBusca, nullptr, nullptr},
        {1, window.edtNumRemessa, "20", window.btnRetEsterilizacao, window.grdRetEsterilizacao,
         window.grpLaudoEsterilizacao},
        {2, window.edtNumRemTesteEst, "19", window.btnBuscaRemTesteEst, window.grdEnvTesteEst, nullptr},
        {3, window.edtNumRemRetTesteESt, "18", window.btnBuscaRetTesteESt, window.grdRetTesteEst,
         window.grpLaudoTeste},
    };
    for (const auto &tab : tabs) {
        SCOPED_TRACE(tab.tab);
        window.PageControl1->setCurrentIndex(tab.tab);
        tab.number->setText(tab.shipment ? QString::fromLatin1(tab.shipment) : lotted);
        tab.search->click();
        if (tab.list)
            ASSERT_GT(tab.list->model()->rowCount(), 0);
        QTest::keyClicks(tab.number, "7");
        if (tab.list)
            EXPECT_EQ(tab.list->model()->rowCount(), 0);
        if (tab.group)
            EXPECT_FALSE(tab.group->isEnabled());
        window.btnSalvar->setEnabled(true); // as by another tab
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.lastText(), "Nenhuma RHP listada: faça a busca antes de gravar.");
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM LOG_MOV_OP").toInt(), logged);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = '" + lotted + "' AND STATUS <> 1").toInt(), 0);
}

#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "production/release/unt_liberar_rhp_venda.h"
#include "production/shipment/unt_gera_remessa_esterilizacao.h"
#include "production/workflow/SterilisationWindows.h"
#include "production/workflow/unt_mov_sit_ordem_producao.h"
#include "shell/menu/MenuDispatch.h"
#include "tests/production/SterilisationWindowsFixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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

    static void leave(QWidget *field)
    {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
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

    window.edtNumRHP->setText("1026032");
    window.BtBtnBusca->click();
    keepOneLotPerMaterial(window);
    window.btnValidar->click();
    window.edtNumRHP->setText("1026033"); // typed after the search: the searched RHP is released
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

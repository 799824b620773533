#include "tests/commercial/windows_fixture.h"

#include "fiscal/unt_apuracao_icms.h"
#include "fiscal/unt_dm_fiscal.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>

// May 2024: outgoing invoices of series 01 (one cancelled) and incoming invoices (one
// cancelled, which still counts), around a neighbour month.
class IcmsSummaryWindow : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        quorin::Clock::setFixed(QDateTime(QDate(2024, 5, 17), QTime(9, 0)));
        dmFiscal = new TdmFiscal();
        outgoing(1, "2024-05-01", "N", 100);
        outgoing(2, "2024-05-31", "N", 50);
        outgoing(3, "2024-05-10", "S", 1000);
        outgoing(4, "2024-06-01", "N", 7);
        incoming(1, "2024-05-02", "N", 30);
        incoming(2, "2024-05-03", "S", 20);
        incoming(3, "2024-06-03", "N", 9);
        window = new Tfrm_apuracao_icms();
        frm_apuracao_icms = window;
        window->show();
    }
    void TearDown() override
    {
        delete window;
        frm_apuracao_icms = nullptr;
        delete dmFiscal;
        dmFiscal = nullptr;
        WindowsFixture::TearDown();
    }

    static void outgoing(int number, const char *day, const char *cancelled, int value)
    {
        execute(QString("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, DAT_EMISSAO, STA_DEV_CANCEL) "
                        "VALUES (1, %1, '01', DATE '%2', '%3')").arg(number).arg(day, cancelled));
        execute(QString("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, QTD_VENDA, "
                        "VLR_INDENIZACAO, COD_CFOP, VLR_BASE_ICMS, VLR_ICMS, VLR_IPI) "
                        "VALUES (1, %1, '01', '10011', 1, %2, '5101', %2, %2 * 0.18, 0)").arg(number).arg(value));
    }

    static void incoming(int number, const char *day, const char *cancelled, int value)
    {
        execute(QString("INSERT INTO NOTA_CAB_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, DAT_ENTRADA, "
                        "STA_DEV_CANCEL) VALUES (1, %1, '1', 20, DATE '%2', '%3')").arg(number).arg(day, cancelled));
        execute(QString("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, "
                        "COD_PRODUTO, COD_CFOP, VLR_TOTAL, VLR_BASE_ICMS, VLR_ICMS, VLR_IPI) "
                        "VALUES (1, %1, '1', 20, 2001, '1101', %2, %2, %2 * 0.12, 0)").arg(number).arg(value));
    }

    static QString totalOf(const char *dataSet)
    {
        auto &summary = dmFiscal->sds(dataSet);
        summary.close();
        summary.open();
        QStringList rows;
        for (summary.first(); !summary.eof(); summary.next())
            rows << summary.fieldByName("COD_CFOP")->asString() + " " + summary.fieldByName("VL_OPR")->displayText();
        return rows.join(", ");
    }

    void print(const QDate &from, const QDate &to)
    {
        window->DateTimePicker1->setDate(from);
        window->DateTimePicker2->setDate(to);
        QTest::mouseClick(window->BtBtnprzmd, Qt::LeftButton);
    }

    Tfrm_apuracao_icms *window = nullptr;
};

TEST_F(IcmsSummaryWindow, PresetsTheMonthAndSumsTheValidOutgoingAndEveryIncomingInvoice)
{
    EXPECT_EQ(window->windowTitle(), "Resumo de apuração do ICMS");
    EXPECT_EQ(window->DateTimePicker1->date(), QDate(2024, 5, 1));
    EXPECT_EQ(window->DateTimePicker2->date(), QDate(2024, 5, 31));
    EXPECT_FALSE(window->BtBtnprzmd->icon().isNull()); // a picture like every print button's

    print(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(report.calls, QStringList({"dtinicial=01/05/2024", "dtfinal=31/05/2024", "run rptApuracaoICMS"}));
    EXPECT_EQ(totalOf("sdsApICMSSai"), "5101 150,00");
    EXPECT_EQ(totalOf("sdsApICMSEnt"), "1101 50,00");

    // Each print reads the pickers again.
    print(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_EQ(totalOf("sdsApICMSSai"), "5101 7,00");
}

TEST_F(IcmsSummaryWindow, RefusesTwoMonthsButComparesOnlyTheMonthNumbers)
{
    print(QDate(2024, 5, 1), QDate(2024, 6, 1));
    EXPECT_EQ(dialogs.lastText(), "Período precisa estar dentro do mesmo mês.");
    EXPECT_TRUE(report.calls.isEmpty());

    print(QDate(2023, 5, 10), QDate(2024, 5, 5));
    EXPECT_EQ(report.calls.last(), "run rptApuracaoICMS");
}

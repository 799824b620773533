/*
 * Checks the ICMS summary window against invoices inserted with SQL. IcmsSummaryFixture creates
 * the window and, after each test, frees it and the fiscal data module. IcmsSummaryWindow seeds
 * May and June 2024, sets the two pickers and clicks the print button. It then reopens the
 * outgoing and incoming summary data sets and reads one "CFOP value" line from each.
 * IcmsSummaryDemo runs on the demo template instead, and compares the incoming summary month by
 * month with an independent query that sums each item under its invoice's whole key.
 */
#include "tests/commercial/windows_fixture.h"

#include "fiscal/unt_apuracao_icms.h"
#include "fiscal/unt_dm_fiscal.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>

// The fiscal module and the summary window, made and freed around each test.
class IcmsSummaryFixture : public WindowsFixture
{
protected:
    void openWindow()
    {
        // The global frm_apuracao_icms points at the window this fixture owns. TearDown nulls it
        // after deleting the window, so the pointer never outlives the object.
        window = new Tfrm_apuracao_icms();
        frm_apuracao_icms = window;
    }
    void TearDown() override
    {
        // The window is deleted before dmFiscal, and both pointers are nulled so the next test's
        // SetUp starts from nothing. The base TearDown runs last.
        delete window;
        frm_apuracao_icms = nullptr;
        delete dmFiscal;
        dmFiscal = nullptr;
        WindowsFixture::TearDown();
    }

    Tfrm_apuracao_icms *window = nullptr;
};

// May 2024: outgoing invoices of series 01 (one cancelled) and incoming invoices (one
// cancelled, which still counts), around a neighbour month. Incoming invoice 1 of May
// shares its number with June invoices of another supplier, company and series.
class IcmsSummaryWindow : public IcmsSummaryFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // With the clock at 17 May 2024, the first test expects the pickers preset to 1 and 31
        // May.
        quorin::Clock::setFixed(QDateTime(QDate(2024, 5, 17), QTime(9, 0)));
        dmFiscal = new TdmFiscal();
        // Outgoing totals: May counts invoices 1 and 2, so 100 + 50 = 150. Invoice 3 is cancelled,
        // and invoice 4 (7) is dated in June.
        outgoing(1, "2024-05-01", "N", 100);
        outgoing(2, "2024-05-31", "N", 50);
        outgoing(3, "2024-05-10", "S", 1000);
        outgoing(4, "2024-06-01", "N", 7);
        // Incoming totals: May is 30 + 20 = 50, with the cancelled invoice included. June is 9 +
        // 1000 + 2000 + 4000 = 7009; the last three differ from May's invoice 1 only in supplier,
        // company or series.
        incoming({1, 1, "1", 20}, "2024-05-02", "N", 30);
        incoming({1, 2, "1", 20}, "2024-05-03", "S", 20);
        incoming({1, 3, "1", 20}, "2024-06-03", "N", 9);
        incoming({1, 1, "1", 21}, "2024-06-04", "N", 1000);
        incoming({2, 1, "1", 20}, "2024-06-05", "N", 2000);
        incoming({1, 1, "2", 20}, "2024-06-06", "N", 4000);
        openWindow();
        window->show();
    }

    // Inserts one header of company 1, series 01, and one item of CFOP 5101. The item's operation
    // value and ICMS base both equal value and its ICMS is 18% of it, so outgoing(1, ..., 100)
    // gives base 100 and ICMS 18.
    static void outgoing(int number, const char *day, const char *cancelled, int value)
    {
        execute(QString("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, DAT_EMISSAO, STA_DEV_CANCEL) "
                        "VALUES (1, %1, '01', DATE '%2', '%3')").arg(number).arg(day, cancelled));
        execute(QString("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, QTD_VENDA, "
                        "VLR_INDENIZACAO, COD_CFOP, VLR_BASE_ICMS, VLR_ICMS, VLR_IPI) "
                        "VALUES (1, %1, '01', '10011', 1, %2, '5101', %2, %2 * 0.18, 0)").arg(number).arg(value));
    }

    // Fields are in the column order of the inserts below (company, number, series, supplier),
    // which is the order keyValues joins them in.
    struct IncomingKey {
        int company;
        int number;
        const char *series;
        int supplier;
    };

    // keyValues fills the first four columns of both header and item, so each item belongs to
    // exactly its header. The item has CFOP 1101, total and base equal to value, and ICMS at 12%.
    static void incoming(const IncomingKey &key, const char *day, const char *cancelled, int value)
    {
        const QString keyValues = QString("%1, %2, '%3', %4").arg(key.company).arg(key.number)
                                      .arg(key.series).arg(key.supplier);
        execute(QString("INSERT INTO NOTA_CAB_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, DAT_ENTRADA, "
                        "STA_DEV_CANCEL) VALUES (%1, DATE '%2', '%3')").arg(keyValues, day, cancelled));
        execute(QString("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, "
                        "COD_PRODUTO, COD_CFOP, VLR_TOTAL, VLR_BASE_ICMS, VLR_ICMS, VLR_IPI) "
                        "VALUES (%1, 2001, '1101', %2, %2, %2 * 0.12, 0)").arg(keyValues).arg(value));
    }

    // Closing before opening makes the data set query again for whatever period the window last
    // set. An empty result gives an empty string, and displayText gives the Brazilian format the
    // tests compare, such as "150,00".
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

    // The pickers are set before the click because printing reads them at that moment.
    void print(const QDate &from, const QDate &to)
    {
        window->DateTimePicker1->setDate(from);
        window->DateTimePicker2->setDate(to);
        QTest::mouseClick(window->BtBtnprzmd, Qt::LeftButton);
    }

};

TEST_F(IcmsSummaryWindow, PresetsTheMonthAndSumsTheValidOutgoingAndEveryIncomingInvoice)
{
    EXPECT_EQ(window->windowTitle(), "Resumo de apuração do ICMS");
    EXPECT_EQ(window->DateTimePicker1->date(), QDate(2024, 5, 1));
    EXPECT_EQ(window->DateTimePicker2->date(), QDate(2024, 5, 31));
    EXPECT_FALSE(window->BtBtnprzmd->icon().isNull()); // a picture like every print button's

    print(QDate(2024, 5, 1), QDate(2024, 5, 31));
    // The report receives both dates as dd/MM/yyyy parameters before it runs.
    EXPECT_EQ(report.calls, QStringList({"dtinicial=01/05/2024", "dtfinal=31/05/2024", "run rptApuracaoICMS"}));
    EXPECT_EQ(totalOf("sdsApICMSSai"), "5101 150,00");
    EXPECT_EQ(totalOf("sdsApICMSEnt"), "1101 50,00");

    // Each print reads the pickers again.
    print(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_EQ(totalOf("sdsApICMSSai"), "5101 7,00");
    // 9 + 1000 + 2000 + 4000; May's invoices numbered 1 stay out of June.
    EXPECT_EQ(totalOf("sdsApICMSEnt"), "1101 7.009,00");
}

TEST_F(IcmsSummaryWindow, RefusesTwoMonthsButComparesOnlyTheMonthNumbers)
{
    // May to June is refused with a message, and the report never runs.
    print(QDate(2024, 5, 1), QDate(2024, 6, 1));
    EXPECT_EQ(dialogs.lastText(), "Período precisa estar dentro do mesmo mês.");
    EXPECT_TRUE(report.calls.isEmpty());

    // May 2023 to May 2024 passes, because only the month numbers are compared, not the years.
    print(QDate(2023, 5, 10), QDate(2024, 5, 5));
    EXPECT_EQ(report.calls.last(), "run rptApuracaoICMS");
}

// The demo year, whose incoming invoice numbers repeat between suppliers and companies.
class IcmsSummaryDemo : public IcmsSummaryFixture
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which builds the database from the chosen template.
        templateKind = quorin::test::Template::Demo;
        WindowsFixture::SetUp();
        dmFiscal = new TdmFiscal();
        openWindow();
    }

    // "CFOP operation base ICMS IPI" per operation code, to the cent.
    QStringList summaryOf(const QDate &from, const QDate &to)
    {
        // Only the pickers change here. Reopening sdsApICMSEnt afterwards reads the new period
        // without printing.
        window->DateTimePicker1->setDate(from);
        window->DateTimePicker2->setDate(to);
        auto &summary = dmFiscal->sds("sdsApICMSEnt");
        summary.close();
        summary.open();
        QStringList rows;
        for (summary.first(); !summary.eof(); summary.next()) {
            QStringList row{summary.fieldByName("COD_CFOP")->asString()};
            for (const char *column : {"VL_OPR", "VLR_BASE_ICMS", "VLR_ICMS", "VLR_IPI"})
                row << summary.fieldByName(column)->asDecimal().rescaled(2).toString();
            rows << row.join(' ');
        }
        // Sorted like the reference rows, so row order plays no part in the comparison.
        rows.sort();
        return rows;
    }

    // The same figures, each item found under its invoice by the invoice's whole key.
    QStringList itemsOfInvoicesEntered(const QDate &from, const QDate &to)
    {
        QSqlQuery q(dm_modulo->conexao());
        // Items join their header on company, supplier, series and number, so a number repeated
        // between suppliers or companies never pulls an item into another invoice's month. The
        // ICMS base is rounded per item before summing; the other columns are rounded after.
        q.prepare("SELECT I.COD_CFOP, CAST(CAST(SUM(I.VLR_TOTAL) AS NUMERIC(18,2)) AS VARCHAR(24)), "
                  "CAST(CAST(SUM(ROUND(I.VLR_BASE_ICMS, 2)) AS NUMERIC(18,2)) AS VARCHAR(24)), "
                  "CAST(CAST(SUM(I.VLR_ICMS) AS NUMERIC(18,2)) AS VARCHAR(24)), "
                  "CAST(CAST(SUM(I.VLR_IPI) AS NUMERIC(18,2)) AS VARCHAR(24)) "
                  "FROM NOTA_ITENS_ENT I WHERE EXISTS (SELECT 1 FROM NOTA_CAB_ENT N "
                  "WHERE N.COD_EMP = I.COD_EMP AND N.COD_FORNECEDOR = I.COD_FORNECEDOR "
                  "AND N.COD_SERIE = I.COD_SERIE AND N.COD_NOTA_FISCAL = I.COD_NOTA_FISCAL "
                  "AND N.DAT_ENTRADA >= ? AND N.DAT_ENTRADA <= ?) GROUP BY I.COD_CFOP");
        q.addBindValue(from);
        q.addBindValue(to);
        // A failing query is reported, but the test goes on with whatever rows were read.
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString()}
                        .join(' ');
        rows.sort();
        return rows;
    }
};

TEST_F(IcmsSummaryDemo, IncomingSideIsTheItemsOfTheInvoicesEnteredInEachMonth)
{
    for (int month = 1; month <= 12; ++month) {
        const QDate from(2026, month, 1);
        // The last day of the month: for February 2026, 1 March minus one day gives 28 February.
        const QDate to = from.addMonths(1).addDays(-1);
        SCOPED_TRACE(from.toString("MM/yyyy").toStdString());
        const QStringList summary = summaryOf(from, to);
        // Guards against two empty lists comparing equal.
        EXPECT_FALSE(summary.isEmpty());
        EXPECT_EQ(summary, itemsOfInvoicesEntered(from, to));
    }
    // The trailing space makes the figure match the whole VL_OPR column rather than the prefix of
    // a longer number.
    EXPECT_TRUE(summaryOf(QDate(2026, 1, 1), QDate(2026, 1, 31)).join('\n').contains("1101 71404.60 "));
    EXPECT_TRUE(summaryOf(QDate(2026, 10, 1), QDate(2026, 10, 31)).join('\n').contains("2102 17072.21 "));
}

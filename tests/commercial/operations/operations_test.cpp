/*
 * Tests for the commercial operations against the demonstration database: cost and margin saving,
 * moving an order to another load, agenda filters, contact recording and the customer complement,
 * each also driven through its window. Most tests read the expected rows with scalar() on the
 * module connection, act through a domain class or by clicking widgets, then read the rows again
 * and compare. The fixture's dialog recorder and report log carry the messages and print calls
 * between the act and the checks, and each test clears them where it counts messages. Tests that
 * set ControleAcesso->CodUsuario put it back to 0, either in AgendaFixture's TearDown or through a
 * local guard.
 */
#include "operations_fixture.h"

#include "commercial/operations/Agenda.h"
#include "commercial/operations/CostMargin.h"
#include "commercial/operations/LoadTransfer.h"
#include "commercial/operations/unt_agenda.h"
#include "commercial/operations/unt_agenda_det.h"
#include "commercial/operations/unt_comp_cliente.h"
#include "commercial/operations/unt_custo_margem.h"
#include "commercial/operations/unt_trans_carga.h"
#include "commercial/queries/QueryWindows.h"
#include "platform/data/DBGrid.h"
#include "shell/U_Acesso.h"
#include "tests/support/GridClicks.h"
#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/DateField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>

using namespace quorin::commercial;
using quorin::data::Decimal;


TEST_F(OperationsFixture, CostSaveFindsTheProductByKeyAfterStockMovedBehindTheWindow)
{
    // Joining MARGEM and VLR_CUE with '|' lets one scalar compare both columns. The LIST over
    // every other product shows whether the save touched any row but this one.
    const QString row = "SELECT MARGEM || '|' || VLR_CUE FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 1001";
    const QString others = "SELECT LIST(MARGEM || '|' || VLR_CUE) FROM PRODUTO WHERE NOT (COD_EMP = 1 AND COD_PRODUTO = 1001)";
    const QString before = scalar(others).toString();
    const QStringList read = scalar(row).toString().split('|');
    // Stock columns change after the values were read, as if another workstation moved stock
    // behind the window. The save is still expected to find the product by company and code alone.
    QSqlQuery(dm_modulo->conexao()).exec("UPDATE PRODUTO SET QTD_EST = QTD_EST + 5, QTD_A_FATURAR = 3 WHERE COD_EMP = 1 AND COD_PRODUTO = 1001");
    CostMargin costMargin(db());
    const Decimal margin = *Decimal::parse(read.at(0)), cost = *Decimal::parse(read.at(1));
    // The new margin and cost equal the ones read, so no update is due. Only the third argument
    // differs on the next line, and the result is Saved.
    EXPECT_EQ(costMargin.save(1, 1001, margin, cost, margin, cost), CostMarginSave::NothingChanged);
    EXPECT_EQ(costMargin.save(1, 1001, d("42.5"), cost, margin, cost), CostMarginSave::Saved);
    // The margin comes back with two decimals ("42.5" stored as "42.50"), while the cost text
    // stays exactly as read.
    EXPECT_EQ(scalar(row).toString(), QStringLiteral("42.50|") + read.at(1));
    EXPECT_EQ(scalar(others).toString(), before);
    EXPECT_THROW(costMargin.save(2, 1001, d("1"), d("1"), margin, cost), quorin::UserError); // no such row
}

TEST_F(OperationsFixture, TransferStepsFollowWhatTheSearchesFound)
{
    // The lowest-numbered order of company 1 that has an invoice and is on a load. The join to
    // NOTA_CAB leaves out orders without an invoice.
    const int order = scalar("SELECT FIRST 1 P.COD_PEDIDO FROM PEDIDO_CAB P JOIN NOTA_CAB N ON N.COD_EMP = P.COD_EMP"
                             " AND N.COD_PEDIDO = P.COD_PEDIDO WHERE P.COD_EMP = 1 AND P.COD_CARGA > 0 ORDER BY P.COD_PEDIDO").toInt();
    const int load = scalar(QStringLiteral("SELECT COD_CARGA FROM PEDIDO_CAB WHERE COD_EMP = 1 AND COD_PEDIDO = %1").arg(order)).toInt();
    const int deliverer = scalar(QStringLiteral("SELECT FIRST 1 COD_ENTREGADOR FROM NOTA_CAB WHERE COD_EMP = 1"
                                                " AND COD_PEDIDO = %1").arg(order)).toInt();
    // A load whose every invoice has another deliverer than the order's.
    const int target = scalar(QStringLiteral("SELECT FIRST 1 COD_CARGA FROM NOTA_CAB WHERE COD_CARGA > 0 AND COD_CARGA <> %1"
                                             " GROUP BY COD_CARGA HAVING MIN(COD_ENTREGADOR) = MAX(COD_ENTREGADOR)"
                                             " AND MIN(COD_ENTREGADOR) <> %2 ORDER BY COD_CARGA").arg(load).arg(deliverer)).toInt();
    // The HAVING clause above keeps only loads with a single deliverer, so FIRST 1 here picks that
    // deliverer and nothing else. It is the deliverer the transfer must carry to the order.
    const int targetDeliverer = scalar(QStringLiteral("SELECT FIRST 1 COD_ENTREGADOR FROM NOTA_CAB WHERE COD_CARGA = %1").arg(target)).toInt();
    // These asserts end the test if the demonstration data has no such order or load, so the step
    // table never runs on zeros.
    ASSERT_GT(order, 0);
    ASSERT_GT(target, 0);
    ASSERT_NE(targetDeliverer, deliverer);
    LoadTransfer transfer(db());
    // Each step runs its action, then gives the expected canSearchLoad() and canTransfer() of the
    // same LoadTransfer afterwards.
    struct Step {
        const char *name;
        std::function<void()> act;
        bool searchLoad, transfer;
    };
    // Trace: a load searched before any order is refused. An unknown order leaves both flags off.
    // A found order turns on the load search, and a found load turns on the transfer. loadEdited
    // drops only the transfer, while orderEdited drops both. An order number with a letter throws
    // UserError and leaves both off, and searching both again brings the transfer back.
    const Step steps[] = {
        {"start", [] {}, false, false},
        {"load before order", [&] { EXPECT_FALSE(transfer.findLoad(QString::number(target))); }, false, false},
        {"unknown order", [&] { EXPECT_FALSE(transfer.findOrder("999999999")); }, false, false},
        {"order found", [&] { EXPECT_TRUE(transfer.findOrder(QString::number(order))); }, true, false},
        {"unknown load", [&] { EXPECT_FALSE(transfer.findLoad("999999999")); }, true, false},
        {"load found", [&] { EXPECT_TRUE(transfer.findLoad(QString::number(target))); }, true, true},
        {"load edited", [&] { transfer.loadEdited(); }, true, false},
        {"load again", [&] { EXPECT_TRUE(transfer.findLoad(QString::number(target))); }, true, true},
        {"order edited", [&] { transfer.orderEdited(); }, false, false},
        {"letters", [&] { EXPECT_THROW(transfer.findOrder("12a"), quorin::UserError); }, false, false},
        {"order again", [&] { EXPECT_TRUE(transfer.findOrder(QString::number(order))); }, true, false},
        {"load once more", [&] { EXPECT_TRUE(transfer.findLoad(QString::number(target))); }, true, true},
    };
    // The steps share one LoadTransfer and run in table order, so each row's expected flags follow
    // from every row before it.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(transfer.canSearchLoad(), step.searchLoad);
        EXPECT_EQ(transfer.canTransfer(), step.transfer);
    }
    // The last step leaves canTransfer() true, so the transfer runs on the found order and target
    // load.
    transfer.transfer();
    // The order and its invoice take the new load and its deliverer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_CARGA || '/' || COD_ENTREGADOR FROM PEDIDO_CAB WHERE COD_EMP = 1"
                                    " AND COD_PEDIDO = %1").arg(order)).toString(),
              QStringLiteral("%1/%2").arg(target).arg(targetDeliverer));
    // DISTINCT over every invoice row of the order: a single "load/deliverer" text means each
    // invoice took the same new load and deliverer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(DISTINCT COD_CARGA || '/' || COD_ENTREGADOR) FROM NOTA_CAB"
                                    " WHERE COD_EMP = 1 AND COD_PEDIDO = %1").arg(order)).toString(),
              QStringLiteral("%1/%2").arg(target).arg(targetDeliverer));
}

TEST_F(OperationsFixture, AgendaFiltersAtTheirBounds)
{
    // Any existing city serves. The smallest code is used so the inserted customers point at a
    // city that exists.
    const int city = scalar("SELECT MIN(COD_CIDADE) FROM CIDADE").toInt();
    QSqlQuery q(dm_modulo->conexao());
    // Seller 99 exists only for this test, so the listing for seller 99 holds only the four
    // customers inserted below.
    ASSERT_TRUE(q.exec("INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 99, 'TESTE')"));
    struct Customer {
        int code;
        const char *next, *lastPurchase, *state;
    };
    // Today is 2026-03-15, the date passed to loadAgendaList. 9001 last bought 31 days before and
    // 9002 30 days before. 9003 never bought, and 9004 bought today.
    const Customer customers[] = {{9001, "2026-03-01", "2026-02-12", "SP"}, // 31 days before today
                                  {9002, "2026-03-31", "2026-02-13", "MG"}, // 30 days before today
                                  {9003, "2026-02-28", nullptr, "SP"},
                                  {9004, "2026-04-01", "2026-03-15", "RJ"}};
    for (const Customer &c : customers) {
        q.prepare("INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE, COD_VENDEDOR, DES_UF,"
                  " DATA_PROX_CONTATO, DAT_ULT_COMPRA) VALUES (1, ?, 'C', ?, 99, ?, ?, ?)");
        q.addBindValue(c.code);
        q.addBindValue(city);
        q.addBindValue(QString::fromLatin1(c.state));
        q.addBindValue(QDate::fromString(c.next, Qt::ISODate));
        // For 9003, a null QVariant of date type is bound as its last purchase, leaving the column
        // null.
        q.addBindValue(c.lastPurchase ? QVariant(QDate::fromString(c.lastPurchase, Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate)));
        ASSERT_TRUE(q.exec());
    }
    // One filter with its values, and the set of customer codes the listing must hold after it.
    struct Case {
        const char *name;
        AgendaFilter filter;
        AgendaFilterValues values;
        std::set<int> listed;
    };
    // Traces: the period includes both ends, listing 9001 (03-01) and 9002 (03-31) but not 02-28
    // or 04-01, and a reversed period lists none. At 30 days only 9001 (31 days) is listed, so
    // exactly 30 is not enough. At 0 days 9004, who bought today, and 9003, who never bought, stay
    // out. The third value is the day count and the fourth the state: " SP " is trimmed, and a
    // quote matches nothing without breaking the query.
    const Case cases[] = {
        {"period", AgendaFilter::NextContactBetween, {QDate(2026, 3, 1), QDate(2026, 3, 31)}, {9001, 9002}},
        {"period reversed", AgendaFilter::NextContactBetween, {QDate(2026, 3, 31), QDate(2026, 3, 1)}, {}},
        {"all", AgendaFilter::All, {}, {9001, 9002, 9003, 9004}},
        {"without sale", AgendaFilter::WithoutSale, {}, {9003}},
        {"with sale", AgendaFilter::WithSale, {}, {9001, 9002, 9004}},
        {"30 days", AgendaFilter::WithoutSaleForDays, {{}, {}, 30}, {9001}},
        {"0 days", AgendaFilter::WithoutSaleForDays, {{}, {}, 0}, {9001, 9002}},
        {"state", AgendaFilter::State, {{}, {}, 0, " SP "}, {9001, 9003}},
        {"quote in state", AgendaFilter::State, {{}, {}, 0, "S'"}, {}},
    };
    // One dataset is reused across cases, and loadAgendaList reloads it for each. It starts with
    // empty SQL.
    quorin::data::SimpleDataSet list(dmQuorin->connection(), QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Today is passed in, so these bounds do not depend on the fixture's clock.
        loadAgendaList(list, 99, c.filter, c.values, QDate(2026, 3, 15));
        std::set<int> listed;
        // Codes go into a set, so the order in which the listing returns them does not matter.
        for (list.first(); !list.eof(); list.next())
            listed.insert(list.fieldByName("COD_CLIENTE")->asInteger());
        EXPECT_EQ(listed, c.listed);
    }
}

TEST(ContactEntry, ChecksInOrderWithTheirBounds)
{
    const QDate today(2026, 3, 15);
    // The baseline passes every check: a reason, a name, exactly 20 characters of details and next
    // contact today. An empty message means no problem.
    ContactEntry valid;
    valid.reason = "PV";
    valid.contactName = "ANA";
    valid.details = QString(20, 'x');
    valid.nextContact = today;
    struct Case {
        const char *name;
        std::function<void(ContactEntry &)> change;
        const char *message;
    };
    // Traces: a single space as name passes, so only an empty name is refused. 19 characters fail,
    // but 18 plus two line breaks pass, since breaks count as characters. Next contact yesterday
    // fails, today plus 60 days passes and plus 61 fails. An apostrophe and accents in the details
    // raise no problem.
    const Case cases[] = {
        {"valid", [](ContactEntry &) {}, ""},
        {"no reason", [](ContactEntry &e) { e.reason.clear(); }, "É necessário informar o motivo do contato"},
        {"no name", [](ContactEntry &e) { e.contactName.clear(); }, "É necessário informar o nome do contato"},
        {"blank name", [](ContactEntry &e) { e.contactName = " "; }, ""},
        {"19 characters", [](ContactEntry &e) { e.details = QString(19, 'x'); },
         "É necessário informar o detalhe do contato com no minimo 20 caracteres"},
        {"line breaks count", [](ContactEntry &e) { e.details = QString(18, 'x') + "\n\n"; }, ""},
        {"yesterday", [&](ContactEntry &e) { e.nextContact = today.addDays(-1); },
         "Data do próximo contato não pode ser menor que a data atual"},
        {"60 days", [&](ContactEntry &e) { e.nextContact = today.addDays(60); }, ""},
        {"61 days", [&](ContactEntry &e) { e.nextContact = today.addDays(61); },
         "Data do próximo contato não pode ser maior que 60 dias"},
        {"apostrophe", [](ContactEntry &e) { e.details = "D'ÁVILA pediu catálogo novo"; }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a copy of the valid entry, so exactly one field differs from a
        // passing entry.
        ContactEntry entry = valid;
        c.change(entry);
        EXPECT_EQ(contactEntryProblem(entry, today), QString::fromUtf8(c.message));
    }
}

TEST_F(OperationsFixture, AContactAndTheCustomerUpdateAreOneTransaction)
{
    // COALESCE turns null dates into '-', so "no date" still compares as text before and after.
    const QString customer = "SELECT LIST(COALESCE(DATA_PROX_CONTATO, '-') || '/' || COALESCE(DATA_ULT_CONTATO, '-'))"
                             " FROM CLIENTE WHERE COD_CLIENTE = 5";
    const QString before = scalar(customer).toString();
    ContactEntry entry;
    entry.number = 1; // already taken: the insert is refused
    entry.customer = 5;
    entry.seller = 2;
    entry.day = QDate(2026, 3, 15);
    entry.time = QTime(9, 59, 58);
    entry.finished = QTime(10, 5, 0);
    entry.contactName = "d'ávila";
    entry.reason = "RC";
    entry.details = "Cliente pediu retorno sobre o pedido d'ontem.";
    entry.nextContact = QDate(2026, 3, 20);
    // The refused insert must also leave customer 5's contact dates as they were: contact and
    // customer update succeed or fail together.
    EXPECT_THROW(recordContact(db(), entry), quorin::UserError);
    EXPECT_EQ(scalar(customer).toString(), before);

    // A customer removed at another workstation meanwhile: nothing is recorded, and the
    // user reads why in Portuguese.
    entry.number = 900100;
    // A customer code with no row, standing for one removed elsewhere between reading and saving.
    entry.customer = 987654;
    try {
        recordContact(db(), entry);
        ADD_FAILURE() << "a contact of a customer that is gone was recorded";
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Registro não encontrado ou alterado por outro usuário. "
                                           "Pesquise o registro novamente e repita a operação."));
    }
    // No AGENDA row survives under the number used, so the contact insert was undone along with
    // the failed customer update.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AGENDA WHERE COD_AGENDA = 900100").toInt(), 0);
    entry.customer = 5;

    // takeContactNumber hands out 521 on the demonstration data. The detail window shows the same
    // number in the agenda tests below.
    entry.number = takeContactNumber(db());
    EXPECT_EQ(entry.number, 521);
    recordContact(db(), entry);
    // The contact name is stored uppercased with its apostrophe and accent kept, the details
    // exactly as typed, and the time to the second with four fraction digits as the database
    // writes it.
    EXPECT_EQ(scalar("SELECT NOME_CONTATO || '|' || OBS1 || '|' || HORA FROM AGENDA WHERE COD_AGENDA = 521").toString(),
              QStringLiteral("D'ÁVILA|Cliente pediu retorno sobre o pedido d'ontem.|09:59:58.0000"));
    EXPECT_EQ(scalar("SELECT DATA_PROX_CONTATO FROM CLIENTE WHERE COD_CLIENTE = 5").toDate(), QDate(2026, 3, 20));
}

TEST_F(OperationsFixture, ComplementKeepsItsOpeningDatesAndPrintsTheRecordSheet)
{
    // Customer 3 starts with a known complement: only a bank and an account opening date, every
    // other column empty.
    QSqlQuery(dm_modulo->conexao()).exec("DELETE FROM COMP_CLIENTE WHERE COD_EMP = 1 AND COD_CLIENTE = 3");
    QSqlQuery(dm_modulo->conexao()).exec("INSERT INTO COMP_CLIENTE (COD_EMP, COD_CLIENTE, BANCO, DATA_ABERTURA_CONTA)"
                                         " VALUES (1, 3, 'BANCO A', '2020-05-04')");
    Tfrm_comp_cliente window;
    window.show();
    window.dbedtcodemp->setText("1");
    window.codeField->setText("3");
    window.SpdBttnPesquisa->click();
    // The search shows the stored opening date in its date field.
    EXPECT_EQ(qobject_cast<QDateEdit *>(window.input("DATA_ABERTURA_CONTA"))->date(), QDate(2020, 5, 4));
    // Typed in lowercase with an apostrophe; the row read below expects it uppercased with both
    // kept.
    qobject_cast<QLineEdit *>(window.input("INF_COMERCIAIS_1"))->setText("casa d'água");
    // Typed beyond its VARCHAR(80): the field holds what the column takes.
    qobject_cast<QLineEdit *>(window.input("OUTRAS_OBSERVACOES"))->setText(QString(300, QLatin1Char('x')));
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Complemento cadastrado com sucesso."));
    // Expected: the opening date kept, the second opening date still null rather than filled with
    // some date, the text uppercased, and the 300 typed characters stored as 80.
    EXPECT_EQ(scalar("SELECT DATA_ABERTURA_CONTA || '|' || COALESCE(DATA_ABERTURA_1, 'null') || '|' || INF_COMERCIAIS_1"
                     " || '|' || CHAR_LENGTH(OUTRAS_OBSERVACOES) FROM COMP_CLIENTE WHERE COD_EMP = 1 AND COD_CLIENTE = 3").toString(),
              QStringLiteral("2020-05-04|null|CASA D'ÁGUA|80"));
    // Spaces around the code: the print is expected to pass the customer as the trimmed
    // "COD_CLIENTE=3" and then run the record sheet.
    window.codeField->setText(" 3 ");
    window.btnImprimir->click();
    EXPECT_EQ(report.calls, (QStringList{"COD_CLIENTE=3", "run rptFichaCliente"}));
}

// Client 7's complement found, then another client or company named: none of client
// 7's references stay on the screen under the other name, and nothing can be saved
// until the new choice is searched.
TEST_F(OperationsFixture, ComplementOfAnotherClientNeverShowsTheFirstOnesFields)
{
    Tfrm_comp_cliente window;
    window.show();
    // A date field counts as showing when it holds a valid date. A line edit counts when its text
    // has any letter or digit, so text of only spaces or punctuation counts as empty.
    const auto shows = [&window](const QString &column) {
        if (auto *date = qobject_cast<quorin::DateField *>(window.input(column)))
            return date->dateOrNull().isValid();
        const QString text = qobject_cast<QLineEdit *>(window.input(column))->text();
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    // A personal reference, a phone, a purchase amount, a date and the observations. Customer 7 is
    // expected to fill all of them.
    const QStringList columns{"INF_PESSOAIS_1", "FONE_PESSOAIS_1", "MED_COMPRA_1", "DATA_ABERTURA_CONTA",
                              "OUTRAS_OBSERVACOES"};
    // Three ways the search fields stop naming the customer found: code typed over, customer
    // picked by name, company typed over.
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"client typed over", [&] { window.codeField->setText("14"); }},
        {"client picked by name", [&] {
             // Emits activated() for customer 14's name as if the user picked it in the combo,
             // with the index found from its text.
             emit window.codeCombo->activated(window.codeCombo->findText(
                 scalar("SELECT NOM_RAZAO_SOCIAL FROM CLIENTE WHERE COD_EMP = 1 AND COD_CLIENTE = 14").toString()));
         }},
        {"company typed over", [&] { window.dbedtcodemp->setText("2"); }},
    };
    // Each move starts from a fresh search of company 1, customer 7. The columns are asserted
    // filled first, so the empty checks afterwards prove something.
    for (const auto &[move, act] : moves) {
        SCOPED_TRACE(move);
        window.dbedtcodemp->setText("1");
        window.codeField->setText("7");
        window.SpdBttnPesquisa->click();
        for (const QString &column : columns)
            ASSERT_TRUE(shows(column)) << column.toStdString();
        act();
        for (const QString &column : columns) {
            EXPECT_FALSE(shows(column)) << column.toStdString();
            EXPECT_FALSE(window.input(column)->isEnabled()) << column.toStdString();
        }
        // Save stays off until the new choice is searched, so customer 7's values can never be
        // saved under another code.
        EXPECT_FALSE(window.btnSalvar->isEnabled());
    }
    // A real search of customer 14 afterwards shows its own phone, so clearing the fields did not
    // block later searches.
    window.dbedtcodemp->setText("1");
    window.codeField->setText("14");
    window.SpdBttnPesquisa->click();
    EXPECT_EQ(qobject_cast<QLineEdit *>(window.input("FONE_PESSOAIS_1"))->text(), "(11)3333-0014");
}

// The largest amount a NUMERIC(15,2) holds, typed as the clerk types it, is saved to
// the cent, shown with its thousands points, and saved again unchanged from there.
TEST_F(OperationsFixture, ComplementSavesTheLargestAmountItsColumnHoldsExactly)
{
    const QString stored = "SELECT MED_COMPRA_1 || '|' || COALESCE(MAIOR_COMPRA_1, 'null') FROM COMP_CLIENTE"
                           " WHERE COD_EMP = 1 AND COD_CLIENTE = 3";
    // With no complement row for customer 3, the first save has to insert one.
    QSqlQuery(dm_modulo->conexao()).exec("DELETE FROM COMP_CLIENTE WHERE COD_EMP = 1 AND COD_CLIENTE = 3");
    const auto search = [](Tfrm_comp_cliente &window) {
        window.dbedtcodemp->setText("1");
        window.codeField->setText("3");
        window.SpdBttnPesquisa->click();
    };
    {
        Tfrm_comp_cliente window;
        window.show();
        search(window);
        auto *average = qobject_cast<QLineEdit *>(window.input("MED_COMPRA_1"));
        // Fourteen integer digits and three decimals are typed. The field keeps the 13 integer and
        // 2 decimal digits a NUMERIC(15,2) holds and ignores the extra keys.
        QTest::keyClicks(average, "99999999999999,999");
        EXPECT_EQ(average->text(), "9999999999999,99");
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Complemento cadastrado com sucesso."});
        // Stored with a decimal point and no cent lost. MAIOR_COMPRA_1 was left empty and stays
        // null.
        EXPECT_EQ(scalar(stored).toString(), "9999999999999.99|null");
    }
    // The block above destroyed the first window, so the one below reads the saved row afresh.
    dialogs.clear();
    Tfrm_comp_cliente window;
    window.show();
    search(window);
    // Reopened, the value shows with thousands points and a decimal comma.
    EXPECT_EQ(qobject_cast<QLineEdit *>(window.input("MED_COMPRA_1"))->text(), "9.999.999.999.999,99");
    // Saving straight from the formatted text must store the same value, so the formatted text
    // parses back exactly.
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Complemento cadastrado com sucesso."});
    EXPECT_EQ(scalar(stored).toString(), "9999999999999.99|null");
}

TEST_F(OperationsFixture, CostAndMarginWindowSearchesAndSavesTheProduct)
{
    Tfrm_cue_margem window;
    window.show();
    window.edtCodProduto->setText("1001");
    window.SpdBttnPesquisa->click();
    // The search must raise no dialog. On failure, the texts joined by '|' show which one did.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    // shown() gives the field the named page shows for a column. Here it holds the product found.
    EXPECT_EQ(window.shown("TabMargem", "COD_PRODUTO")->text(), "1001");
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 1);
    window.PageControl1->setCurrentWidget(window.TabMargem);
    // Typed with a decimal comma; stored as 42.50.
    window.edtNovaMargem->setText("42,5");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Margem cadastrada com sucesso"});
    EXPECT_EQ(scalar("SELECT MARGEM || '' FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 1001").toString(), "42.50");
}

// Product 1001 found, then the search fields made to name another product or company,
// or the search cancelled: its values leave the pages and the grid, "&Salvar" is off,
// and the margin typed for 1001 is never saved while the fields name another product.
TEST_F(OperationsFixture, CostAndMarginShowAndSaveTheProductTheSearchFieldsName)
{
    // The next product code above 1001 in company 1, used as "another product".
    const int other = scalar("SELECT MIN(COD_PRODUTO) FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO > 1001").toInt();
    ASSERT_GT(other, 0);
    // Both margins as "code=margin" in code order, separated by a space, so before.section(' ', 0,
    // 0) is product 1001's part.
    const QString margins = QString("SELECT LIST(COD_PRODUTO || '=' || MARGEM, ' ') FROM (SELECT COD_PRODUTO, MARGEM"
                                    " FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO IN (1001, %1) ORDER BY 1)").arg(other);
    const QString before = scalar(margins).toString();
    Tfrm_cue_margem window;
    window.show();
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"product typed over", [&] {
             // Focus, select all and type, as a user typing over the code would, rather than
             // setting the text.
             window.edtCodProduto->setFocus();
             window.edtCodProduto->selectAll();
             QTest::keyClicks(window.edtCodProduto, QString::number(other));
         }},
        {"product picked by name", [&] {
             emit window.DBLkpCBxProduto->activated(window.DBLkpCBxProduto->findText(
                 scalar(QString("SELECT DES_PRODUTO FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = %1").arg(other))
                     .toString()));
         }},
        {"company typed over", [&] { window.edtCodEmp->setText("2"); }},
        {"Cancelar", [&] { window.btnCancelar->click(); }},
    };
    // Each move starts from 1001 found and a margin of 55 typed on the margin page but not saved.
    for (const auto &[move, act] : moves) {
        SCOPED_TRACE(move);
        window.edtCodEmp->setText("1");
        window.edtCodProduto->setText("1001");
        window.SpdBttnPesquisa->click();
        window.PageControl1->setCurrentWidget(window.TabMargem);
        ASSERT_EQ(window.shown("TabMargem", "COD_PRODUTO")->text(), "1001");
        window.edtNovaMargem->setText("55");
        act();
        // After the move, the page fields, the typed margin and the grid are empty and save is
        // off.
        EXPECT_EQ(window.shown("TabMargem", "COD_PRODUTO")->text(), "");
        EXPECT_EQ(window.shown("TabMargem", "MARGEM")->text(), "");
        EXPECT_EQ(window.edtNovaMargem->text(), "");
        EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0);
        EXPECT_FALSE(window.btnSalvar->isEnabled());
        // QAbstractButton::click() does nothing on a disabled button, so this click checks that
        // the off button saves nothing: both margins must be unchanged.
        dialogs.clear();
        window.btnSalvar->click();
        EXPECT_EQ(scalar(margins).toString(), before);
    }
    window.edtCodEmp->setText("1");
    window.edtCodProduto->setText(QString::number(other));
    window.SpdBttnPesquisa->click();
    window.PageControl1->setCurrentWidget(window.TabMargem);
    window.edtNovaMargem->setText("55");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Margem cadastrada com sucesso"});
    // Only the other product's margin becomes 55.00. The 1001 part equals what it was before the
    // test.
    EXPECT_EQ(scalar(margins).toString(), before.section(' ', 0, 0) + QString(" %1=55.00").arg(other));
}

// Two workstations read product 1001 at margin 43,00 and cost 94,615; while this
// window shows it, the other saves the other value. Each save keeps the other's change.
TEST_F(OperationsFixture, CostAndMarginSaveKeepsTheOtherValueSavedElsewhere)
{
    // Trace: on the margin page 55 is typed while elsewhere the cost becomes 99; on the cost page
    // 99 is typed while elsewhere the margin becomes 55. Both cases must end at "55.00|99.000", so
    // each save writes only its own column.
    const struct {
        const char *page;
        const char *typed;
        const char *elsewhere;
        const char *message;
    } cases[] = {
        {"TabMargem", "55", "VLR_CUE = 99", "Margem cadastrada com sucesso"},
        {"TabCusto", "99", "MARGEM = 55", "Custo cadastrado com sucesso"},
    };
    const QString row = "SELECT MARGEM || '|' || VLR_CUE FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 1001";
    Tfrm_cue_margem window;
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        dialogs.clear();
        // Both values go back to 43 and 94.615 before the window reads the row for each case.
        execute("UPDATE PRODUTO SET MARGEM = 43, VLR_CUE = 94.615 WHERE COD_EMP = 1 AND COD_PRODUTO = 1001");
        window.edtCodProduto->setText("1001");
        window.SpdBttnPesquisa->click();
        // The window is expected to show margin 43 as "43,00".
        ASSERT_EQ(window.shown("TabCusto", "MARGEM")->text(), "43,00");
        // The other workstation's change, made after the window read the row and before this save.
        execute(QString("UPDATE PRODUTO SET %1 WHERE COD_EMP = 1 AND COD_PRODUTO = 1001").arg(c.elsewhere));
        auto *page = window.findChild<QWidget *>(c.page);
        window.PageControl1->setCurrentWidget(page);
        // The page decides which field takes the typed value.
        QTest::keyClicks(page == window.TabMargem ? window.edtNovaMargem : window.edtNovoCusto, c.typed);
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(scalar(row).toString(), "55.00|99.000");
    }
}

// The agenda of user 2's seller listing all its customers, the first one clicked.
class AgendaFixture : public OperationsFixture
{
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        // The user is set before the window is created, so the window reads user 2's seller when
        // it is shown.
        ControleAcesso->CodUsuario = 2;
        agenda = std::make_unique<Tfrm_agenda>();
        // The global frm_agenda names this window while it lives. TearDown clears it right after
        // destroying the window.
        frm_agenda = agenda.get();
        agenda->show();
        agenda->spbTodos->click();
        ASSERT_TRUE(agenda->cdsConsClie->isActive());
        ASSERT_FALSE(agenda->cdsConsClie->isEmpty());
        // Clicking the first row makes its customer the selected one, so CodClienteSelecionado()
        // is not 0 when a test starts.
        emit agenda->DBGrdClientes->clicked(agenda->DBGrdClientes->model()->index(0, 0));
    }
    void TearDown() override
    {
        // The window goes first, then the global and the user, before the base fixture's teardown.
        agenda.reset();
        frm_agenda = nullptr;
        ControleAcesso->CodUsuario = 0;
        OperationsFixture::TearDown();
    }

    // Owns the agenda window for the whole test; SetUp creates it and TearDown destroys it.
    std::unique_ptr<Tfrm_agenda> agenda;
};

// The transfer is for company 1: another company's order is refused by the procedure,
// and the clerk reads its own sentence, without the engine's exception and call stack.
TEST_F(OperationsFixture, ARefusedTransferShowsTheProceduresOwnSentence)
{
    // An order of company 2 on a load and with an invoice, whose number no company 1 order uses,
    // so the company 1 transfer cannot find it.
    const int order = scalar("SELECT FIRST 1 P.COD_PEDIDO FROM PEDIDO_CAB P JOIN NOTA_CAB N ON N.COD_EMP = P.COD_EMP"
                             " AND N.COD_PEDIDO = P.COD_PEDIDO WHERE P.COD_EMP = 2 AND P.COD_CARGA > 0"
                             " AND NOT EXISTS (SELECT 1 FROM PEDIDO_CAB X WHERE X.COD_EMP = 1"
                             " AND X.COD_PEDIDO = P.COD_PEDIDO) ORDER BY P.COD_PEDIDO").toInt();
    // Any load of company 1 serves as the target.
    const int target = scalar("SELECT FIRST 1 COD_CARGA FROM NOTA_CAB WHERE COD_EMP = 1 AND COD_CARGA > 0"
                              " ORDER BY COD_CARGA").toInt();
    ASSERT_GT(order, 0);
    ASSERT_GT(target, 0);
    // Loads and deliverers of every row with this order number, in any company, to show the
    // refused transfer changed none.
    const QString loads = QStringLiteral("SELECT LIST(COD_CARGA || '/' || COD_ENTREGADOR) FROM PEDIDO_CAB"
                                         " WHERE COD_PEDIDO = %1").arg(order);
    const QString before = scalar(loads).toString();

    Tfrm_trans_carga window;
    window.show();
    window.edtNumPedido->setText(QString::number(order));
    window.SpdBttnPedido->click();
    window.edtCarga->setText(QString::number(target));
    window.SpdBttnCarga->click();
    // The screen accepts the order and the load and enables the transfer, so the refusal can only
    // come from the procedure. On failure, the dialogs shown so far are printed.
    ASSERT_TRUE(window.btnTransferir->isEnabled()) << dialogs.texts().join('\n').toStdString();
    dialogs.clear();
    window.btnTransferir->click();
    // Exactly one dialog: the procedure's sentence with an error icon, nothing else stacked on it.
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Pedido %1 não encontrado na empresa 1.").arg(order));
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
    // The refused transfer leaves the order's load and deliverer as they were.
    EXPECT_EQ(scalar(loads).toString(), before);
}

// Typed by a clerk or pasted, a number field takes no more than its number holds: a
// day count that would run out of the calendar, letters in an order number, a page
// pasted into a margin.
TEST_F(OperationsFixture, NumberFieldsTakeNoMoreThanTheirNumbersHold)
{
    // Its destructor puts the user back to 0 even when an ASSERT ends the test early.
    struct Restore {
        ~Restore() { ControleAcesso->CodUsuario = 0; }
    } restore;
    ControleAcesso->CodUsuario = 2;
    Tfrm_agenda agenda;
    agenda.show();
    agenda.edtQtdDias->selectAll();
    // Eleven nines are typed, and the day field keeps five.
    QTest::keyClicks(agenda.edtQtdDias, "99999999999");
    EXPECT_EQ(agenda.edtQtdDias->text(), "99999");
    agenda.spbSemVendaDias->click();
    // The filter runs with 99999 days instead of failing on the count, and finds no customer.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Nenhum registro encontrado !")) << "no purchase lies 99999 days back";

    Tfrm_trans_carga transfer;
    transfer.show();
    // In each number field, letters and '-' are dropped ("12a3-" keeps "123"), and typing stops at
    // nine digits.
    for (QLineEdit *number : {transfer.edtNumPedido, transfer.edtCarga}) {
        QTest::keyClicks(number, "12a3-");
        EXPECT_EQ(number->text(), "123") << number->objectName().toStdString();
        number->clear();
        QTest::keyClicks(number, "12345678901");
        EXPECT_EQ(number->text(), "123456789") << "nine digits always fit an INTEGER";
    }

    Tfrm_cue_margem margin;
    margin.show();
    // A 10000-character run of digits, inserted in one call.
    const QString page = QString("1234567890").repeated(1000);
    for (QLineEdit *value : {margin.edtNovaMargem, margin.edtNovoCusto}) {
        value->insert(page); // a paste
        // Each value field keeps at most 21 characters of the pasted page.
        EXPECT_LE(value->text().size(), 21) << value->objectName().toStdString();
    }
}

// The agenda opens where the user types the period, and Tab walks its filters as they
// stand on the screen, from left to right.
TEST_F(OperationsFixture, AgendaOpensOnItsPeriodAndTabWalksTheFiltersInScreenOrder)
{
    Tfrm_agenda agenda;
    agenda.show();
    // The window is made active and pending events processed, so the initial focus is set before
    // it is checked.
    QApplication::setActiveWindow(&agenda);
    QCoreApplication::processEvents();
    // The filters as they stand on the screen, left to right: period, its search, the three list
    // buttons, day count and its search, state and its search.
    const QList<QWidget *> order = {agenda.dtInicial,        agenda.dtFinal,     agenda.spbConsulta,
                                    agenda.spbTodos,         agenda.spbSemVenda, agenda.spbComVenda,
                                    agenda.edtQtdDias,       agenda.spbSemVendaDias,
                                    agenda.cbUF,             agenda.spbUF};
    // The agenda must open with focus on the start of the period.
    EXPECT_TRUE(order.first()->hasFocus()) << "the start of the period";
    for (int i = 1; i < order.size(); ++i) {
        // Tab goes to whatever widget holds focus now, so each press must move exactly one step
        // along the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(order.at(i)->hasFocus()) << order.at(i)->objectName().toStdString();
    }
}

// From the agenda of user 2's seller to a recorded contact: the detail window loads
// the customer, its number and receivables, and the refreshed list shows the customer
// in red.
TEST_F(AgendaFixture, AgendaOpensTheContactDetailAndShowsTheContactInRed)
{
    // The last contact day is the database's own current date: the program's day follows it.
    quorin::Clock::setFixed(QDateTime(QDate::currentDate(), QTime(10, 0)));
    // The first row is the one the fixture clicked, so it is also the selected customer.
    agenda->cdsConsClie->first();
    const int customer = agenda->cdsConsClie->fieldByName("COD_CLIENTE")->asInteger();
    ASSERT_EQ(agenda->CodClienteSelecionado(), customer);

    // The detail window's receivables grid must show this many rows for the customer.
    const int receivables = scalar(QStringLiteral("SELECT COUNT(*) FROM CONTA_RECEBER WHERE COD_EMP = 1 AND COD_CLIENTE = %1")
                                       .arg(customer)).toInt();
    // A last purchase of 12345.6, to check it shows as "12.345,60" in the detail and in the list.
    execute(QStringLiteral("UPDATE CLIENTE SET VLR_ULT_COMPRA = 12345.6 WHERE COD_CLIENTE = %1").arg(customer));
    // Earlier contacts today: one by a seller of company 2, one by a seller that does not exist.
    for (const auto &[number, seller] : {std::pair{900001, 21}, {900002, 999}})
        execute(QStringLiteral("INSERT INTO AGENDA (COD_AGENDA, COD_CLIENTE, COD_VENDEDOR, DATA, HORA, NOME_CONTATO)"
                               " VALUES (%1, %2, %3, CURRENT_DATE, '07:00', 'HIST %3')")
                    .arg(number).arg(customer).arg(seller));
    // When the detail window opens modally, this callback drives it, and its return value becomes
    // the modal result.
    dialogs.onModal([&](QDialog *shown) {
        auto *detail = qobject_cast<Tfrm_agenda_det *>(shown);
        detail->show();
        // The contact number is 521, the same one takeContactNumber gives on this data.
        EXPECT_EQ(detail->DBEdtCodAgenda->text(), "521");
        EXPECT_EQ(detail->customerField("COD_CLIENTE")->text(), QString::number(customer));
        EXPECT_EQ(detail->customerField("VLR_ULT_COMPRA")->text(), "12.345,60");
        EXPECT_EQ(detail->grdFinanceiro->model()->rowCount(), receivables);
        // Searches the history, then keeps only the rows inserted above, as "name|seller name".
        detail->SpdBttnConsHis->click();
        QStringList history;
        for (detail->cdsConsHist->first(); !detail->cdsConsHist->eof(); detail->cdsConsHist->next())
            if (detail->cdsConsHist->fieldByName("NOME_CONTATO")->asString().startsWith("HIST "))
                history << detail->cdsConsHist->fieldByName("NOME_CONTATO")->asString() + '|'
                        + detail->cdsConsHist->fieldByName("NOM_VENDEDOR")->asString();
        // Only the contact by seller 21 is listed, with that seller's name. The contact by the
        // nonexistent seller 999 is expected not to appear.
        EXPECT_EQ(history, QStringList({"HIST 21|RENATA CAMPOS VILLAÇA"}));
        // The first reason, details and a next contact five days ahead, inside the 60-day limit,
        // then BitBtn1 records the contact.
        detail->reasons->button(0)->click();
        detail->DBMmObs->setPlainText("Cliente pediu a tabela nova de preços.");
        detail->DtTmPckrProxContato->setDate(quorin::Clock::today().addDays(5));
        detail->BitBtn1->click();
        return detail->result();
    });
    // Focus is put on the button first, so the check below shows the refreshed list leaves it
    // there.
    agenda->btnIniAtendimenot->setFocus();
    agenda->btnIniAtendimenot->click();
    EXPECT_EQ(scalar("SELECT COD_CLIENTE FROM AGENDA WHERE COD_AGENDA = 521").toInt(), customer);
    EXPECT_EQ(agenda->focusWidget(), agenda->btnIniAtendimenot) << "the refreshed list leaves the focus on the button";
    EXPECT_EQ(agenda->CodClienteSelecionado(), customer) << "and on the customer";
    // Finds the customer's row in the refreshed list; the grid cell at that row must be drawn in
    // red.
    ASSERT_TRUE(agenda->cdsConsClie->locate("COD_CLIENTE", customer));
    const QModelIndex cell = agenda->DBGrdClientes->model()->index(agenda->cdsConsClie->currentRow(), 0);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(cell.siblingAtColumn(13).data().toString(), "12.345,60"); // "Vlr. Últ. Compra"
}

// Closing the contact window by the window manager while a contact is being recorded
// asks first: "Não" keeps the window and what was typed, "Sim" closes it unrecorded.
TEST_F(AgendaFixture, ContactWindowClosedByTheWindowManagerAsksBeforeDroppingTheContact)
{
    // The fixture's click left a selected customer, so the detail window has someone to open for.
    ASSERT_NE(agenda->CodClienteSelecionado(), 0);
    const QString question = "Você tem certeza que deseja Cancelar o Atendimento?";
    Tfrm_agenda_det detail;
    detail.show();
    // The number taken for the new contact, which the test later expects never to be stored.
    ASSERT_EQ(detail.DBEdtCodAgenda->text(), "521");
    detail.DBMmObs->setFocus();
    QTest::keyClicks(detail.DBMmObs, "Cliente pediu a tabela nova.");
    dialogs.clear();
    // "Não" is queued as the answer to the next question, so close() must return false.
    dialogs.answer(quorin::Answer::No);
    EXPECT_FALSE(detail.close());
    EXPECT_EQ(dialogs.texts(), QStringList{question});
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.DBMmObs->toPlainText(), "Cliente pediu a tabela nova.");
    // After "Não", focus goes to BitBtn1 and Timer1 keeps running.
    EXPECT_EQ(detail.focusWidget(), detail.BitBtn1);
    EXPECT_TRUE(detail.Timer1->isActive());

    dialogs.clear();
    // "Sim" closes the window and stops Timer1. No AGENDA row with number 521 is written.
    dialogs.answer(quorin::Answer::Yes);
    EXPECT_TRUE(detail.close());
    EXPECT_EQ(dialogs.texts(), QStringList{question});
    EXPECT_FALSE(detail.isVisible());
    EXPECT_FALSE(detail.Timer1->isActive());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AGENDA WHERE COD_AGENDA = 521").toInt(), 0);
}

// The count under the list tells what the list holds after every filter, also while
// the "nothing found" message shows and after a filter that could not run.
TEST_F(AgendaFixture, TheCountFollowsTheListAfterEveryFilter)
{
    // Records the count shown at the moment each message appears.
    struct CountAtMessage : quorin::ScriptedDialogs {
        // Set before each click to the agenda's count label.
        QLabel *count = nullptr;
        QStringList seen;
        // Records each message with the count showing at that moment, then hands the message to
        // the base recorder.
        void message(const QString &title, const QString &text, quorin::MessageIcon icon) override
        {
            seen << text + " | " + count->text();
            ScriptedDialogs::message(title, text, icon);
        }
    };
    // The count after listing all customers. The assert ensures it differs from the zero count, so
    // the cases can tell the two apart.
    const QString all = QStringLiteral("Registros encontrados: %1").arg(agenda->cdsConsClie->recordCount());
    const QString none = QStringLiteral("Registros encontrados: 0");
    ASSERT_NE(all, none);
    // Trace: a reversed period shows "nothing found" with the count already at 0. An empty day
    // count, and user 1 having no seller, run no filter and show no message. Every case ends with
    // an empty grid and a count of 0.
    const struct {
        const char *name;
        std::function<void()> prepare;
        QPushButton *button;
        QString count;
        QStringList messages;
    } cases[] = {
        {"nothing in the period", [&] { agenda->dtInicial->setDate(QDate(2026, 3, 31));
                                        agenda->dtFinal->setDate(QDate(2026, 3, 1)); },
         agenda->spbConsulta, none, {"Nenhum registro encontrado ! | " + none}},
        {"no day count", [&] { agenda->edtQtdDias->clear(); }, agenda->spbSemVendaDias, none, {}},
        {"no seller", [&] { ControleAcesso->CodUsuario = 1; agenda->hide(); agenda->show(); },
         agenda->spbTodos, none, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from user 2 and the full list, so a failed case does not leak
        // into the next.
        ControleAcesso->CodUsuario = 2;
        agenda->hide();
        agenda->show(); // reads the seller
        agenda->spbTodos->click();
        ASSERT_EQ(agenda->lblQtdReg->text(), all);
        c.prepare();
        {
            // The recorder lives only in this scope. Once it is gone, the line after the scope
            // installs the fixture's recorder again for later dialogs.
            CountAtMessage recording;
            recording.count = agenda->lblQtdReg;
            c.button->click();
            EXPECT_EQ(recording.seen, c.messages);
        }
        quorin::DialogService::install(&dialogs);
        EXPECT_EQ(agenda->DBGrdClientes->model()->rowCount(), 0);
        EXPECT_EQ(agenda->lblQtdReg->text(), c.count);
    }
}

// "Iniciar Atendimento" opens the customer of the row the list shows as current,
// however the list moved or was reloaded, and is off while no row is shown.
TEST_F(AgendaFixture, TheContactOpensForTheRowShownAsCurrent)
{
    // The customer of the dataset's current row, or 0 while the list is closed or empty.
    const auto shown = [this] {
        const auto &list = *agenda->cdsConsClie;
        return list.isActive() && !list.isEmpty() ? list.fieldByName("COD_CLIENTE")->asInteger() : 0;
    };
    const struct {
        const char *move;
        std::function<void()> act;
    } moves[] = {
        {"Down in the list", [&] { QTest::keyClick(agenda->DBGrdClientes, Qt::Key_Down); }},
        {"a click on another row's indicator", [&] { quorin::test::clickRowIndicator(agenda->DBGrdClientes, 4); }},
        {"a title click", [&] { emit agenda->DBGrdClientes->titleClicked(2); }},
        {"another filter", [&] { agenda->spbSemVenda->click(); }},
        {"a filter that finds nothing",
         [&] {
             agenda->dtInicial->setDate(QDate(2026, 3, 31));
             agenda->dtFinal->setDate(QDate(2026, 3, 1));
             agenda->spbConsulta->click();
         }},
        {"Down after a filter", [&] {
             agenda->spbComVenda->click();
             QTest::keyClick(agenda->DBGrdClientes, Qt::Key_Down);
         }},
        {"the period typed over after its filter",
         [&] {
             agenda->dtInicial->setDate(QDate(2026, 1, 1));
             agenda->dtFinal->setDate(QDate(2026, 12, 31));
             agenda->spbConsulta->click();
             // A failed ASSERT here ends only the lambda, but the failure still marks the test.
             ASSERT_NE(shown(), 0);
             agenda->dtFinal->setDate(QDate(2026, 6, 30));
         }},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.move);
        dialogs.clear();
        m.act();
        // After each move, the selected customer is the one on the current row, and "Iniciar
        // Atendimento" is on exactly when a row is shown.
        EXPECT_EQ(agenda->CodClienteSelecionado(), shown());
        EXPECT_EQ(agenda->btnIniAtendimenot->isEnabled(), shown() != 0);
        // With no row shown there is nothing to open, so the move is done.
        if (shown() == 0)
            continue;
        int opened = 0;
        // Records which customer the detail window loaded and rejects it, so nothing is recorded.
        dialogs.onModal([&opened](QDialog *window) {
            auto *detail = qobject_cast<Tfrm_agenda_det *>(window);
            detail->show();
            opened = detail->customerField("COD_CLIENTE")->text().toInt();
            return QDialog::Rejected;
        });
        agenda->btnIniAtendimenot->click();
        EXPECT_EQ(opened, shown());
    }
    EXPECT_EQ(agenda->lblQtdReg->text(), "Registros encontrados: 0") << "the dropped list counts nothing";
}

// In the contact window the items shown are those of the invoice shown as current, and
// none after a search that finds no invoice; however the window ends, it closes the
// invoices, items and prices it read, so that the next customer and the price query
// start clean.
TEST_F(AgendaFixture, ContactWindowItemsFollowTheInvoiceAndItsListsGoWithIt)
{
    // A customer of seller 2 with more than two invoices since 2026, so three row moves can each
    // land on a different invoice.
    const int customer = scalar("SELECT FIRST 1 N.COD_CLIENTE FROM NOTA_CAB N JOIN CLIENTE C ON C.COD_EMP = N.COD_EMP"
                                " AND C.COD_CLIENTE = N.COD_CLIENTE WHERE N.COD_EMP = 1 AND C.COD_VENDEDOR = 2"
                                " AND N.DAT_EMISSAO >= '2026-01-01' GROUP BY N.COD_CLIENTE HAVING COUNT(*) > 2"
                                " ORDER BY N.COD_CLIENTE").toInt();
    // A sale table with some cash price above zero, so the price query in the detail window
    // returns rows.
    const QString table = scalar("SELECT FIRST 1 COD_TABELA_VENDA FROM TABELA_PRECO WHERE VLR_PRECO_AVISTA > 0").toString();
    // Makes the customer current in the agenda list, so the contact window opens for it.
    ASSERT_TRUE(agenda->cdsConsClie->locate("COD_CLIENTE", customer));
    // The invoice dataset lives in dmQuorin, outside the window, so it can still be checked after
    // the window is gone.
    auto &invoices = dmQuorin->cds("cdsConsNf");
    // The first column of every shown row, sorted, compared with the invoice's items read from the
    // database.
    const auto shownItems = [](quorin::data::DBGrid *grid) {
        QStringList products;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            products << grid->model()->index(r, 0).data().toString();
        products.sort();
        return products;
    };
    // Reads from NOTA_ITENS the product codes of the invoice on the dataset's current row.
    const auto itemsOfCurrentInvoice = [&invoices] {
        QSqlQuery q(dm_modulo->conexao());
        q.prepare("SELECT COD_PROD_EMB FROM NOTA_ITENS WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = ? AND COD_SERIE = ?"
                  " ORDER BY COD_PROD_EMB");
        q.addBindValue(invoices.fieldByName("COD_NOTA_FISCAL")->value());
        q.addBindValue(invoices.fieldByName("COD_SERIE")->value());
        EXPECT_TRUE(q.exec());
        QStringList products;
        while (q.next())
            products << q.value(0).toString();
        return products;
    };
    dialogs.onModal([&](QDialog *window) {
        auto *detail = qobject_cast<Tfrm_agenda_det *>(window);
        detail->show();
        auto *tabs = detail->findChild<QTabWidget *>("PageControl1");
        // Switches to the tab holding the invoice grid before searching.
        tabs->setCurrentIndex(tabs->indexOf(detail->grdNotas->parentWidget()));
        detail->dtPedInicial->setDate(QDate(2026, 1, 1));
        detail->dtPedFinal->setDate(QDate(2026, 12, 31));
        detail->SpdBttnPedido->click();
        EXPECT_GT(invoices.recordCount(), 2);
        const struct {
            const char *move;
            std::function<void()> act;
        } moves[] = {
            {"the search", [] {}},
            {"Down", [&] { QTest::keyClick(detail->grdNotas, Qt::Key_Down); }},
            {"a click on another row's indicator", [&] { quorin::test::clickRowIndicator(detail->grdNotas, 2); }},
        };
        QStringList before;
        for (const auto &m : moves) {
            SCOPED_TRACE(m.move);
            m.act();
            EXPECT_EQ(shownItems(detail->grdItens), itemsOfCurrentInvoice());
            // Each move must also change the items from the previous move, so the check sees a
            // different invoice each time.
            EXPECT_NE(shownItems(detail->grdItens), before) << "another invoice's items";
            before = shownItems(detail->grdItens);
        }
        // A period in 2030 finds no invoice: the message shows and the items grid is emptied.
        detail->dtPedInicial->setDate(QDate(2030, 1, 1));
        detail->dtPedFinal->setDate(QDate(2030, 12, 31));
        dialogs.clear();
        detail->SpdBttnPedido->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Nota Fiscal não encontrado !"});
        EXPECT_EQ(detail->grdItens->model()->rowCount(), 0);

        // Runs a price query, so the price dataset is open when the window closes.
        detail->dbedtCodTab->setText(table);
        detail->spbConsultar->click();
        EXPECT_GT(detail->grdPrecos->model()->rowCount(), 0);
        // Lists the invoices again, so closing must close datasets that are open at that moment.
        detail->SpdBttnPedido->click(); // invoices listed again at the close
        dialogs.answer(quorin::Answer::Yes);
        EXPECT_TRUE(detail->close());
        return detail->result();
    });
    agenda->btnIniAtendimenot->click();
    // Each of the three datasets is closed after the window ends.
    for (const char *left : {"cdsConsNf", "cdsConsItensNf", "cdsConsPreco"})
        EXPECT_FALSE(dmQuorin->cds(left).isActive()) << left;

    // A new price query window opens with no table code and no rows from the contact's query.
    std::unique_ptr<QDialog> prices(createQueryWindow("Tfrm_cons_preco"));
    prices->show();
    EXPECT_EQ(prices->findChild<QLineEdit *>("dbedtCodTab")->text(), "");
    EXPECT_EQ(prices->findChild<quorin::data::DBGrid *>("DBGrid1")->model()->rowCount(), 0);
}

// Reopened, the cost and margin window shows the product searched last with that
// product's company and code in the search fields, and saves that product only.
// Code 5001 is held by both companies.
TEST_F(OperationsFixture, CostAndMarginReopensOnTheProductSearchedLastWithItsCompany)
{
    // Copies product 1001's supplier and group into a company 1 product 5001 with margin 10, so
    // code 5001 exists in both companies.
    execute("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_GRUPO_PRODUTO, QTD_UND_CX,"
            " VLR_CUE, MARGEM) SELECT 1, 5001, 'VIZINHO', COD_FORNECEDOR, COD_GRUPO_PRODUTO, 1, 1, 10"
            " FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 1001");
    // The margins of 5001 for both companies as "company:margin", in company order.
    const QString margins = "SELECT LIST(COD_EMP || ':' || MARGEM, ' ') FROM (SELECT COD_EMP, MARGEM FROM PRODUTO"
                            " WHERE COD_PRODUTO = 5001 ORDER BY COD_EMP)";
    const QString company2 = scalar("SELECT MARGEM || '' FROM PRODUTO WHERE COD_EMP = 2 AND COD_PRODUTO = 5001").toString();
    // Trace: never searched, the window opens with company "1" and no code. After searching 2/5001
    // it reopens on 2/5001, and a save of 55 changes only company 2. Searching 1/5001 then saves
    // 66 only for company 1. Searching 2 again saves 77 only for company 2.
    const struct {
        const char *company, *code;
        const char *shownCompany, *shownCode;
        const char *typed;
        QString stored;
    } cases[] = {
        {nullptr, nullptr, "1", "", nullptr, "1:10.00 2:" + company2}, // never searched
        {"2", "5001", "2", "5001", "55", "1:10.00 2:55.00"},
        {"1", "5001", "1", "5001", "66", "1:66.00 2:55.00"},
        {"2", "5001", "2", "5001", "77", "1:66.00 2:77.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.company ? c.company : "never searched");
        if (c.company) {
            // This searching window is destroyed at the end of the if block, before the window
            // being checked is opened.
            Tfrm_cue_margem searching;
            searching.show();
            searching.edtCodEmp->setText(c.company);
            searching.edtCodProduto->setText(c.code);
            searching.SpdBttnPesquisa->click();
        }
        dmQuorin->cds("cdsConsultaProduto").close(); // as the menu opens the window
        dialogs.clear();
        Tfrm_cue_margem window;
        window.show();
        EXPECT_EQ(window.edtCodEmp->text(), c.shownCompany);
        EXPECT_EQ(window.edtCodProduto->text(), c.shownCode);
        EXPECT_EQ(window.shown("TabMargem", "COD_PRODUTO")->text(), c.shownCode);
        if (c.typed) {
            window.PageControl1->setCurrentWidget(window.TabMargem);
            window.edtNovaMargem->setText(c.typed);
            window.btnSalvar->click();
            EXPECT_EQ(dialogs.texts(), QStringList{"Margem cadastrada com sucesso"});
        }
        // Every case checks both companies' margins, including the case that saves nothing.
        EXPECT_EQ(scalar(margins).toString(), c.stored);
    }
}

// An order and a load found, then either number typed over: what its search showed
// leaves the screen with the steps after it, until it is searched again.
TEST_F(OperationsFixture, TransferShowsOnlyWhatTheNumbersInItsFieldsFound)
{
    // The lowest-numbered order of company 1 on a load and with an invoice.
    const int order = scalar("SELECT FIRST 1 P.COD_PEDIDO FROM PEDIDO_CAB P JOIN NOTA_CAB N ON N.COD_EMP = P.COD_EMP"
                             " AND N.COD_PEDIDO = P.COD_PEDIDO WHERE P.COD_EMP = 1 AND P.COD_CARGA > 0 ORDER BY P.COD_PEDIDO").toInt();
    // The highest-numbered load that has invoices.
    const int load = scalar("SELECT FIRST 1 COD_CARGA FROM NOTA_CAB WHERE COD_CARGA > 0 ORDER BY COD_CARGA DESC").toInt();
    ASSERT_GT(order, 0);
    ASSERT_GT(load, 0);
    Tfrm_trans_carga window;
    window.show();
    // The fields the order search fills, and those the load search fills.
    const QList<QLineEdit *> orderShown{window.edtCargaAtual, window.edtCodEntregador, window.edtNomEntregador,
                                        window.edtData, window.edtValor};
    const QList<QLineEdit *> loadShown{window.edtCodEntregadorNovo, window.edtNomEntregadorNovo};
    // Replaces the field's text with "9" by focus, select all and typing, as a user would.
    const auto typeOver = [](QLineEdit *field) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "9");
    };
    // Trace: typing over the order clears the order's fields and the load's and turns the load
    // search off. Typing over the load keeps the order's fields and its load search but clears the
    // load's fields. Both end with the transfer off.
    const struct {
        const char *move;
        QLineEdit *field;
        bool orderStays, loadSearch;
    } moves[] = {
        {"order typed over", window.edtNumPedido, false, false},
        {"load typed over", window.edtCarga, true, true},
    };
    // Each move starts from an order and a load found, with the transfer on.
    for (const auto &m : moves) {
        SCOPED_TRACE(m.move);
        window.edtNumPedido->setText(QString::number(order));
        window.SpdBttnPedido->click();
        window.edtCarga->setText(QString::number(load));
        window.SpdBttnCarga->click();
        ASSERT_TRUE(window.btnTransferir->isEnabled());
        typeOver(m.field);
        for (const QLineEdit *shown : orderShown)
            EXPECT_EQ(shown->text().isEmpty(), !m.orderStays) << shown->objectName().toStdString();
        for (const QLineEdit *shown : loadShown)
            EXPECT_EQ(shown->text(), "") << shown->objectName().toStdString();
        EXPECT_EQ(window.SpdBttnCarga->isEnabled(), m.loadSearch);
        EXPECT_FALSE(window.btnTransferir->isEnabled());
    }
}

namespace {

// The width a line edit draws its text in, as its painting works it out.
int textRoom(const QLineEdit *edit)
{
    // Builds the frame option the way QLineEdit prepares it for painting, then asks the style for
    // the contents rectangle.
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    panel.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    // The contents width less the left and right text margins and a fixed allowance gives the
    // width the text is drawn in.
    return contents.width() - edit->textMargins().left() - edit->textMargins().right() - 2 * 2;
}

} // namespace

// The transfer window shows a deliverer's name whole, for the order and for the new
// load, up to the longest name the column holds.
TEST_F(OperationsFixture, TransferShowsTheDeliverersNamesWhole)
{
    // The lowest-numbered order of company 1 on a load and with an invoice, and below, its first
    // invoice's deliverer.
    const int order = scalar("SELECT FIRST 1 P.COD_PEDIDO FROM PEDIDO_CAB P JOIN NOTA_CAB N ON N.COD_EMP = P.COD_EMP"
                             " AND N.COD_PEDIDO = P.COD_PEDIDO WHERE P.COD_EMP = 1 AND P.COD_CARGA > 0 ORDER BY P.COD_PEDIDO").toInt();
    const int deliverer = scalar(QStringLiteral("SELECT FIRST 1 COD_ENTREGADOR FROM NOTA_CAB WHERE COD_EMP = 1"
                                                " AND COD_PEDIDO = %1").arg(order)).toInt();
    // A company 1 load whose invoices all have one deliverer other than the order's, so the two
    // names appear in different fields.
    const int load = scalar(QStringLiteral("SELECT FIRST 1 COD_CARGA FROM NOTA_CAB WHERE COD_EMP = 1 AND COD_CARGA > 0"
                                           " GROUP BY COD_CARGA HAVING MIN(COD_ENTREGADOR) = MAX(COD_ENTREGADOR)"
                                           " AND MIN(COD_ENTREGADOR) <> %1 ORDER BY COD_CARGA").arg(deliverer)).toInt();
    const int loadDeliverer = scalar(QStringLiteral("SELECT FIRST 1 COD_ENTREGADOR FROM NOTA_CAB WHERE COD_CARGA = %1").arg(load)).toInt();
    ASSERT_GT(order, 0);
    ASSERT_GT(load, 0);
    // Two long real-looking names and 40 'W's, a wide letter, filling the column completely.
    const QString names[] = {"TRANSPORTADORA RÁPIDO PAULISTA", "DISTRIBUIDORA DE MATERIAIS MÉDICOS WALDO",
                             QString(40, 'W')};
    Tfrm_trans_carga window;
    window.show();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_LE(name.size(), 40) << "the column holds 40 characters";
        // Both deliverers get the same name, so the order's field and the new load's field are
        // both checked against it.
        for (const int code : {deliverer, loadDeliverer})
            execute(QStringLiteral("UPDATE ENTREGADOR SET NOM_ENTREGADOR = '%1' WHERE COD_EMP = 1 AND COD_ENTREGADOR = %2")
                        .arg(name).arg(code));
        // The order and the load are searched again for each name, so the fields show the renamed
        // deliverers.
        window.edtNumPedido->setText(QString::number(order));
        window.SpdBttnPedido->click();
        window.edtCarga->setText(QString::number(load));
        window.SpdBttnCarga->click();
        for (const QLineEdit *shown : {window.edtNomEntregador, window.edtNomEntregadorNovo}) {
            EXPECT_EQ(shown->text(), name);
            // The name's pixel width must fit the room the field draws text in, so it shows whole
            // without scrolling.
            EXPECT_LE(shown->fontMetrics().horizontalAdvance(name), textRoom(shown)) << shown->objectName().toStdString();
        }
    }
}

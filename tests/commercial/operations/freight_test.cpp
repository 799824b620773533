/*
 * Tests freight handling at three levels. The pure functions computeFreight, readShownAmount and
 * showAmount turn carrier terms, invoice value and weight into a freight, and convert between
 * Brazilian display text and decimals. FreightBook reads invoices and writes CONTROLE_FRETE rows
 * on the fixture's database. The entry window (Tfrm_cad_frete_nf), the write-off window
 * (Tfrm_bx_frete_pg) and the carrier terms window (Tfrm_com_fornecedor) are driven through their
 * widgets, with the fixture's dialogs capturing every message. Terms kept in COMP_FORNECEDOR feed
 * the entry's calculation, the entry writes the freight, and the write-off records its payment,
 * after which the freight can no longer be found for payment.
 */
#include "operations_fixture.h"

#include "commercial/operations/Freight.h"
#include "commercial/operations/unt_bx_frete_pg.h"
#include "commercial/operations/unt_cad_frete_nf.h"
#include "commercial/operations/unt_com_fornecedor.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/DateField.h"
#include "platform/ui/EnterNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace quorin::commercial;
using quorin::data::Decimal;


TEST(FreightFormula, FreightIsWeightTimesKiloPlusInsuranceAtLeastTheMinimum)
{
    struct Case {
        // Read from the first case: s is a percent of v, so 0.5 on 2500 adds 12.50 to 0.35 × 1000
        // = 350, giving 362.50.
        const char *k, *m, *s, *v, *w;
        const char *freight;
        // True only when the computed freight is strictly below m; the case whose minimum equals
        // 362.50 expects false.
        bool minimum;
    };
    const Case cases[] = {
        {"0.35", "0", "0.5", "2500", "1000", "362.50", false},    // the office's example
        {"0.35", "400", "0.5", "2500", "1000", "400.00", true},   // below its minimum
        {"0.35", "362.50", "0.5", "2500", "1000", "362.50", false}, // equal: no message
        {"1234.56", "0", "0", "0", "2", "2469.12", false},          // values of thousands
        {"0", "0", "0.25", "1000.02", "0", "2.50", false},          // 2.50005 rounds to 2 places
        {"0", "0", "0.25", "1002", "0", "2.51", false},             // 2.505 rounds half up
        {"0.33", "0", "0", "0", "10.01", "3.30", false},
        {"0", "4", "0.25", "1599.99", "0", "4.00", true}, // 3.999975 is below 4 before rounding
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.freight);
        const FreightValue f = computeFreight({d(c.k), d(c.m), d(c.s), d(c.v), d(c.w)});
        // The freight always prints with two decimals, even for whole results such as 400.00.
        EXPECT_EQ(f.freight.toString(), QString::fromLatin1(c.freight));
        EXPECT_EQ(f.minimumApplied, c.minimum);
    }
}

TEST(FreightFormula, ShownAmountsReadExactlyWithOrWithoutThousands)
{
    // Dots are thousands separators and the comma is the decimal mark, so "1.000" reads as 1000,
    // not as 1; surrounding spaces are dropped.
    const std::pair<const char *, const char *> read[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"400,00", "400.00"}, {"1.000", "1000"},
        {"362,5", "362.5"},      {" 7 ", "7"},
    };
    for (const auto &[text, value] : read)
        EXPECT_EQ(readShownAmount(QString::fromUtf8(text))->toString(), QString::fromLatin1(value)) << text;
    // An empty result, not zero, is returned for letters, a second comma, empty text, a misplaced
    // group as in "1.23,4", and a stray trailing quote.
    for (const char *bad : {"12a", "1,2,3", "abc", "", "1.23,4", "0,35'"})
        EXPECT_FALSE(readShownAmount(QString::fromLatin1(bad))) << bad;
    // Display always has two decimals and a dot every three digits.
    EXPECT_EQ(showAmount(d("1234567.5")), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(showAmount(d("400")), QStringLiteral("400,00"));
}

class FreightBookTest : public OperationsFixture
{
protected:
    // A valid invoice of company 1, series 01.
    void SetUp() override
    {
        OperationsFixture::SetUp();
        // Takes the lowest-numbered live invoice that has no freight for carrier 9 yet, so a
        // test's own entry never collides with rows already in the demo data.
        invoice = scalar("SELECT FIRST 1 COD_NOTA_FISCAL FROM NOTA_CAB WHERE COD_EMP = 1 AND COD_SERIE = '01'"
                         " AND STA_DEV_CANCEL <> 'S' AND NOT EXISTS (SELECT 1 FROM CONTROLE_FRETE F"
                         " WHERE F.COD_EMP = 1 AND F.NUM_NOTA = NOTA_CAB.COD_NOTA_FISCAL AND F.COD_FORNECEDOR = 9)"
                         " ORDER BY COD_NOTA_FISCAL")
                      .toInt();
        // An assertion in SetUp ends the test before its body runs if no such invoice exists.
        ASSERT_GT(invoice, 0);
    }

    FreightEntry entry(const FreightInvoice &found) const
    {
        FreightEntry e;
        e.company = 1;
        e.carrier = 9;
        e.invoice = invoice;
        e.series = "01";
        e.issued = found.issued;
        // The collection day equals the issue day, the earliest day the book accepts, as the later
        // tests show.
        e.collected = found.issued;
        e.invoiceValue = found.value;
        e.weight = found.weight;
        e.freight = d("1234.5");
        // The lowercase plate and the collector's apostrophe and accent check the quoting and the
        // upper-casing on write, which come back as "D'ÁVILA" and "ABC1D23".
        e.plate = "abc1d23";
        e.collector = "d'ávila";
        e.note = "frágil";
        return e;
    }

    // The entry window's carrier 9 and the invoice, searched as the clerk does.
    void findInvoice(Tfrm_cad_frete_nf &window) const
    {
        window.dbedtcodemp->setText("1");
        window.dbedtcodforn->setText("9");
        // The carrier search runs before the invoice search, matching the order in which the clerk
        // fills the window.
        window.SpdBttnFornecedor->click();
        window.edtNumNF->setText(QString::number(invoice));
        window.edtSerie->setText("01");
        window.SpdBttnNF->click();
    }

    int invoice = 0;
};

TEST_F(FreightBookTest, EntryThenWriteOffThroughTheWindowAndTheFreightIsGone)
{
    FreightBook book(db());
    const auto found = book.invoice(1, invoice, "01");
    ASSERT_TRUE(found);
    book.enter(entry(*found));
    // The freight is stored with two places, and the text fields are stored in upper case.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VLR_FRETE || '|' || NOME_COLETADOR || '|' || PLACA_VEICULO FROM"
                                    " CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1 AND COD_FORNECEDOR = 9")
                         .arg(invoice))
                  .toString(),
              QStringLiteral("1234.50|D'ÁVILA|ABC1D23"));

    Tfrm_bx_frete_pg window;
    window.show();
    window.dbedtcodemp->setText("1");
    window.dbedtcodforn->setText("9");
    window.edtNumNF->setText(QString::number(invoice));
    window.edtSerie->setText("01");
    window.SpdBttnPesquisa->click();
    // Save is enabled only once the search has found an unpaid freight; otherwise the last message
    // shown explains why.
    ASSERT_TRUE(window.btnSalvar->isEnabled()) << dialogs.lastText().toStdString();
    // The stored 1234.50 is shown in display format, with the thousands dot.
    EXPECT_EQ(window.edtVlrFrete->text(), QStringLiteral("1.234,50"));
    window.edtNumeroCN->setText("4471");
    // The payment day starts blank and takes the date as the clerk types it.
    EXPECT_TRUE(window.dtPagamento->isBlank());
    window.dtPagamento->setFocus();
    // The digits typed fill day, month and year in turn, giving 14/03/2026, which is stored as
    // 2026-03-14.
    QTest::keyClicks(window.dtPagamento, "14032026");
    window.edtVlrPago->setText("1.234,50");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Frete baixado com sucesso."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO_CN || '|' || DATA_PAGAMENTO || '|' || VLR_PAGO FROM"
                                    " CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1 AND COD_FORNECEDOR = 9")
                         .arg(invoice))
                  .toString(),
              QStringLiteral("4471|2026-03-14|1234.50"));

    Tfrm_bx_frete_pg again;
    again.show();
    again.dbedtcodemp->setText("1");
    again.dbedtcodforn->setText("9");
    again.edtNumNF->setText(QString::number(invoice));
    again.edtSerie->setText("01");
    again.SpdBttnPesquisa->click();
    // Once paid, the same invoice and carrier are no longer offered: the search says so and save
    // stays disabled.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Nota não cadastrada ou já baixada"));
    EXPECT_FALSE(again.btnSalvar->isEnabled());
}

// The window shows a computed freight as the plain number and the minimum in its
// display format, after its message.
TEST_F(FreightBookTest, CalculateShowsTheFreightOrTheMinimumWithItsMessage)
{
    // A value of 2500 and a weight of 1000 make each case's result easy to derive: with PER_SEGURO
    // 0.5 the insurance is 12.50, plus the kilo price times 1000.
    QSqlQuery(dm_modulo->conexao())
        .exec(QStringLiteral("UPDATE NOTA_CAB SET VLR_TOT_NOTA = 2500, VLR_TOT_PESO = 1000 WHERE COD_EMP = 1"
                             " AND COD_NOTA_FISCAL = %1 AND COD_SERIE = '01'").arg(invoice));
    struct Case {
        const char *kilo, *minimum;
        const char *shown;
        bool message;
    };
    const Case cases[] = {
        {"0.35", "0", "362,5", false},
        {"0.35", "400", "400,00", true},
        {"1.5", "0", "1512,5", false},
        {"1.5", "1512.5", "1512,5", false},
        {"1.5", "1512.51", "1.512,51", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        // The carrier's terms change before each fresh window, so every window reads the case's
        // terms when it searches.
        QSqlQuery(dm_modulo->conexao())
            .exec(QStringLiteral("UPDATE COMP_FORNECEDOR SET VLR_KILO = %1, VLR_FRETE_MINIMO = %2, PER_SEGURO = 0.5"
                                 " WHERE COD_EMP = 1 AND COD_FORNECEDOR = 9").arg(c.kilo, c.minimum));
        // Cleared first, so lastText can only be a message from this case.
        dialogs.clear();
        Tfrm_cad_frete_nf window;
        window.show();
        findInvoice(window);
        EXPECT_EQ(window.edtVlrNF->text(), QStringLiteral("2500,00"));
        EXPECT_EQ(window.edtPesoNF->text(), QStringLiteral("1000,00"));
        window.btnCalcular->click();
        EXPECT_EQ(window.edtVlrFrete->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialogs.lastText() == QStringLiteral("Valor assumido do valor minímo."), c.message)
            << dialogs.lastText().toStdString();
    }
}

TEST_F(FreightBookTest, ADuplicateOrACollectionBeforeIssueIsRefusedAndNothingWritten)
{
    FreightBook book(db());
    const auto found = book.invoice(1, invoice, "01");
    ASSERT_TRUE(found);
    FreightEntry early = entry(*found);
    early.collected = found->issued.addDays(-1);
    // The early collection day is refused before anything is written, as the count of zero that
    // follows shows.
    EXPECT_THROW(book.enter(early), quorin::UserError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1"
                                    " AND COD_FORNECEDOR = 9").arg(invoice)).toInt(), 0);
    book.enter(entry(*found));
    FreightEntry again = entry(*found);
    again.freight = d("99");
    try {
        book.enter(again);
        FAIL() << "a second freight for the same invoice and carrier was accepted";
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("O frete da nota fiscal %1, série 01, pela transportadora 9 já está "
                                           "cadastrado: nada foi gravado.").arg(invoice));
    }
    // The refused second entry did not replace the first: LIST still holds the single value
    // 1234.50.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(VLR_FRETE) FROM CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1"
                                    " AND COD_FORNECEDOR = 9").arg(invoice)).toString(), QStringLiteral("1234.50"));
}

// The clerk who saves the same freight a second time reads that it is already there;
// the first one stays as it was.
TEST_F(FreightBookTest, TheWindowSaysAFreightSavedTwiceIsAlreadyRecorded)
{
    // Each save uses a new window and clears the messages just before clicking, so only the save's
    // own messages are returned.
    const auto save = [&](const char *freight) {
        Tfrm_cad_frete_nf window;
        window.show();
        findInvoice(window);
        window.btnCalcular->click();
        window.edtVlrFrete->setText(QString::fromLatin1(freight));
        dialogs.clear();
        window.btnSalvar->click();
        return dialogs.shown();
    };
    const auto first = save("150,00");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first().text, QStringLiteral("Frete cadastrado com sucesso."));
    const auto second = save("175,00");
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second.first().text, QStringLiteral("O frete da nota fiscal %1, série 01, pela transportadora 9 já "
                                                  "está cadastrado: nada foi gravado.").arg(invoice));
    EXPECT_EQ(second.first().icon, quorin::MessageIcon::Error);
    // The second save wrote nothing: only the first value, 150.00, is in the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(VLR_FRETE) FROM CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1"
                                    " AND COD_FORNECEDOR = 9").arg(invoice)).toString(), QStringLiteral("150.00"));
}

// An emptied freight value is refused by its name, with the focus back on it, and
// nothing is written.
TEST_F(FreightBookTest, AnEmptiedFreightValueIsRefusedByItsNameAndNothingWritten)
{
    Tfrm_cad_frete_nf window;
    window.show();
    QApplication::setActiveWindow(&window);
    findInvoice(window);
    window.btnCalcular->click();
    // The calculation has to fill the field first, so that the clearing that follows is what
    // empties it.
    ASSERT_FALSE(window.edtVlrFrete->text().isEmpty());
    window.edtVlrFrete->clear();
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Informe o valor de \"Valor\".")});
    EXPECT_TRUE(window.edtVlrFrete->hasFocus());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1"
                                    " AND COD_FORNECEDOR = 9").arg(invoice)).toInt(), 0);
}

// Carrier 9's freight calculated, then the carrier, the company or the invoice changed
// however the clerk changes it: the freight goes and "&Salvar" waits for "Calcular
// Frete", so carrier 11 is stored with its own freight, never with carrier 9's.
TEST_F(FreightBookTest, AFreightGoesWithTheCarrierAndInvoiceItWasCalculatedFor)
{
    // Removes every carrier's freight for the invoice, so the final LIST can show only the row
    // this test writes.
    execute(QStringLiteral("DELETE FROM CONTROLE_FRETE WHERE COD_EMP = 1 AND NUM_NOTA = %1").arg(invoice));
    execute(QStringLiteral("UPDATE NOTA_CAB SET VLR_TOT_NOTA = 2500, VLR_TOT_PESO = 1000 WHERE COD_EMP = 1"
                           " AND COD_NOTA_FISCAL = %1 AND COD_SERIE = '01'").arg(invoice));
    Tfrm_cad_frete_nf window;
    window.show();
    EXPECT_FALSE(window.btnSalvar->isEnabled()) << "nothing calculated yet";
    const auto carrier11 = [&] {
        return window.DBLkpCBxForn->findText(
            scalar("SELECT NOM_RAZAO_SOCIAL FROM FORNECEDOR WHERE COD_FORNECEDOR = 11").toString());
    };
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"carrier typed over", [&] { window.dbedtcodforn->setText("11"); }},
        {"carrier picked by name", [&] { emit window.DBLkpCBxForn->activated(carrier11()); }},
        {"company typed over", [&] { window.dbedtcodemp->setText("2"); }},
        {"invoice number typed over", [&] { window.edtNumNF->setText(QString::number(invoice + 1)); }},
        {"series typed over", [&] { window.edtSerie->setText("OC"); }},
    };
    // The search and calculation are repeated on each pass because the previous move has cleared
    // the freight and disabled save.
    for (const auto &[move, act] : moves) {
        SCOPED_TRACE(move);
        findInvoice(window);
        window.btnCalcular->click();
        ASSERT_EQ(window.edtVlrFrete->text(), "357,5");
        window.edtPlaca->setText("ABC1D23");
        ASSERT_TRUE(window.btnSalvar->isEnabled());
        // Each move changes only a key field; the freight, the plate and save must all be cleared
        // or disabled by that change alone.
        act();
        EXPECT_EQ(window.edtVlrFrete->text(), "");
        EXPECT_EQ(window.edtPlaca->text(), "");
        EXPECT_FALSE(window.edtPlaca->isEnabled());
        EXPECT_FALSE(window.btnSalvar->isEnabled());
    }
    findInvoice(window);
    window.btnCalcular->click();
    window.dbedtcodforn->setText("11");
    // Searching carrier 11 loads its kilo price (0,30) but does not fill in a freight: save waits
    // for a new calculation.
    window.SpdBttnFornecedor->click();
    EXPECT_EQ(window.edtVlrKilo->text(), "0,30");
    EXPECT_EQ(window.edtVlrFrete->text(), "");
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    window.btnCalcular->click();
    EXPECT_EQ(window.edtVlrFrete->text(), "312,5");
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Frete cadastrado com sucesso."});
    // Only carrier 11's row exists, with the freight calculated from its own terms.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(COD_FORNECEDOR || '=' || VLR_FRETE) FROM CONTROLE_FRETE"
                                    " WHERE COD_EMP = 1 AND NUM_NOTA = %1").arg(invoice)).toString(),
              "11=312.50");
}

// A collection day before the invoice's issue day is told once, whether the clerk
// leaves the day with Enter or Tab, and "Sair" closes the window without a word.
TEST_F(FreightBookTest, ACollectionBeforeIssueIsToldOnceAndSairStillCloses)
{
    Tfrm_cad_frete_nf window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Lets Return leave the date field just as Tab does, so both keys go through the same check.
    quorin::EnterNavigation::install(&window);
    findInvoice(window);
    // The issue day is read back from the window's display text, in day/month/year order.
    const QDate issued = QDate::fromString(window.edtDtEmissao->text(), "dd/MM/yyyy");
    ASSERT_TRUE(issued.isValid());
    const QStringList told{"Data da coleta não pode ser menor que emissão da NF"};
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        window.dtColeta->setDate(issued.addDays(-1));
        window.dtColeta->setFocus();
        dialogs.clear();
        QTest::keyClick(window.dtColeta, key);
        EXPECT_EQ(dialogs.texts(), told);
        // After the message the focus stays on the collection day, so the clerk corrects it there.
        EXPECT_TRUE(window.dtColeta->hasFocus());
    }
    window.dtColeta->setDate(issued);
    dialogs.clear();
    QTest::keyClick(window.dtColeta, Qt::Key_Return);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "the issue day itself is a right collection day";

    window.dtColeta->setDate(issued.addDays(-1));
    window.dtColeta->setFocus();
    dialogs.clear();
    // The focus is still on the rejected day when "Sair" is clicked; leaving the field this way
    // shows no message, and the window closes.
    QTest::mouseClick(window.btnSair, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OperationsFixture, CarrierTermsSaveUnderTheSearchedKeyOnlyAndReportAChangeBehindTheWindow)
{
    const QString terms9 = "SELECT VLR_KILO || '|' || VLR_FRETE_MINIMO FROM COMP_FORNECEDOR WHERE COD_EMP = 1 AND COD_FORNECEDOR = 9";
    const QString terms10 = "SELECT VLR_KILO || '|' || VLR_FRETE_MINIMO FROM COMP_FORNECEDOR WHERE COD_EMP = 1 AND COD_FORNECEDOR = 10";
    const QString before10 = scalar(terms10).toString();
    Tfrm_com_fornecedor window;
    window.show();
    window.dbedtcodemp->setText("1");
    window.codeField->setText("9");
    // The search loads carrier 9's row into the fields and enables save.
    window.SpdBttnPesquisa->click();
    auto *kilo = qobject_cast<QLineEdit *>(window.input("VLR_KILO"));
    EXPECT_EQ(kilo->text(), QStringLiteral("0,35"));
    ASSERT_TRUE(window.btnSalvar->isEnabled());

    // Typing another carrier after the search takes the save away.
    window.codeField->setText("10");
    // Typing a different code after the search disables both save and the fields, so the terms
    // loaded for carrier 9 cannot be saved under carrier 10.
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    EXPECT_FALSE(kilo->isEnabled());
    window.codeField->setText("9");
    window.SpdBttnPesquisa->click();

    // A row changed by someone else is not overwritten and no success is claimed.
    kilo->setText("1.250,75");
    // Another connection changes the row between the search and the save.
    QSqlQuery(dm_modulo->conexao()).exec("UPDATE COMP_FORNECEDOR SET QTD_DIAS_PAGAR = 45 WHERE COD_EMP = 1 AND COD_FORNECEDOR = 9");
    window.btnSalvar->click();
    EXPECT_NE(dialogs.lastText(), QStringLiteral("Complemento cadastrado com sucesso."));
    // The kilo price typed in the window was not written; the row keeps its 0.35.
    EXPECT_EQ(scalar(terms9).toString(), QStringLiteral("0.35|45.00"));

    // A new search reloads the row as it now is, so the same edit then saves.
    window.SpdBttnPesquisa->click();
    kilo->setText("1.250,75");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Complemento cadastrado com sucesso."));
    EXPECT_EQ(scalar(terms9).toString(), QStringLiteral("1250.75|45.00"));
    // The row of carrier 10 is untouched by the whole sequence.
    EXPECT_EQ(scalar(terms10).toString(), before10);
}

// Whatever is typed, the save either writes what the window shows or stops with a
// message and writes nothing: no code wrapped into another one, no row for a carrier
// that does not exist.
TEST_F(OperationsFixture, BadTermsInputStopsTheSaveAndWritesNothing)
{
    struct Case {
        const char *carrier, *column, *typed;
        const char *message; // shown after the search and the save
    };
    const Case cases[] = {
        {"1", "VLR_KILO", "0,3a", "'0,3a' is not a valid floating point value"},
        // Texts that typing cannot leave in the fields, put there whole.
        {"1", "QTD_DIAS_PAGAR", "99999999999999999999", "'99999999999999999999' is not a valid integer value"},
        {"1", "QTD_DIAS_PAGAR", "4294967297", "'4294967297' is not a valid integer value"},
        {"1", "VLR_KILO", "99999999999999999", "'99999999999999999' is not a valid floating point value"},
        {"1", "VLR_KILO", "-99.999.999.999.999,99", "'-99.999.999.999.999,99' is not a valid floating point value"},
        {"4294967297", "VLR_KILO", "1", "'4294967297' is not a valid integer value"}, // would wrap to carrier 1
        {"-1", "VLR_KILO", "1", "Selecione o fornecedor ..."},
        {"77", "VLR_KILO", "1", "Selecione o fornecedor ..."},
        {"1'; --", "VLR_KILO", "1", "'1'; --' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.carrier << " " << c.column << " " << c.typed);
        dialogs.clear();
        Tfrm_com_fornecedor window;
        window.show();
        window.dbedtcodemp->setText("1");
        window.codeField->setText(c.carrier);
        window.SpdBttnPesquisa->click();
        // Text is put into the field whole through setText, so it can contain things the field's
        // own typing would not accept.
        qobject_cast<QLineEdit *>(window.input(c.column))->setText(c.typed);
        window.btnSalvar->click();
        // Each case gives exactly one message: a conversion error for text that is not a number,
        // or the carrier prompt when the code names no existing carrier.
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        // No row appears for any carrier outside 9, 10, 11 and 53.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMP_FORNECEDOR WHERE COD_FORNECEDOR NOT IN (9, 10, 11, 53)").toInt(), 0);
    }
}

// At their default size the company and carrier combos of the three freight windows
// show the demo's longest names whole.
TEST_F(OperationsFixture, FreightWindowsShowTheLongestNamesOfTheirLists)
{
    // Width a combo needs: the widest item text measured with the combo's font, then passed to the
    // style so the frame and arrow are added.
    const auto needed = [](const QComboBox &combo) {
        int text = 0;
        for (int i = 0; i < combo.count(); ++i)
            text = std::max(text, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        return combo.style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, combo.fontMetrics().height()), &combo)
            .width();
    };
    Tfrm_cad_frete_nf entry;
    Tfrm_bx_frete_pg writeOff;
    Tfrm_com_fornecedor terms;
    for (QWidget *window : std::initializer_list<QWidget *>{&entry, &writeOff, &terms}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        // Processes pending events so the shown window's layout has settled before sizes are read.
        QCoreApplication::processEvents();
        EXPECT_GE(window->width(), window->sizeHint().width()) << "no field squeezed";
        const QList<QComboBox *> combos = window->findChildren<QComboBox *>();
        // Each of the three windows has exactly two combos, the company and the carrier.
        ASSERT_EQ(combos.size(), 2);
        for (const QComboBox *combo : combos) {
            SCOPED_TRACE(combo->objectName().toStdString());
            // More than one item, so the check measures real names rather than an empty list.
            EXPECT_GT(combo->count(), 1);
            EXPECT_GE(combo->width(), needed(*combo));
        }
    }
}

#include "commercial/filterwindows/ReportTarget.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "production/losses/unt_man_ordem_producao.h"
#include "production/numbering/OrderNumbering.h"
#include "production/windows/unt_formprod.h"
#include "production/windows/unt_gerar_RHP.h"
#include "production/windows/unt_gerar_lote.h"
#include "production/windows/unt_gerar_pp.h"
#include "production/windows/unt_ordem_producao.h"
#include "shell/md_modulo.h"
#include "shell/unt_padraoconsulta.h"
#include "tests/production/PlanningFixture.h"
#include "tests/support/CalendarButton.h"
#include "tests/support/FocusTakingDialogs.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <functional>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace quorin::production;

namespace {
// Runs a report by opening the datasets its layout reads, as the engine does.
class ReadingTarget : public quorin::commercial::ReportTarget
{
public:
    QStringList dataSets;
    QMap<QString, QString> params;
    QMap<QString, QList<QVariantMap>> rows;
    void SetReportParam(const QString &name, const QString &value) override { params[name] = value; }
    void RunReport(const QString &) override
    {
        for (const QString &name : dataSets) {
            quorin::data::DataSet *ds = quorin::data::ReportDataRegistry::instance().dataSet(name);
            ds->close();
            ds->open();
            for (ds->first(); !ds->eof(); ds->next()) {
                QVariantMap row;
                for (quorin::data::Field *f : ds->fields())
                    row[f->fieldName()] = f->value();
                rows[name] << row;
            }
        }
    }
};
} // namespace

class ProductionWindows : public PlanningFixture
{
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        module = std::make_unique<TdmProducao>();
        dmProducao = module.get();
        quorin::commercial::ReportTarget::install(&target);
        savePlannedOrder(module->SQLCntBanco().database(), order("1", "100"), 5);
    }
    void TearDown() override
    {
        quorin::commercial::ReportTarget::install(nullptr);
        dmProducao = nullptr;
        module.reset();
        PlanningFixture::TearDown();
    }
    // RHP 0324034, made on 1 March 2024, open for "Corrigir Data".
    void listForDateCorrection()
    {
        sql("UPDATE ORDEM_PRODUCAO SET SITUACAO = 'ABERTA', STATUS = 1, COD_PP = '0324001', COD_RHP = '0324034',"
            " COD_LOTE = '7C24', DATA_PRODUCAO = DATE '2024-03-01', DATA_FABRICACAO = DATE '2024-03-01',"
            " DATA_VENCIMENTO = DATE '2029-03-01'");
    }

    // "Corrigir Data" with that RHP found, as in the program, and a click on the day,
    // which the digits typed replace.
    static void openDateCorrection(Tfrm_gerar_lote &window)
    {
        quorin::EnterNavigation::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        window.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
        window.edtNumRHP2->setText("0324034");
        window.BtBtnBusca2Click();
        ASSERT_EQ(window.DateTimePicker1->date(), QDate(2024, 3, 15));
        clickTheDay(window);
    }

    static void clickTheDay(Tfrm_gerar_lote &window)
    {
        QLineEdit *text = window.DateTimePicker1->findChild<QLineEdit *>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2));
        QApplication::processEvents();
    }

    std::unique_ptr<TdmProducao> module;
    ReadingTarget target;
    quorin::ScriptedDialogs dialogs;
};

// Numbers the plan, then prints it with the number typed with blanks around it.
TEST_F(ProductionWindows, PlanWindowNumbersAndPrints)
{
    Tfrm_GerarPP window;
    window.BtBtnNovaClick();
    ASSERT_TRUE(window.btnSalvar->isEnabled());
    window.btnSalvarClick();
    EXPECT_EQ(window.edtNumPP->text(), "032401");
    EXPECT_EQ(dialogs.lastText(), "Data e Número do planejamento de produção gravado com sucesso");
    window.BtBtnNovaClick();
    EXPECT_EQ(dialogs.lastText(), "Não existe produtos a serem incluidos no Planejamento de Produção!");

    window.edtNumPP->clear();
    dialogs.input("  032401 ");
    target.dataSets = {"sdsPP"};
    window.BitBtn1Click();
    EXPECT_EQ(target.params["COD_PP"], "032401");
    ASSERT_EQ(target.rows["sdsPP"].size(), 1);
    const QVariantMap row = target.rows["sdsPP"].first();
    EXPECT_EQ(row["COD_ORDEM_PROD"].toString(), "1");
    EXPECT_EQ(row["DES_PRODUTO"].toString(), "FIO NYLON 3-0 C/ AGULHA");
    EXPECT_EQ(row["COD_PROD_FORN"].toString(), "QN300");
    EXPECT_NEAR(row["QTDCX"].toDouble(), 100.0 / 24, 1e-6);
}

TEST_F(ProductionWindows, RhpWindowNumbersOnceAndPrintsTheRhpFamily)
{
    const QString pp = OrderNumbering(module->SQLCntBanco().database(), [this](const QString &k) {
                           return module->GeraNumero(k);
                       }).numberPlan({"1"});
    Tfrm_gerar_RHP window;
    window.edtNumPP->setText(" " + pp + " ");
    window.BtBtnBuscaClick();
    ASSERT_TRUE(window.DBGrid1->isEnabled());

    dialogs.answer(quorin::Answer::No);
    window.DBGrid1DblClick();
    EXPECT_EQ(dialogs.lastText(), "Operação cancelada");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTROLE_NUM WHERE DES_CODIGO = 'COD_RHP'"), 0);

    // Another workstation numbers the RHP while this list is on screen.
    sql("UPDATE ORDEM_PRODUCAO SET COD_RHP = '0324999', STATUS = 1, SITUACAO = 'ABERTA'");
    dialogs.answer(quorin::Answer::Yes);
    window.DBGrid1DblClick();
    EXPECT_TRUE(dialogs.lastText().startsWith("A RHP da ordem 1 já foi gerada em outra estação."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = '0324999'"), 4);
    EXPECT_FALSE(window.DBGrid1->isEnabled()); // the list was read again

    target.dataSets = {"sdsRHP", "sdsRHPFio", "sdsRHPAgulha", "sdsRHPRotulo", "sdsRHPEnvelope", "sdsRHPEnvPouch"};
    dialogs.input(" 0324999 "); // proposed from the lower grid, typed with blanks
    window.BitBtn2Click();
    EXPECT_EQ(target.params["COD_RHP"], "0324999");
    ASSERT_EQ(target.rows["sdsRHP"].size(), 4);
    const QVariantMap row = target.rows["sdsRHP"].first();
    EXPECT_EQ(row["STATUS_ATU"].toString(), "EM PRODUÇÃO");
    EXPECT_EQ(row["COD_LOTEC"].toString(), " ");
    EXPECT_EQ(row["SITUACAO_LAUDOC"].toString(), QString::fromUtf8("LAUDO NÃO INFORMADO"));
    EXPECT_EQ(row["NOM_FANTASIA"].toString(), "QUORIN SUTURAS");
    EXPECT_EQ(row["DESPRODACAB"].toString(), "FIO NYLON 3-0 C/ AGULHA");
    EXPECT_TRUE(row.contains("NUM_LOTE_MATPRIM") && row.contains("RANGE_FIO"));
    EXPECT_EQ(target.rows["sdsRHPFio"].value(0)["DES_FIO"].toString(), "FIO NYLON PRETO 3-0");
    EXPECT_EQ(target.rows["sdsRHPAgulha"].value(0)["DES_AGULHA"].toString(), "AGULHA 3/8 CIRC 20MM");
    EXPECT_EQ(target.rows["sdsRHPEnvelope"].value(0)["DES_ENVELOPE"].toString(), "ENVELOPE EXTERNO PAPEL");
    EXPECT_EQ(target.rows["sdsRHPEnvPouch"].value(0)["DES_ENV_POUCH"].toString(), "ENVELOPE INTERNO POUCH PAPEL");
    EXPECT_TRUE(target.rows["sdsRHPRotulo"].isEmpty());
}

// The print datasets read the window that asks; without it they say so.
TEST_F(ProductionWindows, PrintDatasetWithoutItsWindowSaysSo)
{
    quorin::data::DataSet *ds = quorin::data::ReportDataRegistry::instance().dataSet("sdsRHP");
    try {
        ds->open();
        FAIL() << "the dataset must not open without its window";
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(e.text(), "A janela frm_gerar_RHP não está aberta.");
    }
}

// The consultation tab lists the stored formula lines by finished product, by raw
// material or all of them; only the first lets the formula be edited.
TEST_F(ProductionWindows, FormulaConsultationListsByProductMaterialOrAll)
{
    formula(10, 11, "3", "PRIMARIA"); // a second formula that shares material 11
    struct Case {
        const char *option;
        const char *code;
        int rows;
        bool editable;
    };
    for (const Case &c : {Case{"acabado", "100", 4, true}, Case{"materia", "11", 2, false},
                          Case{"todos", "", 5, false}}) {
        Tfrm_formprod window;
        window.PageControl1->setCurrentIndex(1);
        QRadioButton *option = c.option == std::string("acabado")   ? window.rbConsAcabado
                               : c.option == std::string("materia") ? window.rbConsMatPrima
                                                                    : window.rbConsTodos;
        option->click();
        (option == window.rbConsMatPrima ? window.edt2_matprima : window.edt_consultaprodacab)->setText(c.code);
        window.spbConsultarClick();
        EXPECT_EQ(window.DBGrid2->dataSet()->recordCount(), c.rows) << c.option;
        EXPECT_EQ(window.BitBtn2->isEnabled(), c.editable) << c.option;
    }
}

// Each lookup button finds a product of its own kind by description (a finished product
// and a raw material share the first words), fills its code field and checks it.
TEST_F(ProductionWindows, FormulaLookupButtonsFindTheirKindAndCheckTheCode)
{
    std::unique_ptr<Tdm_modulo> general(dm_modulo = new Tdm_modulo(env.programFolder()));
    Tfrm_formprod window;
    window.FormShow();
    window.BtBtnNovaClick();
    window.GroupBox2->setEnabled(true);
    struct Case {
        QPushButton *button;
        QRadioButton *option; // the consultation option that enables the button's group
        const char *typed;
        QLineEdit *code;
        const char *expected;
        QLineEdit *description;
    };
    for (const Case &c : {Case{window.btn1_buscaprodpa, nullptr, "FIO NYLON", window.edt1_codprodpa, "100",
                               window.edt1_descprodpa},
                          Case{window.btn1_buscaprodmp, nullptr, "FIO NYLON", window.edt1_codprodmp, "10",
                               window.edt1_descprodmp},
                          Case{window.btn_pesq_consultaprodacab, window.rbConsAcabado, "FIO", window.edt_consultaprodacab,
                               "100", window.edt_descconsulta_prodacab},
                          Case{window.btn2_matprima, window.rbConsMatPrima, "AGULHA", window.edt2_matprima, "11",
                               window.edt2descprodmatprima}}) {
        if (c.option) {
            window.PageControl1->setCurrentIndex(1);
            c.option->click();
        }
        QString caption;
        dialogs.onModal([&](QDialog *lookup) {
            lookup->show();
            caption = lookup->windowTitle();
            frm_padraoconsulta->Edit_Pesquisa->setText(QString::fromLatin1(c.typed));
            frm_padraoconsulta->BitBtn_OK->click();
            return frm_padraoconsulta->result();
        });
        c.button->click();
        EXPECT_EQ(caption, "Consulta Produtos");
        EXPECT_EQ(c.code->text(), c.expected) << c.button->objectName().toStdString();
        EXPECT_FALSE(c.description->text().isEmpty()) << c.button->objectName().toStdString();
        EXPECT_EQ(frm_padraoconsulta, nullptr) << "the dialog is freed";
    }
    dm_modulo = nullptr;
}

namespace {
// Types into a field as the user does and leaves it with Tab.
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// Material and quantity of each line, as the formula grid shows them or as stored.
QStringList gridLines(const Tfrm_formprod &window)
{
    QStringList lines;
    const QAbstractItemModel *model = window.DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 3).data().toString() + " x " + model->index(row, 5).data().toString();
    lines.sort();
    return lines;
}

// The cell of a grid's row under the column of a field, in the given role.
QVariant cell(quorin::data::DBGrid *grid, int row, const char *field, int role = Qt::DisplayRole)
{
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (grid->column(column).field() && grid->column(column).field()->fieldName() == QLatin1String(field))
            return grid->model()->index(row, column).data(role);
    }
    ADD_FAILURE() << "no column " << field;
    return {};
}
} // namespace

// The plan, RHP and lot lists show an order's boxes rounded to two decimals (1000
// units are 41,67 boxes), and the lot grid marks the lot and its dates in red bold.
TEST_F(ProductionWindows, NumberingListsShowRoundedBoxesAndTheLotInRedBold)
{
    sql("UPDATE ORDEM_PRODUCAO SET QTD_PRODUCAO = 1000");
    Tfrm_GerarPP plan;
    plan.BtBtnNovaClick();
    EXPECT_EQ(cell(plan.DBGrid1, 0, "QTDCX").toString(), "41,67");
    plan.btnSalvarClick();

    Tfrm_gerar_RHP rhp;
    rhp.edtNumPP->setText(plan.edtNumPP->text());
    rhp.BtBtnBuscaClick();
    EXPECT_EQ(cell(rhp.DBGrid1, 0, "QTDCX").toString(), "41,67");
    dialogs.answer(quorin::Answer::Yes);
    rhp.DBGrid1DblClick();
    EXPECT_EQ(cell(rhp.DBGrid2, 0, "QTDCX").toString(), "41,67");

    Tfrm_gerar_lote lot;
    lot.edtNumRHP->setText(cell(rhp.DBGrid2, 0, "COD_RHP").toString());
    lot.BtBtnBuscaClick();
    EXPECT_EQ(cell(lot.DBGrid1, 0, "QTDCX").toString(), "41,67");
    dialogs.answer(quorin::Answer::Yes);
    lot.DBGrid1DblClick();
    EXPECT_EQ(cell(lot.DBGrid2, 0, "QTDCX").toString(), "41,67");
    for (const char *marked : {"DTFAB", "DTVENC", "COD_LOTE", "DATA_FABRICACAO", "DATA_VENCIMENTO"}) {
        EXPECT_EQ(cell(lot.DBGrid2, 0, marked, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red)) << marked;
        EXPECT_TRUE(cell(lot.DBGrid2, 0, marked, Qt::FontRole).value<QFont>().bold()) << marked;
    }
    EXPECT_FALSE(cell(lot.DBGrid2, 0, "COD_RHP", Qt::FontRole).value<QFont>().bold());
}

// Escape closes the lot window from either tab, each of which has its own "Sair".
TEST_F(ProductionWindows, LotWindowClosesOnEscapeFromEitherTab)
{
    for (int tab : {0, 1}) {
        Tfrm_gerar_lote window;
        window.show();
        QApplication::setActiveWindow(&window);
        window.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(tab);
        QLineEdit *field = tab == 0 ? window.edtNumRHP : window.edtNumRHP2;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "tab " << tab;
    }
}

// The formula window driven as a clerk does: a new formula saved, a new one cancelled,
// an edit saved, a material added to the just saved product without "Nova", and a second
// edit saved. Each save stores the grid's lines and leaves the form idle without an error
// box; a cancel says so.
TEST_F(ProductionWindows, FormulaWindowSavesCancelsAndSavesEditsInARow)
{
    product(101, "FIO SEDA 2-0 C/ AGULHA", "PA", "QS200");
    const auto stored = [this] {
        QStringList lines;
        QSqlQuery q = sql("SELECT COD_PROD_MATPRI, CAST(QTD_PROD_MATPRI AS VARCHAR(30)) FROM FORM_PROD"
                          " WHERE COD_PROD_ACAB = 101");
        while (q.next()) {
            const auto quantity = quorin::data::Decimal::parse(q.value(1).toString().trimmed());
            lines << q.value(0).toString() + " x " + quorin::data::convert::toText(QVariant::fromValue(*quantity));
        }
        lines.sort();
        return lines;
    };
    Tfrm_formprod window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto addMaterial = [&](const char *code, const char *quantity) {
        type(window.edt1_codprodmp, code);
        type(window.edtQtdMatPrim, quantity);
        window.BitBtn1->click();
    };
    const auto expectIdle = [&](const char *step) {
        EXPECT_TRUE(window.edt1_codprodpa->text().isEmpty()) << step;
        EXPECT_TRUE(window.edt1_descprodpa->text().isEmpty()) << step;
        EXPECT_FALSE(window.btnSalvar->isEnabled()) << step;
        EXPECT_FALSE(window.GroupBox2->isEnabled()) << step;
        EXPECT_TRUE(window.BtBtnNova->isEnabled()) << step;
        EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0) << step;
    };
    const auto editStored = [&] {
        window.PageControl1->setCurrentIndex(1);
        window.rbConsAcabado->click();
        type(window.edt_consultaprodacab, "101");
        window.spbConsultar->click();
        window.BitBtn2->click();
    };

    window.BtBtnNova->click();
    type(window.edt1_codprodpa, "101");
    EXPECT_EQ(window.edt1_descprodpa->text(), "FIO SEDA 2-0 C/ AGULHA");
    type(window.edtQtdProAcab, "1");
    addMaterial("10", "1,5");
    addMaterial("11", "2");
    EXPECT_EQ(gridLines(window), QStringList({"10 x 1,5", "11 x 2"}));
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Fórmula Cadastrada com sucesso."}));
    EXPECT_EQ(stored(), QStringList({"10 x 1,5", "11 x 2"}));
    expectIdle("new formula saved");

    window.BtBtnNova->click();
    dialogs.clear();
    dialogs.answer(quorin::Answer::Yes);
    window.btnCancelar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Você tem certeza que deseja Cancelar o Cadastro da Fórmula ?",
                                            "Fórmula cancelada com sucesso."}));
    expectIdle("new formula cancelled");

    editStored();
    EXPECT_EQ(gridLines(window), QStringList({"10 x 1,5", "11 x 2"}));
    EXPECT_EQ(window.edtQtdProAcab->text(), "1"); // as typed, not "1,00000000"
    addMaterial("12", "1");
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Fórmula Cadastrada com sucesso."}));
    EXPECT_EQ(stored(), QStringList({"10 x 1,5", "11 x 2", "12 x 1"}));
    expectIdle("edit saved");

    // Straight on, without "Nova": the product typed again cannot take a single line
    // that would replace its stored formula.
    type(window.edt1_codprodpa, "101");
    type(window.edtQtdProAcab, "1");
    addMaterial("13", "1");
    EXPECT_EQ(dialogs.lastText(), "Produto acabado com fórmula já cadastrada!");
    window.btnSalvar->click();
    EXPECT_EQ(stored(), QStringList({"10 x 1,5", "11 x 2", "12 x 1"}));

    editStored();
    addMaterial("13", "3");
    const QStringList shown = gridLines(window);
    EXPECT_EQ(shown, QStringList({"10 x 1,5", "11 x 2", "12 x 1", "13 x 3"}));
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Fórmula Cadastrada com sucesso."}));
    EXPECT_EQ(stored(), shown);
    expectIdle("second edit saved");
}

// A product code typed too large for its column is refused with the conversion
// message; it is never wrapped round to another product's code.
TEST_F(ProductionWindows, PlanningRefusesACodeTooLargeForItsColumn)
{
    Tfrm_ordemProducao window;
    window.dbEdtCodProd->setText(QStringLiteral("4294967297"));
    window.edtQtdProAcab->setText(QStringLiteral("100"));
    EXPECT_FALSE(quorin::runGuarded([&] { window.BtBtnProcessarClick(); }));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("4294967297"))) << dialogs.lastText().toStdString();
}

// A record's "Cancelar" over a value its field refuses when left: 0 as the quantity of
// "Planejar Produção" with the lots listed, an unknown product code in a new formula.
// Clicked or by Alt+C it checks nothing in the field it discards, then or at the next key,
// and cancels the record as ever once confirmed; Tab from the field still checks it and
// cancels nothing.
TEST_F(ProductionWindows, CancelarChecksNothingInTheFieldItDiscards)
{
    struct Row {
        const char *window;
        std::function<std::unique_ptr<quorin::QuorinWindow>()> open;
        // Starts the record the window's way; returns the field then typed into.
        std::function<QLineEdit *(quorin::QuorinWindow *)> start;
        const char *typed;
        QStringList cancelled; // what cancelling tells, the question first
        const char *refused;
        // Whether the record is cancelled: what its "Cancelar" leaves.
        std::function<bool(quorin::QuorinWindow *)> idle;
    };
    const Row rows[] = {
        {"Planejar Produção", [] { return std::make_unique<Tfrm_ordemProducao>(); },
         [](quorin::QuorinWindow *w) {
             auto *window = static_cast<Tfrm_ordemProducao *>(w);
             window->BtBtnNova->click();
             window->DBLookupComboBox1->setCurrentIndex(0);
             emit window->DBLookupComboBox1->activated(0);
             window->edtQtdProAcab->setFocus();
             QTest::keyClicks(window->edtQtdProAcab, "100");
             QTest::keyClick(window->edtQtdProAcab, Qt::Key_Tab);
             window->BtBtnProcessar->click();
             EXPECT_TRUE(window->DBGrid1->dataSet()->isActive()) << "the lots listed";
             return window->edtQtdProAcab;
         },
         "0",
         {"Você tem certeza que deseja Cancelar a  Ordem de Produção?", "Ordem de Produção cancelada com sucesso."},
         "Quantidade inválida: informe um número inteiro maior que zero.",
         [](quorin::QuorinWindow *w) {
             auto *window = static_cast<Tfrm_ordemProducao *>(w);
             return !window->DBGrid1->dataSet()->isActive() && window->BtBtnNova->isEnabled()
                 && !window->btnValidar->isEnabled() && !window->btnSalvar->isEnabled();
         }},
        {"Fórmula", [] { return std::make_unique<Tfrm_formprod>(); },
         [](quorin::QuorinWindow *w) {
             auto *window = static_cast<Tfrm_formprod *>(w);
             window->BtBtnNova->click();
             return window->edt1_codprodpa;
         },
         "999",
         {"Você tem certeza que deseja Cancelar o Cadastro da Fórmula ?", "Fórmula cancelada com sucesso."},
         "Produto não encontrado.",
         [](quorin::QuorinWindow *w) {
             auto *window = static_cast<Tfrm_formprod *>(w);
             return window->edt1_codprodpa->text().isEmpty() && window->BtBtnNova->isEnabled()
                 && !window->btnSalvar->isEnabled();
         }},
    };
    enum class Way { Click, AltC, Tab };
    const char *const wayName[] = {"a click on Cancelar", "Alt+C", "Tab"};
    for (const Row &row : rows) {
        for (const Way way : {Way::Click, Way::AltC, Way::Tab}) {
            SCOPED_TRACE(testing::Message() << row.window << ", " << wayName[int(way)]);
            quorin::test::FocusTakingDialogs boxes;
            const std::unique_ptr<quorin::QuorinWindow> window = row.open();
            quorin::EnterNavigation::install(window.get());
            window->show();
            QApplication::setActiveWindow(window.get());
            QLineEdit *field = row.start(window.get());
            auto *cancelar = window->findChild<QPushButton *>("btnCancelar");
            ASSERT_TRUE(cancelar && cancelar->isEnabled());
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, row.typed);
            boxes.clear();
            boxes.answer(quorin::Answer::Yes);
            switch (way) {
            case Way::Click:
                QTest::mouseClick(cancelar, Qt::LeftButton);
                break;
            case Way::AltC:
                QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);
                break;
            case Way::Tab:
                QTest::keyClick(field, Qt::Key_Tab);
                break;
            }
            // A shortcut clicks its button a moment after the key.
            quorin::test::waitUntil([&] { return boxes.texts().size() >= 2; }, 300);
            const bool cancels = way != Way::Tab;
            EXPECT_EQ(boxes.texts(), cancels ? row.cancelled : QStringList{QString::fromUtf8(row.refused)});
            EXPECT_EQ(row.idle(window.get()), cancels);
            EXPECT_TRUE(window->isVisible());
            if (cancels) {
                // The value discarded is not checked at the next key either.
                boxes.clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.lastText().toStdString();
            }
        }
    }
}

namespace {
// The stored lines of a product as "material type", sorted.
QStringList storedFormula(QSqlDatabase db, int product)
{
    QStringList lines;
    QSqlQuery q(db);
    q.prepare("SELECT COD_PROD_MATPRI, TIPO_ESTERILIZACAO FROM FORM_PROD WHERE COD_PROD_ACAB = :P");
    q.bindValue(":P", product);
    q.exec();
    while (q.next())
        lines << q.value(0).toString() + " " + q.value(1).toString().trimmed();
    lines.sort();
    return lines;
}

// Consults a product's formula and opens it for editing, as the clerk does.
void editFormula(Tfrm_formprod &window, const char *product)
{
    window.PageControl1->setCurrentIndex(1);
    window.rbConsAcabado->click();
    type(window.edt_consultaprodacab, product);
    window.spbConsultar->click();
    window.BitBtn2->click();
}

void addMaterial(Tfrm_formprod &window, const char *code, const char *quantity)
{
    type(window.edt1_codprodmp, code);
    type(window.edtQtdMatPrim, quantity);
    window.BitBtn1->click();
}
} // namespace

// "Nova" in the middle of an edit starts an empty formula: the edited product's lines
// neither stay in the grid nor reach the new product's save.
TEST_F(ProductionWindows, FormulaNovaDuringAnEditStartsFromNothing)
{
    product(101, "FIO SEDA 2-0 C/ AGULHA", "PA", "QS200");
    Tfrm_formprod window;
    window.show();
    QApplication::setActiveWindow(&window);
    editFormula(window, "100");
    ASSERT_EQ(window.DBGrid1->model()->rowCount(), 4);

    window.BtBtnNova->click();
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0);
    for (QLineEdit *field : {window.edt1_codprodpa, window.edt1_descprodpa, window.edtQtdProAcab,
                             window.edt1_codprodmp, window.edt1_descprodmp, window.edtQtdMatPrim})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_TRUE(window.edt1_codprodpa->isEnabled());

    type(window.edt1_codprodpa, "101");
    type(window.edtQtdProAcab, "1");
    addMaterial(window, "11", "0,5");
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Fórmula Cadastrada com sucesso."}));
    EXPECT_EQ(storedFormula(db, 101), QStringList({"11 ETO"}));
    EXPECT_EQ(storedFormula(db, 100), QStringList({"10 ETO", "11 ETO", "12 ETO", "13 ETO"}));
}

// "Salvar" on a formula without lines says what is missing, whether or not a product
// was edited before "Nova"; nothing is stored.
TEST_F(ProductionWindows, FormulaSaveWithoutLinesSaysSo)
{
    for (bool editedFirst : {false, true}) {
        Tfrm_formprod window;
        window.show();
        QApplication::setActiveWindow(&window);
        if (editedFirst)
            editFormula(window, "100");
        window.BtBtnNova->click();
        dialogs.clear();
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.texts(),
                  QStringList({"A fórmula não tem itens.\nInclua ao menos uma matéria prima antes de salvar."}))
            << "edited first: " << editedFirst;
        EXPECT_EQ(count("SELECT COUNT(*) FROM FORM_PROD"), 4) << "edited first: " << editedFirst;
    }
}

// A consultation of another product in the middle of an edit drops the formula being
// built and ends the edit with it: the header is emptied and "Salvar" is off, so the
// line the clerk goes on to add cannot be saved as the whole formula of the edited
// product. Edited again, the product keeps its stored lines and takes the added one.
TEST_F(ProductionWindows, FormulaConsultationDuringAnEditEndsTheEdit)
{
    product(101, "FIO SEDA 2-0 C/ AGULHA", "PA", "QS200");
    product(14, "ETIQUETA ADESIVA LOTE", "MP", "MPR14");
    formula(101, 11, "1", "PRIMARIA");
    Tfrm_formprod window;
    window.show();
    QApplication::setActiveWindow(&window);
    editFormula(window, "100");
    ASSERT_EQ(window.DBGrid1->model()->rowCount(), 4);

    window.PageControl1->setCurrentIndex(1);
    window.rbConsAcabado->click();
    type(window.edt_consultaprodacab, "101");
    window.spbConsultar->click();
    window.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(window.edt1_codprodpa->text().isEmpty());
    EXPECT_TRUE(window.edt1_descprodpa->text().isEmpty());
    EXPECT_FALSE(window.btnSalvar->isEnabled());

    addMaterial(window, "14", "1");
    window.btnSalvar->click();
    EXPECT_EQ(storedFormula(db, 100), QStringList({"10 ETO", "11 ETO", "12 ETO", "13 ETO"}));

    editFormula(window, "100");
    addMaterial(window, "14", "1");
    dialogs.clear();
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Fórmula Cadastrada com sucesso."}));
    EXPECT_EQ(storedFormula(db, 100), QStringList({"10 ETO", "11 ETO", "12 ETO", "13 ETO", "14 ETO"}));
    EXPECT_EQ(storedFormula(db, 101), QStringList({"11 ETO"}));
}

// "Salvar" goes off on the consultation tab and comes back with the first tab while an
// edit or a new formula with lines is in progress, and saves it.
TEST_F(ProductionWindows, FormulaSalvarComesBackWithTheFirstTab)
{
    product(101, "FIO SEDA 2-0 C/ AGULHA", "PA", "QS200");
    struct Case {
        const char *name;
        std::function<void(Tfrm_formprod &)> start;
        bool saves;
        QStringList stored; // product 101 after "Salvar"
    };
    const Case cases[] = {
        {"editing", [](Tfrm_formprod &w) { editFormula(w, "100"); }, true, {}},
        {"new formula with a line",
         [](Tfrm_formprod &w) {
             w.BtBtnNova->click();
             type(w.edt1_codprodpa, "101");
             type(w.edtQtdProAcab, "1");
             addMaterial(w, "11", "2");
         },
         true, {"11 ETO"}},
        {"idle", [](Tfrm_formprod &) {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM FORM_PROD WHERE COD_PROD_ACAB = 101");
        Tfrm_formprod window;
        window.show();
        QApplication::setActiveWindow(&window);
        c.start(window);
        window.PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(window.btnSalvar->isEnabled());
        window.PageControl1->setCurrentIndex(0);
        EXPECT_EQ(window.btnSalvar->isEnabled(), c.saves);
        dialogs.clear();
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.texts(), c.saves ? QStringList({"Fórmula Cadastrada com sucesso."}) : QStringList());
        EXPECT_EQ(storedFormula(db, 101), c.stored);
        EXPECT_EQ(storedFormula(db, 100), QStringList({"10 ETO", "11 ETO", "12 ETO", "13 ETO"}));
    }
}

// An edited formula shows its sterilisation chosen and fixed, and every line saved,
// stored or added, carries it: lines stored with two types come back with the type
// most of them carry, and a choice left on another type by an earlier "Nova" is not taken.
TEST_F(ProductionWindows, FormulaEditKeepsOneSterilisationType)
{
    product(14, "ETIQUETA ADESIVA LOTE", "MP", "MPR14");
    struct Case {
        const char *name;
        const char *storedAsRy; // materials of product 100 stored as RY, the others ETO
        bool ryLeftChosen;
        const char *expected;
    };
    for (const Case &c : {Case{"all RY", "10, 11, 12, 13", false, "RY"},
                          Case{"mostly RY", "11, 12, 13", false, "RY"},
                          Case{"ETO after RY was chosen", "0", true, "ETO"}}) {
        sql("UPDATE FORM_PROD SET TIPO_ESTERILIZACAO = 'ETO'");
        sql(QString("UPDATE FORM_PROD SET TIPO_ESTERILIZACAO = 'RY' WHERE COD_PROD_MATPRI IN (%1)").arg(c.storedAsRy));
        sql("DELETE FROM FORM_PROD WHERE COD_PROD_MATPRI = 14");
        Tfrm_formprod window;
        window.show();
        QApplication::setActiveWindow(&window);
        if (c.ryLeftChosen) {
            window.BtBtnNova->click();
            window.rbRy->click();
            dialogs.answer(quorin::Answer::Yes);
            window.btnCancelar->click();
        }
        editFormula(window, "100");
        EXPECT_EQ(window.rbRy->isChecked() ? "RY" : window.rbEto->isChecked() ? "ETO" : "none",
                  std::string(c.expected))
            << c.name;
        EXPECT_FALSE(window.rbEto->isEnabled() || window.rbRy->isEnabled()) << c.name;
        addMaterial(window, "14", "1");
        window.btnSalvar->click();
        const QString type = QString::fromLatin1(c.expected);
        EXPECT_EQ(storedFormula(db, 100),
                  QStringList({"10 " + type, "11 " + type, "12 " + type, "13 " + type, "14 " + type}))
            << c.name;
    }
}

// A description longer than its field shows its first letters.
TEST_F(ProductionWindows, FormulaShowsLongDescriptionsFromTheirStart)
{
    product(102, "FIO POLIGLACTINA 910 VIOLETA 3-0 AG 26MM", "PA", "QP300");
    Tfrm_formprod window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.BtBtnNova->click();
    type(window.edt1_codprodpa, "102");
    ASSERT_EQ(window.edt1_descprodpa->text(), "FIO POLIGLACTINA 910 VIOLETA 3-0 AG 26MM");
    EXPECT_EQ(window.edt1_descprodpa->cursorPosition(), 0);
}

// "Corrigir Data" shows the new expiry of the manufacture date as soon as the window
// opens and as the date changes, picked or stepped with the keyboard, before the field is left.
TEST_F(ProductionWindows, DateCorrectionShowsTheExpiryAsTheDateChanges)
{
    Tfrm_gerar_lote window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(window.DateTimePicker2->date(), window.DateTimePicker1->date().addYears(5)) << "on opening";
    struct Case {
        const char *change;
        std::function<void()> apply;
        QDate expiry;
    };
    const Case cases[] = {
        {"picked", [&] { window.DateTimePicker1->setDate(QDate(2024, 3, 10)); }, QDate(2029, 3, 10)},
        {"stepped up", [&] { QTest::keyClick(window.DateTimePicker1, Qt::Key_Up); }, QDate(2029, 3, 11)},
    };
    window.DateTimePicker1->setFocus();
    for (const Case &c : cases) {
        c.apply();
        EXPECT_TRUE(window.DateTimePicker1->hasFocus()) << c.change;
        EXPECT_EQ(window.DateTimePicker2->date(), c.expiry) << c.change;
    }
}

// "Corrigir Data": the new manufacture date is the tab's last field before its "Sair".
// Tab or Enter onto "Sair" keeps the day typed and runs the date's check once, which
// enables "Gravar movimentação"; a click on "Sair" closes the window over a date that
// does not exist without a word more.
TEST_F(ProductionWindows, DateCorrectionLeftForSairKeepsTheTypedDateAndChecksItOnce)
{
    listForDateCorrection();
    const auto open = [&](Tfrm_gerar_lote &window) { openDateCorrection(window); };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        Tfrm_gerar_lote window;
        open(window);
        int checks = 0;
        QObject::connect(window.DateTimePicker1, &QDateEdit::editingFinished, [&] { ++checks; });
        dialogs.clear();
        QTest::keyClicks(window.DateTimePicker1, "11");
        QTest::keyClick(window.DateTimePicker1, key);
        const auto *sair = qobject_cast<QPushButton *>(QApplication::focusWidget());
        ASSERT_TRUE(sair);
        EXPECT_EQ(sair->text(), "&Sair");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.DateTimePicker1->date(), QDate(2024, 3, 11));
        EXPECT_EQ(window.DateTimePicker2->date(), QDate(2029, 3, 11));
        EXPECT_EQ(checks, 1);
        EXPECT_TRUE(window.btnSalvar->isEnabled());
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
    }

    Tfrm_gerar_lote window;
    open(window);
    dialogs.clear();
    QTest::keyClicks(window.DateTimePicker1, "31022024");
    ASSERT_EQ(dialogs.texts(), QStringList{"31/02/2024 não é uma data válida."});
    QPushButton *sair = nullptr;
    for (auto *button : window.findChildren<QPushButton *>())
        sair = button->text() == "&Sair" && button->isVisible() ? button : sair;
    ASSERT_TRUE(sair);
    QTest::mouseClick(sair, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_FALSE(window.btnSalvar->isEnabled());
}

// "Corrigir Data" saved by Alt+G while a date is being typed: the date field is left
// first, as for a click on "Gravar movimentação". A date that does not exist is refused
// once and nothing is saved; a date that exists is the one saved.
TEST_F(ProductionWindows, DateCorrectionSavedByItsShortcutSavesTheDateShown)
{
    listForDateCorrection();
    const auto stored = [&] {
        return value("SELECT DATA_FABRICACAO FROM ORDEM_PRODUCAO WHERE COD_RHP = '0324034'").toDate();
    };
    struct Case {
        const char *typed; // after 09, Enter
        QStringList told;
        QDate saved;
    };
    const Case cases[] = {
        {"31/02", {"31/02/2024 não é uma data válida."}, QDate(2024, 3, 1)},
        {"11", {"Data de fabricação e vencimento alterada com sucesso"}, QDate(2024, 3, 11)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        sql("UPDATE ORDEM_PRODUCAO SET DATA_FABRICACAO = DATE '2024-03-01' WHERE COD_RHP = '0324034'");
        Tfrm_gerar_lote window;
        openDateCorrection(window);
        QTest::keyClicks(window.DateTimePicker1, "09");
        QTest::keyClick(window.DateTimePicker1, Qt::Key_Return);
        ASSERT_TRUE(window.btnSalvar->isEnabled());
        clickTheDay(window);
        dialogs.clear();
        QTest::keyClicks(window.DateTimePicker1, c.typed);
        QTest::keyClick(window.DateTimePicker1, Qt::Key_G, Qt::AltModifier);
        // The shortcut clicks a moment after the key; anything more would come by then.
        quorin::test::waitUntil([&] { return dialogs.texts().size() > c.told.size(); }, 300);
        EXPECT_EQ(dialogs.texts(), c.told);
        EXPECT_EQ(stored(), c.saved);
    }
}

// "Corrigir Data": the calendar button after a day typed opens on the date typed, which
// the window has read (the expiry follows it), and closing the calendar keeps it.
TEST_F(ProductionWindows, DateCorrectionCalendarOpensOnTheTypedDate)
{
    listForDateCorrection();
    Tfrm_gerar_lote window;
    openDateCorrection(window);
    dialogs.clear();
    QTest::keyClicks(window.DateTimePicker1, "11");
    quorin::test::clickCalendarButton(window.DateTimePicker1);
    ASSERT_TRUE(quorin::test::calendarShown(window.DateTimePicker1));
    EXPECT_EQ(window.DateTimePicker1->calendarWidget()->selectedDate(), QDate(2024, 3, 11));
    QTest::keyClick(quorin::test::calendarDays(window.DateTimePicker1), Qt::Key_Escape);
    QApplication::setActiveWindow(&window); // as the window manager does
    QApplication::processEvents();
    EXPECT_FALSE(quorin::test::calendarShown(window.DateTimePicker1));
    EXPECT_EQ(window.DateTimePicker1->text(), "11/03/2024");
    EXPECT_EQ(window.DateTimePicker1->date(), QDate(2024, 3, 11));
    EXPECT_EQ(window.DateTimePicker2->date(), QDate(2029, 3, 11));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
}

// "Corrigir Data" twice in a row: after each save the labels show the dates stored, and
// the log of the second correction names those, not the dates read at the search.
TEST_F(ProductionWindows, DateCorrectionLogsAndShowsTheDatesStored)
{
    listForDateCorrection();
    Tfrm_gerar_lote window;
    openDateCorrection(window);
    const auto correct = [&](const char *day) {
        clickTheDay(window);
        QTest::keyClicks(window.DateTimePicker1, day);
        QTest::keyClick(window.DateTimePicker1, Qt::Key_Tab);
        ASSERT_TRUE(window.btnSalvar->isEnabled()) << day;
        window.btnSalvar->click();
        ASSERT_EQ(dialogs.lastText(), "Data de fabricação e vencimento alterada com sucesso") << day;
    };
    correct("11");
    EXPECT_EQ(window.shown["DATA_FABRICACAO"]->text(), "11/03/2024");
    EXPECT_EQ(window.shown["DATA_VENCIMENTO"]->text(), "11/03/2029");
    correct("12");
    EXPECT_EQ(window.shown["DATA_FABRICACAO"]->text(), "12/03/2024");
    QStringList logged;
    for (QSqlQuery log = sql("SELECT OBS FROM LOG_MOV_OP WHERE COD_RHP = '0324034' ORDER BY OBS"); log.next();)
        logged << log.value(0).toString();
    EXPECT_EQ(logged, QStringList({"ALTERADO A DATA DE FAB.: 01/03/2024 E VENC. : 01/03/2029",
                                   "ALTERADO A DATA DE FAB.: 11/03/2024 E VENC. : 11/03/2029"}));

    // Another RHP typed over the one found: its dates go, and nothing can be saved for it.
    window.edtNumRHP2->setText("0324035");
    EXPECT_EQ(window.shown["DATA_FABRICACAO"]->text(), "");
    EXPECT_EQ(window.shown["COD_PROD_ACAB"]->text(), "");
    EXPECT_FALSE(window.btnSalvar->isEnabled());
}

// "Movimentação de perdas na RHP": the header and the movements are those of the RHP
// the last search found, or none: a refused search, another number typed over the one
// found, or a cancel leaves neither the older RHP's data nor a save for it.
TEST_F(ProductionWindows, LossesShowTheMovementsOfTheRhpFoundOnly)
{
    savePlannedOrder(module->SQLCntBanco().database(), order("2", "100"), 5);
    savePlannedOrder(module->SQLCntBanco().database(), order("3", "100"), 5);
    const auto open = [this](const char *order, const char *rhp, int status, int movements) {
        sql("UPDATE ORDEM_PRODUCAO SET SITUACAO = IIF(:S = 6, 'FINALIZADA', 'ABERTA'), STATUS = :S,"
            " COD_PP = '0324001', COD_RHP = :R, COD_LOTE = '7C24', DATA_PRODUCAO = DATE '2024-03-01'"
            " WHERE COD_ORDEM_PROD = :O",
            {{"O", order}, {"R", rhp}, {"S", status}});
        for (int i = 0; i < movements; ++i)
            sql("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, OBSERVACAO, DATA, TIPO_OPERACAO)"
                " VALUES (:R, 1, 2, 'FIO ROMPIDO', DATE '2024-03-02', 'D')",
                {{"R", rhp}});
    };
    sql("INSERT INTO FASES_PRODUCAO VALUES (1, '01 - PERDA NO ENCASTOAMENTO', NULL, 'P', 'D')");
    open("1", "0324034", 1, 2);
    open("2", "0324035", 3, 1);
    open("3", "0324036", 6, 3);

    Tfrm_ManOrdemProducao window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto search = [&](const QString &rhp) {
        window.edtNumRHP->setText(rhp);
        window.BtBtnBusca->click();
    };
    auto *product = window.findChild<QLabel *>("lblCOD_PROD_ACAB");
    const auto listed = [&] { return window.DBGrdPerdas->model()->rowCount(); };
    const struct {
        const char *move;
        std::function<void()> act;
    } moves[] = {
        {"a finished RHP searched", [&] { search("0324036"); }},
        {"a number too long for an RHP searched", [&] { search("0324034-0324034-0324034"); }},
        {"another RHP typed over the one found", [&] { type(window.edtNumRHP, "0324035"); }},
        {"a cancel", [&] {
             dialogs.answer(quorin::Answer::Yes);
             window.btnCancelar->click();
         }},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.move);
        search("0324034");
        ASSERT_EQ(product->text(), "100");
        ASSERT_EQ(listed(), 2);
        ASSERT_TRUE(window.btnSalvar->isEnabled());
        move.act();
        EXPECT_EQ(product->text(), "");
        EXPECT_EQ(listed(), 0);
        EXPECT_FALSE(window.btnSalvar->isEnabled());
    }
    search("0324035");
    EXPECT_EQ(product->text(), "100");
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(window.DBLkpCmbBxFase->currentText(), ""); // a phase is still to be chosen
}

// A number or code typed over the one searched drops what the search listed, and with it
// the action on it: numbering an RHP or a lot by a double-click, editing the formula
// consulted, validating the lots of the product and quantity processed.
TEST_F(ProductionWindows, ANumberTypedOverDropsWhatItsSearchListed)
{
    savePlannedOrder(module->SQLCntBanco().database(), order("2", "100"), 5);
    sql("UPDATE ORDEM_PRODUCAO SET COD_PP = '0324001' WHERE COD_ORDEM_PROD = '1'");
    sql("UPDATE ORDEM_PRODUCAO SET SITUACAO = 'ABERTA', STATUS = 1, COD_PP = '0324001', COD_RHP = '0324034',"
        " DATA_PRODUCAO = DATE '2024-03-01' WHERE COD_ORDEM_PROD = '2'");
    const auto searchBy = [](const char *field, const char *number, const char *button) {
        return [=](QWidget &window) {
            type(window.findChild<QLineEdit *>(field), number);
            window.findChild<QPushButton *>(button)->click();
        };
    };
    struct Case {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<void(QWidget &)> search;
        const char *key, *typed, *grid, *action;
    };
    const Case cases[] = {
        {"Gerar RHP", [] { return std::make_unique<Tfrm_gerar_RHP>(); },
         searchBy("edtNumPP", "0324001", "BtBtnBusca"), "edtNumPP", "0324002", "DBGrid1", "DBGrid1"},
        {"Gerar Lote", [] { return std::make_unique<Tfrm_gerar_lote>(); },
         searchBy("edtNumRHP", "0324034", "BtBtnBusca"), "edtNumRHP", "0324035", "DBGrid1", "DBGrid1"},
        {"Fórmula", [] { return std::make_unique<Tfrm_formprod>(); },
         [&](QWidget &window) {
             static_cast<Tfrm_formprod &>(window).PageControl1->setCurrentIndex(1);
             static_cast<Tfrm_formprod &>(window).rbConsAcabado->click();
             searchBy("edt_consultaprodacab", "100", "spbConsultar")(window);
         },
         "edt_consultaprodacab", "101", "DBGrid2", "BitBtn2"},
        {"Planejar Produção", [] { return std::make_unique<Tfrm_ordemProducao>(); },
         [](QWidget &w) {
             auto &window = static_cast<Tfrm_ordemProducao &>(w);
             window.BtBtnNova->click();
             window.DBLookupComboBox1->setCurrentIndex(0);
             emit window.DBLookupComboBox1->activated(0);
             type(window.edtQtdProAcab, "100");
             window.BtBtnProcessar->click();
         },
         "edtQtdProAcab", "200", "DBGrid1", "btnValidar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.open();
        window->show();
        QApplication::setActiveWindow(window.get());
        c.search(*window);
        auto *grid = window->findChild<quorin::data::DBGrid *>(c.grid);
        auto *action = window->findChild<QWidget *>(c.action);
        ASSERT_GT(grid->model()->rowCount(), 0);
        ASSERT_TRUE(action->isEnabled());
        dialogs.clear();
        type(window->findChild<QLineEdit *>(c.key), c.typed);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_FALSE(action->isEnabled());
    }
}

#include "commercial/filterwindows/ReportTarget.h"
#include "platform/data/DBGrid.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "production/numbering/OrderNumbering.h"
#include "production/windows/unt_formprod.h"
#include "production/windows/unt_gerar_RHP.h"
#include "production/windows/unt_gerar_pp.h"
#include "production/windows/unt_ordem_producao.h"
#include "shell/md_modulo.h"
#include "shell/unt_padraoconsulta.h"
#include "tests/production/PlanningFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

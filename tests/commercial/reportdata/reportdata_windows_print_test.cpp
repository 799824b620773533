// The stock, register, logistics, order, exchange, purchase and fiscal reports, from
// their real window to the PDF file: the window's print button passes the
// parameters and runs the report, the report's dataset reads the window, and the
// layout prints every row of it on the demonstration database.
#include "reportdata_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/filterwindows/FilterWindowTable.h"
#include "commercial/filterwindows/ReportTarget.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

struct PrintCase {
    const char *window;
    const char *report;
    const char *dataSet;
    const char *title;
    QList<QPair<const char *, const char *>> texts; // control, typed text
    QList<QPair<const char *, int>> items;          // radio group, chosen item
    bool f12 = false;
};

const QList<PrintCase> &cases()
{
    static const QList<PrintCase> list = {
        {"Tfrm_estoque_atual", "rptprodgeral", "sdsProduto", "Relátorio de estoque atual", {}, {}},
        {"Tfrm_estoque_forn", "rptrelprodforn", "sdsProdForn", "Estoque por fornecedor", {{"dbedtcodforn", "1"}}, {}},
        {"Tfrm_listacontagemforn", "rptlistacontagemforn", "sdslistacontagemforn", "Lista de contagem por fornecedor",
         {{"dbedtcodemp", "1"}}, {}},
        {"Tfrm_prodsemctf", "rptrelprodsemctf", "sdsrelprodsemctf", "Rel. Produtos sem C.T.F", {{"CodUf", "SP"}}, {}},
        {"Tfrm_cue_forn", "rptrelcueforn", "sdsrelcueforn", "Relatorio de custo por fornecedor",
         {{"dbedtcodforn", "1"}}, {}},
        {"Tfrm_posicao_est", "rptPosicaoEst", "sdsPosicaoEst", "Posição de estoque por data", {}, {{"rdgProdRev", 1}}},
        {"Tfrm_clientes_redes", "rpt_clientes_rede", "sdsClientesCadRede",
         "Rel. de Clientes Cadastrados por Rede de Vendas", {{"DBEdit1", "1"}, {"DBEdit2", "1"}}, {}},
        {"Tfrm_clientes_vendedor", "rpt_clientes_cad_vendedor", "sdsClientesCadVend",
         "Rel. de Clientes Cadastrados por Vendedor", {{"DBEdit1", "1"}, {"DBEdit2", "3"}}, {}},
        {"Tfrm_rel_frete", "rptrelfrete", "sdsRelFrete", "Rel. de fretes em aberto", {}, {}},
        {"Tfrm_rel_fretes_pagos", "rptrelfretespagos", "sdsRelFretesPagos", "Rel. Fretes pagos", {}, {}},
        {"Tfrm_cont_km", "rptrelkmrodado", "sdsRelKmRodado", "Relatório de kilometragem rodada",
         {{"DBEdit1", "DTR2E34"}}, {}},
        {"Tfrm_romaneio", "rptromaneio", "sdsRomaneio", "Romaneio de carga Brontel", {{"edtCarga", "1206"}}, {}},
        {"Tfrm_RomaneioCarga", "rptRomaneioNovo", "sdsRomaneioNew", "Novo Romaneio de Cargas",
         {{"edtCarga", "1206"}}, {}},
        {"Tfrm_RomaneioCarga", "rptRomaneioNovo", "sdsRomaneioNew", "Série: OC", {{"edtCarga", "1314"}}, {}, true},
        {"Tfrm_rel_cargas", "rptRelCargas", "sdsRelCargas", "Relatório de cargas por entregador",
         {{"DBEdtCodEnt", "1"}}, {}},
        {"Tfrm_listaclienewmb", "rptrelclienewmb", "sdsClieNewMb", "Lista clientes novos via mobile", {}, {}},
        {"Tfrm_cortes_mb", "rptcortespedmb", "sdsCortesPedMb", "Cortes de produtos", {}, {}},
        {"Tfrm_pedidos", "rptpedidos", "sdsPedidos", "Pedidos por vendedor", {}, {}},
        {"Tfrm_Orc_Abertos", "rptOrcAbertos", "sdsOrcAbertos", "Orçamentos em aberto.", {}, {}},
        {"Tfrm_sugcompras", "rptsugcompras", "sdsSugCompras", "Sugestão de compras", {{"DBEdit1", "1"}},
         {{"RadioGroup1", 0}}},
        {"Tfrm_troca", "rptreltroca", "sdsreltroca", "Troca de mercadoria", {{"DBEdtCodcond", "8"}}, {{"RdGrpOp", 0}}},
        {"Tfrm_troca", "rptTrocaSint", "sdsRelTrocaSint", "Troca de mercadoria - sintético", {{"DBEdtCodcond", "8"}},
         {{"RdGrpOp", 1}}},
        {"Tfrm_notascanceladas", "rptnfcanceladas", "sdsNFCanceladas", "Rel. Notas Canceladas", {}, {}},
        {"Tfrm_notasemitidas", "rptnfemitidas", "sdsNFEmitidas", "Notas Fiscias Emitidas", {}, {}},
        {"Tfrm_espelho_nf_ent", "rptespelhonfent", "sdsEspelhoNFEnt", "Rel. de espelho de Nota Fiscal de Entrada",
         {{"dbedtForn", "1"}, {"edtNumNf", "1110"}, {"edtSerie", "1"}}, {}},
        {"Tfrm_rel_nota_remessa", "rptrelNotasRemessa", "sdsNotasRemessa", "Relatório de Notas Fiscais por Remessa",
         {{"DBEdit1", "102"}}, {{"RdGrpOp", 1}}},
        {"Tfrm_notasentradas", "rptRelNotasEntrada", "sdsNotasEntradas", "Notas Fiscais de Entrada", {}, {}},
    };
    return list;
}

void choose(QDialog &window, const char *group, int item)
{
    window.findChild<QGroupBox *>(group)->findChildren<QRadioButton *>().at(item)->setChecked(true);
}

} // namespace

class ReportWindowsPrint : public ReportDataFixture
{
protected:
    void SetUp() override
    {
        load(quorin::test::Template::Demo);
        dmQuorin = module.get();
        report_test::installRepositoryProject();
        quorin::commercial::ReportTarget::install(&target);
    }
    void TearDown() override
    {
        quorin::commercial::ReportTarget::install(nullptr);
        dmQuorin = nullptr;
    }

    // A new window of the class, shown, with the year 2026 as its period.
    std::unique_ptr<QDialog> openWindow(const char *className)
    {
        std::unique_ptr<QDialog> window(quorin::commercial::createFilterWindow(QString::fromLatin1(className)));
        window->show();
        if (auto *start = window->findChild<QDateEdit *>("DateTimePicker1"))
            start->setDate(QDate(2026, 1, 1));
        if (auto *end = window->findChild<QDateEdit *>("DateTimePicker2"))
            end->setDate(QDate(2026, 12, 12));
        return window;
    }

    // Presses the print button with the PDF file chosen and returns the file's text.
    QString print(QDialog &window, const QString &report)
    {
        const QString pdf = env.root() + QStringLiteral("/%1.pdf").arg(report);
        QFile::remove(pdf);
        report_test::chooseFile(dialogs, "RvPDF", pdf);
        const auto *definition = quorin::commercial::findFilterWindowSpec(windowClass);
        window.findChild<QAbstractButton *>(definition->printButton)->click();
        return report_test::pdfText(pdf);
    }

    quorin::ScriptedDialogs dialogs;
    quorin::report::ReportSystem system;
    quorin::report::ReportProject project{system};
    quorin::commercial::ProjectReportTarget target{project};
    QString windowClass;
};

TEST_F(ReportWindowsPrint, EveryReportPrintsAllRowsOfTheDataSetItsWindowFeeds)
{
    for (const PrintCase &c : cases()) {
        SCOPED_TRACE(std::string(c.window) + " " + c.report);
        windowClass = QString::fromLatin1(c.window);
        auto window = openWindow(c.window);
        for (const auto &[control, text] : c.texts)
            window->findChild<QLineEdit *>(control)->setText(QString::fromUtf8(text));
        for (const auto &[group, item] : c.items)
            choose(*window, group, item);
        if (c.f12)
            QTest::keyClick(window->findChild<QLineEdit *>("edtCarga"), Qt::Key_F12);

        const QString text = print(*window, QString::fromLatin1(c.report));
        ASSERT_FALSE(text.isEmpty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de")));

        quorin::data::SimpleDataSet &rows = dataSet(QString::fromLatin1(c.dataSet));
        if (!rows.isActive())
            rows.open(); // the stock list's connection closes it after the report
        EXPECT_GT(rows.recordCount(), 0) << text.left(600).toStdString();
        const auto total = QRegularExpression(QStringLiteral("Total geral \\((\\d+) linhas\\)")).match(text);
        ASSERT_TRUE(total.hasMatch()) << text.right(300).toStdString();
        EXPECT_EQ(total.captured(1).toInt(), rows.recordCount());
        rows.close();
    }
}

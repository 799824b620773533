// The shipment print and the product labels, from the windows' print buttons through the
// report engine into PDF, on the demo database.
#include "commercial/filterwindows/ReportTarget.h"
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"
#include "platform/data/ReportDataRegistry.h"
#include "production/lotstock/LotStock.h"
#include "production/numbering/OrderNumbering.h"
#include "production/planning/PlannedOrder.h"
#include "production/release/unt_liberar_rhp_venda.h"
#include "production/shipment/unt_gera_remessa_esterilizacao.h"
#include "production/windows/unt_gerar_RHP.h"
#include "tests/production/SterilisationWindowsFixture.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>

class SterilisationPrints : public SterilisationWindowsFixture
{
protected:
    // Report output goes through target, so clicking a window's print button renders through the
    // report project into the file the dialogs are told to choose.
    void SetUp() override
    {
        SterilisationWindowsFixture::SetUp();
        report_test::installRepositoryProject();
        quorin::commercial::ReportTarget::install(&target);
    }

    // How many pictures the PDF holds (poppler's pdfimages).
    static int pictures(const QString &pdf)
    {
        // pdfimages -list prints two header lines and then one line per image, so the count is the
        // non-empty lines minus two. If the tool gives no output, the result is -2 and the
        // comparison fails.
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        list.waitForFinished();
        return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2;
    }

    // Members are built in declaration order, so system exists before project, and project exists
    // before target.
    quorin::report::ReportSystem system;
    quorin::report::ReportProject project{system};
    quorin::commercial::ProjectReportTarget target{project};
};

TEST_F(SterilisationPrints, ShipmentListsItsLotsWithSteriliserAndCarrier)
{
    Tfrm_GeraRemessaEsterilizacao window;
    const QString pdf = env.root() + QStringLiteral("/remessa.pdf");
    // chooseFile answers the file dialog keyed RvPDF with this path, and input queues the shipment
    // number the window asks for; 20 is the number then found in the PDF.
    report_test::chooseFile(dialogs, "RvPDF", pdf);
    dialogs.input(QStringLiteral("20"));
    window.BtBtnRemessa->click();
    const QString text = report_test::pdfText(pdf);
    for (const char *expected : {"Remessa para esterilização", "Remessa: 20", "138K26", "139K26",
                                 "ESTERILIZA BRASIL SERVIÇOS LTDA", "Transportadora:", "2 lotes"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(SterilisationPrints, LabelsPrintTwoARowWithTheProductPicture)
{
    Tfrm_liberar_rhp_venda window;
    const QString pdf = env.root() + QStringLiteral("/etiquetas.pdf");
    report_test::chooseFile(dialogs, "RvPDF", pdf);
    // Queued in the order the window asks: the RHP, then how many labels to print.
    dialogs.input(QStringLiteral("1026032"));
    dialogs.input(QStringLiteral("5"));
    window.BitBtn2->click();
    const QString text = report_test::pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Lote: 132J26")), 6); // 5 labels give 3 rows of two alike
    EXPECT_TRUE(text.contains(QStringLiteral("Agulha 1/2 Cilíndrica 35 mm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fab.: 10 / 26"))) << text.toStdString();
    // One picture is printed per label place: 3 rows of two give 6, the same count as the lot
    // text.
    EXPECT_EQ(pictures(pdf), 6);
}

namespace {
using quorin::data::Decimal;

// Values come as text, cast in SQL, and are trimmed before parsing.
Decimal decimalOf(const QVariant &value)
{
    return *Decimal::parse(value.toString().trimmed());
}

// A new order of 100 units of product 1026 taking the lots order 42 took, planned,
// numbered and given its RHP in December 2026, as the planner does.
QString plannedRhp(QSqlDatabase db)
{
    using namespace quorin::production;
    // The order number comes from the COD_ORDEM_PRODUCAO generator; lots and cost are filled in
    // below before the save.
    PlannedOrder order{QString::number(dmProducao->GeraNumero(QStringLiteral("COD_ORDEM_PRODUCAO"))),
                       quorin::Clock::today(), 1026, QStringLiteral("ETO"), Decimal::fromInteger(100), {}, {}};
    QSqlQuery lots(db);
    // Reads each material and lot order 42 took, the formula's per-unit quantity, and the lot's
    // free quantity and cost. The numbers are cast to VARCHAR so they reach Decimal as text.
    lots.exec(QStringLiteral(
        "SELECT O.COD_PROD_MATPRI, O.NUM_LOTE_MATPRIM, O.TIPO_MAT_PRIMA, CAST(F.QTD_PROD_MATPRI AS VARCHAR(40)),"
        " L.COD_FORNECEDOR, CAST(L.QTD - COALESCE(L.QTD_UTILIZADA, 0) AS VARCHAR(40)), CAST(L.VLR_CUSTO AS VARCHAR(40))"
        " FROM ORDEM_PRODUCAO O"
        " JOIN FORM_PROD F ON F.COD_PROD_ACAB = O.COD_PROD_ACAB AND F.COD_PROD_MATPRI = O.COD_PROD_MATPRI"
        " JOIN ESTOQUE_LOTE L ON L.COD_PRODUTO = O.COD_PROD_MATPRI AND L.NUM_LOTE = O.NUM_LOTE_MATPRIM"
        " WHERE O.COD_ORDEM_PROD = '42'"));
    while (lots.next()) {
        // quantityToTake scales the per-unit formula quantity by the order's 100 units.
        order.lots.append({lots.value(0).toInt(), QString(), lots.value(4).toInt(), lots.value(1).toString(),
                           lots.value(2).toString(), decimalOf(lots.value(5)), decimalOf(lots.value(6)),
                           quantityToTake(order.quantity, decimalOf(lots.value(3))), true});
    }
    order.cost = accumulatedCost(order.lots);
    // The order must be saved before numbering. numberRhp takes the plan number that numberPlan
    // just gave, with G as the lot.
    savePlannedOrder(db, order, 7);
    const OrderNumbering numbering(db, [](const QString &key) { return dmProducao->GeraNumero(key); });
    const QString plan = numbering.numberPlan({order.order});
    return numbering.numberRhp({order.order, plan, QStringLiteral("G"), 1026});
}
} // namespace

// A lot number that a second supplier also enters ("Estoque por lote" accepts it) prints
// once on the RHP record, with the supplier whose lot the order reserved: for the RHP
// just planned and for an older one whose lot a later order reserved since.
TEST_F(SterilisationPrints, RhpPrintListsEachMaterialOnceWhenTwoSuppliersUseItsLotNumber)
{
    QSqlDatabase db = dmProducao->SQLCntBanco().database();
    // A fixed clock makes the numbering give a known RHP, which the next line checks.
    quorin::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    const QString planned = plannedRhp(db);
    ASSERT_EQ(planned, "1226046");
    // Enters the lot number again under a second supplier; the stock must accept it.
    ASSERT_EQ(quorin::production::LotStock(db).insert({2002, 2, QStringLiteral("L25074-A"), Decimal::fromInteger(750),
                                                       Decimal::fromInteger(1)}),
              quorin::production::LotSaveResult::Saved);

    for (const char *rhp : {"1226046", "1126034"}) {
        quorin::production::Tfrm_gerar_RHP window;
        const QString pdf = env.root() + "/rhp" + rhp + ".pdf";
        report_test::chooseFile(dialogs, "RvPDF", pdf);
        dialogs.input(QString::fromLatin1(rhp));
        window.BitBtn1->click();
        // The sdsRHP data set the report printed from is read after the click, so the rows
        // themselves are checked as well as the PDF.
        quorin::data::DataSet &rows = *quorin::data::ReportDataRegistry::instance().dataSet("sdsRHP");
        QStringList materials;
        QString supplierOfLot;
        for (rows.first(); !rows.eof(); rows.next()) {
            materials << rows.fieldByName("COD_PROD_MATPRI")->asString();
            if (rows.fieldByName("NUM_LOTE_MATPRIM")->asString() == "L25074-A")
                supplierOfLot = rows.fieldByName("NOM_RAZAO_SOCIAL")->asString();
        }
        // The list and the set have the same size only if no material appears twice.
        EXPECT_EQ(materials.size(), QSet<QString>(materials.begin(), materials.end()).size())
            << rhp << ": " << materials.join(' ').toStdString();
        EXPECT_EQ(supplierOfLot.toStdString(), "POLÍMEROS SUL INDÚSTRIA LTDA") << rhp;
        EXPECT_EQ(report_test::pdfText(pdf).count("L25074-A"), 1) << rhp;
    }
}

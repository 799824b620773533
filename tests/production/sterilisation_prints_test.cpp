// The shipment print and the product labels, from the windows' print buttons through the
// report engine into PDF, on the demo database.
#include "commercial/filterwindows/ReportTarget.h"
#include "production/release/unt_liberar_rhp_venda.h"
#include "production/shipment/unt_gera_remessa_esterilizacao.h"
#include "tests/production/SterilisationWindowsFixture.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QProcess>
#include <QPushButton>

class SterilisationPrints : public SterilisationWindowsFixture
{
protected:
    void SetUp() override
    {
        SterilisationWindowsFixture::SetUp();
        report_test::installRepositoryProject();
        quorin::commercial::ReportTarget::install(&target);
    }

    // How many pictures the PDF holds (poppler's pdfimages).
    static int pictures(const QString &pdf)
    {
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        list.waitForFinished();
        return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2;
    }

    quorin::report::ReportSystem system;
    quorin::report::ReportProject project{system};
    quorin::commercial::ProjectReportTarget target{project};
};

TEST_F(SterilisationPrints, ShipmentListsItsLotsWithSteriliserAndCarrier)
{
    Tfrm_GeraRemessaEsterilizacao window;
    const QString pdf = env.root() + QStringLiteral("/remessa.pdf");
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
    dialogs.input(QStringLiteral("1026032"));
    dialogs.input(QStringLiteral("5"));
    window.BitBtn2->click();
    const QString text = report_test::pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Lote: 132J26")), 6); // 5 labels give 3 rows of two alike
    EXPECT_TRUE(text.contains(QStringLiteral("Agulha 1/2 Cilíndrica 35 mm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fab.: 10 / 26"))) << text.toStdString();
    EXPECT_EQ(pictures(pdf), 6);
}

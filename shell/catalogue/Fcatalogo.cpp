/*
 * A window with a price checkbox and a button that prints the product catalogue. BitBtn2Click
 * shows a notice, opens both queries, reads the report project, finds the template and hands
 * ReportSystem a composer built on composeCatalogue. A scope guard closes both queries however the
 * click ends. The checkbox reaches the composer through the "mostra_preco" value of
 * frxReport1GetValue.
 */
#include "shell/catalogue/Fcatalogo.h"

#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/SqlCatalog.h"
#include "platform/report/ProjectReader.h"
#include "platform/report/ReportSystem.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/catalogue/CatalogueReport.h"
#include "shell/md_modulo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScopeGuard>

Tunt_catalogo *unt_catalogo = nullptr;

namespace {

const char *const kProjectFile = "C:\\QVT\\Quorinapp\\Qvtrel.rav";
const char *const kTemplate = "rptcatalogo";

// The SQL resource is loaded once, on the first call. An unknown name gives an empty string.
QString statement(const QString &name)
{
    static const QHash<QString, QString> catalog = quorin::data::loadSqlCatalog(QStringLiteral(":/catalogue/sql/catalogo.sql"));
    return catalog.value(name);
}

// Each call of the returned function asks dm_modulo for its connection at that moment, not when
// the window is built.
quorin::data::ConnectionSource conexao()
{
    return [] { return dm_modulo->conexao(); };
}

} // namespace

Tunt_catalogo::Tunt_catalogo(QWidget *parent)
    : QuorinWindow(parent),
      qrycatalogo(conexao(), statement(QStringLiteral("qrycatalogo"))),
      qryempresa(conexao(), statement(QStringLiteral("qryempresa"))),
      frxReport1(new quorin::report::ReportSystem(this))
{
    setObjectName(QStringLiteral("unt_catalogo"));
    setWindowTitle(QStringLiteral("Catalogo"));
    qrycatalogo.setObjectName(QStringLiteral("qrycatalogo"));
    qryempresa.setObjectName(QStringLiteral("qryempresa"));
    frxReport1->setObjectName(QStringLiteral("frxReport1"));

    ckbpreco = new QCheckBox(QStringLiteral("   Mostrar Preço."), this);
    ckbpreco->setObjectName(QStringLiteral("ckbpreco"));
    // Prices are shown unless the user clears the box.
    ckbpreco->setChecked(true);
    BitBtn1 = new quorin::BitmapButton(QStringLiteral("Voltar"), this, quorin::BitmapButton::Cancel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new quorin::BitmapButton(QStringLiteral("Gerar Relatório"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(ckbpreco, 0, 0, 1, 2);
    grid->addWidget(BitBtn2, 1, 0);
    grid->addWidget(BitBtn1, 1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn2, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn2Click(); }));
}

QString Tunt_catalogo::frxReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("mostra_preco"))
        return ckbpreco->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    return QString();
}

void Tunt_catalogo::BitBtn2Click()
{
    quorin::showInformation(QStringLiteral("Só será gerada informação de produtos com foto cadastrada."));
    // The guard is set before either open, so a query opened before a later throw, such as a
    // missing template, is still closed.
    const auto closeQueries = qScopeGuard([this] {
        qrycatalogo.close();
        qryempresa.close();
    });
    qrycatalogo.open();
    qryempresa.open();
    const auto project = quorin::report::readProjectFile(quorin::mapWindowsPath(QString::fromLatin1(kProjectFile)));
    const quorin::report::ReportLayout *layout = project.find(QString::fromLatin1(kTemplate));
    // A project without the template ends the click with a UserError naming it, and the guard
    // still closes the queries.
    if (!layout)
        throw quorin::UserError(QStringLiteral("O modelo do catálogo (%1) não está no projeto de relatórios.")
                                    .arg(QString::fromLatin1(kTemplate)));
    // The composer reads the checkbox and the clock when ReportSystem calls it, and forwards
    // ReportSystem's page callback into the report.
    frxReport1->execute(layout->name, [&](const std::function<void(int)> &onPage) {
        quorin::catalogue::CatalogueInput input;
        input.layout = layout;
        input.products = &qrycatalogo;
        input.company = &qryempresa;
        // The price choice goes through frxReport1GetValue, so the layout choice and the report
        // variable come from the same "S"/"N" value.
        input.showPrice = frxReport1GetValue(QStringLiteral("mostra_preco")) == QLatin1String("S");
        input.printedAt = quorin::Clock::now();
        input.onPageStarted = onPage;
        return quorin::catalogue::composeCatalogue(input);
    });
}

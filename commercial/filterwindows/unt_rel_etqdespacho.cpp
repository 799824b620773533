/*
 * Runs dispatch labels from the base filter window plus a hidden series field, which the order
 * radio group sets to "OC" for its first item and to "01" otherwise. Print checks the codes and
 * the volume count, passes the parameters, and requires a label size. It then confirms that a
 * non-cancelled document with that number and series exists, and runs the report at the size's
 * index.
 */
#include "commercial/filterwindows/unt_rel_etqdespacho.h"

#include "commercial/filterwindows/FilterPrint.h"
#include "commercial/filterwindows/ReportTarget.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/data/DataSet.h"
#include "platform/data/SqlQuery.h"
#include "shell/unt_auxiliar.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>

namespace quorin::commercial {

namespace {

// The labels read only a valid (not cancelled) document of that number and series.
bool labelDocumentExists(const QString &number, const QString &series)
{
    // "first 1 1" only tests whether a row exists; the number is trimmed and read as an integer.
    data::SqlQuery qryaux(dmQuorin->connection(),
                          QStringLiteral("select first 1 1 from nota_cab"
                                         " where cod_nota_fiscal = :numnota and cod_serie = :cs"
                                         "   and sta_dev_cancel = 'N'"));
    qryaux.paramByName(QStringLiteral("numnota")).setAsInteger(number.trimmed().toLongLong());
    qryaux.paramByName(QStringLiteral("cs")).setAsString(series);
    return qryaux.execute().next();
}

} // namespace

Tfrm_etqdespacho::Tfrm_etqdespacho(QWidget *parent)
    : FilterWindow(*findFilterWindowSpec(QStringLiteral("Tfrm_etqdespacho")), parent)
{
    edtCS = new QLineEdit(this);
    edtCS->setObjectName(QStringLiteral("edtCS"));
    edtCS->setVisible(false);
    auto *order = findChild<QGroupBox *>(QStringLiteral("RdGrpPedido"));
    for (QAbstractButton *item : order->findChildren<QAbstractButton *>())
        connect(item, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                RdGrpPedidoClick();
        });
}

void Tfrm_etqdespacho::FormShow()
{
    FilterWindow::FormShow();
    // The series starts at "01" each time the window is shown.
    edtCS->setText(QStringLiteral("01"));
}

void Tfrm_etqdespacho::RdGrpPedidoClick()
{
    // A chosenItem result of 0 selects "OC"; any other result gives "01".
    edtCS->setText(chosenItem(this, QStringLiteral("RdGrpPedido")) == 0 ? QStringLiteral("OC") : QStringLiteral("01"));
}

void Tfrm_etqdespacho::BitBtn1Click()
{
    // A label needs its invoice and at least one volume.
    checkCodes(this, definition());
    // Text that is not a number reads as 0 and is refused like 0, so "abc" and "0" both stop here.
    if (findChild<QLineEdit *>(QStringLiteral("edtQtdVol"))->text().toLongLong() < 1)
        mensagem_aborta(QStringLiteral("Informe a quantidade de volumes: no mínimo 1."));
    passParameters(this, definition());
    const int size = chosenItem(this, QStringLiteral("RdGrpTamanho"));
    if (size < 0) {
        findChild<QGroupBox *>(QStringLiteral("RdGrpTamanho"))->setFocus();
        mensagem_aborta(QStringLiteral("Informe o tamanho da etiqueta."));
    }
    // Brings the series back in line with the radio group before the document check.
    RdGrpPedidoClick();
    // The next print reads the window again.
    const auto closeLabels = qScopeGuard([] {
        if (auto *labels = dmQuorin ? dmQuorin->findChild<data::DataSet *>(QStringLiteral("sdsEtqDespacho")) : nullptr)
            labels->close();
    });
    const QString number = findChild<QLineEdit *>(QStringLiteral("edtCarga"))->text().trimmed();
    if (!labelDocumentExists(number, edtCS->text()))
        mensagem_aborta(QStringLiteral("Nota fiscal %1 da série %2 não encontrada ou cancelada.").arg(number, edtCS->text()));
    // The size's index picks the report: size 1 runs reports[1].
    ReportTarget::current().RunReport(definition().reports[size_t(size)]);
}

} // namespace quorin::commercial

/*
 * Looks up the loss and leftover movements of one RHP or of every RHP over a date period. The
 * constructor lays out the RHP number and the two date pickers above the LookupWindow grid, whose
 * columns are the listed field and caption pairs of cdsConsPerdasRHP. FormShow presets the period,
 * and search() reloads the chain with the three parameters.
 */
#include "production/reports/unt_cons_perdas_rhp.h"

#include "platform/core/Clock.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "production/unt_dm_producao.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Tfrm_Cons_Perdas_RHP *frm_Cons_Perdas_RHP = nullptr;

namespace {
// How far back the period starts when the window opens.
constexpr int PeriodDays = 120;
} // namespace

Tfrm_Cons_Perdas_RHP::Tfrm_Cons_Perdas_RHP(QWidget *parent)
    : LookupWindow(QStringLiteral("frm_Cons_Perdas_RHP"),
                   QStringLiteral("Consulta movimentos realizados de perdas/sobras na RHP"),
                   QStringLiteral("  Lista de movimentos realizados por RHP  "), QStringLiteral("cdsConsPerdasRHP"),
                   {{"COD_RHP", "Cód. RHP"},
                    {"COD_PROD_ACAB", "Cód. Sistema"},
                    {"DES_PRODUTO", "Descrição do Produto"},
                    {"COD_PROD_FORN", "Código"},
                    {"DESCRICAO", "Descrição da Operação"},
                    {"QTD_PERDA", "Qtd. Perda"},
                    {"TIPO_OPER", "Operação"},
                    {"TIPO", "Tipo"},
                    {"OBSERVACAO", "Observação"}},
                   parent)
{
    edtNumRHP = new QLineEdit(this);
    edtNumRHP->setObjectName(QStringLiteral("edtNumRHP"));
    edtNumRHP->setToolTip(QStringLiteral("Deixe este campo em branco para consultar todas RHP's de um período"));
    // Twenty characters is the longest RHP number the field accepts.
    edtNumRHP->setMaxLength(20);
    dtInicial = quorin::datePicker(QStringLiteral("dtInicial"), this);
    dtFinal = quorin::datePicker(QStringLiteral("dtFinal"), this);
    fields()->addWidget(new QLabel(QStringLiteral("Número da RHP:"), this), 0, 0);
    fields()->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 1);
    fields()->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 2);
    fields()->addWidget(edtNumRHP, 1, 0);
    fields()->addWidget(dtInicial, 1, 1);
    fields()->addWidget(dtFinal, 1, 2);
}

void Tfrm_Cons_Perdas_RHP::FormShow()
{
    const QDate today = quorin::Clock::today();
    // The period opens at today minus 120 days and ends today. It is reset each time the window is
    // shown, so a period typed earlier does not survive.
    dtInicial->setDate(today.addDays(-PeriodDays));
    dtFinal->setDate(today);
}

void Tfrm_Cons_Perdas_RHP::search()
{
    try {
        // The chain is closed before the parameters of sqldsConsPerdasRHP are set. open() then
        // runs the query again with the new values instead of keeping the old result.
        chain().close();
        auto &query = dmProducao->query(QStringLiteral("sqldsConsPerdasRHP"));
        // The RHP number is trimmed, so a field holding only spaces is sent as an empty string.
        query.paramByName(QStringLiteral("COD_RHP")).setAsString(edtNumRHP->text().trimmed());
        query.paramByName(QStringLiteral("DT_INI")).setAsDate(dtInicial->date());
        query.paramByName(QStringLiteral("DT_FIM")).setAsDate(dtFinal->date());
        chain().open();
    } catch (const std::exception &) {
        edtNumRHP->setFocus();
        return;
    }
    // This runs only after a successful open. A valid query that returns no rows gets the
    // information message, and the grid is left empty.
    if (chain().isEmpty())
        quorin::showInformation(QStringLiteral("RHP não encontrada !"));
}

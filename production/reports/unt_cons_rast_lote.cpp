/*
 * Looks up, for one finished lot, the order rows with their raw materials, raw-material lots and
 * suppliers. The constructor places the lot field above the LookupWindow grid of cdsConsRastInv.
 * search() checks that a lot is typed, sets COD_LOTE on sqldsConsRastInv and reopens the chain,
 * reporting a lot with no rows.
 */
#include "production/reports/unt_cons_rast_lote.h"

#include "platform/data/ClientDataSet.h"
#include "platform/ui/DialogService.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Tfrm_Cons_Rast_Inv *frm_Cons_Rast_Inv = nullptr;

Tfrm_Cons_Rast_Inv::Tfrm_Cons_Rast_Inv(QWidget *parent)
    : LookupWindow(QStringLiteral("frm_Cons_Rast_Inv"), QStringLiteral("Consulta rastreabilidade por lote - Inversa"),
                   QStringLiteral("  Produtos pertencentes ao Lote  "), QStringLiteral("cdsConsRastInv"),
                   {{"COD_PROD_ACAB", "Código"},
                    {"DESPRODACAB", "Descrição do Produto"},
                    {"COD_PROD_FORN", "Cód. Produto"},
                    {"COD_PROD_MATPRI", "Cód. Mat. Prima"},
                    {"DESPRODMT", "Descrição Matéria Prima"},
                    {"NOM_RAZAO_SOCIAL", "Fornecedor"},
                    {"STATUS_ATU", "Status"},
                    {"QTD_PRODUCAO", "Qtd. Produção"},
                    {"QTD_PROD_MATPRI", "Qtd. Mat. Prima"},
                    {"NUM_LOTE_MATPRIM", "Núm. Lote Mat. Prima"},
                    {"DATA_PRODUCAO", "Dt. Produção"},
                    {"DATA_VENCIMENTO", "Dt. Vencimento"},
                    {"SITUACAO_LAUDOC", "Situação"},
                    {"COD_RHP", "Cód. RHP"}},
                   parent)
{
    edtNumLote = new QLineEdit(this);
    edtNumLote->setObjectName(QStringLiteral("edtNumLote"));
    // Twenty characters is the longest lot number the field accepts.
    edtNumLote->setMaxLength(20);
    fields()->addWidget(new QLabel(QStringLiteral("Número do lote:"), this), 0, 0);
    fields()->addWidget(edtNumLote, 1, 0);
}

void Tfrm_Cons_Rast_Inv::search()
{
    // This check runs before the chain is closed. With no lot typed, the previous result stays on
    // screen untouched.
    if (!quorin::production::lotTyped(edtNumLote))
        return;
    try {
        chain().close();
        // COD_LOTE gets the trimmed lot. For example, " 15A26 " is queried as "15A26".
        dmProducao->query(QStringLiteral("sqldsConsRastInv"))
            .paramByName(QStringLiteral("COD_LOTE"))
            .setAsString(edtNumLote->text().trimmed());
        chain().open();
    } catch (const std::exception &) {
        edtNumLote->setFocus();
        return;
    }
    // "Lote não encontrado !" appears only when the query succeeded but found no rows.
    if (chain().isEmpty())
        quorin::showInformation(QStringLiteral("Lote não encontrado !"));
}

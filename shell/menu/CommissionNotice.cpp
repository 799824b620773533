/*
 * Builds the caption and text of a warning shown before commission reports, and shows them through
 * DialogService. The basis chooses steps two and three and the menu path named at the end, while
 * step one is always the reminder to update the data first.
 */
#include "shell/menu/CommissionNotice.h"

#include "platform/ui/DialogService.h"

#include <QStringList>

namespace quorin::menu {

QString commissionNoticeCaption()
{
    return QStringLiteral("Informações importantes sobre comissão.");
}

QString commissionNoticeText(CommissionBasis basis)
{
    // A line of 69 spaces goes between the steps, so the joined text has blank-looking lines
    // between them.
    const QString blank(69, QLatin1Char(' '));
    const bool products = basis == CommissionBasis::ProductPercentages;
    // The result is seven lines joined with '\n': step 1, a spacer, step 2, a spacer, step 3, a
    // spacer, and the quoted path.
    return QStringList{
        QStringLiteral("1. Antes de rodar o relátorio, atualize os dados."),
        blank,
        products ? QStringLiteral("2. Para gerar a comissão corretamente, é preciso cadastrar o % nos produtos.")
                 : QStringLiteral("2. Para gerar a comissão corretamente, é preciso estar parametrizado "
                                  "para usar comissão por pedido"),
        blank,
        products ? QStringLiteral("3. Verifique se há produtos sem % cadastrado, no relatório:")
                 : QStringLiteral("3. Verifique se todos pedidos estão com % comissão cadastrado. "
                                  "Caso não, cadastra em:"),
        blank,
        products ? QStringLiteral("\"Rel. Produtos > Produtos sem comissão cadastrada\"")
                 : QStringLiteral("\"Vendas > Pedido de Venda > Botão: Alt. Comissão Pedido\""),
    }.join(QLatin1Char('\n'));
}

void showCommissionNotice(CommissionBasis basis)
{
    // The notice uses the warning icon of DialogService's current instance.
    DialogService::current().message(commissionNoticeCaption(), commissionNoticeText(basis),
                                     MessageIcon::Warning);
}

} // namespace quorin::menu

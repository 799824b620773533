#pragma once

#include <QString>

namespace quorin::menu {

// The notice that reminds the user to update the data and keep the commission
// percentages in order before a commission report is trusted.
enum class CommissionBasis { ProductPercentages, OrderPercentages };

QString commissionNoticeCaption(); // "Informações importantes sobre comissão."
QString commissionNoticeText(CommissionBasis basis);
void showCommissionNotice(CommissionBasis basis);

} // namespace quorin::menu

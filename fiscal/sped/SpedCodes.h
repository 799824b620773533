#pragma once

#include "platform/data/Decimal.h"

#include <QString>
#include <optional>

// The codes the fiscal file derives from the invoice, product and packaging columns.
namespace quorin::sped::codes {

// From the first character of a CFOP: "5"/"6" outgoing "1", "1"/"2" incoming "0",
// anything else no value.
QString operationIndicator(const QString &cfop);

// From STA_DEV_CANCEL: "S" cancelled "02", "N" regular "00", anything else no value.
QString situation(const QString &staDevCancel);

inline const QString Cancelled = QStringLiteral("02");
inline const QString Regular = QStringLiteral("00");

// From PRODUTO.TIPO_PROD: "PA" "00", "MP" "01", "MC" "07", anything else "99".
QString itemType(const QString &tipoProd);

// The unit name of a packaging prefix (the first two characters of its description).
QString unitName(const QString &prefix);

// The ICMS situation of an incoming item (base B, item value V, CFOP C): the first
// code of the rule whose test holds, compared on exact values; empty when none holds.
QString incomingItemCst(const data::Decimal &base, const data::Decimal &value, const QString &cfop);

// The ICMS situation of an outgoing total from the items' tax code: the code as three
// digits (20 -> 020, 100 -> 100); none for a code that three digits cannot hold.
std::optional<QString> outgoingTotalCst(qint64 taxCode);

} // namespace quorin::sped::codes

#pragma once

#include "platform/data/Decimal.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// Field formats of the fiscal text file. Every value reaches the file through one of
// these, so the decimal comma, the rounding and the cleaning of texts are the same in
// every register.
namespace quorin::sped::field {

// A text: "|", CR and LF inside become blanks (they would break the line), then
// leading and trailing blanks and control characters (codes up to 32) are removed.
QString text(const QVariant &value);

// Only the digits "0" to "9" of the value's text.
QString digits(const QVariant &value);

// ddMMyyyy; a missing date gives an empty field.
QString date(const QVariant &value);

// The value's decimal text; a missing value gives an empty field.
QString integer(const QVariant &value);

// Pattern "#######0.00": rounded to 4 decimals, then to 2, both halves to even;
// decimal comma, no thousands separator; a missing value is 0.
QString money(const QVariant &value);

// The amount that money() writes, as a number.
data::Decimal moneyAmount(const QVariant &value);

// The value to the cent as the database's ROUND takes an ICMS base there (halves
// away from zero), so a value and a base worked out from the same figure compare equal.
data::Decimal cents(const QVariant &value);

// The same with 3, 4 or 5 decimals (the value is held to 4 decimals first).
QString fixed(const QVariant &value, int decimals);

// The stored quantity as it reads: trailing zeros of the fraction dropped, "0" for zero.
QString stockQuantity(const QVariant &value);

// The value as an exact decimal; a missing value is 0. Throws UserError on a text
// that is no number.
data::Decimal decimal(const QVariant &value);

} // namespace quorin::sped::field

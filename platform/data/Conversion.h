#pragma once

#include "platform/core/AbortError.h"
#include "platform/data/Decimal.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quorin::data {

// A value that cannot be read as the type asked for ("'abc' is not a valid integer value").
class ConversionError : public UserError
{
public:
    using UserError::UserError;
};

// The error for a text that does not read as what ("integer value"). The text is
// quoted shortened: a page pasted into a field would not fit a message box.
ConversionError conversionError(const QString &text, const char *what);

// Value conversions with the platform's messages. A null value stays null; text is
// read trimmed, numbers with a decimal comma (Brazilian) or a plain point, dates as
// dd/MM/yyyy or yyyy-MM-dd. They throw ConversionError.
namespace convert {

bool isNull(const QVariant &value);
qint64 toInteger(const QVariant &value);
// A whole number that fits an INTEGER column; a larger one is refused, never wrapped.
int toInt(const QVariant &value);
double toFloat(const QVariant &value);
Decimal toDecimal(const QVariant &value);
QDate toDate(const QVariant &value);
QTime toTime(const QVariant &value);
QDateTime toDateTime(const QVariant &value);
bool toBoolean(const QVariant &value);

// The value as the type asks (scale: the decimals of a Decimal); null stays null.
QVariant toType(const QVariant &value, FieldType type, int scale = -1);

// The value as text the way the regional settings write it: decimal comma without
// thousands separators, dd/MM/yyyy dates, hh:mm:ss times; null gives "".
QString toText(const QVariant &value);

// Orders two values of one type; nulls first. caseInsensitive applies to text.
int compare(const QVariant &a, const QVariant &b, bool caseInsensitive = false);

} // namespace convert

} // namespace quorin::data

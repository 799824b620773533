/*
 * Builds the plan, RHP and lot numbers from a counter and a date, and derives an expiry date five
 * years after manufacture.
 */
#include "production/numbering/OrderNumbers.h"

#include "shell/unt_auxiliar.h"

namespace quorin::production {

namespace {
QString monthYear(const QDate &today)
{
    return today.toString(QStringLiteral("MMyy"));
}
} // namespace

QString planNumber(qint64 counter, const QDate &today)
{
    return monthYear(today) + zeros_esquerda(counter, 2);
}

QString rhpNumber(qint64 counter, const QDate &today)
{
    return monthYear(today) + zeros_esquerda(counter, 3);
}

QString lotNumber(qint64 counter, const QDate &today)
{
    // The month letter is u'A' plus month less one: June (6) gives 'F' and December (12) gives
    // 'L'.
    return QString::number(counter) + QChar(u'A' + today.month() - 1) + today.toString(QStringLiteral("yy"));
}

QDate expiryDate(const QDate &manufacture)
{
    return manufacture.addYears(5);
}

} // namespace quorin::production

#pragma once

#include <QDate>
#include <QString>

// The numbers and dates that plan, RHP and lot numbering give. The counters are never
// reset: month and year only frame a counter part that keeps growing.
namespace quorin::production {

// Month, two-digit year, counter padded to two digits: 071508.
QString planNumber(qint64 counter, const QDate &today);
// Month, two-digit year, counter padded to three digits: 0715042.
QString rhpNumber(qint64 counter, const QDate &today);
// Counter, month letter ("A" January to "L" December), two-digit year: 1235F17.
QString lotNumber(qint64 counter, const QDate &today);
// Five years after manufacture; 29 February gives 28 February.
QDate expiryDate(const QDate &manufacture);

} // namespace quorin::production

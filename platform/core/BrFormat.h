#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quorin::br {

// Brazilian regional settings, whatever the machine's locale:
// dd/MM/yyyy, hh:mm:ss, decimal comma, point between thousands.
QString date(const QDate &d);             // 05/03/2026
QString time(const QTime &t);             // 09:07:02
QString dateTime(const QDateTime &dt);    // short date, a blank, long time
QDate parseDate(const QString &text);     // invalid when it does not read

// Fixed decimals with a decimal comma; thousands points when grouped.
QString number(double value, int decimals, bool grouped = false);
// A decimal text ("1234.5" as read from the database) formatted exactly, rounding half away from zero.
QString decimalText(const QString &plain, int decimals, bool grouped = false);

// Reads "1.234,56" or "1234,56"; ok=false when it is not a number.
double parseNumber(const QString &text, bool *ok = nullptr);

// Delphi-style display masks: "#,##0.00", "0.000", ",0.00", "dd/mm/yyyy"...
QString formatWithMask(const QVariant &value, const QString &mask);

} // namespace quorin::br

#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace quorin::commercial {

using quorin::data::Decimal;

// A value as the windows show it ("1.234,56", "362,5", "400") read exactly; empty
// when it is not a number.
std::optional<Decimal> readShownAmount(const QString &text);
// A value as the windows show it: "###,##0.00".
QString showAmount(const Decimal &value);
// A value with the digits it needs and no thousands separator: "362,5", "2469,12".
QString plainAmount(const Decimal &value);

// The freight of one invoice: perKilo x weight + value x insurance% / 100, at least
// the carrier's minimum, in exact decimals rounded to 2 places.
struct FreightOperands {
    Decimal perKilo;   // K
    Decimal minimum;   // M
    Decimal insurance; // S, percent of the invoice value
    Decimal value;     // V
    Decimal weight;    // W
};
struct FreightValue {
    Decimal freight;
    bool minimumApplied = false; // the exact freight was below the minimum
};
FreightValue computeFreight(const FreightOperands &operands);

// The invoice whose freight is entered: not cancelled, with its customer.
struct FreightInvoice {
    int customer = 0;
    QString customerName;
    Decimal value;
    Decimal weight;
    QDate issued;
};

// A freight as the entry window stores it; texts are stored in upper case.
struct FreightEntry {
    int company = 0;
    int carrier = 0;
    int invoice = 0;
    QString series;
    QDate issued;
    QDate collected;
    Decimal invoiceValue;
    Decimal weight;
    Decimal freight;
    QString collector;
    QString plate;
    QString note;
};

// The freight register: invoices to carry, new freights and their write-off.
class FreightBook
{
public:
    explicit FreightBook(QSqlDatabase database) : m_database(database) {}

    std::optional<FreightInvoice> invoice(int company, int number, const QString &series) const;
    // One INSERT; a freight already entered for the invoice and carrier is refused with
    // FreightAlreadyEntered (UserError), as is a collection day before the issue day.
    void enter(const FreightEntry &entry) const;

private:
    QSqlDatabase m_database;
};

// The message for a collection day before the invoice's issue day.
extern const char *const CollectionBeforeIssue;
// The message for a second freight of one invoice and carrier: %1 invoice, %2 series,
// %3 carrier.
extern const char *const FreightAlreadyEntered;

} // namespace quorin::commercial

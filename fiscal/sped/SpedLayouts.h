#pragma once

#include "fiscal/sped/SpedRowSet.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

// The field lists of the registers written from query rows: each field's name in the
// published layout and how its text is formed from a row.
namespace quorin::sped {

using FieldValue = std::function<QString(const RowSet::Row &)>;

struct Field {
    const char *name;
    FieldValue value;
};

struct Layout {
    QString reg;
    std::vector<Field> fields; // after REG
    FieldValue subject = [](const RowSet::Row &) { return QString(); }; // who a row is about

    // Throws UserError naming the row's subject when a number would be negative.
    QStringList format(const RowSet::Row &row) const;
};

enum class Direction { Outgoing, Incoming };

namespace layouts {

Layout participant();                    // 0150
Layout unit();                           // 0190
Layout item();                           // 0200
Layout nature();                         // 0400
Layout invoice(Direction direction);     // C100 of a regular invoice
Layout cancelledInvoice(Direction direction); // C100 of a cancelled invoice
Layout incomingItem();                   // C170
Layout outgoingTotal();                  // C190 of an outgoing invoice
Layout incomingTotal();                  // C190 of an incoming invoice
Layout inventoryItem();                  // H010
Layout stock(const QDate &dtFinal);      // K200

} // namespace layouts

} // namespace quorin::sped

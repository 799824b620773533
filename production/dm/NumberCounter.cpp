/*
 * Asks the counter procedure for the next number of the counter named by key, always for company
 * 1, and returns the NUMERO output as an int.
 */
#include "production/dm/NumberCounter.h"

#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"
#include "platform/data/StoredProc.h"

namespace dmproducao {

int nextNumber(quorin::data::StoredProc &spGeraContNum, const QString &key)
{
    spGeraContNum.paramByName(QStringLiteral("COD_EMP")).setAsInteger(1);
    spGeraContNum.paramByName(QStringLiteral("DESC_OPER")).setAsString(key);
    spGeraContNum.execProc();
    const QVariant number = spGeraContNum.output(QStringLiteral("NUMERO"));
    // A null NUMERO would otherwise convert to 0, so it becomes a UserError that names the counter
    // key.
    if (quorin::data::convert::isNull(number))
        throw quorin::UserError(QStringLiteral("The counter '%1' gave no number").arg(key));
    return number.toInt();
}

} // namespace dmproducao

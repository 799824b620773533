#pragma once

#include <QString>

namespace quorin::production {

// The label report for a product's needle: by the needle type's first three
// characters and the needle length's first two; a product without a needle ("sem
// agulha", whatever the length) has its own. Empty when the table has no such label.
QString labelReport(const QString &needleType, const QString &needleLength);

// How many label rows to print for a typed label count: two labels a row, rounded up.
// Throws UserError "Permitido somente números" for a text that is not a whole number
// and "Número de etiquetas não pode ser menor que 2" below two.
int labelRows(const QString &typedCount);

} // namespace quorin::production
